# Runs nrbf-dump on a good stream, a file that is not MS-NRBF, and a missing file.
# usage: cmake -DDUMP=<nrbf-dump> -DGOOD=<file> -DBAD=<file> -P dump_cli.cmake
execute_process(COMMAND ${DUMP} ${GOOD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nrbf-dump failed on ${GOOD}: ${err}")
endif()
if(NOT out MATCHES "\"root\": {\"\\$ref\": 1}" OR NOT out MATCHES "\"class\": \"SaveDataList\"")
  message(FATAL_ERROR "nrbf-dump printed an unexpected graph:\n${out}")
endif()

execute_process(COMMAND ${DUMP} ${BAD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "nrbf-dump: .*: not an MS-NRBF stream: .*\\(at byte 0\\)")
  message(FATAL_ERROR "nrbf-dump on a non-NRBF file: exit ${rc}, stderr: ${err}")
endif()

execute_process(COMMAND ${DUMP} ${BAD}.missing RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "missing: not found")
  message(FATAL_ERROR "nrbf-dump on a missing file: exit ${rc}, stderr: ${err}")
endif()
