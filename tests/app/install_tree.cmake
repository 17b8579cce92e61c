# Installs the build into a fresh prefix, runs the installed game from elsewhere (it must find
# share/nightcar/content), and builds and runs a small project against the installed packages.
# usage: cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DSOURCE=<consumer dir> -DSTORY=<json>
#              -DCXX=<compiler> -DGENERATOR=<name> [-DLINK_FLAGS=...] -P install_tree.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(f bin/nightcar bin/ink-play bin/save-tool bin/nrbf-dump bin/runner-sim
          share/nightcar/content/scenes/Main.json share/nightcar/content/notices/third_party.json)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install tree has no ${f}")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/bin/nightcar --headless --frames 2 WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR err MATCHES "error:|not found")
  message(FATAL_ERROR "the installed game: exit ${rc}\n${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/consumer -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
                        "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the consumer failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/consumer
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the consumer failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${WORK}/consumer/consumer ${STORY}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "nrbf rejects junk")
  message(FATAL_ERROR "the consumer: exit ${rc}\n${out}\n${err}")
endif()
