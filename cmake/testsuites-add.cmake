# Read by ctest (see testsuites.cmake): lists the suites of one test program
# when the program is newer than the list, then adds one test per suite.

if(NOT EXISTS "${VORLUX_SUITE_LIST_FILE}"
    OR "${VORLUX_SUITE_EXECUTABLE}" IS_NEWER_THAN "${VORLUX_SUITE_LIST_FILE}")
  if(NOT EXISTS "${VORLUX_SUITE_EXECUTABLE}")
    message(FATAL_ERROR "Testprogramm fehlt: ${VORLUX_SUITE_EXECUTABLE}")
  endif()
  execute_process(
    COMMAND ${VORLUX_SUITE_EMULATOR} "${VORLUX_SUITE_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${VORLUX_SUITE_WORKING_DIRECTORY}"
    TIMEOUT ${VORLUX_SUITE_DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Liste der Tests von ${VORLUX_SUITE_EXECUTABLE} nicht lesbar (${result}):\n${output}")
  endif()

  # "Suite.  # TypeParam = ..." starts a suite; "  Case  # GetParam() = ..."
  # is one of its cases.
  string(REPLACE "\r" "" output "${output}")
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  # (No skip pattern: a suite with one skipped case still ran the others.)
  set(properties "")
  foreach(p IN LISTS VORLUX_SUITE_PROPERTIES)
    string(APPEND properties " [==[${p}]==]")
  endforeach()
  set(content "")
  set(suite "")
  set(cases 0)
  macro(_vorlux_flush_suite)
    if(NOT suite STREQUAL "" AND cases GREATER 0)
      math(EXPR timeout "${VORLUX_SUITE_TIMEOUT} * ${cases}")
      string(APPEND content
        "add_test([==[${suite}.*]==] ${VORLUX_SUITE_EMULATOR} [==[${VORLUX_SUITE_EXECUTABLE}]==]"
        " [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}.*]==] PROPERTIES"
        " WORKING_DIRECTORY [==[${VORLUX_SUITE_WORKING_DIRECTORY}]==]"
        " TIMEOUT ${timeout}${properties})\n")
    endif()
  endmacro()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      _vorlux_flush_suite()
      set(suite "${CMAKE_MATCH_1}")
      set(cases 0)
    elseif(line MATCHES "^  ([^ ]+)$" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR cases "${cases} + 1")
    endif()
  endforeach()
  _vorlux_flush_suite()
  file(WRITE "${VORLUX_SUITE_LIST_FILE}" "${content}")
endif()
include("${VORLUX_SUITE_LIST_FILE}")
