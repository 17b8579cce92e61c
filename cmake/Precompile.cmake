# Precompiled headers for the heavy headers most translation units reach.
#
# nightcar_precompile(target [JSON] [SDL] [GTEST]): precompiles the common standard headers and,
# when named, simdjson (JSON: it comes in with engine/services/json.h, which the type registry
# and so nearly every component header includes), SDL and GoogleTest. Name only what the target
# links (a precompiled header's inline code must link), and only for targets with enough sources
# to repay building the header once more. Off with -DNIGHTCAR_PCH=OFF.
include_guard(GLOBAL)

function(nightcar_precompile target)
  if(NOT NIGHTCAR_PCH)
    return()
  endif()
  set(headers <functional> <map> <memory> <optional> <string> <string_view> <unordered_map>
              <vector>)
  if("JSON" IN_LIST ARGN)
    list(PREPEND headers <simdjson.h>)
  endif()
  if("SDL" IN_LIST ARGN)
    list(APPEND headers <SDL.h>)
  endif()
  if("GTEST" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
