# Runs the monkey through the headless binary: it must end cleanly (a sanitizer's report or a leak fails the exit
# status), log no error, and reach every scene of the game.
execute_process(COMMAND ${BINARY} --monkey ${EVENTS} --seed ${SEED} RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\nstderr:\n${err}\nstdout:\n${out}")
endif()
if(NOT out MATCHES " 0 errors;")
  message(FATAL_ERROR "the monkey met errors:\n${err}\n${out}")
endif()
foreach(scene ${SCENES})
  if(NOT out MATCHES " ${scene}=")
    message(FATAL_ERROR "the monkey never reached ${scene}:\n${out}")
  endif()
endforeach()
message(STATUS "${out}")
