# Test registration. Every test of the repository is registered through these two helpers, so
# each one has a timeout (a hung frame loop fails fast instead of stalling the run) and a layer
# label (`ctest -L engine` runs one layer).
include(GoogleTest)

set(NIGHTCAR_TEST_TIMEOUT 120 CACHE STRING "Seconds one test may run before ctest stops it")

# The per-user data folder (saves, settings, extras) of every test is one inside the build, so a
# test run never reads or writes the developer's own saves and settings.
set(NIGHTCAR_TEST_ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home")
# Under the sanitizers a report names 10 frames of where a block was allocated and freed, not
# 30: recording every allocation's stack was a sixth of an end-to-end test's time.
set(NIGHTCAR_SANITIZER_ENVIRONMENT "")
if(NIGHTCAR_SANITIZE)
  set(NIGHTCAR_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=malloc_context_size=10")
  list(APPEND NIGHTCAR_TEST_ENVIRONMENT ${NIGHTCAR_SANITIZER_ENVIRONMENT})
endif()

# nightcar_add_gtest(target LABELS label [TIMEOUT seconds] [WORKING_DIRECTORY dir]): each
# GoogleTest case of target becomes its own ctest test "<target>.<Suite>.<Case>". Tests run
# from bin/ unless told otherwise: the content folder and the fonts sit there. Discovery runs
# when ctest starts, so a build never executes a test binary.
function(nightcar_add_gtest target)
  cmake_parse_arguments(T "" "TIMEOUT;WORKING_DIRECTORY" "LABELS" ${ARGN})
  if(NOT T_LABELS)
    message(FATAL_ERROR "nightcar_add_gtest(${target}): name the layer with LABELS")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${NIGHTCAR_TEST_TIMEOUT})
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${target}."
    WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}" ENVIRONMENT "${NIGHTCAR_TEST_ENVIRONMENT}")
endfunction()

# nightcar_hot_test_sources(file...): test sources whose own loops run hot (sample or byte
# sweeps) stay optimised in the sanitizer build, where the other test sources compile at -O0
# (tests/CMakeLists.txt). Such a file leaves the unity batches and the precompiled header (both
# are built at the other files' level).
function(nightcar_hot_test_sources)
  if(NIGHTCAR_SANITIZE)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# nightcar_add_test(NAME name COMMAND command... LABELS label [TIMEOUT seconds]
#                   [WORKING_DIRECTORY dir]): any other test (scripts, tools, node checks).
function(nightcar_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT;WORKING_DIRECTORY" "COMMAND;LABELS" ${ARGN})
  if(NOT T_NAME OR NOT T_COMMAND OR NOT T_LABELS)
    message(FATAL_ERROR "nightcar_add_test needs NAME, COMMAND and LABELS")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${NIGHTCAR_TEST_TIMEOUT})
  endif()
  if(T_WORKING_DIRECTORY)
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
  endif()
  # The game's per-user folder (saves, settings, the resume point) is one of the test's own,
  # never the user's.
  set(environment "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${T_NAME}"
                  ${NIGHTCAR_SANITIZER_ENVIRONMENT})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
                       ENVIRONMENT "${environment}")
endfunction()
