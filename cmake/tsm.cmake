# Build helpers shared by every folder.
#
# tsm_library(NAME DIR <folder> [DIRS <more folders...>] [LINKS <targets...>]
#             [PRIVATE_LINKS <targets...>])
#   One static library of all *.cpp files directly inside <folder> (and the further folders: a
#   library whose parts call each other in every direction is one library, whatever its layout).
#   A library without sources yet becomes an interface library, so the dependency graph holds
#   from the first day.
#   New source files are picked up at the next build (CONFIGURE_DEPENDS): adding a module
#   needs no edit of a CMakeLists.txt.
#   PRIVATE_LINKS serve the library's own sources only: their headers are not on the include
#   path of what links the library (so Qt stays inside platform/).
function(tsm_library name)
  cmake_parse_arguments(ARG "" "DIR" "DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  set(sources)
  foreach(dir "${ARG_DIR}" ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_LINKS} ${ARG_PRIVATE_LINKS})
  endif()
endfunction()

# tsm_test(NAME DIR <folder> LINKS <targets...>)
#   One GoogleTest executable of every *.cpp below <folder> (recursively), registered with CTest.
#   Each test carries the suite's mark (TSM_SUITE_MARK=<build folder>) in its environment, which
#   every process it starts inherits, and needs the fixture tsm_suite, whose cleanup
#   (tests/CMakeLists.txt) fails when a process with the mark still runs after the tests.
function(tsm_test name)
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    TSM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TSM_BINARY_DIR="${CMAKE_BINARY_DIR}"
    TSM_BIN_DIR="${TSM_BIN_DIR}"
    TSM_TEST_OUTPUT_DIR="${TSM_TEST_BIN_DIR}/output")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TSM_TEST_BIN_DIR}")
  # The code under test keeps the build's optimisation; the tests' own sources (thousands of
  # expanded EXPECT/ASSERT macros) are compiled with -Og, which costs well under half of -O2's time
  # and leaves them easy to debug. Under the sanitizers they are not optimised at all: there that is
  # the cheapest.
  if(TSM_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  else()
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${TSM_TEST_BIN_DIR}"
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "TSM_SUITE_MARK=set:${CMAKE_BINARY_DIR}"
               FIXTURES_REQUIRED tsm_suite)
  # the check after the last test, which looks for processes carrying the mark
  add_dependencies(${name} tsm_leftover_processes)
endfunction()
