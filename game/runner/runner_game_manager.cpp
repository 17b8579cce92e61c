/*
 * Takes a run from a level id to a result for the story. BootGame either reuses the track that is
 * still loaded or fetches its template asynchronously; on success both ways go through SetTrigger,
 * which plays a device animation as a coroutine whose last step starts the level. _readyLevelData
 * carries the chosen level across the load and the animation to StartReadyLevel, which uses it up.
 * levelRunning_ decides whether OnFinishGame accepts a result, and runnerGameRoot_ decides which
 * way the next boot goes.
 */
#include "game/runner/runner_game_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/assets/asset_catalog.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/runner/runner_hud.h"
#include "game/runner/runner_levels_db.h"
#include "game/story/story_manager.h"
#include "game/track/track_events.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"

namespace game {

void RunnerGameManager::DescribeFields(engine::ComponentTypeBuilder<RunnerGameManager>& f) {
    f.Field("renderCamera", &RunnerGameManager::renderCamera)
        .Field("levelIDText", &RunnerGameManager::levelIDText)
        .Field("playerName", &RunnerGameManager::playerName)
        .Field("body", &RunnerGameManager::body)
        .Field("bootSplash", &RunnerGameManager::bootSplash)
        .Field("winBanner", &RunnerGameManager::winBanner)
        .Field("inputCheck", &RunnerGameManager::inputCheck)
        .Field("minigameMusicAddress", &RunnerGameManager::minigameMusicAddress)
        .Field("vexiboxStartSfx", &RunnerGameManager::vexiboxStartSfx);
}

// Only the last character counts, in either case, so "BESS" gives "BESS'". An empty name, as when
// there is no StoryManager, gives just "'s".
std::string RunnerGameManager::Possessive(const std::string& name) {
    if (!name.empty() && (name.back() == 's' || name.back() == 'S')) return name + "'";
    return name + "'s";
}

TrackManager* RunnerGameManager::runnerGameController() const {
    return runnerGameController_.get();
}

void RunnerGameManager::Awake() {
    // The first shell to wake keeps the singleton. A later one destroys itself and returns before
    // it can replace _instance or load the music a second time.
    if (RunnerGameManager* other = _instance.get(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    // The minigame's music is ready before the first boot.
    engine::Ref<RunnerGameManager> self(this);
    // With the mixer closed or no address set, minigameMusic_ stays null, and the boot code then
    // skips the music instead of failing.
    if (engine::AudioMixer::isOpen() && !minigameMusicAddress.empty()) {
        auto handle = AssetCatalog::LoadAssetAsync<engine::AudioClip>(
            std::string(AudioManager::kMusicPrefix) + minigameMusicAddress);
        // The load can finish after this object is gone, so the callback holds a Ref and checks it
        // rather than capturing this.
        handle->Completed([self](AssetLoadHandleOf<engine::AudioClip>& done) {
            if (RunnerGameManager* runner = self.get();
                runner && done.Status() == AssetLoadStatus::Succeeded)
                runner->minigameMusic_ = done.Result();
        });
    }
}

void RunnerGameManager::Start() {
    // The device is hidden until booted (unless a boot already came this frame).
    if (!booting_) gameObject()->SetActive(false);
}

void RunnerGameManager::OnEnable() {
    EventManager::StartListening(events::MinigameFinished,
                                 EventListener::Of<&RunnerGameManager::OnFinishGame>(this));
}

void RunnerGameManager::OnDisable() {
    EventManager::StopListening(events::MinigameFinished,
                                EventListener::Of<&RunnerGameManager::OnFinishGame>(this));
}

void RunnerGameManager::OnDestroy() {
    // A duplicate destroyed in Awake also ends up here; the comparison keeps it from clearing the
    // surviving shell's registration.
    if (_instance.get() == this) _instance = nullptr;
}

void RunnerGameManager::SetTrigger(const std::string& trigger) {
    lastTrigger_ = trigger;
    // One device animation runs at a time: a new trigger cuts off the old one, including the call
    // at its end. A trigger that matches no branch still stops the running animation but starts
    // nothing.
    if (animation_.IsRunning()) StopSequence(animation_);
    if (trigger == "Boot" || trigger == "Try Again")
        animation_ = StartSequence(BootAnimation(trigger == "Try Again"));
    else if (trigger == "PlayerWon")
        animation_ = StartSequence(WinAnimation());
    else if (trigger == "Hide")
        animation_ = StartSequence(HideAnimation());
}

void RunnerGameManager::SetBodyY(float y) {
    if (engine::GameObject* b = body.get(); b && b->rectTransform())
        b->rectTransform()->anchoredPosition.y = y;
}

void RunnerGameManager::PlayStartSound() {
    AudioManager* audio = AudioManager::Instance();
    if (audio && !vexiboxStartSfx.empty()) audio->PlayAddressableSFX(vexiboxStartSfx, false);
}

void RunnerGameManager::BootGame(int levelID) {
    std::string name;
    if (StoryManager* story = StoryManager::Instance()) name = story->GetPlayerName();
    if (engine::Text* t = playerName.get()) t->text = Possessive(name);

    if (runnerGameRoot_) {
        // A second boot while loaded: the same track, its level played again.
        booting_ = true;
        // booting_ has to be set before the device is activated, because Start hides the device
        // again when it finds the flag clear. On this path levelID is not read, and RestartLevel
        // later takes the level from the track itself.
        gameObject()->SetActive(true);
        runnerGameRoot_->SetActive(true);
        if (TrackManager* track = runnerGameController()) track->ResetGameToEmpty();
        SetTrigger("Try Again");
        return;
    }

    const RunnerLevelData* level = RunnerLevelsDB::Shipped().GetlevelByID(levelID);
    if (engine::Text* t = levelIDText.get())
        t->text = "Debug level ID: " + (level ? level->name : std::string("null"));
    if (!level) {
        // Nothing would start: the story must not wait for a run that never comes.
        engine::Log::Error("RunnerGameManager: no runner level with id " +
                           std::to_string(levelID) + "; the run does not start");
        if (GameFlow* flow = GameFlow::Current()) flow->AbandonMinigame();
        return;
    }
    booting_ = true;
    gameObject()->SetActive(true);
    // The body waits below the view while the template loads; BootAnimation slides it up only once
    // the track exists.
    SetBodyY(kHiddenY);
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(1);
    PlayStartSound();
    // A copy of the database entry, kept until StartReadyLevel hands it to the track.
    _readyLevelData = RunnerLevelData(*level);

    auto handle = AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(kTrackKey);
    engine::Ref<RunnerGameManager> self(this);
    handle->Completed([self](AssetLoadHandleOf<engine::ObjectTemplate>& done) {
        if (RunnerGameManager* runner = self.get())
            runner->RunnerGameLoaded(done.Result(), done.Status() == AssetLoadStatus::Failed,
                                     done.Status() == AssetLoadStatus::Succeeded);
    });
}

void RunnerGameManager::RunnerGameLoaded(const std::shared_ptr<engine::ObjectTemplate>& result,
                                         bool failed, bool succeeded) {
    // Shared way out for a load that gives no playable track: it drops the pending level, hides
    // the device and tells the flow. It does not touch an instantiated root, which is
    // TurnOffGame's job.
    auto abandon = [this] {
        _readyLevelData.reset();
        booting_ = false;
        gameObject()->SetActive(false);
        if (GameFlow* flow = GameFlow::Current()) flow->AbandonMinigame();
    };
    if (failed) {
        engine::Log::Error("Failed to load runner game");
        abandon();
        return;
    }
    if (!succeeded) {
        engine::Log::Warning("Tried to load addressable runner game, but nothing happened?");
        abandon();
        return;
    }
    if (!result) {
        abandon();
        return;
    }
    engine::GameObject* root = engine::Instantiate(result);
    runnerGameRoot_ = root;
    TrackManager* track = root ? root->GetComponent<TrackManager>() : nullptr;
    runnerGameController_ = track;
    if (!track) {
        engine::Log::Error("RunnerGameManager: the runner game has no TrackManager");
        // The root may already exist here, so it is released and destroyed first; abandon then
        // reports to the story.
        TurnOffGame();
        abandon();
        return;
    }
    track->Init(_readyLevelData ? &*_readyLevelData : nullptr, false);
    if (engine::Camera* camera = renderCamera.get()) {
        // The camera is placed from where the track was instantiated: a root at the origin gives a
        // local position of (-9, -3.5, -10).
        const engine::Vector3 p = root->transform().position();
        camera->transform().localPosition = {p.x + kCameraOffset.x, p.y + kCameraOffset.y,
                                             p.z + kCameraOffset.z};
        camera->orthographicSize = kCameraSize;
    }
    SetTrigger("Boot");
}

// Slides the body in and shows the splash, then hands over to the level. A first boot takes 0.5 s
// + 1.2 s = 1.7 s; a retry halves the splash, so 0.5 s + 0.6 s = 1.1 s. Without a body the slide
// is skipped and the rest still runs.
engine::Sequence RunnerGameManager::BootAnimation(bool tryAgain) {
    if (engine::GameObject* b = body.get()) {
        SetBodyY(kHiddenY);
        engine::Tween slideIn = engine::DoAnchorPosY(b, 0, kSlideDuration);
        slideIn.SetEase(engine::Ease::OutQuad);
        co_await slideIn;
    }
    if (engine::GameObject* splash = bootSplash.get()) splash->SetActive(true);
    co_await engine::WaitForSeconds(tryAgain ? kBootSplashDuration / 2 : kBootSplashDuration);
    // Fetched again rather than kept from before the wait, since the splash could have been
    // destroyed in the meantime.
    if (engine::GameObject* splash = bootSplash.get()) splash->SetActive(false);
    booting_ = false;
    // A retry has no _readyLevelData, so it restarts the track's own level; a first boot goes
    // through BootAnimationFinished, which may add the controls check.
    if (tryAgain) {
        if (AudioManager* audio = AudioManager::Instance(); audio && minigameMusic_)
            audio->PlayPreloadedMusic(minigameMusic_, minigameMusicAddress, 0);
        RestartLevel();
    } else {
        BootAnimationFinished();
    }
}

void RunnerGameManager::ApplyMinigameSpeed() {
    // The time scale is global, so this speeds up or slows down more than the track. OnFinishGame
    // puts it back to 1. Without a saved setting the speed is 1.
    engine::Time::SetTimeScale(engine::PlayerPrefs::GetFloat(kSpeedSetting, 1));
}

void RunnerGameManager::BootAnimationFinished() {
    if (AudioManager* audio = AudioManager::Instance(); audio && minigameMusic_)
        audio->PlayPreloadedMusic(minigameMusic_, minigameMusicAddress, 0);
    ApplyMinigameSpeed();
    if (_readyLevelData && _readyLevelData->databaseID == kInputCheckLevel && inputCheck) {
        // This sequence is not stored in animation_, so a later SetTrigger does not stop it.
        StartSequence(InputCheckThenStart());
        return;
    }
    StartReadyLevel(true);
}

void RunnerGameManager::StartReadyLevel(bool centerPlayer) {
    TrackManager* track = runnerGameController();
    if (!track || !_readyLevelData) return;
    // The pointer leads into _readyLevelData and is only good until the reset on the next line.
    // The reset also makes a second call do nothing until another level has been prepared.
    track->StartLevel(&*_readyLevelData, false, centerPlayer);
    _readyLevelData.reset();
    levelRunning_ = true;
}

engine::Sequence RunnerGameManager::InputCheckThenStart() {
    RunnerInputCheck* check = inputCheck.get();
    // If the check object has gone, the level starts without it rather than leaving the player on
    // an idle device.
    if (check) {
        check->gameObject()->SetActive(true);
        co_await check->WaitForInputCheck();
    }
    StartReadyLevel(false);
}

void RunnerGameManager::OnFinishGame(EventMessage* message) {
    // Only the result of this shell's own run: the final push reports on the same event.
    if (!levelRunning_) return;
    // Cleared first, so a second finish event for the same run is ignored.
    levelRunning_ = false;
    engine::Time::SetTimeScale(1);
    // A message without the playerWon key counts as a loss.
    const bool won = MessageGet<bool>(message, keys::playerWon).value_or(false);
    if (won) {
        SetTrigger("PlayerWon");
        track_events::RaiseSfx("Emerald");
    } else {
        SetTrigger("Hide");
        // After a loss the story goes on while the device is still sliding out; after a win it
        // waits for WinAnimationFinished.
        if (GameFlow* flow = GameFlow::Current()) flow->ResumeConversationFromMinigame(false);
    }
}

// Holds the banner for 1.5 s and slides out in 0.5 s, so the story resumes about 2 s after a win.
// The banner is switched off only once the body is out of view.
engine::Sequence RunnerGameManager::WinAnimation() {
    if (engine::GameObject* banner = winBanner.get()) banner->SetActive(true);
    co_await engine::WaitForSeconds(kWinBannerDuration);
    if (engine::GameObject* b = body.get()) {
        engine::Tween slideOut = engine::DoAnchorPosY(b, kHiddenY, kSlideDuration);
        slideOut.SetEase(engine::Ease::InQuad);
        co_await slideOut;
    }
    if (engine::GameObject* banner = winBanner.get()) banner->SetActive(false);
    WinAnimationFinished();
}

engine::Sequence RunnerGameManager::HideAnimation() {
    if (engine::GameObject* b = body.get()) {
        engine::Tween slideOut = engine::DoAnchorPosY(b, kHiddenY, kSlideDuration);
        slideOut.SetEase(engine::Ease::InQuad);
        co_await slideOut;
    }
    OnVexiboxHidden();
}

void RunnerGameManager::WinAnimationFinished() {
    if (GameFlow* flow = GameFlow::Current()) flow->ResumeConversationFromMinigame(true);
    TurnOffGame();
}

// runnerGameRoot_ stays set here, and that is what sends the next BootGame down the "Try Again"
// path.
void RunnerGameManager::OnVexiboxHidden() {
    if (TrackManager* track = runnerGameController()) track->ResetGameToEmpty();
    // Kept loaded for the next attempt, but out of play (and the touch pad hides with it).
    if (engine::GameObject* root = runnerGameRoot_.get()) root->SetActive(false);
}

void RunnerGameManager::RestartLevel() {
    ApplyMinigameSpeed();
    if (TrackManager* track = runnerGameController()) {
        track->RestartLevel();
        // Set only when there is a track to restart; without the flag OnFinishGame would drop the
        // result.
        levelRunning_ = true;
    }
}

void RunnerGameManager::OnWin() {
    if (TrackManager* track = runnerGameController()) track->StopLevel();
    EventMessage m{{keys::playerWon, true}};
    // OnFinishGame ignores results while no run is marked as running, so the flag is forced on to
    // let this direct call through. OnLose does the same.
    levelRunning_ = true;
    OnFinishGame(&m);
}

void RunnerGameManager::OnLose() {
    if (TrackManager* track = runnerGameController()) track->StopLevel();
    EventMessage m{{keys::playerWon, false}};
    levelRunning_ = true;
    OnFinishGame(&m);
}

// Unloads the track and clears the shell's run state. It can be called with nothing loaded, and
// clearing both references makes the next BootGame load the template afresh.
void RunnerGameManager::TurnOffGame() {
    if (engine::GameObject* root = runnerGameRoot_.get()) {
        // The catalog is given the instance while it still exists, before Destroy.
        AssetCatalog::ReleaseInstance(root);
        engine::Destroy(root);
    }
    runnerGameRoot_ = nullptr;
    runnerGameController_ = nullptr;
    levelRunning_ = false;
    booting_ = false;
    gameObject()->SetActive(false);
}

}  // namespace game
