# nightcar_warnings(target): the project's warning set on one target.
function(nightcar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NIGHTCAR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's optimiser reports false "maybe uninitialized" values inside libstdc++ (std::function
    # moves) once the sanitizers' instrumentation is in; the plain build keeps it.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(NIGHTCAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
