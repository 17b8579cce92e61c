/*
 * Registers the game manager's two components with the engine and binds six story commands to it
 * by name. The handlers look the game manager up when a command runs, not at registration, so this
 * may run before a scene holds one. A handler's return value says whether the story waits (ending
 * a conversation, changing screen) or goes on while the fades play.
 */
#include "game/flow/flow_module.h"

#include "engine/services/log.h"
#include "engine/core/type_registry.h"
#include "game/flow/game_manager.h"
#include "game/story/dialog_port.h"
#include "game/story/ink_parser.h"
#include "game/story/story_hold.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using Outcome = InkParser::Outcome;
using story_text::Trim;

GameManager* Game() {
    GameManager* game = GameManager::Instance();
    if (!game) engine::Log::Error("InkParser: no GameManager in the scene");
    return game;
}

void ToggleHUD(bool flag, float duration) {
    if (GameManager* game = Game()) game->ToggleHUD(flag, duration);
}

void RegisterFlowCommands() {
    // ---- screens and conversations
    InkParser::RegisterCommand("EndConversation", [](const std::string& arguments) {
        if (GameManager* game = Game()) game->EndConversation(arguments);
        return Outcome::Waits;
    });
    InkParser::RegisterCommand("MoveToScreen", [](const std::string& arguments) {
        // Begun before the lookup so that a missing game manager can be reported through Fail.
        auto hold = StoryHold::Begin("MoveToScreen");
        if (GameManager* game = Game())
            game->MoveToScreen(arguments);
        else
            hold->Fail("no GameManager in the scene");
        return Outcome::Waits;
    });

    // ---- dialogue box and HUD
    InkParser::RegisterCommand("FadeOutDialogAndHUD", [](const std::string& arguments) {
        const float duration = InkParser::NumberOr(arguments, 0.2f);
        // Clicks go off before the fade starts, so none reaches a box that is on its way out.
        DialogSeam::ToggleClickInput(false);
        DialogSeam::FadeOut(duration, /*clearDialog=*/true);
        ToggleHUD(false, duration);
        return Outcome::GoesOn;
    });
    InkParser::RegisterCommand("FadeInDialogAndHUD", [](const std::string& arguments) {
        const float duration = InkParser::NumberOr(arguments, 0.2f);
        // Click input and the HUD wait for this callback, so the HUD's own fade follows the box's:
        // with the default 0.2 each, the whole takes about 0.4.
        DialogSeam::FadeIn(duration, [duration] {
            DialogSeam::ToggleClickInput(true);
            ToggleHUD(true, duration);
        });
        return Outcome::GoesOn;
    });
    InkParser::RegisterCommand("FadeOutHUD", [](const std::string& arguments) {
        ToggleHUD(false, InkParser::NumberOr(arguments, 0.2f));
        return Outcome::GoesOn;
    });
    InkParser::RegisterCommand("FadeInHUD", [](const std::string& arguments) {
        ToggleHUD(true, InkParser::NumberOr(arguments, 0.2f));
        return Outcome::GoesOn;
    });

}

}  // namespace

void RegisterFlowModule() {
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<StartDialog>("StartDialog");
    RegisterFlowCommands();
}

}  // namespace game
