#include "game/runner/runner_module.h"

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/services/log.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/runner/final_push_manager.h"
#include "game/runner/prototype_manager.h"
#include "game/runner/runner_game_manager.h"
#include "game/runner/runner_hud.h"
#include "game/runner/runner_level_editor.h"
#include "game/runner/runner_levels_db.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using Outcome = InkParser::Outcome;
using story_text::Trim;

// The story line being run, for messages ("" without a story).
std::string CurrentLine(const std::string& command, const std::string& arguments) {
    std::string line = command + "(" + arguments + ")";
    if (StoryManager* story = StoryManager::Instance(); story && story->story()) {
        const std::string text = Trim(story->story()->currentText());
        if (!text.empty()) line = text;
    }
    return "\"" + line + "\"";
}

// A command that cannot run: its reason is logged as an error naming the line, nothing is
// started and the story goes on past it.
Outcome Refuse(const std::string& command, const std::string& arguments,
               const std::string& reason) {
    engine::Log::Error(command + ": the line " + CurrentLine(command, arguments) + " " + reason +
                       "; nothing is started and the story goes on");
    return Outcome::Malformed;
}

bool Listened(const char* eventName) {
    EventManager* bus = EventManager::Instance();
    return bus && bus->ListenerCount(eventName) > 0;
}

bool LevelExists(int id) { return RunnerLevelsDB::Shipped().GetlevelByID(id) != nullptr; }

void RegisterRunnerCommands() {
    InkParser::RegisterCommand("StartMinigame", [](const std::string& arguments) {
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        if (fields.size() < 2 || Trim(fields[1]).empty())
            return Refuse("StartMinigame", arguments, "gives no continuation knot");
        const int levelId = InkParser::IntegerOr(Trim(fields[0]), -1);
        if (!LevelExists(levelId))
            return Refuse("StartMinigame", arguments,
                          "names no runner level (" + Trim(fields[0]) + ")");
        GameFlow* flow = GameFlow::Current();
        if (!flow) return Refuse("StartMinigame", arguments, "has no game manager to run it");
        flow->StartMinigame(levelId, Trim(fields[1]));
        return Outcome::Waits;
    });

    InkParser::RegisterCommand("StartFinalPushMinigame", [](const std::string& arguments) {
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        if (fields.size() < 2 || Trim(fields[1]).empty())
            return Refuse("StartFinalPushMinigame", arguments, "gives no continuation knot");
        const int levelId = InkParser::IntegerOr(Trim(fields[0]), -1);
        const std::string knot = Trim(fields[1]);
        GameFlow* flow = GameFlow::Current();
        if (!flow)
            return Refuse("StartFinalPushMinigame", arguments, "has no game manager to run it");
        if (!Listened(events::StartFinalPushLevel))
            return Refuse("StartFinalPushMinigame", arguments, "has no final push in the scene");
        if (fields.size() >= 3) {
            // The push starts after the wait; meanwhile the story goes on.
            flow->StartFinalPushMinigameWithDelay(levelId, knot,
                                                  InkParser::NumberOr(Trim(fields[2]), 0));
            return Outcome::GoesOn;
        }
        flow->StartFinalPushMinigame(levelId, knot);
        return Outcome::Waits;
    });

    InkParser::RegisterCommand("InitFinalPushMinigame", [](const std::string& arguments) {
        if (!Listened(events::InitFinalPushMinigame))
            return Refuse("InitFinalPushMinigame", arguments, "has no final push in the scene");
        const int levelId = InkParser::IntegerOr(Trim(arguments), FinalPushManager::kFallbackLevel);
        EventManager::TriggerEvent(events::InitFinalPushMinigame,
                                   EventMessage{{keys::levelID, int32_t(levelId)}});
        return Outcome::Waits;
    });

    InkParser::RegisterCommand("SetTrainChaseStartEnd", [](const std::string& arguments) {
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        if (fields.size() < 2)
            return Refuse("SetTrainChaseStartEnd", arguments, "gives no end of the chase slice");
        EventManager::TriggerEvent(
            events::SetTrainChaseStartEnd,
            EventMessage{{keys::start, InkParser::NumberOr(Trim(fields[0]), 0)},
                         {keys::end, InkParser::NumberOr(Trim(fields[1]), 1)}});
        return Outcome::GoesOn;
    });

    InkParser::RegisterCommand("KickflipTrain", [](const std::string& arguments) {
        if (!Listened(events::KickflipTrain))
            return Refuse("KickflipTrain", arguments, "has no final push in the scene");
        EventManager::TriggerEvent(events::KickflipTrain);
        return Outcome::Waits;
    });

    InkParser::RegisterCommand("UnloadFinalPushMinigame", [](const std::string&) {
        EventManager::TriggerEvent(events::UnloadFinalPushMinigame);
        return Outcome::GoesOn;
    });
}

}  // namespace

void RegisterRunnerModule() {
    engine::RegisterComponent<RunnerGameManager>("RunnerGameManager");
    engine::RegisterComponent<RunnerInputCheck>("RunnerInputCheck");
    engine::RegisterComponent<RunnerProgressBar>("RunnerProgressBar");
    engine::RegisterComponent<RunnerRingsCounter>("RunnerRingsCounter");
    engine::RegisterComponent<RunnerAudioManager>("RunnerAudioManager");
    engine::RegisterComponent<FinalPushManager>("FinalPushManager");
    engine::RegisterComponent<RunnerLevelEditor>("RunnerLevelEditor");
    engine::RegisterComponent<PrototypeManager>("PrototypeManager");
    RegisterRunnerCommands();
}

}  // namespace game
