# nightcar --autoplay through runs on the track: an ordinary run opened by the controls check and
# the final push. Seed 5 loses its first two runs (the story offers another go) and seed 1 wins at
# once (on a desktop and, with taps, on a phone); each reaches the end with every knot visited,
# the final push won, no errors and no stuck points.
# usage: cmake -DTOOL=<nightcar> -DSTORY=<AutoplayRuns.json> -DWORK=<dir> -P autoplay_runs.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
# A phone (--mobile) is played with taps: seed 1 there too.
foreach(case "5;2;" "1;0;" "1;0;--mobile")
  list(GET case 0 seed)
  list(GET case 1 lost)
  list(GET case 2 platform)
  set(report ${WORK}/report-${seed}${platform}.json)
  file(REMOVE ${report})
  file(REMOVE_RECURSE ${WORK}/data-${seed})
  execute_process(COMMAND ${TOOL} --headless ${platform} --story ${STORY} --autoplay ${seed}
                          --autoplay-minutes 2 --autoplay-report ${report}
                          --data-dir ${WORK}/data-${seed}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "autoplay ${seed}: exit ${rc}\n${err}")
  endif()
  file(READ ${report} json)
  function(expect want)
    string(JSON got GET "${json}" ${ARGN})
    if(NOT got STREQUAL want)
      message(FATAL_ERROR "seed ${seed}, report ${ARGN}: ${got}, expected ${want}\n${json}")
    endif()
  endfunction()
  expect(ON endReached)
  string(JSON total GET "${json}" knots total)
  expect(${total} knots visited)
  expect(2 runs won)  # the ordinary run and the final push
  expect(${lost} runs lost)
  math(EXPR tries "${lost} + 1")
  expect(${tries} commands StartMinigame)
  expect(1 commands KickflipTrain)
  foreach(list errors stuck)
    string(JSON n LENGTH "${json}" ${list})
    if(NOT n EQUAL 0)
      message(FATAL_ERROR "seed ${seed}: ${list} in the report\n${json}")
    endif()
  endforeach()
  # The bot's assists are its own: the player's settings are left as they were.
  file(READ ${WORK}/data-${seed}/prefs.json prefs)
  if(prefs MATCHES "Minigame")
    message(FATAL_ERROR "seed ${seed}: the bot's assists were saved\n${prefs}")
  endif()
endforeach()
