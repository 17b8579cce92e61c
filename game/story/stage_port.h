// StagePort: what the story driver asks of the stage above it: bring the speaker of each spoken
// line forward, and apply each tag of a line as a stage direction. The stage (game/stage)
// implements it and installs itself while it is enabled; with none installed the speaker is not
// shown and tags are ignored.
#pragma once

#include <string>

namespace game {

class StagePort {
  public:
    virtual ~StagePort() = default;

    // After a spoken line: speaker is trimmed and lower-cased.
    virtual void CharacterSpeaks(const std::string& speaker) = 0;
    // One tag of the current line; speaker is the story's current speaker ("" after narration).
    virtual void ParseTag(const std::string& tag, const std::string& speaker) = 0;

    static StagePort* Installed() { return installed_; }
    // Installs port in place of any other.
    static void Install(StagePort* port) { installed_ = port; }
    // Removes port if it is the one installed.
    static void Remove(StagePort* port) {
        if (installed_ == port) installed_ = nullptr;
    }

  private:
    static inline StagePort* installed_ = nullptr;
};

}  // namespace game
