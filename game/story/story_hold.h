// StoryHold: the claim a story command takes on the story when it starts an operation that must
// finish before the story goes on (a screen load, a room change, a minigame). The operation
// settles the claim once:
//   Resume()        its completion: the pause is lifted and the story continues;
//   Fail(detail)    it could not run: an error names the command, its arguments and the story
//                   path, then the story resumes as above (a failed command never stops it);
//   HandOver()      something else now owns the story and resumes it later (an opened full
//                   screen, a running minigame); nothing happens here.
// A claim settled while its command is still running lets the pump fetch the next line at
// once; a claim dropped unsettled counts as failed. A resume is skipped when the story has been
// continued by someone else since the command ran (a load, a new game): the claim is stale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/event_manager.h"

namespace game {

class StoryHold {
  public:
    // Within a story command: that command's claim (the same one on every call during the
    // command). Outside one (a screen opened from a menu, a delayed start): a claim that holds
    // no story, whose Fail only logs. `operation` names it in that case.
    static std::shared_ptr<StoryHold> Begin(const std::string& operation);

    // Raises an event whose listener carries the operation on. With nobody listening the
    // claim fails at once. A listener takes the claim with TakeRaised() to settle it; a claim
    // nobody took is handed over to the listeners as they are.
    static void Raise(const std::shared_ptr<StoryHold>& hold, const std::string& eventName,
                      EventMessage message);
    // For a listener, during the dispatch of Raise: the claim of the event being raised (null
    // otherwise, or once taken).
    static std::shared_ptr<StoryHold> TakeRaised();

    void Resume();
    void Fail(const std::string& detail);
    void HandOver();

    bool settled() const { return settled_; }
    // "Command(arguments)" or the operation's name.
    const std::string& what() const { return what_; }

    ~StoryHold();
    StoryHold(const StoryHold&) = delete;
    StoryHold& operator=(const StoryHold&) = delete;

    // Used by InkParser around a command's action.
    struct CommandScope {
        CommandScope(const std::string& name, const std::string& arguments);
        ~CommandScope();
        // After the action: true when the command's claim was resumed or failed before the
        // action returned (the story goes on at once).
        bool ResumedInCommand();

      private:
        std::shared_ptr<StoryHold> hold_;
        CommandScope* outer_;
        std::string what_;
        friend class StoryHold;
    };

  private:
    StoryHold() = default;
    enum class Ending { Resume, Fail, HandOver };
    void Settle(Ending ending, const std::string& detail);

    std::string what_;
    std::string path_;
    bool holdsStory_ = false;
    bool inCommand_ = false;
    bool settled_ = false;
    bool resumedInCommand_ = false;
    std::uint64_t pumpsAtBegin_ = 0;
};

}  // namespace game
