# How our own libraries are declared. Each one is a folder of sources; it names the libraries it
# may use, and that list is both its link line and the rule the layering check holds its
# #includes to (tests/layering).

option(HL_WARNINGS_AS_ERRORS "Fail the build on a warning in our own code" ON)

# Warnings apply to our own targets only, not to third-party headers (those come in as SYSTEM).
function(hl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(HL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# hl_library(<target> [SOURCES <files>...] [USES <our libraries>...])
# A static library of the current folder's sources (all .cpp below it unless SOURCES is given),
# linking PUBLIC to the libraries it USES, which it may include and nothing else of ours.
function(hl_library target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES")
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC ${ARG_USES})
  hl_warnings(${target})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES HL_FOLDER "${folder}" HL_USES "${ARG_USES}")
  set_property(GLOBAL APPEND PROPERTY HL_LIBRARIES ${target})
endfunction()

# Writes the allowed graph (one line per folder: folder=folders it may include) and checks every
# #include of our folders against it, both as part of the build and as the test "layering".
function(hl_layering_check)
  get_property(libraries GLOBAL PROPERTY HL_LIBRARIES)
  set(rules "")
  set(watched "")
  foreach(lib IN LISTS libraries)
    get_target_property(folder ${lib} HL_FOLDER)
    get_target_property(uses ${lib} HL_USES)
    set(used_folders "")
    foreach(dep IN LISTS uses)
      if(TARGET ${dep})
        get_target_property(dep_folder ${dep} HL_FOLDER)
        if(dep_folder)
          list(APPEND used_folders ${dep_folder})
        endif()
      endif()
    endforeach()
    list(JOIN used_folders "," used_text)
    string(APPEND rules "${folder}=${used_text}\n")
    file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND watched ${folder_files})
  endforeach()
  set(rules_file ${PROJECT_BINARY_DIR}/layering_rules.txt)
  file(WRITE ${rules_file} "${rules}")
  set(check ${CMAKE_COMMAND} -DRULES=${rules_file} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P
            ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/layering.stamp
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layering.stamp
    DEPENDS ${watched} ${rules_file} ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake
    COMMENT "Checking the #includes of every folder against the library graph"
    VERBATIM)
  add_custom_target(hl_layering ALL DEPENDS ${PROJECT_BINARY_DIR}/layering.stamp)
  set(HL_LAYERING_COMMAND ${check} PARENT_SCOPE)
endfunction()
