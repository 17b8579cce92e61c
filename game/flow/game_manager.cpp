/*
 * Holds the game's top-level flow as three flags (in conversation, story paused, screen active)
 * and one cached knot, which the methods and event handlers here change. Control comes in from
 * story commands, events and the dialogue box; it goes out to the stage, the room view, the
 * recorder and the story manager, whose absence is tolerated. Loading a screen is asynchronous and
 * changes nothing visible until the load has succeeded. A minigame start stores the knot and
 * pauses the story, and ResumeConversationFromMinigame later releases the pause and jumps to that
 * knot, so the knot must be stored before the game is started.
 */
#include "game/flow/game_manager.h"

#include "engine/core/object_template.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/ui/ui_tweens.h"
#include "game/assets/asset_catalog.h"
#include "game/core/events.h"
#include "game/persistence/playthrough_recorder.h"
#include "game/runner/runner_game_manager.h"
#include "game/stage/stage_manager.h"
#include "game/story/dialog_port.h"
#include "game/story/story_hold.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

void GameManager::DescribeFields(engine::ComponentTypeBuilder<GameManager>& f) {
    f.Field("asyncScreensRoot", &GameManager::asyncScreensRoot)
        .Field("HUD", &GameManager::HUD)
        .Field("currentEnvironment", &GameManager::currentEnvironment);
}

void GameManager::Awake() {
    _instance = this;
    // The game has no 3D physics to switch off.
}

void GameManager::Start() {
    if (StoryManager* story = StoryManager::Instance())
        story->StartStory();
    else
        engine::Log::Error("GameManager: no StoryManager in the scene; the story does not start");
}

void GameManager::OnEnable() {
    // Each registration here needs its twin in OnDisable with the same event, method and object;
    // otherwise events would go on calling a disabled manager.
    GameFlow::Install(this);
    EventManager::StartListening(events::ScreenOverlayUpdate,
                                 EventListener::Of<&GameManager::OnScreenOverlayUpdate>(this));
    EventManager::StartListening(events::PauseStoryProgression,
                                 EventListener::Of<&GameManager::OnPauseStoryUpdate>(this));
    EventManager::StartListening(events::QuitApplication,
                                 EventListener::Of<&GameManager::OnQuitApplicationEvent>(this));
}

void GameManager::OnDisable() {
    GameFlow::Remove(this);
    EventManager::StopListening(events::ScreenOverlayUpdate,
                                EventListener::Of<&GameManager::OnScreenOverlayUpdate>(this));
    EventManager::StopListening(events::PauseStoryProgression,
                                EventListener::Of<&GameManager::OnPauseStoryUpdate>(this));
    EventManager::StopListening(events::QuitApplication,
                                EventListener::Of<&GameManager::OnQuitApplicationEvent>(this));
}

void GameManager::OnDestroy() {
    // Cleared only while it still points here: a newer manager that has replaced it in its own
    // Awake must stay registered.
    if (_instance.get() == this) _instance = nullptr;
}

void GameManager::OnScreenOverlayUpdate(EventMessage* message) {
    // The two keys differ on purpose of effect: an ordinary screen also pauses or releases the
    // story, while the pause screen only marks a screen as open. Closing the pause screen
    // therefore leaves a pause set by a minigame in place. If a message carries both keys, only
    // the first counts; with neither, nothing changes.
    if (auto active = MessageGet<bool>(message, keys::isScreenActive)) {
        isAScreenActive_ = *active;
        isStoryProgressionPaused_ = *active;
    } else if (auto pauseActive = MessageGet<bool>(message, keys::isPauseScreenActive)) {
        isAScreenActive_ = *pauseActive;
    }
}

void GameManager::OnPauseStoryUpdate(EventMessage* message) {
    if (auto paused = MessageGet<bool>(message, keys::pauseStoryProgression))
        isStoryProgressionPaused_ = *paused;
}

void GameManager::OnQuitApplicationEvent(EventMessage*) {
    QuitApplication();
}

void GameManager::StartNewGame() {
    inConversation_ = false;
    isStoryProgressionPaused_ = false;
    // A decay of 0 is applied too, since only negative values are skipped, so nothing of the last
    // game's shake is left.
    ScreenShake(0, 0);
    if (PlaythroughRecorder* recorder = PlaythroughRecorder::Instance()) recorder->NewPlaythrough();
    if (StageManager* stage = StageManager::Instance()) stage->ClearStageForNewGame();
    if (StoryManager* story = StoryManager::Instance(); story && story->story())
        story->story()->ResetState();
    DialogSeam::ResetState();
    // Raised last, when flags, stage, story and dialogue have been reset, so that listeners enter
    // the first room with a clean state.
    EventManager::TriggerEvent(
        events::MoveToEnvironment,
        EventMessage{{keys::DestinationKey, std::string("Name_Entry")}, {keys::GoToTopKnot, true}});
}

