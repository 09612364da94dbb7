# Build helpers shared by every folder.

# Puts a program, library or plug-in into the program folder.
function(velmora_place target)
  cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
  set(dir ${VELMORA_PROGRAM_DIR})
  if(ARG_SUBDIR)
    set(dir ${VELMORA_PROGRAM_DIR}/${ARG_SUBDIR})
  endif()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    LIBRARY_OUTPUT_DIRECTORY ${dir})
endfunction()

# One GoogleTest program per folder: velmora_add_tests(NAME SOURCES ... LIBS ...)
# Widget tests run offscreen; every test starts in its own temporary folders.
function(velmora_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${VELMORA_PROGRAM_DIR}")
  # The built program folder, for tests that start the real programs or load their libraries.
  target_compile_definitions(${name} PRIVATE VELMORA_PROGRAM_DIR="${VELMORA_PROGRAM_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# Gives a target its version information (read back by FileVersionOf):
# velmora_version_info(target FILE_VERSION <text> [LANGUAGE <hex>] [CODEPAGE <hex>]
#                      [DESCRIPTION <text>])
# The translation defaults to Russian in Windows-1251 (041904E3).
function(velmora_version_info target)
  cmake_parse_arguments(ARG "" "FILE_VERSION;LANGUAGE;CODEPAGE;DESCRIPTION" "" ${ARGN})
  if(NOT DEFINED ARG_FILE_VERSION)
    message(FATAL_ERROR "velmora_version_info(${target}) needs FILE_VERSION")
  endif()
  if(NOT ARG_LANGUAGE)
    set(ARG_LANGUAGE 0419)
  endif()
  if(NOT ARG_CODEPAGE)
    set(ARG_CODEPAGE 04E3)
  endif()
  set(args --language ${ARG_LANGUAGE} --codepage ${ARG_CODEPAGE} --string "FileVersion=${ARG_FILE_VERSION}")
  if(DEFINED ARG_DESCRIPTION)
    list(APPEND args --string "FileDescription=${ARG_DESCRIPTION}")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    list(APPEND args --library)
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_versioninfo.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND velmora_versioninfo --output ${source} ${args}
    DEPENDS velmora_versioninfo
    COMMENT "Version information of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
