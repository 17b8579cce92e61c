// PlatformRunner: one run of the game on this platform. From the command-line options it
// brings up SDL (dummy drivers when headless), the window or off-screen surface, Screen, the
// mixer, the log file, the data folder and the mobile flag; registers the input-poll hook in the
// engine; and runs frames until quit, --seconds or --frames, on a fixed clock when asked (always
// when headless, 1/60 s unless --fixed-dt), playing the input script and taking screenshots.
//
// Each frame: clear the output -> Engine::Step (time, input poll: script events then SDL and
// injected events, updates, sequences, tweens, end of frame, destroys, scene load, layout,
// render hooks drawing through renderer()) -> due screenshots -> present. A window without
// vsync (or whose vsync does not wait) is held to at most kMaxWindowFps frames a second.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input_script.h"
#include "engine/platform/platform_options.h"
#include "engine/platform/window.h"

namespace engine {

class Engine;

class PlatformRunner {
  public:
    static constexpr int kMaxWindowFps = 240;

    // Null with `error` (bad script, no window, unwritable log file) on failure. With
    // `existing`, the runner drives that engine (a test fixture's) instead of creating one; it
    // must outlive the runner.
    static std::unique_ptr<PlatformRunner> Create(const PlatformOptions& options,
                                                  std::string& error, Engine* existing = nullptr);
    ~PlatformRunner();
    PlatformRunner(const PlatformRunner&) = delete;
    PlatformRunner& operator=(const PlatformRunner&) = delete;

    Engine& engine() { return *engine_; }
    Window& window() { return *window_; }
    Renderer& renderer() { return window_->renderer(); }
    const PlatformOptions& options() const { return options_; }

    // One whole frame (tests step it themselves). False once the run should end. Without
    // `draw` the frame runs but draws nothing (a headless step no screenshot reads).
    bool StepFrame(bool draw = true);
    // Frames until the run ends. Returns the process exit code: 0, or 1 when a requested output
    // (a screenshot, the log file) could not be written or an input-script event failed. With
    // --control, RunControl on the standard streams.
    int Run();
    // The --control channel: one JSON command per line of `in`, one JSON reply per line on
    // `out`; frames run only for "step" (headless, only a step's last frame draws: what a
    // screenshot then reads; the frames before it are never seen). Commands: step (seconds, or frames), ui, tap, click
    // (x, y in window pixels from the top-left), key (name, state down|up), text, press (label),
    // screenshot (file), quit. Replies {"ok":true,...} or {"ok":false,"error":"..."}. Ends at
    // quit, the end of `in` or when the game quits; the exit code as Run's.
    int RunControl(std::istream& in, std::ostream& out);
    // One command of the channel and its reply (false in `running` once the run should end).
    std::string ControlCommand(std::string_view line, bool& running);

    int framesRun() const { return frames_; }
    // Colour the output is cleared to before each frame (black by default).
    void SetClearColor(float r, float g, float b) { clear_ = {r, g, b}; }

  private:
    PlatformRunner() = default;
    void PollInput();
    void TakeScreenshot(const std::string& path);

    PlatformOptions options_;
    bool sdlAcquired_ = false;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> ownedEngine_;
    Engine* engine_ = nullptr;
    std::unique_ptr<InputScriptPlayer> script_;
    std::vector<ScreenshotRequest> screenshots_;  // not yet taken, by time
    int inputHook_ = 0;
    int logSink_ = 0;
    std::uint64_t lastFrameEnd_ = 0;  // performance-counter ticks, for the frame cap
    int frames_ = 0;
    bool screenshotFailed_ = false;
    // errno of the first log-file write that failed (0 while all went in).
    std::shared_ptr<int> logFailed_ = std::make_shared<int>(0);
    struct {
        float r = 0, g = 0, b = 0;
    } clear_;
};

// Creates a runner from the options, calls `setup` (load the first scene, register types),
// runs it and returns the exit code; errors (bad script, no display) are logged and give 1.
int RunPlatform(const PlatformOptions& options, const std::function<void(PlatformRunner&)>& setup);

}  // namespace engine
