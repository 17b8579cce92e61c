# nightcar_game_fuzzing: one static library holding the sources of the game, the engine, the ink
# runtime and the NRBF codec, compiled with the fuzzer's coverage instrumentation and the address
# and UB sanitizers, for the fuzz targets that drive game and engine code (templates, save files,
# story commands, level database). The normal libraries stay untouched.
# Included by each of those targets' folders; the first one defines it.
if(TARGET nightcar_game_fuzzing)
  return()
endif()

set(_nightcar_fuzz_sources)
get_property(_game_modules GLOBAL PROPERTY NIGHTCAR_game_MODULES)
foreach(lib ${_game_modules} nightcar_engine nightcar_ink nightcar_nrbf)
  get_target_property(_dir ${lib} SOURCE_DIR)
  get_target_property(_sources ${lib} SOURCES)
  if(NOT _sources)
    continue()  # a header-only module
  endif()
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  foreach(src ${_sources})
    if(IS_ABSOLUTE ${src})
      list(APPEND _nightcar_fuzz_sources ${src})
    else()
      list(APPEND _nightcar_fuzz_sources ${_dir}/${src})
    endif()
  endforeach()
endforeach()

add_library(nightcar_game_fuzzing STATIC ${_nightcar_fuzz_sources})
target_include_directories(nightcar_game_fuzzing PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(nightcar_game_fuzzing PUBLIC simdjson::simdjson Threads::Threads
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_MIXER
  PkgConfig::FREETYPE PkgConfig::HARFBUZZ)
target_compile_options(nightcar_game_fuzzing PRIVATE
  -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# nightcar_game_fuzz_target(name source): a libFuzzer executable on that library.
function(nightcar_game_fuzz_target name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE nightcar_game_fuzzing)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  nightcar_warnings(${name})
endfunction()
