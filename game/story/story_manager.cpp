#include "game/story/story_manager.h"

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/story/dialog_port.h"
#include "game/story/ink_parser.h"
#include "game/story/stage_port.h"
#include "game/story/story_text.h"

namespace game {

namespace {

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

std::unique_ptr<ink::Story> StoryManager::CreateStory(
    const std::shared_ptr<engine::TextAsset>& source, std::string& error) {
    const engine::TextAsset& asset = *source;
    // Without the compiled Name.json the asset resolves to the Name.ink source (text assets
    // take both): that is a missing story, not a malformed one.
    const std::string_view text = asset.text();
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') {
        error = "compiled story JSON not found (the asset is not JSON: ink source? compile it "
                "with inkjs-compiler)";
        return nullptr;
    }
    ink::LoadError loadError;
    std::unique_ptr<ink::Story> created = ink::Story::FromJson(text, &loadError);
    // The game loads one story: the JSON parser's buffers (several times the story's size) are
    // not needed once it is built.
    ink::Story::ReleaseLoadBuffers();
    if (!created) {
        error = loadError.message;
        return nullptr;
    }
    // The outline (tools, reload fallback) is read from the same text when first asked for.
    outlineSource_ = source;
    outline_.reset();
    // Runtime errors of the story (a missing knot, a bad choice index) are the writer's to
    // fix: they are logged where they happen and the game goes on.
    created->setErrorHandler([](const std::string& message, ink::ErrorType type) {
        if (type == ink::ErrorType::Error)
            engine::Log::Error("Story: " + message);
        else
            engine::Log::Warning("Story: " + message);
    });
    // A story that loops without output would otherwise hang the game inside one Continue, and
    // one that recurses or keeps a line open forever would exhaust memory.
    created->setLimits(ink::RuntimeLimits::Game());
    created->setChoiceObserver([](const ink::Choice& choice) {
        EventManager::TriggerEvent(events::StoryChoiceTaken,
                                   EventMessage{{keys::text, choice.text}});
    });
    return created;
}

void StoryManager::StartStory() {
    const std::shared_ptr<engine::TextAsset> asset = launch_ ? launch_->story : inkJSONAsset;
    if (!asset) {
        engine::Log::Error("StoryManager on \"" + name() + "\": no story asset (inkJSONAsset)");
        return;
    }
    std::string error;
    std::unique_ptr<ink::Story> created = CreateStory(asset, error);
    if (!created) {
        engine::Log::Error("StoryManager: story \"" + asset->name() + "\" did not load: " + error);
        return;
    }
    _story = std::move(created);
    for (auto& callback : std::vector(OnCreateStory)) callback(*_story);
    EventManager::TriggerEvent(events::StoryInitialized);
    if (launch_ && !launch_->knot.empty()) _story->ChoosePathString(launch_->knot, true, {});
    Continue();
}

void StoryManager::Continue() {
    if (!_story) {
        engine::Log::Error("StoryManager: Continue called with no story");
        return;
    }
    ++pumps_;
    if (pumpDepth_ == 0) {
        lastStopPath_ = InkParser::KnotPath(_story->currentPathString());
        // Serialising the state costs a pass over it at every pump: only live reload needs it.
        if (keepReloadPoint_) lastStopState_ = _story->state().ToJson();
    }
    ++pumpDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{pumpDepth_};
    while (_story->canContinue()) {
        const std::string where = InkParser::KnotPath(_story->currentPathString());
        const std::string line = _story->Continue();
        if (OnLine) OnLine(where, line);
        if (line.empty()) {
            ParseAllCurrentTags();
            return;
        }
        if (line.find(InkParser::kMarker) != std::string::npos) {
            // A command that lets the story go on is followed at once by the next line; its own
            // tags are not applied. One that holds the story may already have continued it
            // (nested): the tags parsed here are then those of the line it stopped at.
            if (InkParser::ParseAsFunction(line, where)) continue;
            ParseAllCurrentTags();
            return;
        }
        DialogSeam::ToggleClickInput(true);
        linePath_ = where;
        const std::uint64_t pump = pumps_;
        const std::string shownSpeaker = UpdateDialog(line);
        ParseAllCurrentTags();
        // A tag that continued the story has shown (and announced) a later line itself.
        if (pumps_ == pump)
            EventManager::TriggerEvent(
                events::StoryLineShown,
                EventMessage{{keys::speaker, shownSpeaker},
                             {keys::text, lastShownText_}});
        return;
    }
    const size_t choiceCount = _story->currentChoices().size();
    DialogSeam::ToggleClickInput(true);
    if (choiceCount == 0) {
        DialogSeam::UpdateDialog(kNoContentText);
    } else {
        const std::uint64_t pump = pumps_;
        DialogSeam::ShowChoices();
        if (pumps_ == pump) EventManager::TriggerEvent(events::StoryChoicesShown);
    }
}

std::string StoryManager::UpdateDialog(const std::string& text) {
    const std::string trimmed = story_text::Trim(text);
    const std::vector<std::string> parts = story_text::Split(trimmed, "::");
    if (parts.size() == 2) {
        const std::string speaker = story_text::Trim(parts[0]);
        lastShownText_ = story_text::Trim(parts[1]);
        DialogSeam::UpdateDialog(speaker, lastShownText_);
        currentSpeaker = SanitizeString(parts[0]);
        if (StagePort* stage = StagePort::Installed()) stage->CharacterSpeaks(currentSpeaker);
        return speaker;
    }
    lastShownText_ = trimmed;
    DialogSeam::UpdateDialog(trimmed);
    currentSpeaker = "";
    return "";
}

void StoryManager::DelayedContinue(float delay) {
    RaisePause(true);
    GameFlow* game = GameFlow::Current();
    if (!game) {
        // Without the game state to check there is nothing to wait for: go on at once.
        engine::Log::Error("StoryManager: DelayedContinue needs a GameManager; continuing now");
        RaisePause(false);
        Continue();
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

namespace {

// The saved globals that are plain values (numbers, booleans, strings), from a state's JSON:
// what can be carried into a story whose positions no longer fit the state.
std::vector<std::pair<std::string, ink::Value>> SavedGlobals(const std::string& stateJson) {
    std::vector<std::pair<std::string, ink::Value>> out;
    std::string error;
    auto document = engine::JsonDocument::TryParse(stateJson, "story state", error);
    if (!document) return out;
    try {
        auto globals = document->root().Find("variablesState");
        if (!globals || !globals->IsObject()) return out;
        for (auto& [name, value] : globals->Members()) {
            switch (value.type()) {
                case engine::JsonType::Bool:
                    out.emplace_back(std::string(name), ink::Value(value.AsBool()));
                    break;
                case engine::JsonType::Int:
                    out.emplace_back(std::string(name), ink::Value(value.AsInt()));
                    break;
                case engine::JsonType::Float:
                    out.emplace_back(std::string(name), ink::Value(value.AsDouble()));
                    break;
                case engine::JsonType::String: {
                    std::string_view text = value.AsString();
                    if (!text.empty() && text[0] == '^')
                        out.emplace_back(std::string(name), ink::Value(std::string(text.substr(1))));
                    break;
                }
                default:
                    break;
            }
        }
    } catch (const engine::JsonError&) {
    }
    return out;
}

}  // namespace

const StoryOutline* StoryManager::outline() const {
    if (!outline_ && outlineSource_) {
        std::string error;
        outline_ = StoryOutline::FromJson(outlineSource_->text(), outlineSource_->name(), error);
        if (!outline_) engine::Log::Warning("StoryManager: no outline of the story: " + error);
        outlineSource_.reset();  // read once, whatever came of it
    }
    return outline_ ? &*outline_ : nullptr;
}

std::string StoryManager::ResumeFromState(const std::string& stateJson, const std::string& where,
                                          std::string* warning, bool thenContinue) {
    if (!_story) {
        engine::Log::Error("StoryManager: cannot resume a story state before the story exists");
        return "";
    }
    const std::string knot = InkParser::KnotPath(where);
    std::string why;
    const StoryOutline* storyOutline = outline();
    if (!knot.empty() && storyOutline && !storyOutline->HasKnot(knot)) {
        why = "the story path \"" + knot + "\" no longer exists";
    } else {
        ink::LoadError error;
        if (_story->state().LoadJson(stateJson, &error)) {
            if (thenContinue) Continue();
            return knot;
        }
        why = "the saved state does not fit the story (" + error.message + ")";
    }
    const std::string nearest = storyOutline ? storyOutline->NearestKnot(knot) : std::string();
    _story->ResetState();
    for (auto& [name, value] : SavedGlobals(stateJson))
        if (_story->variablesState().Has(name)) _story->variablesState().Set(name, value);
    std::string message = "Story: " + why + "; going on at " +
                          (nearest.empty() ? std::string("the top of the story")
                                           : "knot \"" + nearest + "\"");
    engine::Log::Warning(message);
    if (warning) *warning = std::move(message);
    if (!nearest.empty()) _story->ChoosePathString(nearest, true, {});
    if (thenContinue) Continue();
    return nearest;
}

bool StoryManager::ReloadStory(std::shared_ptr<engine::TextAsset> asset, std::string& error,
                               std::string* warning) {
    if (!asset) {
        error = "no story";
        return false;
    }
    std::optional<StoryOutline> previousOutline = std::move(outline_);
    std::shared_ptr<engine::TextAsset> previousSource = outlineSource_;
    std::unique_ptr<ink::Story> created = CreateStory(asset, error);
    if (!created) {
        outline_ = std::move(previousOutline);
        outlineSource_ = std::move(previousSource);
        return false;
    }
    // Before the first stop there is no line to go back to: the new story starts afresh.
    const std::string state = _story ? lastStopState_ : std::string();
    const std::string where = lastStopPath_;
    inkJSONAsset = std::move(asset);
    _story = std::move(created);
    for (auto& callback : std::vector(OnCreateStory)) callback(*_story);
    EventManager::TriggerEvent(events::StoryInitialized);
    if (state.empty()) {
        Continue();
        return true;
    }
    ResumeFromState(state, where, warning);
    return true;
}

}  // namespace game