void GameManager::QuitToTitle() {
    EventManager::TriggerEvent(events::QuitToTitle);
    // The resume point stays for "Continue"; the title is no line to step back from.
    if (PlaythroughRecorder* recorder = PlaythroughRecorder::Instance()) recorder->ClearRewind();
    MoveToScreen("TitleScreen");
    DialogSeam::ResetState();
    if (StageManager* stage = StageManager::Instance()) stage->ClearStage();
}

void GameManager::QuitApplication() {
    engine::Application::Quit();
}

void GameManager::MoveToScreen(const std::string& screenKey) {
    // From a story command, the screen takes the story over once shown; a screen that cannot
    // be shown gives the story back.
    auto hold = StoryHold::Begin("MoveToScreen(" + screenKey + ")");
    const std::string key = "Screens/" + screenKey;
    auto handle = AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(key);
    // The callback holds a Ref instead of the bare this pointer, because the manager may be
    // destroyed before the load ends. The Ref then gives null and the hold fails instead of
    // waiting for a screen that nobody will show. The key is captured as well, for the failure
    // text: "TitleScreen" gives "Screens/TitleScreen".
    engine::Ref<GameManager> self(this);
    handle->Completed([self, hold, key](AssetLoadHandleOf<engine::ObjectTemplate>& done) {
        GameManager* game = self.get();
        if (game && game->OnScreenLoaded(done))
            hold->HandOver();
        else
            hold->Fail("the screen \"" + key + "\" could not be shown");
    });
}

bool GameManager::OnScreenLoaded(AssetLoadHandleOf<engine::ObjectTemplate>& handle) {
    // All checks come before the first change, so a failed load leaves the current screen,
    // conversation and room as they were.
    if (handle.Status() == AssetLoadStatus::Failed) {
        engine::Log::Error("Failed to load screen");
        return false;
    }
    if (handle.Status() != AssetLoadStatus::Succeeded) {
        engine::Log::Warning("Screen load \"" + handle.DebugName() +
                             "\" finished without a result");
        return false;
    }
    if (!handle.Result()) return false;
    if (!asyncScreensRoot) {
        engine::Log::Error("GameManager on \"" + name() + "\": no asyncScreensRoot to show \"" +
                           handle.DebugName() + "\" under");
        return false;
    }
    // The old screen goes first: UnloadActiveScreen removes the first live child, which would be
    // the new screen if none had been open. It also clears the pause flag, so the flag is set to
    // true only afterwards.
    UnloadActiveScreen();
    engine::Instantiate(handle.Result(), asyncScreensRoot.get());
    isStoryProgressionPaused_ = true;
    // The empty argument also drops any cached knot.
    EndConversation("");
    if (EnvironmentView* view = currentEnvironment.get()) view->UnloadCurrentEnvironment();
    return true;
}

void GameManager::UnloadActiveScreen() {
    if (!asyncScreensRoot) return;
    // A screen already on its way out (destroyed earlier this frame) no longer counts.
    for (engine::GameObject* child : asyncScreensRoot->children()) {
        // Skipping dying children matters when two screens change in one frame: the child already
        // destroyed is passed over and the next live one is removed. The pause is released only if
        // a screen was really removed, and the loop ends there, so one call closes at most one
        // screen.
        if (child->IsDestroying()) continue;
        AssetCatalog::ReleaseInstance(child);
        engine::Destroy(child);
        isStoryProgressionPaused_ = false;
        return;
    }
}

// The parameter becomes the knot a later minigame result resumes at, and "" clears it. The stage
// is hidden with duration 0, so at once, unlike the 0.25 fade that StartingConversation shows it
// with.
void GameManager::EndConversation(const std::string& parameters) {
    engine::Log::Info("End conversation");
    DialogSeam::Close();
    if (StageManager* stage = StageManager::Instance()) stage->ToggleStage(false, 0);
    _cachedKnot = parameters;
    inConversation_ = false;
}

// The room's characters and UI make way for the stage; EndingConversation brings them back.
// Without a view only the stage and the flag change.
void GameManager::StartingConversation() {
    if (EnvironmentView* view = currentEnvironment.get()) {
        view->ToggleCharacters(false, 0.3f);
        view->ToggleUI(false);
    }
    if (StageManager* stage = StageManager::Instance()) stage->ToggleStage(true, 0.25f);
    inConversation_ = true;
}

