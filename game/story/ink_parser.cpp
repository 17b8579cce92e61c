#include "game/story/ink_parser.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/services/log.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/story/dialog_port.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

using story_text::Trim;

namespace {

using Outcome = InkParser::Outcome;
using Action = InkParser::Action;

StoryManager* Story() {
    StoryManager* story = StoryManager::Instance();
    if (!story) engine::Log::Error("InkParser: no StoryManager in the scene");
    return story;
}

// A command that only sets a flag of the dialogue box's choice screens.
Action SetsChoiceFlag(std::string field, bool value) {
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

// Commands that hand the story to whoever listens for an event.
Action RaisesAndWaits(const char* eventName, const char* key) {
    return [eventName, key](const std::string& arguments) {
        EventManager::TriggerEvent(eventName, EventMessage{{key, arguments}});
        return Outcome::Waits;
    };
}

std::map<std::string, Action, std::less<>>& Commands() {
    static std::map<std::string, Action, std::less<>> table = {
        // ---- environment and establishing shots: their listeners resume the story
        {"ChangeEnvironment", RaisesAndWaits(events::MoveToEnvironment, keys::DestinationKey)},
        {"EstablishingShot", RaisesAndWaits(events::DoEstablishingShot, keys::Title)},

        // ---- timing
        {"Hold",
         [](const std::string& arguments) {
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
             return Outcome::Waits;
         }},
        {"ParseTags",
         [](const std::string&) {
             if (StoryManager* story = Story()) {
                 story->ParseAllCurrentTags();
                 story->Continue();
             }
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
    Commands()[std::move(name)] = std::move(action);
}

bool InkParser::HasCommand(std::string_view name) {
    return Commands().find(name) != Commands().end();
}

std::vector<std::string_view> InkParser::PendingCommands() {
    static constexpr std::string_view kOwnedElsewhere[] = {
        "FadeToBlack",  "FadeFromBlack",  "FadeToWhite",     "FadeFromWhite",
        "FadeToTempBG", "StageShowImage", "StageHideImage",  "SepiaFilter",
        "ScreenShake",  "PlayMusic",      "StopMusic",       "PlaySFX",
        "PlayStorySFX", "StartMinigame",  "InventoryChoice", "InventoryTutorial"};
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
    std::string_view digits = trimmed;
    // from_chars takes a leading '-' but not '+'; one sign at most ("+-1" is not a number).
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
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
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<bool> InkParser::ParseBoolean(std::string_view text) {
    const std::string word = story_text::ToLower(Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

bool InkParser::ParseAsFunction(const std::string& text) {
    engine::Log::Info("Attempting to execute " + text);
    const Command command = Split(text);
    auto found = Commands().find(command.name);
    Outcome outcome = Outcome::Malformed;
    if (found != Commands().end()) outcome = found->second(command.arguments);
    if (outcome == Outcome::Malformed) {
        engine::Log::Warning("<<<< Execution failed");
        return true;
    }
    engine::Log::Info("<<<< Execution success!");
    return outcome == Outcome::GoesOn;
}

}  // namespace game
