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
        DialogSeam::ToggleClickInput(false);
        DialogSeam::FadeOut(duration, /*clearDialog=*/true);
        ToggleHUD(false, duration);
        return Outcome::GoesOn;
    });
    InkParser::RegisterCommand("FadeInDialogAndHUD", [](const std::string& arguments) {
        const float duration = InkParser::NumberOr(arguments, 0.2f);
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

    // ---- final push: started here, run by its own listeners
    InkParser::RegisterCommand("StartFinalPushMinigame", [](const std::string& arguments) {
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        if (fields.size() < 2) {
            InkParser::WarnMissingField("StartFinalPushMinigame", "continuation knot", arguments);
            return Outcome::Malformed;
        }
        auto hold = StoryHold::Begin("StartFinalPushMinigame");
        GameManager* game = Game();
        const std::string knot = Trim(fields[1]);
        const std::optional<int> parsedId = InkParser::LevelIdOr(Trim(fields[0]), -1, *hold);
        if (!parsedId) return fields.size() == 3 ? Outcome::GoesOn : Outcome::Waits;
        const int levelId = *parsedId;
        if (fields.size() == 3) {
            hold->HandOver();  // nothing is held: the story goes on now
            // The push starts after the wait; meanwhile the story goes on.
            if (game)
                game->StartSequence(game->DelayedFinalPushMinigame(
                    levelId, knot, InkParser::NumberOr(fields[2], 0)));
            return Outcome::GoesOn;
        }
        if (game)
            game->StartFinalPushMinigame(levelId, knot);
        else
            hold->Fail("no GameManager in the scene");
        return Outcome::Waits;
    });
}

}  // namespace

void RegisterFlowModule() {
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<StartDialog>("StartDialog");
    RegisterFlowCommands();
}

}  // namespace game
