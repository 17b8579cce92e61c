/*
 * Gives the runner's component types their registered names and installs the story commands that
 * start and steer runs. Each command takes the raw argument text, splits or trims it, and returns
 * an Outcome that tells the story to wait, to go on or to treat the line as malformed.
 * StartMinigame checks its level and knot here before it calls GameFlow, while the final push
 * commands go through a StoryHold, through EventManager or through both. The handlers keep no
 * state of their own: the managers and the level database are looked up each time a command runs.
 */
#include "game/runner/runner_module.h"

#include <optional>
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
#include "game/story/story_hold.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using Outcome = InkParser::Outcome;
using story_text::Trim;

// The story line being run, for messages ("" without a story).
std::string CurrentLine(const std::string& command, const std::string& arguments) {
    // The rebuilt call, such as StartMinigame(7), is only the fallback: when a story is present
    // and its current text is not blank, that text replaces it.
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
    // Callers return this result directly, so a refused command leaves before it reaches GameFlow.
    engine::Log::Error(command + ": the line " + CurrentLine(command, arguments) + " " + reason +
                       "; nothing is started and the story goes on");
    return Outcome::Malformed;
}


// Shipped() loads the database on first use, so the first check can include reading the file.
// After a failed load the database is empty and each id is refused here.
bool LevelExists(int id) { return RunnerLevelsDB::Shipped().GetlevelByID(id) != nullptr; }

void RegisterRunnerCommands() {
    InkParser::RegisterCommand("StartMinigame", [](const std::string& arguments) {
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        // Both the missing and the blank knot are caught, since a field of spaces trims to
        // nothing. Fields after the second are ignored.
        if (fields.size() < 2 || Trim(fields[1]).empty())
            return Refuse("StartMinigame", arguments, "gives no continuation knot");
        // The fallback of -1 can never match, because the database has no entry for ids at or
        // below zero, so the next check refuses it.
        const int levelId = InkParser::IntegerOr(Trim(fields[0]), -1);
        if (!LevelExists(levelId))
            return Refuse("StartMinigame", arguments,
                          "names no runner level (" + Trim(fields[0]) + ")");
        GameFlow* flow = GameFlow::Current();
        if (!flow) return Refuse("StartMinigame", arguments, "has no game manager to run it");
        flow->StartMinigame(levelId, Trim(fields[1]));
        return Outcome::Waits;
    });

    // ---- final push: started here, run by its own listeners. Each command that starts an
    // operation takes a story hold and settles it (or hands it to the listener it raises).
    InkParser::RegisterCommand("StartFinalPushMinigame", [](const std::string& arguments) {
        // The field count is checked before the hold is begun, so a malformed line never opens
        // one.
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        if (fields.size() < 2) {
            InkParser::WarnMissingField("StartFinalPushMinigame", "continuation knot", arguments);
            return Outcome::Malformed;
        }
        auto hold = StoryHold::Begin("StartFinalPushMinigame");
        GameFlow* flow = GameFlow::Current();
        const std::string knot = Trim(fields[1]);
        const std::optional<int> parsedId = InkParser::LevelIdOr(Trim(fields[0]), -1, *hold);
        // Without an id nothing is started, but the outcome still follows the form of the command:
        // three fields go on, other counts wait.
        if (!parsedId) return fields.size() == 3 ? Outcome::GoesOn : Outcome::Waits;
        const int levelId = *parsedId;
        // Exactly three fields select the delayed form. With "12, knot, 1.5" the story goes on at
        // once and 1.5 is passed as the delay; "12, knot" starts the push now and waits.
        if (fields.size() == 3) {
            hold->HandOver();  // nothing is held: the story goes on now
            // The push starts after the wait; meanwhile the story goes on.
            if (flow)
                flow->StartFinalPushMinigameWithDelay(levelId, knot,
                                                      InkParser::NumberOr(fields[2], 0));
            else
                engine::Log::Error("StartFinalPushMinigame: no game manager in the scene");
            return Outcome::GoesOn;
        }
        if (flow)
            flow->StartFinalPushMinigame(levelId, knot);
        else
            hold->Fail("no GameManager in the scene");
        return Outcome::Waits;
    });

    // The whole argument is the level id, so it is trimmed but not split. The hold travels with
    // the event, and the event is raised only when an id was obtained.
    InkParser::RegisterCommand("InitFinalPushMinigame", [](const std::string& arguments) {
        auto hold = StoryHold::Begin(events::InitFinalPushMinigame);
        if (auto levelId =
                InkParser::LevelIdOr(Trim(arguments), FinalPushManager::kFallbackLevel, *hold))
            StoryHold::Raise(hold, events::InitFinalPushMinigame,
                             EventMessage{{keys::levelID, int32_t(*levelId)}});
        return Outcome::Waits;
    });

    InkParser::RegisterCommand("SetTrainChaseStartEnd", [](const std::string& arguments) {
        const std::vector<std::string> fields = InkParser::Fields(arguments);
        if (fields.size() < 2) {
            InkParser::WarnMissingField("SetTrainChaseStartEnd", "end", arguments);
            return Outcome::Malformed;
        }
        // 0 and 1 are the fallbacks for start and end, but both fields must be present to get this
        // far. "0.25, 0.75" sends start 0.25 and end 0.75. No hold is taken, so the story does not
        // wait for the listeners.
        EventManager::TriggerEvent(
            events::SetTrainChaseStartEnd,
            EventMessage{{keys::start, InkParser::NumberOr(Trim(fields[0]), 0)},
                         {keys::end, InkParser::NumberOr(Trim(fields[1]), 1)}});
        return Outcome::GoesOn;
    });

    // The arguments are ignored and the message is empty; the hold passed along with the event is
    // what ties the waiting story to the listener.
    InkParser::RegisterCommand("KickflipTrain", [](const std::string&) {
        StoryHold::Raise(StoryHold::Begin(events::KickflipTrain), events::KickflipTrain, {});
        return Outcome::Waits;
    });

    // No hold is involved: the story goes on as soon as the event has been raised.
    InkParser::RegisterCommand("UnloadFinalPushMinigame", [](const std::string&) {
        EventManager::TriggerEvent(events::UnloadFinalPushMinigame);
        return Outcome::GoesOn;
    });
}

}  // namespace

// The strings are separate from the C++ names, so renaming a class leaves its registered name
// unchanged until the string is edited too.
void RegisterRunnerModule() {
    engine::RegisterComponent<RunnerGameManager>("RunnerGameManager");
    engine::RegisterComponent<RunnerInputCheck>("RunnerInputCheck");
    engine::RegisterComponent<RunnerProgressBar>("RunnerProgressBar");
    engine::RegisterComponent<RunnerRingsCounter>("RunnerRingsCounter");
    engine::RegisterComponent<RunnerAudioManager>("RunnerAudioManager");
    engine::RegisterComponent<FinalPushManager>("FinalPushManager");
    engine::RegisterComponent<RunnerLevelEditor>("RunnerLevelEditor");
    engine::RegisterComponent<PrototypeManager>("PrototypeManager");
    engine::RegisterComponent<PrototypeButton>("PrototypeButton");
    engine::RegisterComponent<PrototypeRulesLabel>("PrototypeRulesLabel");
    engine::RegisterComponent<PrototypeTrack>("PrototypeTrack");
    RegisterRunnerCommands();
}

}  // namespace game
