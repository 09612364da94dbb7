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
