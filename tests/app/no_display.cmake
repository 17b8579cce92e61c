# nightcar without a display: exit 1 at once, naming the problem and the way out.
execute_process(COMMAND ${TOOL} --seconds 30 RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 20)
if(NOT rc EQUAL 1 OR NOT err MATCHES "no usable display.*--headless")
  message(FATAL_ERROR "nightcar without a display: exit ${rc}\nstderr: ${err}")
endif()
