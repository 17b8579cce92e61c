# NIGHTCAR_GIT_COMMIT: the short commit the build was configured from, or "unknown" when git
# or the repository's history is absent (a source tarball). Read once, at configure time.
find_package(Git QUIET)
set(NIGHTCAR_GIT_COMMIT "unknown")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=10 HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  RESULT_VARIABLE _git_rc OUTPUT_VARIABLE _git_out ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(_git_rc EQUAL 0 AND _git_out)
    set(NIGHTCAR_GIT_COMMIT "${_git_out}")
  endif()
endif()
