// Game-flow records kept in every save slot: the room and conversation state, and the
// screen-shake values of the room. GameManager names them GameState and ScreenShakeData.
#pragma once

#include <optional>
#include <string>

namespace game {

// A value record: it is never absent and is stored inline in its owner.
struct GameManagerScreenShakeData {
    float shakeDecay = 0.0f;
    float shakeIntensity = 0.0f;

    bool operator==(const GameManagerScreenShakeData&) const = default;
};

struct GameManagerGameState {
    std::optional<std::string> playerName;
    std::optional<std::string> environment;
    GameManagerScreenShakeData screenShakeData;
    bool inConversation = false;

    bool operator==(const GameManagerGameState&) const = default;
};

}  // namespace game
