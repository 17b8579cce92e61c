/*
 * Runs the title menu: it wires the buttons, offers Continue only when a resume point can be read,
 * and starts the title music once its clip has loaded. Awake attaches the click listeners, and
 * Start decides on the Continue button and requests the music. Starting a new game or an
 * OnLoadingSave event stops the music, the event being heard only between OnEnable and OnDisable.
 * Audio, settings, recorder and game flow are reached through their current instances, and a
 * missing one is skipped.
 */
#include "game/screens/title_screen.h"

#include <optional>
#include <string>

#include "engine/platform/audio_source.h"
#include "engine/services/application.h"
#include "engine/ui/key_navigation.h"
#include "game/assets/asset_catalog.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/persistence/playthrough_recorder.h"
#include "game/screens/settings_screen.h"

namespace game {

void TitleScreen::DescribeFields(engine::ComponentTypeBuilder<TitleScreen>& f) {
    f.Field("titleScreenMusicKey", &TitleScreen::titleScreenMusicKey)
        .Field("continueButton", &TitleScreen::continueButton)
        .Field("newGameButton", &TitleScreen::newGameButton)
        .Field("settingsButton", &TitleScreen::settingsButton)
        .Field("quitButton", &TitleScreen::quitButton);
}

void TitleScreen::Awake() {
    // A menu: the keyboard alone drives it.
    engine::KeyNavigationScope::Ensure(*gameObject());
    engine::Ref<TitleScreen> self(this);
    // Takes the action as a member pointer so one helper serves all four buttons. A button that is
    // not assigned is passed over.
    auto bind = [&](engine::Ref<engine::Button>& button, void (TitleScreen::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (TitleScreen* title = self.get()) (title->*action)();
            });
    };
    bind(continueButton, &TitleScreen::OnClickContinue);
    bind(newGameButton, &TitleScreen::OnClickNewGame);
    bind(settingsButton, &TitleScreen::OnClickSettings);
    bind(quitButton, &TitleScreen::OnClickApplicationQuit);
}

void TitleScreen::Start() {
    // Read in full, so an unreadable resume point is put aside now rather than offered.
    if (engine::Button* button = continueButton.get())
        button->gameObject()->SetActive(playthrough_files::ReadResumePoint().has_value());
    // Comes after the Continue button is settled, so a title without music still shows or hides it
    // correctly.
    if (titleScreenMusicKey.empty()) return;
    auto handle = AssetCatalog::LoadAssetAsync<engine::AudioClip>(titleScreenMusicKey);
    engine::Ref<TitleScreen> self(this);
    handle->Completed([self](AssetLoadHandleOf<engine::AudioClip>& done) {
        TitleScreen* title = self.get();
        // The load may finish after this screen is gone or without a clip; in both cases there is
        // nothing to play.
        if (!title || !done.Result()) return;
        title->titleScreenMusic = done.Result();
        AudioManager* audio = AudioManager::Instance();
        if (!audio) return;
        // Back from the extras, the title's music is still playing: it goes on.
        engine::AudioSource* source = audio->musicSource.get();
        // All three conditions are needed: the same clip that has stopped, or another clip still
        // playing, leads to a fresh start below.
        if (source && source->clip() == title->titleScreenMusic && source->isPlaying()) return;
        audio->PlayPreloadedMusic(title->titleScreenMusic, std::nullopt, 1);
    });
}

void TitleScreen::OnEnable() {
    EventManager::StartListening(events::OnLoadingSave,
                                 EventListener::Of<&TitleScreen::OnLoadingSave>(this));
}

void TitleScreen::OnDisable() {
    EventManager::StopListening(events::OnLoadingSave,
                                EventListener::Of<&TitleScreen::OnLoadingSave>(this));
}

void TitleScreen::OnClickContinue() {
    PlaythroughRecorder* recorder = PlaythroughRecorder::Instance();
    // Returns only when the recorder really took over; a missing recorder and a failed attempt
    // both fall through to hiding the button.
    if (recorder && recorder->ContinueFromResumePoint()) return;
    // Nothing to continue after all: the button goes, the title stays.
    if (engine::Button* button = continueButton.get()) button->gameObject()->SetActive(false);
}

// The music is told to stop before the flow starts the new game, and neither step depends on the
// other's instance being there.
void TitleScreen::OnClickNewGame() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(2);
    if (GameFlow* flow = GameFlow::Current()) flow->StartNewGame();
}

void TitleScreen::OnClickSettings() {
    if (SettingsScreen* settings = SettingsScreen::Instance()) settings->Open();
}

void TitleScreen::OnClickApplicationQuit() {
    engine::Application::Quit();
}

// Handles a load whatever triggered it, so OnClickContinue does not need to stop the music itself.
void TitleScreen::OnLoadingSave(EventMessage*) {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(1);
}

}  // namespace game
