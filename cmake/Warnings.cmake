# nightcar_warnings(target): the project's warning set on one target.
function(nightcar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NIGHTCAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
