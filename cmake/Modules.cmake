# nightcar_module(): one module of a layer (engine or game) as its own library target, with the
# module order enforced by the build.
#
#   nightcar_module(LAYER game NAME story
#     SOURCES ink_parser.cpp story_manager.cpp ...   # listed, never globbed; none: header-only
#     MODULES core                                   # modules of the same layer it uses
#     LIBS nightcar_engine nightcar_ink              # other libraries it links
#     PRECOMPILE JSON)                               # cmake/Precompile.cmake, where it pays
#
# The target is nightcar_<layer>_<name> (STATIC, or INTERFACE without sources); the global
# property NIGHTCAR_<layer>_MODULES lists a layer's module targets in order. A module may
# name only modules added before it, so the order of the layer's add_subdirectory calls is the
# module order. ROOT marks the layer's root (its files sit in the layer folder itself, e.g.
# engine/engine_types.cpp), which names every module it registers.
#
# Two guards, both on every build:
# - The module's include folder (<build>/<layer>/<name>/include) holds links to its own folder
#   and to the folders of the modules it reaches through MODULES (directly or below), and the
#   repository's root is on no layer target's include path, so an #include of any other module
#   of the layer does not compile ("No such file or directory").
# - Its files are scanned (cmake/CheckModuleIncludes.cmake): an #include "<layer>/<other>/..."
#   of a module it does not reach stops the build with the file, the include and the modules it
#   may use. This also covers headers that no translation unit of their own module includes.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Precompile.cmake)

# nightcar_include_folder(out_var path...): makes ${CMAKE_CURRENT_BINARY_DIR}/include with a
# link include/<path> -> <source>/<path> for each path (a folder or a file of the repository)
# and returns the folder. A target with it on its include path sees only those paths.
function(nightcar_include_folder out_var)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/include)
  foreach(path ${ARGN})
    get_filename_component(parent ${dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${dir}/${path} SYMBOLIC)
  endforeach()
  set(${out_var} ${dir} PARENT_SCOPE)
endfunction()

function(nightcar_module)
  cmake_parse_arguments(M "ROOT" "LAYER;NAME" "SOURCES;MODULES;LIBS;PRECOMPILE" ${ARGN})
  if(NOT M_LAYER OR NOT M_NAME)
    message(FATAL_ERROR "nightcar_module needs LAYER and NAME")
  endif()
  set(target nightcar_${M_LAYER}_${M_NAME})

  # What the module may include: itself and everything its modules may include.
  set(allowed "")
  if(NOT M_ROOT)
    set(allowed ${M_NAME})
  endif()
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

  set(visible "")
  foreach(module ${allowed})
    list(APPEND visible ${M_LAYER}/${module})
  endforeach()
  file(GLOB checked CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(M_ROOT)
    file(GLOB root_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND visible ${root_headers})
  endif()
  nightcar_include_folder(include_dir ${visible})

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${M_LAYER} -DMODULE=${M_NAME} "-DALLOWED=${allowed}"
            "-DFILES=${checked}" -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMENT "Checking the includes of ${M_LAYER}/${M_NAME} against the module order"
    VERBATIM)
  add_custom_target(${target}_includes ALL DEPENDS ${stamp})

  if(M_SOURCES)
    add_library(${target} STATIC ${M_SOURCES})
    target_include_directories(${target} PUBLIC ${include_dir})
    target_link_libraries(${target} PUBLIC ${deps} ${M_LIBS})
    nightcar_warnings(${target})
    if(M_PRECOMPILE)
      nightcar_precompile(${target} ${M_PRECOMPILE})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_dir})
    target_link_libraries(${target} INTERFACE ${deps} ${M_LIBS})
  endif()
  add_dependencies(${target} ${target}_includes)
endfunction()

# nightcar_layer(layer): the umbrella target nightcar_<layer> over every module of the layer,
# for app/, tools and tests (and, for the engine, the game's modules).
function(nightcar_layer layer)
  get_property(modules GLOBAL PROPERTY NIGHTCAR_${layer}_MODULES)
  add_library(nightcar_${layer} INTERFACE)
  target_link_libraries(nightcar_${layer} INTERFACE ${modules})
endfunction()
