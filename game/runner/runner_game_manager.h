// RunnerGameManager: the shell around the track for the story's ordinary runs, played on a
// handheld device that slides over the story scene. The game manager boots it with a level id;
// it loads the track template ("RunnerGame"), plays the device's boot animation and music,
// starts the level (through the controls check for level 5), and hands the result back to the
// story: a win after the win animation (then the track is unloaded), a loss at once (the track
// stays loaded, hidden, and the next boot plays "Try Again" on it).
//
// The device's animations are timed sequences here (slide in, boot splash, win banner, slide
// out); each ends in the call its animation event would make. The HUD pieces (controls check,
// progress bar, ring counter) and the minigame's sounds are in runner_hud.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/track/runner_level_data.h"

namespace engine {
class AudioClip;
class ObjectTemplate;
}  // namespace engine

namespace game {

class RunnerInputCheck;
class TrackManager;

class RunnerGameManager : public engine::Component {
  public:
    // Where the track's world is watched from, relative to the track's root: the runner's row
    // and the far end where rows appear both in view.
    static constexpr engine::Vector3 kCameraOffset{-9, -3.5f, -10};
    static constexpr float kCameraSize = 7.5f;
    // Seconds of the device's animations.
    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kBootSplashDuration = 1.2f;
    static constexpr float kWinBannerDuration = 1.5f;
    // The device's body rests at y 0 and hides below the view.
    static constexpr float kHiddenY = -1150;
    // The level that opens with the controls check.
    static constexpr int kInputCheckLevel = 5;
    static constexpr const char* kTrackKey = "RunnerGame";
    static constexpr const char* kSpeedSetting = "MinigameSpeed";

    // Scene-set.
    engine::Ref<engine::Camera> renderCamera;
    engine::Ref<engine::Text> levelIDText;
    engine::Ref<engine::Text> playerName;
    // The device's body (slides), its boot splash and its win banner.
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> bootSplash;
    engine::Ref<engine::GameObject> winBanner;
    engine::Ref<RunnerInputCheck> inputCheck;
    std::string minigameMusicAddress = "Minigame";
    std::string vexiboxStartSfx = "Chime";

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerGameManager>& f);
    static RunnerGameManager* Instance() { return _instance.get(); }

    void BootGame(int levelID);
    void BootAnimationFinished();
    void WinAnimationFinished();
    void OnVexiboxHidden();
    void RestartLevel();
    void OnWin();
    void OnLose();
    void TurnOffGame();
    void OnFinishGame(EventMessage* message);

    // Read-outs for tests and tools.
    engine::GameObject* runnerGameRoot() const { return runnerGameRoot_.get(); }
    TrackManager* runnerGameController() const;
    bool levelRunning() const { return levelRunning_; }
    // The last device animation trigger ("Boot", "Try Again", "PlayerWon", "Hide").
    const std::string& lastTrigger() const { return lastTrigger_; }
    // "Wren's" or "Bess'" (a bare apostrophe after a final s).
    static std::string Possessive(const std::string& name);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetTrigger(const std::string& trigger);
    void RunnerGameLoaded(const std::shared_ptr<engine::ObjectTemplate>& result, bool failed,
                          bool succeeded);
    void StartReadyLevel(bool centerPlayer);
    void ApplyMinigameSpeed();
    void PlayStartSound();
    engine::Sequence BootAnimation(bool tryAgain);
    engine::Sequence InputCheckThenStart();
    engine::Sequence WinAnimation();
    engine::Sequence HideAnimation();
    void SetBodyY(float y);

    static inline engine::Ref<RunnerGameManager> _instance;

    engine::Ref<engine::GameObject> runnerGameRoot_;
    engine::Ref<TrackManager> runnerGameController_;
    std::optional<RunnerLevelData> _readyLevelData;
    std::shared_ptr<engine::AudioClip> minigameMusic_;
    engine::SequenceHandle animation_;
    bool levelRunning_ = false;
    bool booting_ = false;
    std::string lastTrigger_;
};

}  // namespace game
