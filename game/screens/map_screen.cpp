/*
 * Runs the map overlay and travel from it. The open button raises the toggle event, and the map
 * screen answers by showing or hiding its fade group, telling listeners that an overlay is up or
 * gone, and holding a back-stack entry while open. Choosing a car, by click or by pick key, closes
 * the map first and then asks for the room change through a fade. Markers are placed afresh at
 * each opening, so they follow the current room.
 */
#include "game/screens/map_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/log.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/stage_fade.h"
#include "game/input/back_stack.h"
#include "game/input/pick_keys.h"
#include "game/story/story_text.h"

namespace game {

// --- MapScreen ---

void MapScreen::DescribeFields(engine::ComponentTypeBuilder<MapScreen>& f) {
    f.Field("canvasGroup", &MapScreen::canvasGroup);
}

// Searches the scene when no instance is known and keeps what it finds. With no map screen there
// it logs an error and returns null, so callers must check.
MapScreen* MapScreen::Instance() {
    if (MapScreen* known = instance.get()) return known;
    MapScreen* found = engine::FindObjectOfType<MapScreen>();
    if (!found) {
        engine::Log::Error(
            "MapScreen: exactly one active map screen component is needed in the scene");
        return nullptr;
    }
    instance = found;
    return found;
}

void MapScreen::OnEnable() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::FadeGroup>();
    EventManager::StartListening(events::ToggleMap, EventListener::Of<&MapScreen::ToggleScreen>(this));
}

void MapScreen::OnDisable() {
    EventManager::StopListening(events::ToggleMap, EventListener::Of<&MapScreen::ToggleScreen>(this));
}

void MapScreen::Start() {
    if (!instance) instance = this;
    Close();
}

void MapScreen::OnDestroy() {
    BackStack::Remove(escapeHandler_);
    if (instance.get() == this) instance = nullptr;
}

// The fade group itself holds the open state, so there is no second flag to keep in step. Without
// a group the map counts as closed.
bool MapScreen::isOpen() const {
    engine::FadeGroup* group = canvasGroup.get();
    return group && group->blocksRaycasts;
}

void MapScreen::Update() {
    if (!isOpen()) return;
    const int index = pick_keys::Pressed();
    if (index < 0) return;
    const auto cars = gameObject()->GetComponentsInChildren<ChangeEnvironmentButton>();
    // A key beyond the last car is ignored: with four cars, index 3 works and index 4 does
    // nothing.
    if (index < static_cast<int>(cars.size())) cars[index]->OnClick();
}

void MapScreen::Open() {
    // Inactive markers are included because Place switches a marker off when no car matches; left
    // out, it could not come back at a later opening.
    for (MapMarker* marker : gameObject()->GetComponentsInChildren<MapMarker>(true)) marker->Place();
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isScreenActive, true}});
    if (engine::FadeGroup* group = canvasGroup.get()) {
        group->blocksRaycasts = true;
        group->interactable = true;
        group->alpha = 1;
    }
    // Opening an already open map must not push a second handler, since only one id is kept for
    // removal. Close sets the id back to 0 so that the next opening pushes again.
    if (escapeHandler_ == 0) {
        engine::Ref<MapScreen> self(this);
        escapeHandler_ = BackStack::Push([self] {
            if (MapScreen* map = self.get()) map->Close();
        });
    }
}

void MapScreen::Close() {
    if (engine::FadeGroup* group = canvasGroup.get()) {
        group->blocksRaycasts = false;
        group->interactable = false;
        group->alpha = 0;
    }
    BackStack::Remove(escapeHandler_);
    escapeHandler_ = 0;
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isScreenActive, false}});
}

void MapScreen::ToggleScreen(EventMessage* message) {
    // A bool in the message sets the state outright, so false on a closed map leaves it closed.
    // Without one the state flips.
    if (auto value = MessageGet<bool>(message, keys::value)) {
        if (*value)
            Open();
        else
            Close();
        return;
    }
    if (!isOpen())
        Open();
    else
        Close();
}

// --- OpenMapButton ---

void OpenMapButton::DescribeFields(engine::ComponentTypeBuilder<OpenMapButton>& f) {
    f.Field("button", &OpenMapButton::button);
}

void OpenMapButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
}

void OpenMapButton::OnEnable() {
    engine::Ref<OpenMapButton> self(this);
    if (engine::Button* b = button.get())
        b->onClick.AddListener([self] {
            if (OpenMapButton* s = self.get()) s->OnClick();
        });
}

void OpenMapButton::OnDisable() {
    // Pairs with the listener added in OnEnable, so enabling again does not make one click toggle
    // the map twice.
    if (engine::Button* b = button.get()) b->onClick.RemoveAllListeners();
}

void OpenMapButton::OnClick() { EventManager::TriggerEvent(events::ToggleMap); }

// --- ChangeEnvironmentButton ---

void ChangeEnvironmentButton::DescribeFields(
    engine::ComponentTypeBuilder<ChangeEnvironmentButton>& f) {
    f.Field("Destination", &ChangeEnvironmentButton::Destination)
        .Field("GoToTopKnot", &ChangeEnvironmentButton::GoToTopKnot)
        .Field("button", &ChangeEnvironmentButton::button);
}

void ChangeEnvironmentButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
}

void ChangeEnvironmentButton::OnEnable() {
    engine::Ref<ChangeEnvironmentButton> self(this);
    if (engine::Button* b = button.get())
        b->onClick.AddListener([self] {
            if (ChangeEnvironmentButton* s = self.get()) s->OnClick();
        });
}

void ChangeEnvironmentButton::OnDisable() {
    if (engine::Button* b = button.get()) b->onClick.RemoveAllListeners();
}

void ChangeEnvironmentButton::OnClick() {
    // Sends an explicit false, as a plain toggle would open the map if it were already closed.
    EventManager::TriggerEvent(events::ToggleMap, EventMessage{{keys::value, false}});
    // Destination and flag are copied into the callback, so it does not need this button to exist
    // when the fade runs it.
    auto move = [destination = story_text::Trim(Destination), top = GoToTopKnot] {
        EventManager::TriggerEvent(events::MoveToEnvironment,
                                   EventMessage{{keys::DestinationKey, destination},
                                                {keys::GoToTopKnot, top}});
    };
    StageFade::FadeToBlack(kFadeDuration, move);
}

// --- MapMarker ---

void MapMarker::Place() {
    GameFlow* flow = GameFlow::Current();
    const std::string room = story_text::ToLower(flow ? flow->GetEnvironmentName() : "");
    engine::GameObject* map = gameObject()->parent();
    if (!map || !gameObject()->rectTransform()) return;
    for (ChangeEnvironmentButton* car : map->GetComponentsInChildren<ChangeEnvironmentButton>(true)) {
        // Case is ignored on both sides, and spaces around the car's destination too. With no
        // current flow the room is empty and matches no car, so the marker ends up hidden. The
        // first matching car wins.
        if (story_text::ToLower(story_text::Trim(car->Destination)) != room || room.empty())
            continue;
        engine::RectTransform* carRect = car->gameObject()->rectTransform();
        if (!carRect) continue;
        // A car at (40, -20) puts the marker at (40, 90). Anchored positions are relative to
        // parent and anchors, so the marker lines up when it shares both with the car.
        gameObject()->rectTransform()->anchoredPosition =
            carRect->anchoredPosition + engine::Vector2{0, 110};
        gameObject()->SetActive(true);
        return;
    }
    gameObject()->SetActive(false);
}

}  // namespace game
