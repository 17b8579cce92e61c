// Autoplay: a simple bot that plays the game through the real input path (mouse presses, or taps
// with --mobile, on what the UI shows: the dialogue box, choices, screen buttons), chosen by a
// seeded random generator that favours what moves the story on (on the map, the car walked to
// least often), and a JSON report of what it saw: the story's knots and stitches
// visited, lines shown, screens that came up, commands run, errors and warnings with their story
// paths, stuck points (no progress for kStuckSeconds of game time, with a screenshot), runs won
// and lost, and whether the story's end was reached.
//
// Runs on the track: the bot plays them with the assists a player can switch on (no hurt, no
// floor gaps, the minigame sped up by kRunSpeed so a level costs few frames) and decides each
// ordinary run's result by dice of its own: the rings needed are waived for a win or multiplied
// past reach for a loss, so both continuations of the story are seen. The final push, which is
// replayed until won, is always played to win. During a level it jumps and steers at random,
// and it passes the controls check by pressing Space and holding a direction. The player's own
// assist settings are put back when the bot ends.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/ui_probe.h"
#include "game/core/event_manager.h"

namespace engine {
class PlatformRunner;
}

namespace nightcar {

class Autoplay {
  public:
    static constexpr double kStuckSeconds = 30;
    // Game time between two presses: long enough for a line to start revealing.
    static constexpr double kPressInterval = 0.3;
    // Game time drawn before a stuck point's screenshot (the screen's pictures load and its
    // layout settles); other frames are not drawn.
    static constexpr double kDrawBeforeScreenshot = 0.5;
    // One press in kAsideOneIn goes to a control that does not move the story (the reading
    // toggles, browsing the inventory).
    static constexpr int kAsideOneIn = 12;
    // Frames between two looks at the screens shown.
    static constexpr int kWatchEveryFrames = 4;
    // The finger of the bot's taps on a touch device.
    static constexpr int kFinger = 7;
    // The minigame's time scale during the bot's runs.
    static constexpr float kRunSpeed = 8;
    // The rings-required multiplier of a run meant to be lost (no level has that many rings).
    static constexpr float kLoseRings = 1000;
    // How often an ordinary run is lost, one in kLoseOneIn.
    static constexpr int kLoseOneIn = 3;
    // What the bot types into a text field (a name entry), one picked per field shown.
    static constexpr const char* kNames[] = {"Wren", "Ada", "Tobias", "Mirelle"};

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
    void PressAt(const engine::UiElement& e);
    static std::vector<engine::UiElement> Targets();
    // Counts the screens that came up, hurries the credits, ends on a title after the play.
    void WatchScreens(double now);
    static bool HasTarget();
    // A press that does not move the story on (see kAsideOneIn); `picking`: an item is asked for.
    static bool Aside(const engine::UiElement& e, bool picking);
    // The car a map control walks to, "" for other controls.
    static std::string MapCar(const engine::UiElement& e);
    static bool CanWalkOn();
    void Stuck(double now);
    // The pending stuck screenshot, taken by the last render pass of the frame it was asked in.
    void TakeStuckScreenshot();
    std::string CurrentPath() const;
    // Runs on the track.
    void SetAssists();
    void ApplyAssists();
    void RestoreAssists();
    void PlanRun(const std::string& command);
    static void SetRingsRequired(float multiplier);
    static bool RunInProgress();
    void PlayRun(double now);
    void ReleaseRunKeys();
    void OnMinigameFinished(game::EventMessage* message);
    std::string PathOf(const std::string& where, const std::string& line) const;

    engine::PlatformRunner& runner_;
    std::uint32_t seed_;
    double limitSeconds_;
    std::string reportPath_;
    std::mt19937 random_;
    // Decides which runs are lost: apart from random_, so a seed loses the same runs whatever
    // the screens offered to press before them.
    std::mt19937 runDice_;
    int hook_ = 0;
    int logSink_ = 0;
    int shotPass_ = 0;
    // The stuck point (index in stuck_) whose screenshot this frame's drawing takes, or -1.
    int pendingShot_ = -1;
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

    struct SavedSetting {
        std::string key;
        bool had = false;
        bool isInt = false;
        float value = 0;
    };
    std::vector<SavedSetting> savedSettings_;
    std::set<std::string> typedFields_;  // text fields typed into while they show
    std::map<std::string, int> carWalks_;  // map presses per car
    int framesSinceWatch_ = 0;
    std::string pendingText_;            // typed once the press on its field is released
    int runsWon_ = 0, runsLost_ = 0;
    // Keys held by the bot on the track, released at runHoldUntil_ (game time, unscaled).
    std::vector<int> runKeys_;
    double runHoldUntil_ = 0;
    double nextRunMove_ = 0;
};

}  // namespace nightcar
