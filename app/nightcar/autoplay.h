// Autoplay: a simple bot that plays the game through the real input path (mouse presses on
// what the UI shows: the dialogue box, choices, screen buttons), chosen by a seeded random
// generator, and a JSON report of what it saw: the story's knots and stitches visited, lines
// shown, screens that came up, commands run, errors and warnings with their story paths, stuck
// points (no progress for kStuckSeconds of game time, with a screenshot) and whether the story's
// end was reached.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/ui_probe.h"

namespace engine {
class PlatformRunner;
}

namespace nightcar {

class Autoplay {
  public:
    static constexpr double kStuckSeconds = 30;
    // Game time between two presses: long enough for a line to start revealing.
    static constexpr double kPressInterval = 0.3;

    // Runs until the story's end or `minutes` of game time; the report goes to `reportPath`
    // (screenshots of stuck points beside it).
    Autoplay(engine::PlatformRunner& runner, std::uint32_t seed, double minutes,
             std::string reportPath);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Writes the report; false (logged) when it cannot be written.
    bool WriteReport();
    bool endReached() const { return endReached_; }

  private:
    struct Note {
        double time;
        std::string path;
        std::string text;
    };
    void Frame();
    void Press();
    static std::vector<engine::UiElement> Targets();
    // Counts the screens that came up, hurries the credits, ends on a title after the play.
    void WatchScreens(double now);
    static bool HasTarget();
    void Stuck(double now);
    std::string CurrentPath() const;
    std::string PathOf(const std::string& where, const std::string& line) const;

    engine::PlatformRunner& runner_;
    std::uint32_t seed_;
    double limitSeconds_;
    std::string reportPath_;
    std::mt19937 random_;
    int hook_ = 0;
    int logSink_ = 0;
    bool finished_ = false;
    bool endReached_ = false;

    // A press in progress: frames left until the button is released.
    int releaseIn_ = 0;
    float pressX_ = 0, pressY_ = 0;
    double nextPress_ = 0;
    // A key press in progress (Enter on the name entry).
    int keyReleaseIn_ = 0;
    engine::Key heldKey_ = engine::Key::Return;
    bool holdingSpace_ = false;
    std::map<std::string, int> screens_;  // screen -> times it came up
    std::vector<std::string> screensShown_;

    std::map<std::string, int> visits_;    // knot and knot.stitch -> lines taken there
    std::map<std::string, int> commands_;  // command name -> times run
    int linesShown_ = 0;
    int presses_ = 0;
    std::vector<Note> errors_, warnings_, stuck_;
    double lastProgress_ = 0;
    int progress_ = 0, progressSeen_ = 0;
    int endPresses_ = -1;  // presses when the story was first seen at its end
    double endSince_ = 0;
};

}  // namespace nightcar
