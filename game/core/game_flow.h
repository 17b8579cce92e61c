// GameFlow: the port through which the modules below the game manager (story, dialogue, track)
// read and report the top-level state of the running game, and start and end minigames. The game manager (game/flow)
// implements it and installs itself while it is enabled; with none installed, Current() is
// null and callers go on as without a game manager.
#pragma once

#include <string>

#include "game/core/port.h"
#include "game/core/game_state.h"

namespace game {

// Taken when the story starts a timed wait and compared when the wait ends: a change of room,
// conversation or story line meanwhile makes it stale.
struct GameStateSnapshot {
    std::string environment;
    bool inConversation = false;
    std::string currentStoryLine;
};

class GameFlow : public Port<GameFlow> {
  public:
    virtual ~GameFlow() = default;

    virtual bool inConversation() const = 0;
    virtual bool isStoryProgressionPaused() const = 0;
    // Neither story progression held nor an overlay screen open.
    virtual bool CanAdvanceStory() const = 0;
    // The room the game is in ("" outside any).
    virtual std::string GetEnvironmentName() const = 0;
    // The dialogue box reports that it opens / closes.
    virtual void StartingConversation() = 0;
    virtual void EndingConversation() = 0;

    // ---- minigames (the runner module's story commands and shells)
    // The story asks for a run of level levelID, to resume at continuationKnot.
    virtual void StartMinigame(int levelID, const std::string& continuationKnot) = 0;
    virtual void StartFinalPushMinigame(int levelId, const std::string& continuationKnot) = 0;
    // The same after waitDuration seconds; the story goes on meanwhile.
    virtual void StartFinalPushMinigameWithDelay(int levelId, const std::string& continuationKnot,
                                                 float waitDuration) = 0;
    // The story goes on at the cached knot with "True" or "False".
    virtual void ResumeConversationFromMinigame(bool playerWon) = 0;
    // A minigame that could not start (no level, no track): the story is released and goes
    // on past the command that asked for it, so nothing is left waiting.
    virtual void AbandonMinigame() = 0;
    virtual void EndConversation(const std::string& knot) = 0;
    // The HUD (inventory, map buttons) for the stage's fades: faded in or out over fadeDuration
    // (at once without one), or only made (non-)interactable. Nothing by default.
    virtual void ToggleHUD(bool /*flag*/, float /*fadeDuration*/) {}
    virtual void ToggleHUDInteractable(bool /*flag*/) {}
    // The current room's shake: the decay only when decay >= 0, the intensity always (unclamped).
    virtual void ScreenShake(float /*intensity*/, float /*decay*/) {}
    // Releases the full screen that is open, if any (a room switch closes it). Nothing by default.
    virtual void UnloadActiveScreen() {}

    virtual GameStateSnapshot GetCurrentStateSnapshot() const = 0;
    virtual bool IsStateSnapshotUpToDate(const GameStateSnapshot& snapshot) const = 0;

    // What the save slots and the frame screens (persistence, screens) ask of the game manager.
    // An overlay screen (inventory, map, pause) is open.
    virtual bool isAScreenActive() const { return false; }
    virtual GameManagerGameState GetState() const { return {}; }
    // Moves to the saved room and conversation state.
    virtual void LoadState(const GameManagerGameState&) {}
    virtual void StartNewGame() {}
    virtual void QuitToTitle() {}
    virtual void QuitApplication() {}
    // Loads the full screen "Screens/" + screenKey in place of the active one.
    virtual void MoveToScreen(const std::string&) {}

    // The installed game flow, or null (Install and Remove come from Port).
    static GameFlow* Current() { return Installed(); }
};

}  // namespace game
