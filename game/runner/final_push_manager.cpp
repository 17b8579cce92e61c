/*
 * Loads the track template on demand, runs levels on it and passes control back to the story, all
 * in answer to events. A load goes through Init, the asynchronous callback into Loaded, and a
 * short wait before the story continues; a later start event then runs a level on the loaded
 * track. Finish events lead either to a replay or back to the conversation, and levelRunning_
 * decides whether they count. The track is held through Refs that are looked up again at each use,
 * since it can be unloaded between two events or while a sequence waits.
 */
#include "game/runner/final_push_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/time.h"
#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "game/assets/asset_catalog.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/runner/runner_game_manager.h"
#include "game/runner/runner_levels_db.h"
#include "game/story/story_manager.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"
#include "game/track/train_chase_behavior.h"

namespace game {

namespace {

void ContinueStory() {
    if (StoryManager* story = StoryManager::Instance()) story->Continue();
}

}  // namespace

void FinalPushManager::DescribeFields(engine::ComponentTypeBuilder<FinalPushManager>& f) {
    f.Field("debugLevelNameText", &FinalPushManager::debugLevelNameText)
        .Field("renderCamera", &FinalPushManager::renderCamera)
        .Field("trackView", &FinalPushManager::trackView);
}

// Null until Loaded has found a TrackManager on the new root, and null again after DestroyTrack,
// so callers test the result each time.
TrackManager* FinalPushManager::runnerGameController() const {
    return runnerGameController_.get();
}

// The instance that woke last becomes the registered one. The view stays hidden until Loaded has a
// track to show in it.
void FinalPushManager::Awake() {
    instance_ = this;
    if (engine::GameObject* view = trackView.get()) view->SetActive(false);
}

// Gives up the registration only if it is still this object's, so a newer instance that has taken
// over in Awake stays reachable.
void FinalPushManager::OnDestroy() {
    DestroyTrack();
    if (instance_.get() == this) instance_ = nullptr;
}

void FinalPushManager::OnEnable() {
    EventManager::StartListening(events::InitFinalPushMinigame,
                                 EventListener::Of<&FinalPushManager::InkInitFinalPush>(this));
    EventManager::StartListening(events::StartFinalPushLevel,
                                 EventListener::Of<&FinalPushManager::StartLevel>(this));
    EventManager::StartListening(events::SetTrainChaseStartEnd,
                                 EventListener::Of<&FinalPushManager::SetTrainLevelValues>(this));
    EventManager::StartListening(events::KickflipTrain,
                                 EventListener::Of<&FinalPushManager::KickflipTrain>(this));
    EventManager::StartListening(events::UnloadFinalPushMinigame,
                                 EventListener::Of<&FinalPushManager::UnloadGame>(this));
    EventManager::StartListening(events::MinigameFinished,
                                 EventListener::Of<&FinalPushManager::OnFinishGame>(this));
}

// The listeners are built anew from the same method and object as in OnEnable, so the two lists
// must match pair by pair. An event added to one needs its counterpart in the other.
void FinalPushManager::OnDisable() {
    EventManager::StopListening(events::InitFinalPushMinigame,
                                EventListener::Of<&FinalPushManager::InkInitFinalPush>(this));
    EventManager::StopListening(events::StartFinalPushLevel,
                                EventListener::Of<&FinalPushManager::StartLevel>(this));
    EventManager::StopListening(events::SetTrainChaseStartEnd,
                                EventListener::Of<&FinalPushManager::SetTrainLevelValues>(this));
    EventManager::StopListening(events::KickflipTrain,
                                EventListener::Of<&FinalPushManager::KickflipTrain>(this));
    EventManager::StopListening(events::UnloadFinalPushMinigame,
                                EventListener::Of<&FinalPushManager::UnloadGame>(this));
    EventManager::StopListening(events::MinigameFinished,
                                EventListener::Of<&FinalPushManager::OnFinishGame>(this));
}

// A message without a level id means level 17, but an id the database does not know gets no such
// fallback. Then no load starts that would later continue the story, so it is continued here.
void FinalPushManager::InkInitFinalPush(EventMessage* message) {
    const int id = MessageGet<int32_t>(message, keys::levelID).value_or(kFallbackLevel);
    const RunnerLevelData* level = RunnerLevelsDB::Shipped().GetlevelByID(id);
    if (!level) {
        engine::Log::Error("FinalPushManager: no runner level with id " + std::to_string(id) +
                           "; the final push is not loaded and the story goes on");
        ContinueStory();
        return;
    }
    Init(level);
}

void FinalPushManager::Init(const RunnerLevelData* levelData) {
    if (GameFlow* flow = GameFlow::Current()) flow->ToggleHUD(false, 0);
    // Keeps a copy because the level is needed when the load completes, after this call has
    // returned. If level 17 is requested and then level 5 before the load ends, there is one load,
    // and Loaded finds level 5 here.
    _readyLevelData = RunnerLevelData(*levelData);
    if (loading_) return;  // the load under way takes the newer level
    // Set before the load is requested, so that the reset in Loaded comes after it even if the
    // completion were to run at once.
    loading_ = true;
    auto handle = AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(RunnerGameManager::kTrackKey);
    // The load may complete after this component is gone; the Ref then yields null and the result
    // is dropped.
    engine::Ref<FinalPushManager> self(this);
    handle->Completed([self](AssetLoadHandleOf<engine::ObjectTemplate>& done) {
        if (FinalPushManager* push = self.get())
            push->Loaded(done.Result(), done.Status() == AssetLoadStatus::Failed,
                         done.Status() == AssetLoadStatus::Succeeded);
    });
}

void FinalPushManager::Loaded(const std::shared_ptr<engine::ObjectTemplate>& result, bool failed,
                              bool succeeded) {
    // Cleared before the outcome is examined, so that after a failed load the next Init can
    // request a new one.
    loading_ = false;
    if (failed || !succeeded || !result) {
        if (failed)
            engine::Log::Error("Failed to load runner game");
        else if (!succeeded)
            engine::Log::Warning("Tried to load addressable runner game, but nothing happened?");
        // No track to wait for: the story goes on.
        _readyLevelData.reset();
        ContinueStory();
        return;
    }
    // Removes a track left from an earlier load, and must come before the new root is stored
    // because it clears both Refs and levelRunning_. A failed load returns above this line and
    // leaves the earlier track in place.
    DestroyTrack();
    engine::GameObject* root = engine::Instantiate(result);
    root->transform().localPosition = kTrackPosition;
    runnerGameRoot_ = root;
    TrackManager* track = root->GetComponent<TrackManager>();
    runnerGameController_ = track;
    if (track) track->Init(_readyLevelData ? &*_readyLevelData : nullptr, true);
    // Track Init was given a pointer into this optional, so it may be emptied only after that call
    // has returned.
    _readyLevelData.reset();
    if (engine::Camera* camera = renderCamera.get()) {
        const engine::Vector3 o = RunnerGameManager::kCameraOffset;
        camera->transform().localPosition = {kTrackPosition.x + o.x, kTrackPosition.y + o.y,
                                             kTrackPosition.z + o.z};
        camera->orthographicSize = RunnerGameManager::kCameraSize;
    }
    if (engine::GameObject* view = trackView.get()) view->SetActive(true);
    // Unloading does not set this back to false, so StartLevel tests the track pointer as well.
    initialized_ = true;
    StartSequence(FadeInThenContinue());
}

// Supplies just the one-second wait; nothing here changes the picture.
engine::Sequence FinalPushManager::FadeInThenContinue() {
    // The stage fades in from black over the track; the story goes on when it is in view.
    co_await engine::WaitForSeconds(kFadeInDuration);
    ContinueStory();
}

void FinalPushManager::StartLevel(EventMessage* message) {
    const int id = MessageGet<int32_t>(message, keys::levelID).value_or(kFallbackLevel);
    const RunnerLevelData* level = RunnerLevelsDB::Shipped().GetlevelByID(id);
    if (!level) {
        engine::Log::Error("FinalPushManager: no runner level with id " + std::to_string(id) +
                           " to start; the story goes on");
        // Unlike a failed load, a start that finds no level abandons the minigame through GameFlow
        // instead of continuing the story directly.
        if (GameFlow* flow = GameFlow::Current()) flow->AbandonMinigame();
        return;
    }
    if (engine::Text* t = debugLevelNameText.get()) t->text = "Level: " + level->name;
    TrackManager* track = runnerGameController();
    if (!initialized_ || !track) {
        // Loads the track with this level; it idles until the next start.
        Init(level);
        return;
    }
    track->StartLevel(level, true, true);
    // From here on OnFinishGame reacts to finish events.
    levelRunning_ = true;
    // Uses the player's stored speed, or 1 if none is stored. A loss leaves the scale alone, so
    // the replay runs at the same speed; a win sets it back to 1.
    engine::Time::SetTimeScale(engine::PlayerPrefs::GetFloat(RunnerGameManager::kSpeedSetting, 1));
}

// Needs a loaded track whose trainBack is set, otherwise it logs and changes nothing. Missing
// values default to the range 0 to 1, so a message holding just an end of 0.5 gives 0 to 0.5.
void FinalPushManager::SetTrainLevelValues(EventMessage* message) {
    TrackManager* track = runnerGameController();
    TrainChaseBehavior* back = track ? track->trainBack.get() : nullptr;
    if (!back) {
        engine::Log::Error("FinalPushManager: SetTrainChaseStartEnd with no track loaded");
        return;
    }
    back->gameObject()->SetActive(true);
    back->SetStartEnd(MessageGet<float>(message, keys::start).value_or(0),
                      MessageGet<float>(message, keys::end).value_or(1));
}

void FinalPushManager::KickflipTrain(EventMessage*) {
    StartSequence(KickflipSequence());
}

engine::Sequence FinalPushManager::KickflipSequence() {
    if (GameFlow* flow = GameFlow::Current()) flow->EndConversation("");
    co_await engine::WaitForSeconds(kKickflipLeadIn);
    // Looked up after the wait, because the track may have been unloaded during those two seconds.
    if (TrackManager* track = runnerGameController()) {
        // Waits on named locals: a co_await on a temporary that holds a handle is not safe
        // with every compiler we build with.
        engine::SequenceHandle kick = track->KickflipTrain();
        engine::WaitUntil kicked([kick] { return !kick.IsRunning(); });
        co_await kicked;
    } else {
        engine::Log::Error("FinalPushManager: KickflipTrain with no track loaded");
    }
    // Reached with or without a track, so the story is not left waiting for a kick that cannot
    // happen.
    ContinueStory();
}

void FinalPushManager::OnFinishGame(EventMessage* message) {
    // Drops finish events that arrive while no level started here is running, such as a second one
    // after a win.
    if (!levelRunning_) return;
    // A message without the playerWon key counts as a loss.
    const bool won = MessageGet<bool>(message, keys::playerWon).value_or(false);
    TrackManager* track = runnerGameController();
    if (!won) {
        // levelRunning_ stays true, so the end of the replay is handled here too.
        if (track) track->RestartFinalPushLevel();
        return;
    }
    // Cleared before the conversation resumes, so a finish event raised in the course of that is
    // ignored.
    levelRunning_ = false;
    engine::Time::SetTimeScale(1);
    if (GameFlow* flow = GameFlow::Current()) flow->ResumeConversationFromMinigame(true);
}

// Ends the level as won without waiting for a finish event: it clears and stops the track, then
// passes a winning message of its own to OnFinishGame.
void FinalPushManager::OnWin() {
    if (TrackManager* track = runnerGameController()) {
        track->ResetGameToEmpty();
        track->StopLevel();
    }
    EventMessage m{{keys::playerWon, true}};
    // Lets the call below pass the guard in OnFinishGame even if no level was running; the win
    // branch sets it back to false.
    levelRunning_ = true;
    OnFinishGame(&m);
}

void FinalPushManager::UnloadGame(EventMessage*) {
    DestroyTrack();
}

// Shared by unloading, by Loaded before it places a new track, and by OnDestroy. With no track
// loaded it just resets the state and hides the view.
void FinalPushManager::DestroyTrack() {
    if (engine::GameObject* root = runnerGameRoot_.get()) {
        // The catalog is given the instance while it still exists, so this comes before Destroy.
        AssetCatalog::ReleaseInstance(root);
        engine::Destroy(root);
    }
    runnerGameRoot_ = nullptr;
    runnerGameController_ = nullptr;
    levelRunning_ = false;
    if (engine::GameObject* view = trackView.get()) view->SetActive(false);
}

}  // namespace game