void GameManager::EndingConversation() {
    // The stage is left as it is: EndConversation hides it.
    if (EnvironmentView* view = currentEnvironment.get()) {
        view->ToggleCharacters(true, 0.3f);
        view->ToggleUI(true);
    }
    inConversation_ = false;
}

void GameManager::StartMinigame(int levelID, const std::string& continuationKnot) {
    // Knot and pause are set before the boot, because the run's end reads the knot through
    // ResumeConversationFromMinigame.
    _cachedKnot = continuationKnot;
    isStoryProgressionPaused_ = true;
    // A runner level is never rewound into: the lines before it are out of reach from here on.
    if (PlaythroughRecorder* recorder = PlaythroughRecorder::Instance()) recorder->ClearRewind();
    // Before the boot: a boot that cannot start lets the story go on at once.
    inConversation_ = false;
    // From the story's command this is the command's own claim: a boot hands the story to the
    // run (its end resumes it at the knot); with nothing to boot the story goes on at once.
    auto hold = StoryHold::Begin("StartMinigame(" + std::to_string(levelID) + ", " +
                                 continuationKnot + ")");
    if (RunnerGameManager* runner = RunnerGameManager::Instance()) {
        // Handed over before the boot, so the run already owns the story if BootGame ends or gives
        // up within the call.
        hold->HandOver();
        runner->BootGame(levelID);
    } else {
        // The pause set above has to be undone here, as no run will follow to release it.
        isStoryProgressionPaused_ = false;
        hold->Fail("no RunnerGameManager in the scene to boot level " + std::to_string(levelID));
    }
}

// Goes on from where the story stands, without a jump to the cached knot and without a win or loss
// argument.
void GameManager::AbandonMinigame() {
    isStoryProgressionPaused_ = false;
    if (StoryManager* story = StoryManager::Instance()) story->Continue();
}

void GameManager::StartFinalPushMinigame(int levelId, const std::string& continuationKnot) {
    // The final push resumes the story when it is won; with no final push in the game to
    // start, the story is not held at all.
    auto hold = StoryHold::Begin("StartFinalPushMinigame(" + std::to_string(levelId) + ", " +
                                 continuationKnot + ")");
    EventManager* bus = EventManager::Instance();
    // Tested before any state is touched: with no listener the conversation, the pause flag and
    // the rewind lines all stay as they are.
    if (!bus || bus->ListenerCount(events::StartFinalPushLevel) == 0) {
        hold->Fail(std::string("nobody handles the event \"") + events::StartFinalPushLevel + "\"");
        return;
    }
    isStoryProgressionPaused_ = true;
    if (PlaythroughRecorder* recorder = PlaythroughRecorder::Instance()) recorder->ClearRewind();
    // Closes the dialogue and stores the knot in one step; it has to come before the event, whose
    // handler may need the knot to resume.
    EndConversation(continuationKnot);
    StoryHold::Raise(hold, events::StartFinalPushLevel,
                     EventMessage{{keys::levelID, int32_t(levelId)}});
    inConversation_ = false;
}

void GameManager::StartFinalPushMinigameWithDelay(int levelId, const std::string& continuationKnot,
                                                  float waitDuration) {
    StartSequence(DelayedFinalPushMinigame(levelId, continuationKnot, waitDuration));
}

// The knot is taken by value because the sequence outlives the call that started it; a reference
// could dangle once the wait is over.
engine::Sequence GameManager::DelayedFinalPushMinigame(int levelId, std::string continuationKnot,
                                                       float waitDuration) {
    // Clicks are off during the wait, so the player cannot move the story on before the final push
    // starts.
    DialogSeam::ToggleClickInput(false);
    co_await engine::WaitForSeconds(waitDuration);
    StartFinalPushMinigame(levelId, continuationKnot);
}

// The flags are set before the story is looked up, so the pause ends even when no story manager is
// found. With the cached knot "AfterRun" and a win, the story gets GoToKnot("AfterRun", "True").
void GameManager::ResumeConversationFromMinigame(bool playerWon) {
    inConversation_ = true;
    isStoryProgressionPaused_ = false;
    StoryManager* story = StoryManager::Instance();
    if (!story) {
        engine::Log::Error("GameManager: no StoryManager to resume at \"" + _cachedKnot + "\"");
        return;
    }
    // The continuation knot takes one string parameter.
    story->GoToKnot(_cachedKnot, ink::Value(std::string(playerWon ? "True" : "False")));
}

