/*
 * Pairs the enumerators of two text enums with their string names and hands each table to
 * RegisterEnum.
 */
#include "engine/text/text_types.h"

#include "engine/core/type_registry.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_layout.h"

namespace engine {

void RegisterTextTypes() {
    // The pairs are written by hand, so a new TextAnchor or TextOverflowMode enumerator needs its
    // own entry here before it can be found by name.
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<TextOverflowMode>(
        {{"Overflow", TextOverflowMode::Overflow}, {"Truncate", TextOverflowMode::Truncate}});
}

}  // namespace engine
