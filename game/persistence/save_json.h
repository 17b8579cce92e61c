// The save records as JSON text, in exactly the records' shape (member names as in the file,
// null for absent values). Used by the support tool to show and edit save files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_data.h"

namespace game {

// Indented JSON. Floats are written in their shortest round-trip form; NaN and the infinities,
// which JSON cannot express as numbers, are written as the strings "NaN", "Infinity" and
// "-Infinity". Bytes of a string that are not UTF-8 are written as U+FFFD.
std::string SaveDataListToJson(const SaveDataList& list);

// Parses JSON of the shape above. Every member must be present (null where the member may be
// absent); unknown members are rejected. On failure returns nullopt and sets `error` to what
// went wrong and where (a member path such as "DataList[1].GameState.inConversation").
std::optional<SaveDataList> SaveDataListFromJson(std::string_view json, std::string& error);

}  // namespace game
