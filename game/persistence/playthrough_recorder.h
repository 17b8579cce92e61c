// PlaythroughRecorder: the playthrough's memory over time. At every line and every set of choices
// the player is shown it takes the record a save slot holds (story, stage, room, music, dialogue
// box) and
//   - writes it as the resume point (playthrough_files.h), so a killed app resumes on that line;
//   - keeps it in a ring of the last kRewindDepth stops, which "Back" steps through;
//   - appends the line, or the choice taken, to the history log.
// The runner's levels and the name entry are walls for rewinding: reaching one empties the ring. The resume point
// is also rewritten when the app goes to the background, is terminated or quits.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "game/persistence/playthrough_files.h"

namespace game {

class PlaythroughRecorder : public engine::Component {
  public:
    // Lines and choices that can be stepped back through.
    static constexpr size_t kRewindDepth = 50;

    static void DescribeFields(engine::ComponentTypeBuilder<PlaythroughRecorder>&) {}
    static PlaythroughRecorder* Instance() { return instance_.get(); }

    const History& history() const { return history_; }
    // How many steps back are possible now.
    size_t rewindSteps() const { return ring_.empty() ? 0 : ring_.size() - 1; }
    bool CanRewind() const { return rewindSteps() > 0; }
    // Restores the stop before the current one (story, stage, music, room, dialogue box, and the
    // history as it was then). False when there is none or it does not load.
    bool Rewind();

    // A new game: no history, nothing to rewind; the old resume point stays until the first line.
    void NewPlaythrough();
    // Nothing before this point can be rewound into (a runner level, the title).
    void ClearRewind() { ring_.clear(); }
    // A manual save's slot was loaded: its history becomes this playthrough's, and the loaded
    // line is where rewinding starts.
    void AdoptLoadedSlot(const SaveData& slot, History history);
    // Puts the player back on the resume point's line. False (logged) with none, or when it
    // does not load.
    bool ContinueFromResumePoint();
    // Writes the latest stop as the resume point (no-op before the first one).
    bool WriteResumePoint();

    void OnLineShown(EventMessage* message);
    void OnChoicesShown(EventMessage* message);
    void OnChoiceTaken(EventMessage* message);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Stop {
        SaveData state;
        size_t historySize = 0;
    };
    void Record();

    static inline engine::Ref<PlaythroughRecorder> instance_;
    std::deque<Stop> ring_;
    History history_;
    bool listening_ = false;
};

}  // namespace game
