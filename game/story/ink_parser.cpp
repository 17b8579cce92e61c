/*
 * Runs the story's command lines through one table from command name to action. ParseAsFunction
 * splits the line, looks up the name and runs the action inside a StoryHold scope, then turns the
 * action's outcome into a yes or no for the story pump. The table starts with the timing,
 * choice-screen and diagnostic commands, and other modules add theirs with RegisterCommand. The
 * number and field readers are shared by the actions, so that bad input is treated alike.
 */
#include "game/story/ink_parser.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/services/log.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/story/dialog_port.h"
#include "game/story/story_hold.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

using story_text::Trim;

namespace {

using Outcome = InkParser::Outcome;
using Action = InkParser::Action;

// Can return null after logging, so callers must check the result.
StoryManager* Story() {
    StoryManager* story = StoryManager::Instance();
    if (!story) engine::Log::Error("InkParser: no StoryManager in the scene");
    return story;
}

// A command that only sets a flag of the dialogue box's choice screens.
Action SetsChoiceFlag(std::string field, bool value) {
    // Captured by value because the action stays in the table long after this function has
    // returned.
    return [field, value](const std::string&) {
        DialogSeam::SetChoiceFlag(field, value);
        return Outcome::GoesOn;
    };
}

Action CallsChoiceScreen(std::string operation) {
    return [operation](const std::string&) {
        DialogSeam::ChoiceScreenCall(operation);
        return Outcome::GoesOn;
    };
}

}  // namespace

InkParser::Action InkParser::RaisesAndWaits(const char* eventName, const char* key) {
    // Only the two pointers are captured, not the text, so both strings must outlive the action;
    // string literals do.
    return [eventName, key](const std::string& arguments) {
        // The hold is begun before the event is raised, and its result is handed to Raise along
        // with the event.
        StoryHold::Raise(StoryHold::Begin(eventName), eventName, EventMessage{{key, arguments}});
        return Outcome::Waits;
    };
}

// "12" gives 12 and "abc" or "" gives the fallback. "99999999999" does not fit an int, so
// ParseInteger rejects it too, but it is all digits and therefore fails the hold.
std::optional<int> InkParser::LevelIdOr(const std::string& field, int fallback, StoryHold& hold) {
    if (auto id = ParseInteger(field)) return *id;
    std::string_view digits = field;
    // One sign is skipped so that "-99999999999" also counts as a whole number.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        hold.Fail("level id " + field + " is out of range");
        return std::nullopt;
    }
    return fallback;
}

namespace {

// The table is built on first use, so a module can register before anything else here has run.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Action, std::less<>>& Commands() {
    static std::map<std::string, Action, std::less<>> table = {
        // ---- timing
        {"Hold",
         [](const std::string& arguments) {
             // Zero, a negative number and unreadable text all end in the warning branch: "2.5"
             // delays the story, while "0" or "soon" continues it at once.
             const float delay = InkParser::NumberOr(arguments, 0);
             StoryManager* story = Story();
             if (!story) return Outcome::Waits;
             if (delay > 0) {
                 story->DelayedContinue(delay);
             } else {
                 engine::Log::Warning("Tried to execute Hold but couldn't parse " + arguments +
                                      " as float");
                 story->Continue();
             }
             // Waits is right for both branches, since this action has already continued the story
             // or scheduled it; GoesOn would let the pump continue it as well.
             return Outcome::Waits;
         }},

        // ---- special choice screens: the flags take effect when the story next offers choices
        {"PrepareTooManyChoices", SetsChoiceFlag("awaitingTooManyChoices", true)},
        {"UnloadTooManyChoices",
         [](const std::string&) {
             DialogSeam::SetChoiceFlag("awaitingTooManyChoices", false);
             DialogSeam::SetChoiceFlag("isShowingBespokeChoices", false);
             return Outcome::GoesOn;
         }},
        {"ShowWhoDunnitScreenChoices", SetsChoiceFlag("awaitingWhoDunnitChoices", true)},
        {"HideWhoDunnitScreenChoices", CallsChoiceScreen("HideWhoDunnitScreenChoices")},
        {"ShowArcadeScreenChoices", SetsChoiceFlag("awaitingArcadeChoices", true)},
        {"HideArcadeScreenChoices", CallsChoiceScreen("HideArcadeScreenChoices")},
        {"ShowLibraryMapScreenChoices",
         [](const std::string&) {
             // Sets the flag and also calls the screen at once, where the other Show commands only
             // set a flag.
             DialogSeam::SetChoiceFlag("awaitingLibraryChoices", true);
             DialogSeam::ChoiceScreenCall("ShowLibraryMapScreenChoices");
             return Outcome::GoesOn;
         }},
        {"HideLibraryMapScreenChoices", CallsChoiceScreen("HideLibraryMapScreenChoices")},
        {"ShowNameInputScreen", SetsChoiceFlag("awaitingNameEntry", true)},
        {"HideNameInputScreen", CallsChoiceScreen("CloseNameEntry")},

        // ---- diagnostics
        {"TestLog",
         [](const std::string& arguments) {
             DialogSeam::TestLog(arguments);
             return Outcome::GoesOn;
         }},
    };
    return table;
}

}  // namespace

void InkParser::RegisterCommand(std::string name, Action action) {
    // Indexing overwrites an existing entry, built-in commands included.
    Commands()[std::move(name)] = std::move(action);
}

