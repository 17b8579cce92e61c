// The save-slot records: one SaveData per slot, and the SaveDataList that is the whole file.
// Every reference-typed member may be absent (null in the file); an empty slot has all absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/dialogue/dialog_state.h"
#include "game/stage/stage_state.h"

namespace game {

struct SaveData {
    std::optional<std::string> SaveTime;
    std::optional<std::string> StoryState;
    std::optional<StageManagerState> StageStage;
    std::optional<GameManagerGameState> GameState;
    std::optional<DialogViewDialogState> DialogState;
    std::optional<std::string> AudioState;

    bool operator==(const SaveData&) const = default;
};

struct SaveDataList {
    std::optional<std::vector<std::optional<SaveData>>> DataList;

    bool operator==(const SaveDataList&) const = default;
};

}  // namespace game
