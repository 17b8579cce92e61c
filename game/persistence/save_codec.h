// The mapping between the save records and the generic MS-NRBF object graph: the member types a
// .NET build of the game declares (the names and order come from save_fields.h), and decoding
// and encoding whole save files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/save_data.h"
#include "game/persistence/save_fields.h"
#include "nrbf/graph.h"

namespace game {

// The assembly the record types belong to; a .NET reader binds the types through it.
inline constexpr std::string_view kSaveLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Builds the object graph a .NET build of the game would serialise for `list`: classes for the
// records, a struct for the screen-shake values, List<SaveData> for the slots, string[] and
// StageCharacter+State[] arrays. Empty strings are one shared instance, as in .NET.
nrbf::Graph SaveDataListToGraph(const SaveDataList& list);

// Reads the records back from a graph. Members are found by name (their order and any extra
// members do not matter); a missing member, a member of another type, or a root that is not a
// SaveDataList gives nullopt and an `error` naming the member path, e.g.
// "DataList[2].GameState.inConversation".
std::optional<SaveDataList> SaveDataListFromGraph(const nrbf::Graph& graph, std::string& error);

// Whole files: bytes of an MS-NRBF stream to records, and back. On failure nullopt, and `error`
// says what went wrong (for damaged bytes, "... (at byte N)").
std::optional<SaveDataList> DecodeSaveData(std::span<const std::uint8_t> bytes,
                                           std::string& error);
std::optional<std::vector<std::uint8_t>> EncodeSaveData(const SaveDataList& list,
                                                        std::string& error);

}  // namespace game
