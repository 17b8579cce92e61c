# Run by nightcar_module() at build time: fails when a file of LAYER/MODULE includes a module of
# its layer outside ALLOWED (the module itself and the modules below it that it uses).
cmake_minimum_required(VERSION 3.25)
set(failures "")
foreach(file ${FILES})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${LAYER}/")
  foreach(line ${includes})
    string(REGEX MATCH "\"${LAYER}/([A-Za-z0-9_-]+)/[^\"]*\"" header "${line}")
    set(other ${CMAKE_MATCH_1})
    if(other AND NOT other IN_LIST ALLOWED)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      string(APPEND failures "\n  ${shown}: #include ${header}")
    endif()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" ", " allowed "${ALLOWED}")
  message(FATAL_ERROR "${LAYER}/${MODULE} includes a module it may not use (above it in the "
                      "module order, or not among the modules it links):${failures}\n"
                      "${LAYER}/${MODULE} may include only ${LAYER}/{${allowed}}.")
endif()
file(TOUCH ${STAMP})
