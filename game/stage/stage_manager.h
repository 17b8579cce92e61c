// StageManager: what the save slots need of the stage (its record, and restoring it). A
// placeholder until the stage is in the game: with no instance, saves carry no stage record
// and loading one restores nothing of the stage.
#pragma once

#include "game/stage/stage_state.h"

namespace game {

class StageManager {
  public:
    static StageManager* Instance() { return nullptr; }
    StageManagerState GetState() const { return {}; }
    void LoadState(const StageManagerState&) {}
};

}  // namespace game
