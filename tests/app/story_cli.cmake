# nightcar --story: a writer's compiled story opens straight into its first line (or the
# --knot's), seen through the --control channel's UI listing; a story that does not load, or a
# knot it lacks, is an error naming the file, exit 1.
# usage: cmake -DTOOL=<nightcar> -DSTORIES=<dir with Reload1.json> -DWORK=<dir> -P story_cli.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/commands.jsonl "{\"cmd\":\"step\",\"seconds\":0.5}\n{\"cmd\":\"ui\"}\n{\"cmd\":\"quit\"}\n")
file(WRITE ${WORK}/broken.json "{\"inkVersion\":21,\"root\":7}")

function(run rc_want out_pattern err_pattern)
  execute_process(COMMAND ${TOOL} --headless ${ARGN} INPUT_FILE ${WORK}/commands.jsonl
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  set(where "nightcar ${ARGN}: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
  if(NOT rc STREQUAL rc_want)
    message(FATAL_ERROR "${where}\nexpected exit ${rc_want}")
  endif()
  if(NOT out MATCHES "${out_pattern}")
    message(FATAL_ERROR "${where}\nstdout does not match ${out_pattern}")
  endif()
  if(NOT err MATCHES "${err_pattern}")
    message(FATAL_ERROR "${where}\nstderr does not match ${err_pattern}")
  endif()
endfunction()

# The first line at once: no title, no name entry.
run(0 "^{\"ok\":true,\"frames\":30,[^\n]*}\n{\"ok\":true,\"elements\":\\[.*\"text\":\"Hall one\\.\".*\n{\"ok\":true}\n$"
    "" --story ${STORIES}/Reload1.json --control)
run(0 "\"text\":\"Kitchen top\\.\"" "" --story ${STORIES}/Reload1.json --knot Kitchen --control)
run(1 "^$" "nightcar: .*no-such-story.json: cannot read the story"
    --story ${WORK}/no-such-story.json --control)
run(1 "^$" "nightcar: .*broken.json: the story did not load: " --story ${WORK}/broken.json --control)
run(1 "^$" "nightcar: .*Reload1.json: no knot or stitch \"Attic\" in the story"
    --story ${STORIES}/Reload1.json --knot Attic --control)
run(2 "^$" "--knot requires --story" --knot Kitchen)
