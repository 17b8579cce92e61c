/*
 * Turns the show and hide events into changes of one fade group, which blocks input as well as
 * covering the view. Enabling finds or adds the group before subscribing, so the handlers have it
 * from the first event.
 */
#include "game/screens/loading_screen.h"

#include "engine/core/game_object.h"
#include "game/core/events.h"

namespace game {

void LoadingScreen::Awake() {
    instance_ = this;
}

void LoadingScreen::OnEnable() {
    canvasGroup_ = gameObject()->GetComponent<engine::FadeGroup>();
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::FadeGroup>();
    EventManager::StartListening(events::ShowLoadingScreen,
                                 EventListener::Of<&LoadingScreen::Show>(this));
    EventManager::StartListening(events::HideLoadingScreen,
                                 EventListener::Of<&LoadingScreen::Hide>(this));
}

void LoadingScreen::Start() {
    Hide();
}

void LoadingScreen::OnDisable() {
    // The listener is built again from the same method and object as in OnEnable; keep the two
    // pairs alike, or the subscription would outlive the disabling.
    EventManager::StopListening(events::ShowLoadingScreen,
                                EventListener::Of<&LoadingScreen::Show>(this));
    EventManager::StopListening(events::HideLoadingScreen,
                                EventListener::Of<&LoadingScreen::Hide>(this));
}

void LoadingScreen::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void LoadingScreen::Show(EventMessage*) {
    if (canvasGroup_) {
        canvasGroup_->blocksRaycasts = true;
        canvasGroup_->interactable = true;
        canvasGroup_->alpha = 1;
    }
    isVisible_ = true;
}

void LoadingScreen::Hide(EventMessage*) {
    if (canvasGroup_) {
        // Alpha 0 alone would leave an unseen group still catching clicks.
        canvasGroup_->blocksRaycasts = false;
        canvasGroup_->interactable = false;
        canvasGroup_->alpha = 0;
    }
    isVisible_ = false;
}

}  // namespace game
