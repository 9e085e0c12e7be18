# Run by ctest when it starts (see SuiteTests.cmake): adds one test per suite of the program
# ORV_SUITE_PROGRAM, named ORV_SUITE_PREFIX.<suite>. The suites are read from the program's own
# list of its tests into ORV_SUITE_LIST, again only when the program is newer than that list.
if(NOT EXISTS "${ORV_SUITE_PROGRAM}")
  # Not built (yet): ctest says so for the test itself.
  add_test("${ORV_SUITE_PREFIX}.NOT_BUILT" "${ORV_SUITE_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${ORV_SUITE_LIST}" OR "${ORV_SUITE_PROGRAM}" IS_NEWER_THAN "${ORV_SUITE_LIST}")
  # In the environment the tests get: a program may need it to start at all.
  execute_process(COMMAND "${ORV_SUITE_CMAKE}" -E env ${ORV_SUITE_ENVIRONMENT} "${ORV_SUITE_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${ORV_SUITE_WORKDIR}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ORV_SUITE_PROGRAM} could not list its tests (${result}):\n${listing}\n${errors}")
  endif()
  # A line that does not start with a blank names a suite ("Suite." and perhaps a comment); the
  # indented lines below it are its tests.
  # The comments after names (a parameter's value) can hold anything: dropped before the
  # lines are split.
  string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()
  set(text "")
  foreach(suite IN LISTS suites)
    set(name "${ORV_SUITE_PREFIX}.${suite}")
    string(APPEND text
      "add_test([==[${name}]==] [==[${ORV_SUITE_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ORV_SUITE_WORKDIR}]==]"
      " ENVIRONMENT [==[${ORV_SUITE_ENVIRONMENT}]==] COST ${count_${suite}})\n")
  endforeach()
  file(WRITE "${ORV_SUITE_LIST}" "${text}")
endif()
include("${ORV_SUITE_LIST}")
