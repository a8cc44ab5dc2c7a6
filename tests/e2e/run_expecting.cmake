# Runs the binary with ARGS (a ;-list) and checks its exit STATUS and that standard error matches ERROR.
execute_process(COMMAND ${BINARY} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${rc}, expected ${STATUS}\nstderr:\n${err}\nstdout:\n${out}")
endif()
if(NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "standard error does not match '${ERROR}'\nstderr:\n${err}")
endif()
