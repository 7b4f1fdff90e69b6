# The browser build (emscripten). Emscripten's own GLFW, WebGL 2 and OpenAL stand in for the
# Debian packages under the names the rest of the build links against; the header-only libraries
# come from the system through a folder of links (adding /usr/include itself would pull the
# system's C library headers over emscripten's). The game is then linked into a page of our own:
# web/index.html, the JavaScript, the wasm and the preloaded content and font.

set(HL_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${HL_WEB_HEADERS})
foreach(name glm nlohmann stb)
  if(NOT EXISTS /usr/include/${name})
    message(FATAL_ERROR "web: /usr/include/${name} is missing; run: bash scripts/setup web")
  endif()
  file(CREATE_LINK /usr/include/${name} ${HL_WEB_HEADERS}/${name} SYMBOLIC)
endforeach()
set(GLM_INCLUDE_DIR ${HL_WEB_HEADERS})
set(STB_INCLUDE_DIR ${HL_WEB_HEADERS}/stb)

# Paths the game opens, as the page's preloaded file system has them.
set(HL_CONTENT_PATH /content)
set(HL_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(HL_FONT_PATH /fonts/DejaVuSans.ttf)

function(hl_web_stand_in name)
  add_library(${name} INTERFACE IMPORTED)
  target_link_options(${name} INTERFACE ${ARGN})
endfunction()
hl_web_stand_in(PkgConfig::SQLITE3)  # the browser's storage replaces the database
hl_web_stand_in(Threads::Threads)    # the page runs on one thread
hl_web_stand_in(PkgConfig::GLFW3 -sUSE_GLFW=3)
hl_web_stand_in(PkgConfig::GLES -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
hl_web_stand_in(PkgConfig::OPENAL -lopenal)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${HL_WEB_HEADERS})

# libc++ 13 has coroutines only as <experimental/coroutine>. Exceptions stay on: bad data from
# outside (a content file) is refused through them.
add_compile_options(-DHL_EXPERIMENTAL_COROUTINES -Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

# The optimising link runs emscripten's JavaScript tools, which need Debian's acorn module.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The page: hangerline.js, .wasm and .data beside index.html in <build>/page.
function(hl_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${HL_CONTENT_PATH}"
    "SHELL:--preload-file ${HL_FONT_SOURCE}@${HL_FONT_PATH}")
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content})
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html COPYONLY)
endfunction()
