# Runs runner-sim once and checks its exit status, its last stdout line and its stderr.
# usage: cmake -DSIM=<runner-sim> "-DARGS=a|b|c" -DRC=<status> [-DLAST=<regex>] [-DOUT=<regex>]
#              [-DERR=<regex>] -P run_sim.cmake
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "runner-sim ${ARGS}: exit ${rc}, expected ${RC}\nstderr: ${err}")
endif()
string(STRIP "${out}" stripped)
string(REGEX REPLACE "^.*\n" "" last "${stripped}")
if(DEFINED LAST AND NOT last MATCHES "${LAST}")
  message(FATAL_ERROR "runner-sim ${ARGS}: last line\n  ${last}\ndoes not match\n  ${LAST}\nstderr: ${err}")
endif()
if(DEFINED OUT AND NOT out MATCHES "${OUT}")
  message(FATAL_ERROR "runner-sim ${ARGS}: output does not match ${OUT}")
endif()
if(DEFINED ERR AND NOT err MATCHES "${ERR}")
  message(FATAL_ERROR "runner-sim ${ARGS}: stderr\n  ${err}\ndoes not match\n  ${ERR}")
endif()
