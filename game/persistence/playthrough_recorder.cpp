/*
 * Listens to three story events and keeps two linked records of play: the history log and a ring
 * of stops. A shown line is appended to the history and then recorded as a stop, shown choices
 * record a stop alone, and a taken choice only extends the history. Each stop stores the history's
 * length instead of a copy, which works because the log grows at its end and Rewind cuts it back
 * to that length. Loading a slot or continuing replaces both together, leaving a ring of one stop
 * with nothing to step back to.
 */
#include "game/persistence/playthrough_recorder.h"

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/persistence/save_data_manager.h"

namespace game {

void PlaythroughRecorder::Awake() {
    // A second recorder removes itself before it subscribes. Its listening_ stays false and
    // instance_ points elsewhere, so its OnDestroy leaves the first one's subscriptions and resume
    // point alone.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    EventManager::StartListening(events::StoryLineShown,
                                 EventListener::Of<&PlaythroughRecorder::OnLineShown>(this));
    EventManager::StartListening(events::StoryChoicesShown,
                                 EventListener::Of<&PlaythroughRecorder::OnChoicesShown>(this));
    EventManager::StartListening(events::StoryChoiceTaken,
                                 EventListener::Of<&PlaythroughRecorder::OnChoiceTaken>(this));
    listening_ = true;
    // The resume point is already written at every line; these catch a stop restored since.
    auto flush = [] {
        // The handler captures no pointer and looks the recorder up when it runs, so it does
        // nothing once the instance is gone.
        if (PlaythroughRecorder* recorder = Instance()) recorder->WriteResumePoint();
    };
    engine::Application::AddBackgroundHandler(flush);
    engine::Application::AddQuittingHandler(flush);
}

void PlaythroughRecorder::OnDestroy() {
    if (listening_) {
        EventManager::StopListening(events::StoryLineShown,
                                    EventListener::Of<&PlaythroughRecorder::OnLineShown>(this));
        EventManager::StopListening(events::StoryChoicesShown,
                                    EventListener::Of<&PlaythroughRecorder::OnChoicesShown>(this));
        EventManager::StopListening(events::StoryChoiceTaken,
                                    EventListener::Of<&PlaythroughRecorder::OnChoiceTaken>(this));
    }
    if (instance_.get() == this) {
        if (engine::Application::IsQuitRequested()) WriteResumePoint();
        instance_ = nullptr;
    }
}

void PlaythroughRecorder::OnLineShown(EventMessage* message) {
    HistoryEntry entry;
    entry.speaker = MessageGet<std::string>(message, keys::speaker).value_or("");
    entry.text = MessageGet<std::string>(message, keys::text).value_or("");
    // Appended before Record, so that the stop's historySize counts the line it shows.
    history_.push_back(std::move(entry));
    Record();
}

void PlaythroughRecorder::OnChoicesShown(EventMessage*) { Record(); }

// No stop is taken here. The choice is counted by the next stop, and stepping back to the stop
// where it was offered drops it from the log.
void PlaythroughRecorder::OnChoiceTaken(EventMessage* message) {
    // The name entry answers the story through a choice of its own: the player chose nothing.
    if (DialogView* dialog = DialogView::Instance();
        dialog && (dialog->awaitingNameEntry || dialog->nameInputScreen))
        return;
    HistoryEntry entry;
    entry.text = MessageGet<std::string>(message, keys::text).value_or("");
    entry.choice = true;
    history_.push_back(std::move(entry));
}

void PlaythroughRecorder::Record() {
    // The name entry is no place to come back to: its screen is not part of the slot record
    // (a restore would offer its answers as plain choices). It is a wall, like a runner level,
    // and the resume point stays on the line before it.
    if (DialogView* dialog = DialogView::Instance();
        dialog && (dialog->awaitingNameEntry || dialog->nameInputScreen)) {
        ring_.clear();
        return;
    }
    Stop stop;
    stop.state = SaveDataManager::CreateSaveState();
    stop.historySize = history_.size();
    ring_.push_back(std::move(stop));
    // The current stop plus the ones that can be stepped back to.
    while (ring_.size() > kRewindDepth + 1) ring_.pop_front();
    WriteResumePoint();
}

bool PlaythroughRecorder::WriteResumePoint() {
    // An empty ring means there is no stop to write, as after NewPlaythrough or at the name entry;
    // the file on disk stays as it was.
    if (ring_.empty()) return false;
    ResumePoint point;
    point.slot = ring_.back().state;
    point.history = history_;
    std::string error;
    if (!playthrough_files::WriteResumePoint(point, error)) {
        engine::Log::Error("Cannot keep the resume point: " + error);
        return false;
    }
    return true;
}

bool PlaythroughRecorder::Rewind() {
    if (!CanRewind()) return false;
    SaveData previous = ring_[ring_.size() - 2].state;
    // Loaded before anything is removed, so a failure leaves the ring and the history untouched.
    if (!SaveDataManager::LoadFile(previous)) {
        engine::Log::Error("Back: the previous line does not load; the game stays where it is");
        return false;
    }
    ring_.pop_back();
    ring_.back().state = previous;
    // With stops at history sizes 4, 5 and 6 and a choice taken since, the log has 7 entries;
    // going back pops the last stop and cuts the log to 5. The min keeps resize from ever adding
    // blank entries.
    history_.resize(std::min(history_.size(), ring_.back().historySize));
    WriteResumePoint();
    return true;
}

void PlaythroughRecorder::NewPlaythrough() {
    ring_.clear();
    history_.clear();
}

void PlaythroughRecorder::AdoptLoadedSlot(const SaveData& slot, History history) {
    history_ = std::move(history);
    ring_.clear();
    // The size is read after the history has moved in, so the first stop covers all of the loaded
    // log.
    ring_.push_back(Stop{slot, history_.size()});
    WriteResumePoint();
}

bool PlaythroughRecorder::ContinueFromResumePoint() {
    std::optional<ResumePoint> point = playthrough_files::ReadResumePoint();
    if (!point) {
        engine::Log::Error("Continue: there is no readable resume point");
        return false;
    }
    EventManager::TriggerEvent(events::LoadedSaveState);
    SaveData slot = point->slot;
    // On failure the current history and ring are kept, since they are replaced only further down.
    if (!SaveDataManager::LoadFile(slot)) return false;
    EventManager::TriggerEvent(events::LoadedSaveState);
    history_ = std::move(point->history);
    ring_.clear();
    ring_.push_back(Stop{slot, history_.size()});
    return true;
}

}  // namespace game
