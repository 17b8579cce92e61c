#include "game/inventory/inventory_module.h"

#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/inventory/inventory_item.h"
#include "game/inventory/inventory_screen.h"
#include "game/story/dialog_port.h"
#include "game/story/ink_parser.h"
#include "game/story/story_hold.h"
#include "game/story/story_manager.h"

namespace game {

namespace {

// The scene's inventory screen; without one the command's claim on the story fails (logged
// with the command and the story path) and the story goes on at once.
InventoryScreen* ScreenFor(const char* command) {
    InventoryScreen* screen = InventoryScreen::Instance();
    if (!screen) StoryHold::Begin(command)->Fail("there is no inventory screen in the scene");
    return screen;
}

}  // namespace

void RegisterInventoryModule() {
    InventoryItem::RegisterLoader();
    engine::RegisterComponent<InventoryDB>("InventoryDB");
    engine::RegisterComponent<InventoryItemThumbnailView>("InventoryItemThumbnailView");
    engine::RegisterComponent<InventoryScreen>("InventoryScreen");
    engine::RegisterComponent<InventoryButton>("InventoryButton");
    engine::RegisterComponent<InventoryListener>("InventoryListener");
    engine::RegisterComponent<InventoryHighlightPing>("InventoryHighlightPing");

    // The player shows an item; the story goes on once it is shown.
    InkParser::RegisterCommand("InventoryChoice", [](const std::string&) {
        InventoryScreen* screen = ScreenFor("InventoryChoice");
        if (!screen) return InkParser::Outcome::Waits;
        DialogSeam::ToggleClickInput(false);
        screen->Open(false, [] {
            if (StoryManager* story = StoryManager::Instance()) story->Continue();
        });
        return InkParser::Outcome::Waits;
    });
    // The next line stays up, not clickable, until the player has opened and closed the
    // inventory from the highlighted HUD button.
    InkParser::RegisterCommand("InventoryTutorial", [](const std::string&) {
        InventoryScreen* screen = ScreenFor("InventoryTutorial");
        if (!screen) return InkParser::Outcome::Waits;
        EventManager::TriggerEvent(events::HighlightInventoryButton);
        if (StoryManager* story = StoryManager::Instance()) story->Continue();
        DialogSeam::ToggleClickInput(false);
        screen->inventoryTutorial = true;
        return InkParser::Outcome::Waits;
    });
}

}  // namespace game
