# Runs one session test; see session_test.cmake.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DATA)
  string(REPLACE "|" ";" folders "${DATA}")
  foreach(folder ${folders})
    file(COPY ${folder} DESTINATION ${WORK})
  endforeach()
endif()
# Progress lines come with time: a session writes them only where it sets a pace itself
# (`progress SECONDS`).
set(command ${GISHOST} --progress off)
if(ADDIN)
  list(APPEND command --addin ${ADDIN})
endif()
execute_process(COMMAND ${command} ${SESSION}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors)
file(WRITE ${WORK}/actual.transcript "${transcript}")
file(WRITE ${WORK}/actual.errors "${errors}")
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.transcript OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "The transcript differs from ${EXPECTED}:\n${difference}\n${errors}")
endif()
set(failing_expected FALSE)
if(expected MATCHES "(^|\n)error [0-9]+: ")
  set(failing_expected TRUE)
endif()
if(failing_expected AND status EQUAL 0)
  message(FATAL_ERROR "gishost succeeded although the session should fail")
endif()
if(NOT failing_expected AND NOT status EQUAL 0)
  message(FATAL_ERROR "gishost failed (${status}):\n${errors}")
endif()
# Standard error holds the transcript's error lines and nothing else: no library's own messages.
string(REGEX REPLACE "(^|\n)gishost: error [0-9]+: [^\n]*" "" other_errors "${errors}")
string(STRIP "${other_errors}" other_errors)
if(NOT other_errors STREQUAL "")
  message(FATAL_ERROR "gishost wrote more than its errors to standard error:\n${errors}")
endif()
