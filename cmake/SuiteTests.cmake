# Each test suite of a test program (the tests of one fixture, on every engine it is run on) is
# one ctest test: one process runs the whole suite. Each of the suite's tests still makes its own
# databases and folders; what the suite's tests share is the start of the program (loading it
# and its libraries, the application object, the shipped texts read once), which for a short test
# took more processor time than the test itself.
#
# The suites are listed when ctest starts, from the program's own list, and that list is kept
# until the program is built anew. Larger suites are given a larger cost, so a run without a
# history of the last one starts them first. `ctest -R` picks suites; gtest's own
# --gtest_filter picks single tests of a program.

set(ORV_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/SuiteTestsList.cmake)

# orv_add_test_suites(target PREFIX name [ENVIRONMENT var=value...]): the tests are named
# <name>.<suite>; the prefix keeps apart suites of the same name in two programs.
function(orv_add_test_suites target)
  cmake_parse_arguments(ARG "" "PREFIX" "ENVIRONMENT" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(ORV_SUITE_PROGRAM \"$<TARGET_FILE:${target}>\")
set(ORV_SUITE_PREFIX \"${ARG_PREFIX}\")
set(ORV_SUITE_LIST \"${list_file}\")
set(ORV_SUITE_WORKDIR \"${CMAKE_CURRENT_BINARY_DIR}\")
set(ORV_SUITE_ENVIRONMENT \"${ARG_ENVIRONMENT}\")
set(ORV_SUITE_CMAKE \"${CMAKE_COMMAND}\")
include(\"${ORV_SUITE_TESTS_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
