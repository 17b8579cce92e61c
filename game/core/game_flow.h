// GameFlow: the port through which the modules below the game manager (story, dialogue, track)
// read and report the top-level state of the running game, and start and end minigames. The game manager (game/flow)
// implements it and installs itself while it is enabled; with none installed, Current() is
// null and callers go on as without a game manager.
#pragma once

#include <string>

namespace game {

// Taken when the story starts a timed wait and compared when the wait ends: a change of room,
// conversation or story line meanwhile makes it stale.
struct GameStateSnapshot {
    std::string environment;
    bool inConversation = false;
    std::string currentStoryLine;
};

class GameFlow {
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
    virtual void ToggleHUD(bool flag, float fadeDuration) = 0;

    virtual GameStateSnapshot GetCurrentStateSnapshot() const = 0;
    virtual bool IsStateSnapshotUpToDate(const GameStateSnapshot& snapshot) const = 0;

    // The installed game flow, or null.
    static GameFlow* Current() { return current_; }
    // Installs flow in place of any other.
    static void Install(GameFlow* flow) { current_ = flow; }
    // Removes flow if it is the one installed.
    static void Remove(GameFlow* flow) {
        if (current_ == flow) current_ = nullptr;
    }

  private:
    static inline GameFlow* current_ = nullptr;
};

}  // namespace game
