# nightcar_module(): one module of a layer as its own library target, with the module order
# enforced by the build.
#
#   nightcar_module(LAYER game NAME story
#     SOURCES ink_parser.cpp story_manager.cpp ...   # listed, never globbed; none: header-only
#     MODULES core                                   # modules of the same layer it uses
#     LIBS nightcar_engine nightcar_ink)             # other libraries it links
#
# The target is nightcar_<layer>_<name> (STATIC, or INTERFACE without sources); the global
# property NIGHTCAR_<layer>_MODULES lists a layer's module targets in order. A module may
# name only modules added before it, so the order of the layer's add_subdirectory calls is the
# module order. Every build checks the module's files: an #include "<layer>/<other>/..." of a
# module it does not reach through MODULES (directly or below) stops the build with the file,
# the include and the modules it may use.
include_guard(GLOBAL)

function(nightcar_module)
  cmake_parse_arguments(M "" "LAYER;NAME" "SOURCES;MODULES;LIBS" ${ARGN})
  set(target nightcar_${M_LAYER}_${M_NAME})

  # What the module may include: itself and everything its modules may include.
  set(allowed ${M_NAME})
  set(deps "")
  foreach(dep ${M_MODULES})
    get_property(dep_allowed GLOBAL PROPERTY NIGHTCAR_MODULE_${M_LAYER}_${dep}_REACHES)
    if(NOT dep_allowed)
      message(FATAL_ERROR "${M_LAYER}/${M_NAME} uses ${M_LAYER}/${dep}, which is not added "
                          "before it: a module may use only the modules below it")
    endif()
    list(APPEND allowed ${dep_allowed})
    list(APPEND deps nightcar_${M_LAYER}_${dep})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  list(SORT allowed)
  set_property(GLOBAL PROPERTY NIGHTCAR_MODULE_${M_LAYER}_${M_NAME}_REACHES ${allowed})
  set_property(GLOBAL APPEND PROPERTY NIGHTCAR_${M_LAYER}_MODULES ${target})

  file(GLOB checked CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${M_LAYER} -DMODULE=${M_NAME} "-DALLOWED=${allowed}"
            "-DFILES=${checked}" -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMENT "Checking the includes of ${M_LAYER}/${M_NAME} against the module order"
    VERBATIM)

  if(M_SOURCES)
    add_library(${target} STATIC ${M_SOURCES} ${stamp})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${deps} ${M_LIBS})
    nightcar_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${deps} ${M_LIBS})
    add_custom_target(${target}_includes ALL DEPENDS ${stamp})
  endif()
endfunction()
