# Helpers that keep each subsystem folder a library of its own: a folder's
# sources are globbed, so adding a file needs no edit here.

# ballgame_layer(<target> <folder under src> [DEPS <targets>...])
function(ballgame_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# ballgame_tests(<target> <folder under tests> [DEPS <targets>...])
# Every .cpp under the folder joins one GoogleTest executable, plus the shared
# support files in tests/support. CTest runs each test in a process of its
# own, and the whole program once more as one process ("<target>.WholeProgram"),
# so whatever one test leaves behind (subscriptions, globals, files) meets the
# next test under the sanitizers.
function(ballgame_tests target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${target} REUSE_FROM test_support)  # GoogleTest's headers, parsed once
  set(env "BALLGAME_SOURCE_DIR=${PROJECT_SOURCE_DIR};BALLGAME_CACHE_DIR=${CMAKE_BINARY_DIR}/test-cache")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
  add_test(NAME ${target}.WholeProgram COMMAND ${target})
  set_tests_properties(${target}.WholeProgram PROPERTIES ENVIRONMENT "${env}" LABELS whole-program
                       COST 1000)  # the longest runs: start them first
endfunction()
