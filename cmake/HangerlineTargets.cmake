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

# hl_layer(<target> FOLDER <folder> USES <our libraries>...)
# Records a library's place in the graph: the folder it is built from and the libraries it may
# use. hl_library calls it; a folder whose library is not built this time (the window without
# HL_BUILD_FRONT) calls it alone, so the folders above it may still name it behind their #ifdefs.
function(hl_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "USES")
  set_property(GLOBAL PROPERTY HL_LAYER_FOLDER_${target} "${ARG_FOLDER}")
  set_property(GLOBAL PROPERTY HL_LAYER_USES_${target} "${ARG_USES}")
  set_property(GLOBAL APPEND PROPERTY HL_LAYERS ${target})
endfunction()

# The current folder relative to the repository, as the layering rules name it.
function(hl_current_folder out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# hl_library(<target> [SOURCES <files>...] [USES <our libraries>...] [OPTIONAL_USES <...>])
# A static library of the current folder's sources (all .cpp below it unless SOURCES is given),
# linking PUBLIC to the libraries it USES, which it may include and nothing else of ours.
# OPTIONAL_USES are linked when they are built (their includes sit behind an #ifdef).
function(hl_library target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES;OPTIONAL_USES")
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC ${ARG_USES})
  foreach(optional IN LISTS ARG_OPTIONAL_USES)
    if(TARGET ${optional})
      target_link_libraries(${target} PUBLIC ${optional})
    endif()
  endforeach()
  hl_warnings(${target})
  hl_current_folder(folder)
  hl_layer(${target} FOLDER ${folder} USES ${ARG_USES} ${ARG_OPTIONAL_USES})
endfunction()

# Writes the allowed graph (one line per folder: folder=folders it may include) and checks every
# #include of our folders against it, both as part of the build and as the test "layering".
function(hl_layering_check)
  get_property(layers GLOBAL PROPERTY HL_LAYERS)
  set(rules "")
  set(watched "")
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY HL_LAYER_FOLDER_${layer})
    get_property(uses GLOBAL PROPERTY HL_LAYER_USES_${layer})
    set(used_folders "")
    foreach(dep IN LISTS uses)
      get_property(dep_folder GLOBAL PROPERTY HL_LAYER_FOLDER_${dep})
      if(NOT dep_folder)
        message(FATAL_ERROR "${layer} uses ${dep}, which is not a library of ours")
      endif()
      list(APPEND used_folders ${dep_folder})
    endforeach()
    list(JOIN used_folders "," used_text)
    string(APPEND rules "${folder}=${used_text}\n")
    file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND watched ${folder_files})
  endforeach()
  set(rules_file ${PROJECT_BINARY_DIR}/layering_rules.txt)
  # Rewritten only when the graph changes, so an unchanged tree is not checked again.
  file(CONFIGURE OUTPUT ${rules_file} CONTENT "${rules}" @ONLY)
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
