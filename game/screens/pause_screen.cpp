/*
 * Fades the pause menu in and out and stops the game clock and audio while it is up. Back presses
 * reach OnBack, which reads the fade group's alpha and interactable flag to choose between Open
 * and Close. Both announce the overlay by event and leave the visual change to ToggleActive, which
 * also drops back presses for the length of a fade through isTransitioning. Child screens report
 * themselves by event, and while one is active a back press does not close the menu.
 */
#include "game/screens/pause_screen.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/settings_keys.h"
#include "game/input/back_stack.h"
#include "game/screens/settings_screen.h"

namespace game {

void PauseScreen::DescribeFields(engine::ComponentTypeBuilder<PauseScreen>& f) {
    f.Field("canvasGroup", &PauseScreen::canvasGroup)
        .Field("saveLoadButton", &PauseScreen::saveLoadButton)
        .Field("settingsMenuButton", &PauseScreen::settingsMenuButton)
        .Field("quitButton", &PauseScreen::quitButton)
        .Field("resumeButton", &PauseScreen::resumeButton);
}

void PauseScreen::Awake() {
    // A menu: the keyboard alone drives it.
    engine::KeyNavigationScope::Ensure(*gameObject());
    engine::Ref<PauseScreen> self(this);
    if (engine::Button* b = settingsMenuButton.get())
        b->onClick.AddListener([] {
            if (SettingsScreen* settings = SettingsScreen::Instance()) settings->Open();
        });
    if (engine::Button* b = quitButton.get())
        b->onClick.AddListener([self] {
            // Closed first, so the time scale and audio are restored before the move to the title
            // begins.
            if (PauseScreen* pause = self.get()) pause->Close();
            if (GameFlow* flow = GameFlow::Current()) flow->QuitToTitle();
        });
    if (engine::Button* b = resumeButton.get())
        b->onClick.AddListener([self] {
            if (PauseScreen* pause = self.get()) pause->Close();
        });
}

void PauseScreen::Start() {
    // Hides the menu at once. Close would also raise the overlay event and reset the time scale
    // and audio, which nothing has changed yet.
    ToggleActive(false, 0);
}

void PauseScreen::OnEnable() {
    // Escape reaches the menu only when no open screen took it (BackStack's fallback).
    engine::Ref<PauseScreen> self(this);
    BackStack::SetFallback([self] {
        if (PauseScreen* pause = self.get()) pause->OnBack();
    });
    EventManager::StartListening(events::PauseMenuChildUpdated,
                                 EventListener::Of<&PauseScreen::OnPauseMenuChildUpdated>(this));
    EventManager::StartListening(events::LoadedSaveState,
                                 EventListener::Of<&PauseScreen::OnSaveFileLoaded>(this));
}

void PauseScreen::OnDisable() {
    BackStack::SetFallback(nullptr);
    EventManager::StopListening(events::PauseMenuChildUpdated,
                                EventListener::Of<&PauseScreen::OnPauseMenuChildUpdated>(this));
    EventManager::StopListening(events::LoadedSaveState,
                                EventListener::Of<&PauseScreen::OnSaveFileLoaded>(this));
}

void PauseScreen::ToggleActive(bool flag, float transitionDuration) {
    engine::FadeGroup* group = canvasGroup.get();
    if (!group) return;
    // Input switches immediately and only the alpha fades, so isOpen already gives the new state
    // when the fade starts.
    group->blocksRaycasts = flag;
    group->interactable = flag;
    const float target = flag ? 1.0f : 0.0f;
    // Ends a fade still running on the group; otherwise two tweens would pull the alpha to
    // different targets.
    engine::TweenManager::Instance().KillTarget(group);
    if (transitionDuration > 0) {
        isTransitioning = true;
        engine::Ref<PauseScreen> self(this);
        // Runs on unscaled time because Open sets the time scale to 0 right after starting the
        // fade. A scaled tween would stand still, and isTransitioning would stay true and block
        // OnBack.
        engine::DoFade(group, target, transitionDuration).SetUnscaled().OnComplete([self] {
            if (PauseScreen* pause = self.get()) pause->isTransitioning = false;
        });
    } else {
        isTransitioning = false;
        group->alpha = target;
    }
}

bool PauseScreen::isOpen() const {
    return canvasGroup && canvasGroup->interactable;
}

void PauseScreen::Open() {
    GameFlow* flow = GameFlow::Current();
    // Asked before the menu announces itself as an overlay. Without a current flow the menu may
    // still open.
    if (flow && flow->isAScreenActive()) return;
    gameObject()->SetActive(true);
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isPauseScreenActive, true}});
    ToggleActive(true, kOpenFade);
    engine::Time::SetTimeScale(0);
    AudioManager::PauseAll();
}

// Does not ask whether the menu is open, so loading a save also resets the time scale and resumes
// audio when the menu was not showing.
void PauseScreen::Close() {
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isPauseScreenActive, false}});
    ToggleActive(false, kCloseFade);
    GameFlow* flow = GameFlow::Current();
    const bool inFinalPush =
        flow && flow->GetEnvironmentName() == "Final_Push" && !flow->inConversation();
    // Outside a conversation, Final_Push runs at the player's saved speed, so that is what must
    // come back: a saved 0.5 resumes at 0.5, with 1 as the fallback. Everywhere else the scale
    // returns to 1.
    engine::Time::SetTimeScale(
        inFinalPush ? engine::PlayerPrefs::GetFloat(settings::MinigameSpeed, 1) : 1.0f);
    AudioManager::ResumeAll();
}

void PauseScreen::OnBack() {
    // A press during a fade is dropped, so the menu cannot be reopened until the 0.25 second
    // closing fade has ended.
    if (isTransitioning) return;
    engine::FadeGroup* group = canvasGroup.get();
    if (!group) return;
    GameFlow* flow = GameFlow::Current();
    const std::string environment = flow ? flow->GetEnvironmentName() : std::string();
    // Final_Push may be paused even when the story cannot be advanced; elsewhere CanAdvanceStory
    // has to agree.
    const bool canOpen = flow && (flow->CanAdvanceStory() || environment == "Final_Push");
    // Opening needs a fully faded-out group and a named room. Otherwise the press closes the menu,
    // provided it takes input and no child screen is active.
    if (canOpen && group->alpha <= 0 && !environment.empty()) {
        Open();
    } else if (!activeChild && !isTransitioning && group->interactable) {
        Close();
    }
}

void PauseScreen::OnPauseMenuChildUpdated(EventMessage* message) {
    // A message without the key leaves the flag as it was.
    if (auto active = MessageGet<bool>(message, keys::isScreenActive)) activeChild = *active;
}

void PauseScreen::OnSaveFileLoaded(EventMessage*) {
    Close();
}

}  // namespace game
