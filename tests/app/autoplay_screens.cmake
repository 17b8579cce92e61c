# nightcar --autoplay through the game's screens: the run reaches its end with no errors and no
# stuck points, every screen of SCREENS came up and every knot of KNOTS was visited.
# usage: cmake -DTOOL=<nightcar> [-DSTORY=<story.json>] -DWORK=<dir> -DSCREENS=a;b
#              [-DKNOTS=a;b] -P autoplay_screens.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
set(report ${WORK}/report.json)
file(REMOVE ${report})
set(story_args)
if(STORY)
  set(story_args --story ${STORY})
endif()
# A small surface and 20 frames a second: the same play in a fraction of the frames.
execute_process(COMMAND ${TOOL} --headless --window 640x360 --fixed-dt 0.05 ${story_args}
                        --autoplay 7 --autoplay-minutes 3
                        --autoplay-report ${report}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay: exit ${rc}\n${err}")
endif()
file(READ ${report} json)
string(JSON ended GET "${json}" endReached)
if(NOT ended)
  message(FATAL_ERROR "the end was not reached\n${json}")
endif()
foreach(list errors stuck)
  string(JSON n LENGTH "${json}" ${list})
  if(NOT n EQUAL 0)
    message(FATAL_ERROR "${list} in the report\n${json}")
  endif()
endforeach()
foreach(screen IN LISTS SCREENS)
  string(JSON count ERROR_VARIABLE missing GET "${json}" screens ${screen})
  if(missing OR count LESS 1)
    message(FATAL_ERROR "the screen ${screen} never came up\n${json}")
  endif()
endforeach()
foreach(knot IN LISTS KNOTS)
  string(JSON count GET "${json}" knots visits ${knot})
  if(count LESS 1)
    message(FATAL_ERROR "the knot ${knot} was not visited\n${json}")
  endif()
endforeach()