bool InkParser::HasCommand(std::string_view name) {
    return Commands().find(name) != Commands().end();
}

std::vector<std::string> InkParser::RegisteredCommands() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, action] : Commands()) names.push_back(name);
    return names;
}

std::vector<std::string_view> InkParser::PendingCommands() {
    // These are literals with static storage, so the views returned from here stay valid. A name
    // leaves the result as soon as it is registered.
    static constexpr std::string_view kOwnedElsewhere[] = {
        "FadeToBlack",  "FadeFromBlack",  "FadeToWhite",     "FadeFromWhite",
        "FadeToTempBG", "StageShowImage", "StageHideImage",  "SepiaFilter",
        "ScreenShake",  "PlayMusic",      "StopMusic",       "PlaySFX",
        "PlayStorySFX", "StartMinigame",  "InventoryChoice", "InventoryTutorial",
        "ChangeEnvironment", "EstablishingShot", "ParseTags"};
    std::vector<std::string_view> pending;
    for (std::string_view name : kOwnedElsewhere)
        if (!HasCommand(name)) pending.push_back(name);
    return pending;
}

void InkParser::WarnMissingField(std::string_view command, std::string_view field,
                                 std::string_view arguments) {
    engine::Log::Warning(std::string(command) + ": missing the " + std::string(field) + " in (" +
                         std::string(arguments) + "); the command is skipped");
}

InkParser::Command InkParser::Split(std::string_view text) {
    // ">>>> Hold(2.5)" becomes " Hold(2.5)", then " Hold" and "2.5)", and finally name "Hold" with
    // arguments "2.5".
    const std::string stripped = story_text::RemoveAll(text, kMarker);
    const std::vector<std::string> parts = story_text::Split(stripped, "(");
    Command command;
    command.name = Trim(parts[0]);
    if (parts.size() >= 2) command.arguments = Trim(story_text::RemoveAll(parts[1], ")"));
    return command;
}

std::vector<std::string> InkParser::Fields(std::string_view arguments) {
    return story_text::Split(arguments, ",");
}

std::optional<float> InkParser::ParseNumber(std::string_view text) {
    std::string trimmed = Trim(text);
    // This is a view into trimmed, which must stay alive until parsing is done.
    std::string_view digits = trimmed;
    // from_chars takes a leading '-' but not '+'; one sign at most ("+-1" is not a number).
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "2.5s" fails. from_chars also accepts "inf" and "nan",
    // which the isfinite test turns away.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> InkParser::ParseInteger(std::string_view text) {
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars takes a leading '-' but not '+'; one sign at most ("+-1" is not a number).
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for int gives nullopt just as a word does; LevelIdOr exists to tell the
    // two apart.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<bool> InkParser::ParseBoolean(std::string_view text) {
    const std::string word = story_text::ToLower(Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

std::string InkParser::KnotPath(std::string_view containerPath) {
    // "knot.stitch.0.4" -> "knot.stitch": the named part, before the first numbered element.
    std::string out;
    for (const std::string& part : story_text::Split(containerPath, ".")) {
        // An empty part stops the walk as well, and a path that starts with a number gives "".
        if (part.empty() || (part[0] >= '0' && part[0] <= '9')) break;
        out += (out.empty() ? "" : ".") + part;
    }
    return out;
}

bool InkParser::ParseAsFunction(const std::string& text, std::string_view where) {
    engine::Log::Info("Attempting to execute " + text);
    const Command command = Split(text);
    auto found = Commands().find(command.name);
    // Starting as Malformed sends a name that is not in the table down the same failure path as a
    // command with bad arguments.
    Outcome outcome = Outcome::Malformed;
    bool resumedInCommand = false;
    if (found != Commands().end()) {
        // A holding command's claim on the story (StoryHold) that fails or completes before
        // the action returns lets the story go on in this pump.
        StoryHold::CommandScope scope(command.name, command.arguments);
        outcome = found->second(command.arguments);
        // Read while the scope is still alive, since it ends with this block.
        resumedInCommand = scope.ResumedInCommand();
    }
    if (outcome == Outcome::Malformed) {
        engine::Log::Warning("<<<< Execution failed");
        // The writer's explanation, on a line of its own after the line the rules quote.
        const std::string at = where.empty() ? std::string() : " at " + std::string(where);
        const std::vector<std::string_view> pending = PendingCommands();
        // A found command got here by returning Malformed. Only names not in the table are checked
        // against the pending list, which separates a known but unregistered command from a
        // misspelt one.
        if (found != Commands().end()) {
            engine::Log::Warning("command '" + command.name + "'" + at +
                                 ": its arguments are missing or malformed (\"" +
                                 command.arguments + "\")");
        } else if (std::find(pending.begin(), pending.end(), command.name) != pending.end()) {
            engine::Log::Warning("command '" + command.name + "'" + at +
                                 " is known but not available in this build yet; skipped");
        } else {
            engine::Log::Warning("unknown command '" + command.name + "'" + at);
        }
        // A failed command started nothing that would resume the story, so the pump has to go on
        // by itself.
        return true;
    }
    engine::Log::Info("<<<< Execution success!");
    // A waiting command normally gives false, but if its hold ended before the action returned,
    // the pump must go on here.
    return outcome == Outcome::GoesOn || resumedInCommand;
}

}  // namespace game
