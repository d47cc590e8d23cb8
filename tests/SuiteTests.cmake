# Read by ctest: one test per suite of a test binary, each suite one process. Starting the binary once
# per case cost more than most cases do (far more under the sanitizers). The harness resets the
# process-wide settings before every case (tests/support/TestGame.cpp), and every binary passes run
# whole, so the cases of a suite do not lean on one another. The including file sets
# carom_test_binary, carom_test_environment and carom_test_cost (ctest starts the tests of a higher
# cost first until it has timings of its own).
execute_process(COMMAND "${carom_test_binary}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${carom_test_binary} --gtest_list_tests failed (${listed}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
foreach(line IN LISTS listing)
  # A suite line ends in '.', with a type comment after it for a typed suite; case lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    add_test("${suite}" "${carom_test_binary}" "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${carom_test_environment}" COST ${carom_test_cost})
  endif()
endforeach()
