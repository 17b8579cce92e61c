#include "game/story/story_manager.h"

#include "engine/services/log.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/story/dialog_port.h"
#include "game/story/ink_parser.h"
#include "game/story/stage_port.h"
#include "game/story/story_text.h"

namespace game {

namespace {

// Far above what any line of a real story takes.
constexpr std::uint64_t kStepLimit = 5'000'000;

void RaisePause(bool pause) {
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, pause}});
}

}  // namespace

void StoryManager::DescribeFields(engine::ComponentTypeBuilder<StoryManager>& f) {
    f.Field("inkJSONAsset", &StoryManager::inkJSONAsset);
}

void StoryManager::Awake() {
    _instance = this;
}

void StoryManager::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void StoryManager::StartStory() {
    if (!inkJSONAsset) {
        engine::Log::Error("StoryManager on \"" + name() + "\": no story asset (inkJSONAsset)");
        return;
    }
    ink::LoadError error;
    std::unique_ptr<ink::Story> created = ink::Story::FromJson(inkJSONAsset->text(), &error);
    if (!created) {
        engine::Log::Error("StoryManager: story \"" + inkJSONAsset->name() +
                           "\" did not load: " + error.message);
        return;
    }
    // Runtime errors of the story (a missing knot, a bad choice index) are the writer's to
    // fix: they are logged where they happen and the game goes on.
    created->setErrorHandler([](const std::string& message, ink::ErrorType type) {
        if (type == ink::ErrorType::Error)
            engine::Log::Error("Story: " + message);
        else
            engine::Log::Warning("Story: " + message);
    });
    // A story that loops without output would otherwise hang the game inside one Continue.
    created->setStepLimit(kStepLimit);
    _story = std::move(created);
    for (auto& callback : std::vector(OnCreateStory)) callback(*_story);
    EventManager::TriggerEvent(events::StoryInitialized);
    Continue();
}

void StoryManager::Continue() {
    if (!_story) {
        engine::Log::Error("StoryManager: Continue called with no story");
        return;
    }
    while (_story->canContinue()) {
        const std::string line = _story->Continue();
        if (line.empty()) {
            ParseAllCurrentTags();
            return;
        }
        if (line.find(InkParser::kMarker) != std::string::npos) {
            // A command that lets the story go on is followed at once by the next line; its own
            // tags are not applied. One that holds the story may already have continued it
            // (nested): the tags parsed here are then those of the line it stopped at.
            if (InkParser::ParseAsFunction(line)) continue;
            ParseAllCurrentTags();
            return;
        }
        DialogSeam::ToggleClickInput(true);
        UpdateDialog(line);
        ParseAllCurrentTags();
        return;
    }
    const size_t choiceCount = _story->currentChoices().size();
    DialogSeam::ToggleClickInput(true);
    if (choiceCount == 0)
        DialogSeam::UpdateDialog(kNoContentText);
    else
        DialogSeam::ShowChoices();
}

void StoryManager::UpdateDialog(const std::string& text) {
    const std::string trimmed = story_text::Trim(text);
    const std::vector<std::string> parts = story_text::Split(trimmed, "::");
    if (parts.size() == 2) {
        DialogSeam::UpdateDialog(story_text::Trim(parts[0]), story_text::Trim(parts[1]));
        currentSpeaker = SanitizeString(parts[0]);
        if (StagePort* stage = StagePort::Installed()) stage->CharacterSpeaks(currentSpeaker);
    } else {
        DialogSeam::UpdateDialog(trimmed);
        currentSpeaker = "";
    }
}

void StoryManager::DelayedContinue(float delay) {
    RaisePause(true);
    GameFlow* game = GameFlow::Current();
    if (!game) {
        engine::Log::Error(
            "StoryManager: DelayedContinue needs a GameManager; the story stays held");
        return;
    }
    StartSequence(WaitThenContinue(delay, game->GetCurrentStateSnapshot()));
}

engine::Sequence StoryManager::WaitThenContinue(float delay,
                                                GameStateSnapshot gameStateSnapshot) {
    DialogSeam::ToggleClickInput(false);
    co_await engine::WaitForSeconds(delay);
    GameFlow* game = GameFlow::Current();
    // A load, a new game, a screen change or the player advancing meanwhile make the snapshot
    // stale: then this wait must not advance the story, and leaves input and pause as they are.
    if (!game || !game->IsStateSnapshotUpToDate(gameStateSnapshot)) co_return;
    DialogSeam::ToggleClickInput(true);
    RaisePause(false);
    Continue();
}

void StoryManager::GoToKnot(const std::string& knotIn) {
    if (!_story) {
        engine::Log::Error("StoryManager: GoToKnot(\"" + knotIn + "\") with no story");
        return;
    }
    _story->ChoosePathString(knotIn, true, {});
    Continue();
}

void StoryManager::GoToKnot(const std::string& knotIn, const ink::Value& arguments) {
    if (!_story) {
        engine::Log::Error("StoryManager: GoToKnot(\"" + knotIn + "\") with no story");
        return;
    }
    _story->ChoosePathString(knotIn, true, {arguments});
    Continue();
}

void StoryManager::EvaluateFunction(const std::string& function, const std::string& param) {
    if (!_story) return;
    _story->EvaluateFunction(function, {ink::Value(param)});
}

void StoryManager::SetVariable(const std::string& variable, const ink::Value& value) {
    if (!_story) {
        engine::Log::Error("StoryManager: SetVariable(\"" + variable + "\") with no story");
        return;
    }
    _story->variablesState().Set(variable, value);
}

ink::Value StoryManager::GetVariableState(const std::string& variable) const {
    if (!_story) return {};
    return _story->variablesState().Get(variable);
}

ink::Story::ObserverId StoryManager::ObserveVariable(const std::string& variable,
                                                     ink::Story::VariableObserver onChange) {
    if (!_story) {
        engine::Log::Error("StoryManager: ObserveVariable(\"" + variable + "\") with no story");
        return 0;
    }
    return _story->ObserveVariable(variable, std::move(onChange));
}

void StoryManager::StopObservingVariable(ink::Story::ObserverId id) {
    if (_story) _story->RemoveVariableObserver(id);
}

std::string StoryManager::GetPlayerName() const {
    return GetVariableState(kPlayerNameVariable).ToString();
}

void StoryManager::ParseAllCurrentTags() {
    if (!_story) return;
    // A copy: a tag's handler may continue the story, which replaces the current tags.
    const std::vector<std::string> tags = _story->currentTags();
    for (const std::string& tag : tags) ParseTag(tag);
}

void StoryManager::ParseTag(const std::string& tag) {
    if (StagePort* stage = StagePort::Installed()) stage->ParseTag(tag, currentSpeaker);
}

std::string StoryManager::SanitizeString(const std::string& stringIn) {
    return story_text::Trim(story_text::ToLower(stringIn));
}

bool StoryManager::LoadStoryState(const std::string& inkJson, bool /*inConversation*/) {
    if (!_story) {
        engine::Log::Error("StoryManager: cannot load a story state before the story exists");
        return false;
    }
    ink::LoadError error;
    if (!_story->state().LoadJson(inkJson, &error)) {
        engine::Log::Error("StoryManager: story state did not load: " + error.message);
        return false;
    }
    return true;
}

std::string StoryManager::GetStoryStateJson() const {
    return _story ? _story->state().ToJson() : std::string();
}

}  // namespace game
