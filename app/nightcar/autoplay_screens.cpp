/*
 * Reads which game screens are up and narrows a list of pressable elements to what the current one
 * permits. Current picks one deciding screen, and Allowed filters by it. On the name entry,
 * TextToType and ReadyToConfirm split the work into steps: focus the field, type, then confirm.
 * Nothing is stored here, so each call looks at the live screens again.
 */
#include "app/nightcar/autoplay_screens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "game/core/game_flow.h"
#include "game/inventory/inventory_screen.h"
#include "game/screens/choice_screens.h"
#include "game/screens/credits_screen.h"
#include "game/screens/map_screen.h"
#include "game/screens/name_entry_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/title_screen.h"

namespace nightcar {

namespace {

// An instance that exists but is inactive, itself or through a parent, counts as not shown and
// gives null.
template <class T>
T* Shown() {
    T* found = engine::FindObjectOfType<T>();
    return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

// Matches the visible text or else the last segment of the path: "Canvas/Menu/Resume" has its last
// slash at 11, so the part from 12, "Resume", is compared. A path without a slash is compared
// whole.
bool Labelled(const engine::UiElement& e, const char* label) {
    if (e.text == label) return true;
    const auto slash = e.path.rfind('/');
    return e.path.substr(slash == std::string::npos ? 0 : slash + 1) == label;
}

// The on-screen controls' overlay: its pause control would only interrupt the play.
bool OnControlsOverlay(const engine::UiElement& e) {
    return e.path.find("MobileOverlay") != std::string::npos;
}

}  // namespace

// The order of the tests is the priority: an open pause menu hides the title beneath it from the
// bot. The pause object can be active while closed, hence the extra isOpen.
AutoplayScreens::Screen AutoplayScreens::Current() {
    game::PauseScreen* pause = Shown<game::PauseScreen>();
    if (pause && pause->isOpen()) return Screen::Pause;
    if (Shown<game::NameEntryScreen>()) return Screen::NameEntry;
    if (Shown<game::CreditsScreen>()) return Screen::Credits;
    if (Shown<game::TitleScreen>()) return Screen::Title;
    return Screen::None;
}

// The result may be empty, for instance on a title whose "New Game" is not among the targets.
std::vector<engine::UiElement> AutoplayScreens::Allowed(std::vector<engine::UiElement> targets) {
    std::erase_if(targets, OnControlsOverlay);
    auto keepOnly = [&](auto&& keep) {
        std::erase_if(targets, [&](const engine::UiElement& e) { return !keep(e); });
    };
    switch (Current()) {
        case Screen::Title:
            keepOnly([](const engine::UiElement& e) { return Labelled(e, "New Game"); });
            break;
        case Screen::Pause:
            keepOnly([](const engine::UiElement& e) { return Labelled(e, "Resume"); });
            break;
        case Screen::NameEntry:
            // The field (to focus it) until the name is typed; then nothing: Enter confirms.
            keepOnly([](const engine::UiElement& e) {
                // An empty, unfocused field is kept so that a press focuses it; once focused,
                // TextToType has text to give and the field is dropped.
                return e.type == "InputField" && TextToType().empty() && !ReadyToConfirm();
            });
            break;
        case Screen::Credits:
        case Screen::None:
            break;
    }
    return targets;
}

// Asking for an empty field keeps the name from being typed twice.
std::string AutoplayScreens::TextToType() {
    game::NameEntryScreen* entry = Shown<game::NameEntryScreen>();
    engine::InputField* field = entry ? entry->inputField.get() : nullptr;
    if (!field || !field->isFocused() || !field->text().empty()) return "";
    return kName;
}

bool AutoplayScreens::ReadyToConfirm() {
    game::NameEntryScreen* entry = Shown<game::NameEntryScreen>();
    engine::InputField* field = entry ? entry->inputField.get() : nullptr;
    return field && !field->text().empty() && entry->submitBtn && entry->submitBtn->interactable;
}

bool AutoplayScreens::PickingAnItem() {
    game::InventoryScreen* s = game::InventoryScreen::Instance();
    return s && s->isOpen() && s->showItemButton && s->showItemButton->gameObject()->activeSelf();
}

// At most one name comes from Current; the checks after the switch are independent, so several
// names can be returned together.
std::vector<std::string> AutoplayScreens::ShownNames() {
    std::vector<std::string> names;
    switch (Current()) {
        case Screen::Title:
            names.push_back("Title");
            break;
        case Screen::NameEntry:
            names.push_back("NameEntry");
            break;
        case Screen::Pause:
            names.push_back("Pause");
            break;
        case Screen::Credits:
            names.push_back("Credits");
            break;
        case Screen::None:
            break;
    }
    if (game::InventoryScreen* s = game::InventoryScreen::Instance(); s && s->isOpen())
        names.push_back(PickingAnItem() ? "InventoryPick" : "Inventory");
    if (game::MapScreen* s = engine::FindObjectOfType<game::MapScreen>(); s && s->isOpen())
        names.push_back("Map");
    if (Shown<game::ArcadeScreen>()) names.push_back("Arcade");
    if (Shown<game::WhoDunnitScreen>()) names.push_back("WhoDunnit");
    if (Shown<game::LibraryMapScreen>()) names.push_back("LibraryMap");
    return names;
}

// An open pause menu counts as busy too, since Current is then not None. Without a GameFlow only
// Current decides.
bool AutoplayScreens::Busy() {
    if (Current() != Screen::None) return true;
    game::GameFlow* flow = game::GameFlow::Current();
    return flow && (flow->isAScreenActive() || flow->isStoryProgressionPaused());
}

}  // namespace nightcar
