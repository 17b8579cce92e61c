# nightcar --autoplay on a small story that every run of choices plays through whole: the bot
# reaches the end through the real input path and the report shows every knot and stitch
# visited, the commands run and no errors.
# usage: cmake -DTOOL=<nightcar> -DSTORY=<Autoplay.json> -DWORK=<dir> -P autoplay.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
set(report ${WORK}/report.json)
file(REMOVE ${report})
# A data folder of its own: the bot presses settings and the reading toggles too.
file(REMOVE_RECURSE ${WORK}/data)
execute_process(COMMAND ${TOOL} --headless --story ${STORY} --autoplay 7 --autoplay-minutes 2
                        --autoplay-report ${report} --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay: exit ${rc}\n${err}")
endif()
file(READ ${report} json)
function(expect key want)
  string(JSON got GET "${json}" ${ARGN})
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "report ${ARGN}: ${got}, expected ${want}\n${json}")
  endif()
endfunction()
expect(endReached ON endReached)
string(JSON total GET "${json}" knots total)
expect(visited ${total} knots visited)
expect(total 6 knots total)
expect(hold 1 commands Hold)
expect(sfx 1 commands PlaySFX)
string(JSON errors LENGTH "${json}" errors)
if(NOT errors EQUAL 0)
  message(FATAL_ERROR "errors in the report\n${json}")
endif()
string(JSON stuck LENGTH "${json}" stuck)
if(NOT stuck EQUAL 0)
  message(FATAL_ERROR "stuck points in the report\n${json}")
endif()

# The merge of reports into the coverage table and picture (scripts/coverage.sh's last step).
if(NODE)
  execute_process(COMMAND ${NODE} ${MERGE} ${WORK}/merged ${report} ${report}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  file(READ ${WORK}/merged/coverage.md md)
  file(READ ${WORK}/merged/coverage.svg svg)
  if(NOT rc EQUAL 0 OR NOT md MATCHES "2 runs, 2 reached the end; 6 of 6 knots and stitches visited"
     OR NOT md MATCHES "\\| Lounge.Bar \\| 2 \\| 2 of 2 \\|" OR NOT svg MATCHES "<svg .*Farewell: 2")
    message(FATAL_ERROR "coverage merge: exit ${rc} ${err}\n${md}\n${svg}")
  endif()
endif()
