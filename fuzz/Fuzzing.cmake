# The shared set-up of every libFuzzer target. Included once by fuzz/CMakeLists.txt.
#
# nightcar_fuzzing_library(name TARGETS lib...): one static library with the sources of the
#   given libraries and of every nightcar_* library they link (umbrella targets are followed),
#   compiled with the fuzzer's coverage instrumentation and the sanitizers; the normal libraries
#   stay untouched. Defined once; later calls with the same name reuse it. In the sanitizer
#   build (NIGHTCAR_FUZZ_IN_PLACE) the libraries are instrumented already: the name is then an
#   interface over them, and nothing compiles twice.
# nightcar_fuzz_target(name SOURCES file... [LINK lib...]): a libFuzzer executable. Both do
#   nothing (with a note) when the compiler is not clang.

set(NIGHTCAR_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
set(NIGHTCAR_FUZZ_LINK_FLAGS -fsanitize=fuzzer,address,undefined)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "the fuzz targets need clang (use the fuzz preset); none are built")
endif()

# Collects into `out_sources` the sources (absolute) and into `out_libs` the non-nightcar link
# libraries of target and of the nightcar_* targets it links, each once.
function(_nightcar_fuzz_collect target out_sources out_libs)
  set(sources ${${out_sources}})
  set(libs ${${out_libs}})
  get_property(seen GLOBAL PROPERTY _NIGHTCAR_FUZZ_SEEN)
  if(target IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _NIGHTCAR_FUZZ_SEEN ${target})
  get_target_property(type ${target} TYPE)
  get_target_property(dir ${target} SOURCE_DIR)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} SOURCES)
    foreach(src ${own})
      if(IS_ABSOLUTE ${src})
        list(APPEND sources ${src})
      else()
        list(APPEND sources ${dir}/${src})
      endif()
    endforeach()
  endif()
  get_target_property(linked ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(private ${target} LINK_LIBRARIES)
    if(private)
      list(APPEND linked ${private})
    endif()
  endif()
  foreach(lib ${linked})
    # A static library's private dependencies appear as $<LINK_ONLY:lib>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib MATCHES "^nightcar_" AND TARGET ${lib})
      _nightcar_fuzz_collect(${lib} sources libs)
    elseif(lib)
      list(APPEND libs ${lib})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_DUPLICATES libs)
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_libs} ${libs} PARENT_SCOPE)
endfunction()

function(nightcar_fuzzing_library name)
  cmake_parse_arguments(F "" "" "TARGETS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR TARGET ${name})
    return()
  endif()
  if(NIGHTCAR_FUZZ_IN_PLACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${F_TARGETS})
    return()
  endif()
  set_property(GLOBAL PROPERTY _NIGHTCAR_FUZZ_SEEN "")
  set(sources)
  set(libs)
  foreach(t ${F_TARGETS})
    _nightcar_fuzz_collect(${t} sources libs)
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${libs})
  target_compile_options(${name} PRIVATE ${NIGHTCAR_FUZZ_FLAGS})
endfunction()

function(nightcar_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LINK" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(F_LINK)
    target_link_libraries(${name} PRIVATE ${F_LINK})
  endif()
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE ${NIGHTCAR_FUZZ_LINK_FLAGS})
  nightcar_warnings(${name})
endfunction()
