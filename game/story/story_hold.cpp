#include "game/story/story_hold.h"

#include "engine/services/log.h"
#include "game/core/events.h"
#include "game/story/story_manager.h"

namespace game {

namespace {

StoryHold::CommandScope* currentScope = nullptr;
std::shared_ptr<StoryHold>* raising = nullptr;

std::string StoryPath() {
    StoryManager* story = StoryManager::Instance();
    if (!story || !story->story()) return "(no story)";
    std::string path = story->story()->currentPathString();
    return path.empty() ? "(end of flow)" : path;
}

}  // namespace

StoryHold::CommandScope::CommandScope(const std::string& name, const std::string& arguments)
    : outer_(currentScope), what_(name + "(" + arguments + ")") {
    currentScope = this;
}

StoryHold::CommandScope::~CommandScope() {
    currentScope = outer_;
    if (hold_) hold_->inCommand_ = false;
}

bool StoryHold::CommandScope::ResumedInCommand() {
    if (!hold_) return false;
    // Taken and dropped by the action without an outcome: a failure, settled here.
    if (!hold_->settled_ && hold_.use_count() == 1)
        hold_->Fail("the operation ended without reporting back");
    return hold_->resumedInCommand_;
}

std::shared_ptr<StoryHold> StoryHold::Begin(const std::string& operation) {
    if (currentScope && currentScope->hold_) return currentScope->hold_;
    std::shared_ptr<StoryHold> hold(new StoryHold());
    if (currentScope) {
        hold->what_ = currentScope->what_;
        hold->path_ = StoryPath();
        hold->holdsStory_ = true;
        hold->inCommand_ = true;
        if (StoryManager* story = StoryManager::Instance()) hold->pumpsAtBegin_ = story->pumps();
        currentScope->hold_ = hold;
    } else {
        hold->what_ = operation;
    }
    return hold;
}

void StoryHold::Raise(const std::shared_ptr<StoryHold>& hold, const std::string& eventName,
                      EventMessage message) {
    EventManager* bus = EventManager::Instance();
    if (!bus || bus->ListenerCount(eventName) == 0) {
        hold->Fail("nobody handles the event \"" + eventName + "\"");
        return;
    }
    std::shared_ptr<StoryHold> offered = hold;
    std::shared_ptr<StoryHold>* outer = raising;
    raising = &offered;
    EventManager::TriggerEvent(eventName, &message);
    raising = outer;
    // Not taken: the listener resumes the story its own way.
    if (offered) offered->HandOver();
}

std::shared_ptr<StoryHold> StoryHold::TakeRaised() {
    if (!raising) return nullptr;
    return std::move(*raising);
}

void StoryHold::Resume() {
    Settle(Ending::Resume, "");
}

void StoryHold::Fail(const std::string& detail) {
    Settle(Ending::Fail, detail);
}

void StoryHold::HandOver() {
    Settle(Ending::HandOver, "");
}

StoryHold::~StoryHold() {
    // An operation that lost its completion without calling it must not keep the story held.
    // While the game shuts down there is no story left to resume and nothing to report.
    if (!settled_ && holdsStory_ && StoryManager::Instance())
        Settle(Ending::Fail, "the operation ended without reporting back");
}

void StoryHold::Settle(Ending ending, const std::string& detail) {
    if (settled_) return;
    settled_ = true;
    if (ending == Ending::Fail) {
        std::string line = what_;
        if (holdsStory_) line += " at story path " + path_;
        line += ": " + detail;
        if (holdsStory_) line += "; the story goes on";
        engine::Log::Error(line);
    }
    if (ending == Ending::HandOver || !holdsStory_) return;
    StoryManager* story = StoryManager::Instance();
    // Continued by someone else meanwhile (a load, a new game): this claim no longer holds it.
    if (!story || story->pumps() != pumpsAtBegin_) return;
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, false}});
    if (inCommand_) {
        resumedInCommand_ = true;  // the pump fetches the next line itself
        return;
    }
    story->Continue();
}

}  // namespace game