void GameManager::ToggleHUD(bool flag, float fadeDuration) {
    engine::FadeGroup* hud = HUD.get();
    if (!hud) return;
    const float target = flag ? 1.0f : 0.0f;
    if (fadeDuration > 0) {
        // The HUD may be destroyed while the fade runs, so the callback goes through a Ref and
        // does nothing if it is gone.
        engine::Ref<engine::FadeGroup> keep(hud);
        engine::DoFade(hud, target, fadeDuration).OnComplete([keep, flag] {
            if (engine::FadeGroup* group = keep.get()) {
                group->interactable = flag;
                group->blocksRaycasts = flag;
            }
        });
    } else {
        // A duration of zero or less needs no tween: all three values change together.
        hud->alpha = target;
        hud->interactable = flag;
        hud->blocksRaycasts = flag;
    }
}

void GameManager::ToggleHUDInteractable(bool flag) {
    // Leaves alpha and blocksRaycasts alone; the next ToggleHUD overwrites this value.
    if (engine::FadeGroup* hud = HUD.get()) hud->interactable = flag;
}

// The type needs its game:: prefix here because the method ScreenShake hides it inside the class.
game::ScreenShake* GameManager::CurrentShake() const {
    EnvironmentView* view = currentEnvironment.get();
    return view ? view->screenShake.get() : nullptr;
}

void GameManager::ScreenShake(float intensity, float decay) {
    game::ScreenShake* shake = CurrentShake();
    if (!shake) return;
    // A negative decay keeps the current one: ScreenShake(0.5, -1) changes only the intensity. The
    // intensity is replaced, where the component's own Shake adds to it.
    if (decay >= 0) shake->shake_decay = decay;
    shake->shake_intensity = intensity;
}

std::string GameManager::GetEnvironmentName() const {
    // A set source wins even when a view is present. Otherwise a key such as "Rooms/House/Kitchen
    // " gives "Kitchen".
    if (environmentNameSource_) return environmentNameSource_();
    EnvironmentView* view = currentEnvironment.get();
    if (!view) return "";
    const std::vector<std::string> parts = story_text::Split(view->GetEnvironmentKey(), "/");
    return story_text::Trim(parts.back());
}

// Parts whose source is absent keep their defaults: the player name without a story manager, the
// shake values without a view or shake.
GameManager::GameState GameManager::GetState() const {
    GameState state;
    if (StoryManager* story = StoryManager::Instance()) state.playerName = story->GetPlayerName();
    state.inConversation = inConversation_;
    state.environment = GetEnvironmentName();
    if (game::ScreenShake* shake = CurrentShake()) {
        state.screenShakeData.shakeDecay = shake->shake_decay;
        state.screenShakeData.shakeIntensity = shake->shake_intensity;
    }
    return state;
}

void GameManager::LoadState(const GameState& state) {
    // The saved conversation flag travels in the event; this method does not set inConversation_
    // to true itself. GoToTopKnot is false here, where a new game sends true.
    EventManager::TriggerEvent(events::MoveToEnvironment,
                               EventMessage{{keys::DestinationKey, state.environment.value_or("")},
                                            {keys::GoToTopKnot, false},
                                            {keys::InConversation, state.inConversation}});
    // Outside a conversation, leftovers from before the load are closed: the dialogue, the stage
    // and the cached knot.
    if (!state.inConversation) EndConversation("");
    isStoryProgressionPaused_ = false;
    ScreenShake(state.screenShakeData.shakeIntensity, state.screenShakeData.shakeDecay);
}

GameManager::GameStateSnapshot GameManager::GetCurrentStateSnapshot() const {
    GameStateSnapshot snapshot;
    snapshot.inConversation = inConversation_;
    snapshot.environment = GetEnvironmentName();
    StoryManager* story = StoryManager::Instance();
    if (story && story->story()) snapshot.currentStoryLine = story->story()->currentText();
    return snapshot;
}

// Must read the same three values in the same way as GetCurrentStateSnapshot, or fresh snapshots
// would count as stale. A missing story counts as an empty line. The pause and screen flags play
// no part, so opening a screen does not by itself make a snapshot stale.
bool GameManager::IsStateSnapshotUpToDate(const GameStateSnapshot& stateIn) const {
    StoryManager* story = StoryManager::Instance();
    const std::string currentLine =
        story && story->story() ? story->story()->currentText() : std::string();
    return stateIn.inConversation == inConversation_ &&
           stateIn.environment == GetEnvironmentName() && stateIn.currentStoryLine == currentLine;
}

void StartDialog::StartDialogAt(const std::string& knotIn) {
    StoryManager* story = StoryManager::Instance();
    if (!story) {
        engine::Log::Error("StartDialog on \"" + name() + "\": no StoryManager in the scene");
        return;
    }
    // Trimming serves only the test: a knot of blanks becomes "NoKnot", while any other text is
    // passed on with its spaces.
    if (story_text::Trim(knotIn).empty())
        story->GoToKnot("NoKnot");
    else
        story->GoToKnot(knotIn);
}

}  // namespace game
