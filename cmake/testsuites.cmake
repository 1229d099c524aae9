# vorlux_discover_tests(<target> [DISCOVERY_TIMEOUT <s>] [PROPERTIES <name> <value>...])
#
# Registers the tests of a GoogleTest program with CTest.
#
# Normally every test case is a CTest test of its own (gtest_discover_tests):
# a failure names its case, and ctest -R picks single cases.
#
# With VORLUX_TESTS_PER_SUITE on, every test suite (a TEST_F fixture, a
# parametrized set) is one CTest test named "Suite.*" that runs all its cases in
# one process (--gtest_filter=Suite.*). Under the sanitizers and under wine the
# start and end of a test process costs one to three seconds, far more than
# most cases take, so a case per process spends most of the run starting
# processes. The cases and what they check stay the same; a failure names the
# suite, and the output names the case.
#
# In both forms the list comes from the program itself when ctest starts (for
# a cross-build through CMAKE_CROSSCOMPILING_EMULATOR), so a new case needs no
# change here. A suite's TIMEOUT is the per-case TIMEOUT times its cases.

option(VORLUX_TESTS_PER_SUITE "One CTest test per GoogleTest suite instead of per case" OFF)

set(_vorlux_testsuites_script ${CMAKE_CURRENT_LIST_DIR}/testsuites-add.cmake)

function(vorlux_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT;DISCOVERY_MODE" "PROPERTIES")
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 60)
  endif()
  if(NOT VORLUX_TESTS_PER_SUITE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT} PROPERTIES ${arg_PROPERTIES})
    return()
  endif()

  # The per-case timeout is taken out of the properties: a suite gets it once
  # for each of its cases. The other properties are written one per line as
  # name and bracket-quoted value.
  set(timeout 1500)
  set(property_lines "")
  list(LENGTH arg_PROPERTIES n)
  set(i 0)
  while(i LESS n)
    list(GET arg_PROPERTIES ${i} name)
    math(EXPR j "${i} + 1")
    list(GET arg_PROPERTIES ${j} value)
    if(name STREQUAL "TIMEOUT")
      set(timeout ${value})
    else()
      string(APPEND property_lines "  [==[${name}]==] [==[${value}]==]\n")
    endif()
    math(EXPR i "${i} + 2")
  endwhile()

  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  set(list_file ${dir}/${target}_suites.cmake)
  set(include_file ${dir}/${target}_suites_include.cmake)
  set(emulator "")
  get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(VORLUX_SUITE_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(VORLUX_SUITE_EMULATOR [==[${emulator}]==])
set(VORLUX_SUITE_LIST_FILE [==[${list_file}]==])
set(VORLUX_SUITE_TIMEOUT ${timeout})
set(VORLUX_SUITE_DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
set(VORLUX_SUITE_WORKING_DIRECTORY [==[${dir}]==])
set(VORLUX_SUITE_PROPERTIES
${property_lines})
include([==[${_vorlux_testsuites_script}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
