# scripts/play-story.sh: a compile error is printed with its line and stops (exit 1); a story
# that compiles opens in the game (here headless, a few frames).
# usage: cmake -DSCRIPT=<play-story.sh> -DTOOL=<nightcar> -DWORK=<dir> -P play_story.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/broken.ink "VAR PLAYER_NAME = \"Wren\"\nHello.\n-> Nowhere\n")
file(WRITE ${WORK}/good.ink "VAR PLAYER_NAME = \"Wren\"\nHello from the writer.\n-> END\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env NIGHTCAR_BIN=${TOOL} bash ${SCRIPT} ${WORK}/broken.ink
                        --headless --frames 5
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1 OR NOT "${out}${err}" MATCHES "broken.ink' line 3")
  message(FATAL_ERROR "broken story: exit ${rc}\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NIGHTCAR_BIN=${TOOL} bash ${SCRIPT} ${WORK}/good.ink
                        --headless --frames 5 --log-level debug
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/good.json OR NOT err MATCHES "Nightcar ran 5 frames")
  message(FATAL_ERROR "good story: exit ${rc}\n${out}\n${err}")
endif()
