// The stage's records kept in every save slot: what stands on the stage and which overlays
// are on. StageManager names the first State, StageCharacter names the second State.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct StageCharacterState {
    std::optional<std::string> Name;
    std::optional<std::string> Expression;
    float FaceDirection = 0.0f;
    float xPosition = 0.0f;
    bool Exited = false;
    bool IsTalking = false;

    bool operator==(const StageCharacterState&) const = default;
};

struct StageManagerState {
    // Arrays and their items may be absent in a file, so both levels are optional.
    std::optional<std::vector<std::optional<std::string>>> StageShowImagesActive;
    std::optional<std::vector<std::optional<StageCharacterState>>> StageCharacters;
    bool isSepia = false;
    bool hasBlackOverlay = false;
    bool hasWhiteOverlay = false;

    bool operator==(const StageManagerState&) const = default;
};

}  // namespace game
