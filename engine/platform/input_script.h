// Input scripts: timed input for headless runs and end-to-end tests. One event per line,
// "SECONDS EVENT ARGS", applied at the first frame whose run clock (unscaled time) reaches
// SECONDS. Events: tap X Y, down X Y, move X Y, up X Y (one touch), click X Y, mousedown X Y,
// mouseup X Y (the mouse), key NAME down|up (SDL key names), text "..." (with \" \\ \n
// escapes), screenshot FILE.png, quit, press "LABEL" (the mouse presses the centre of the one
// visible, interactable element showing LABEL: see UiProbe::FindPressable; none or several is an
// error naming the line), ui FILE.json (writes the visible UI elements). X and Y are window
// pixels from the top-left corner.
// Blank lines and lines starting with # are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"

namespace engine {

struct InputScriptEvent {
    enum class Kind {
        Tap, Down, Move, Up, Click, MouseDown, MouseUp, Key, Text, Screenshot, Quit, Press, Ui
    };

    double seconds = 0;
    Kind kind = Kind::Quit;
    float x = 0;
    float y = 0;
    Key key = Key::Unknown;
    bool down = false;
    // Typed text, label, or screenshot or UI file path.
    std::string text;
    int line = 0;
};

struct InputScript {
    std::vector<InputScriptEvent> events;  // in file order (times need not increase)
    std::string source;                    // the file, for messages
};

// Parses a script; on failure returns nothing and sets `error` to "NAME:LINE: what is wrong".
std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view sourceName,
                                            std::string& error);
// Reads a script file (a regular file of at most kMaxInputScriptBytes) and parses it.
inline constexpr std::size_t kMaxInputScriptBytes = 4 << 20;
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

// Plays a script into Input's injection queue, frame by frame.
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(InputScript script);

    // Queues an event to apply at the next Apply, whatever its time (the --control channel).
    void Push(InputScriptEvent event);
    // Applies one event now. False, with `error`, when a press finds no single element or a UI
    // file cannot be written.
    bool ApplyNow(const InputScriptEvent& event, std::string& error);

    // Injects every event due at `now` (seconds of run clock), plus the second half of taps and
    // clicks begun on the previous call. Call once per frame before Input::Update.
    void Apply(double now);
    bool finished() const;
    // Screenshots asked for by due events since the last call (paths).
    std::vector<std::string> TakeScreenshotRequests();
    bool quitRequested() const { return quit_; }
    // Whether an event failed (logged as "SCRIPT:LINE: what went wrong").
    bool failed() const { return failed_; }

    // Frames a press holds the mouse button: the game's emulated pointer sees the real one a
    // frame later, so a one-frame press could fall between its frames.
    static constexpr int kPressFrames = 2;

  private:
    struct Release {
        InputScriptEvent event;
        int frames;  // Apply calls before the release
    };
    std::vector<InputScriptEvent> events_;  // sorted by time, stable
    std::string source_;
    std::size_t next_ = 0;
    std::vector<InputScriptEvent> pushed_;
    std::vector<Release> pendingReleases_;
    bool failed_ = false;
    std::vector<std::string> screenshots_;
    bool quit_ = false;
};

}  // namespace engine
