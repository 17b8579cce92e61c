// GameManager: the top-level state of the running game (in conversation, story progression
// held, overlay screen open). Starts a new game and restores a saved one, opens and closes the
// full screens loaded as templates, shows and hides the HUD, starts the minigames and resumes
// the story after them, and takes the snapshots that stale timed story waits are checked with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "game/assets/asset_load_handle.h"
#include "game/core/event_manager.h"
#include "game/core/game_flow.h"
#include "game/core/game_state.h"
#include "game/stage/environment_view.h"

namespace engine {
class ObjectTemplate;
}

namespace game {

// The game flow of the modules below: installed while enabled.
class GameManager : public engine::Component, public GameFlow {
  public:
    using GameStateSnapshot = game::GameStateSnapshot;
    using GameState = GameManagerGameState;
    using ScreenShakeData = GameManagerScreenShakeData;

    // Parent of the loaded full screen; its first child is the active screen.
    engine::Ref<engine::GameObject> asyncScreensRoot;
    // The in-game HUD (inventory, map buttons).
    engine::Ref<engine::FadeGroup> HUD;
    // The scene's environment view: the room the game is in, its characters, UI and shake.
    // With none, the environment name is "" and the calls on it do nothing.
    engine::Ref<EnvironmentView> currentEnvironment;

    static void DescribeFields(engine::ComponentTypeBuilder<GameManager>& f);

    static GameManager* Instance() { return _instance.get(); }

    bool inConversation() const override { return inConversation_; }
    void SetInConversation(bool value) { inConversation_ = value; }
    bool isStoryProgressionPaused() const override { return isStoryProgressionPaused_; }
    void SetStoryProgressionPaused(bool value) { isStoryProgressionPaused_ = value; }
    bool isAScreenActive() const override { return isAScreenActive_; }
    void SetScreenActive(bool value) { isAScreenActive_ = value; }
    // The knot the story resumes at after a minigame or the final push.
    const std::string& cachedKnot() const { return _cachedKnot; }

    // Neither story progression held nor an overlay screen open.
    bool CanAdvanceStory() const override {
        return !isStoryProgressionPaused_ && !isAScreenActive_;
    }

    void StartNewGame() override;
    void QuitToTitle() override;
    void QuitApplication() override;

    // Loads the full screen "Screens/" + screenKey; it replaces the active one on a later frame.
    void MoveToScreen(const std::string& screenKey) override;
    // True when the loaded screen is shown; false (logged) when it cannot be.
    bool OnScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle);
    void UnloadActiveScreen() override;

    void EndConversation(const std::string& parameters) override;
    // Called by the dialogue box when it opens / closes.
    void StartingConversation() override;
    void EndingConversation() override;

    void StartMinigame(int levelID, const std::string& continuationKnot) override;
    void StartFinalPushMinigame(int levelId, const std::string& continuationKnot) override;
    void StartFinalPushMinigameWithDelay(int levelId, const std::string& continuationKnot,
                                         float waitDuration) override;
    engine::Sequence DelayedFinalPushMinigame(int levelId, std::string continuationKnot,
                                              float waitDuration);
    // The story goes on at the cached knot with the argument "True" or "False" (a string).
    void ResumeConversationFromMinigame(bool playerWon) override;
    void AbandonMinigame() override;

    // Fades the HUD in or out; interactivity switches when the fade ends (at once without one).
    void ToggleHUD(bool flag, float fadeDuration) override;
    void ToggleHUDInteractable(bool flag) override;

    void ScreenShake(float intensity, float decay) override;
    // The current room's name: the last "/"-separated part of the environment view's key,
    // trimmed; "" without a view.
    std::string GetEnvironmentName() const override;
    // Tests that stand in for the room view name the room here; an empty function restores the
    // view's answer.
    static void SetEnvironmentNameSource(std::function<std::string()> source) {
        environmentNameSource_ = std::move(source);
    }
    void SetEnvironment(EnvironmentView* view) { currentEnvironment = view; }
    EnvironmentView* GetEnvironment() const { return currentEnvironment.get(); }

    GameState GetState() const override;
    void LoadState(const GameState& state) override;

    GameStateSnapshot GetCurrentStateSnapshot() const override;
    bool IsStateSnapshotUpToDate(const GameStateSnapshot& stateIn) const override;

    void OnScreenOverlayUpdate(EventMessage* message);
    void OnPauseStoryUpdate(EventMessage* message);
    void OnQuitApplicationEvent(EventMessage* message);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline std::function<std::string()> environmentNameSource_;
    // The current room's shake, or null.
    game::ScreenShake* CurrentShake() const;

    static inline engine::Ref<GameManager> _instance;

    std::string _cachedKnot;
    bool inConversation_ = false;
    bool isStoryProgressionPaused_ = false;
    bool isAScreenActive_ = false;
    // The key of the screen being loaded, for the log lines of its completion.
    std::string loadingScreenKey_;
};

// Bound to a clickable thing in a room: starts the story at a knot ("NoKnot" for none).
class StartDialog : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<StartDialog>&) {}
    void StartDialogAt(const std::string& knotIn);
};

}  // namespace game
