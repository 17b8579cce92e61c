# One autoplay run of the shipped game from its title: the bot must reach the credits (the last
# knot shown and the second full screen loaded after the title) with nothing logged as an error
# or a warning and no stuck point. Text shows at once and frames are only drawn for stuck-point
# screenshots, so a whole playthrough costs a few seconds.
# usage: cmake -DTOOL=<nightcar> -DSEED=<n> -DWORK=<dir> [-DPLATFORM=--mobile] -P autoplay_seed.cmake
#   (--mobile: the bot taps, as on a phone)
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/prefs.json "{\"int\":{\"TextAnimation\":0},\"float\":{},\"string\":{}}\n")
set(report ${WORK}/report.json)
execute_process(COMMAND ${TOOL} --headless ${PLATFORM} --fixed-dt 0.04 --data-dir ${WORK} --autoplay ${SEED}
                        --autoplay-minutes 20 --autoplay-report ${report}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay seed ${SEED}: exit ${rc}\n${err}")
endif()
file(READ ${report} json)
string(JSON reached GET "${json}" endReached)
string(JSON ending ERROR_VARIABLE none GET "${json}" knots visits prologue)
string(JSON screens ERROR_VARIABLE none GET "${json}" commands MoveToScreen)
if(NOT reached OR NOT ending OR ending EQUAL 0 OR NOT screens OR screens LESS 2)
  message(FATAL_ERROR "autoplay seed ${SEED} did not reach the credits (end ${reached}, "
                      "dawn knot ${ending}, screens ${screens}); report ${report}")
endif()
foreach(list errors warnings stuck)
  string(JSON n LENGTH "${json}" ${list})
  if(NOT n EQUAL 0)
    string(JSON items GET "${json}" ${list})
    message(FATAL_ERROR "autoplay seed ${SEED}: ${n} ${list}\n${items}")
  endif()
endforeach()
