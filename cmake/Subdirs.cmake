# nightcar_add_subdirs(): adds every child folder that has a CMakeLists.txt, in name order,
# so a new module joins the build without editing its parent.
macro(nightcar_add_subdirs)
  file(GLOB _nightcar_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _nightcar_children)
  foreach(_child ${_nightcar_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
