/*
 * Runs the game from start to finish: brings up the platform in dependency order, steps the engine
 * frame by frame, and takes it all down again. Each frame goes through StepFrame, and the engine
 * calls back into PollInput during its own step to collect input. Two loops drive StepFrame: Run
 * repeats it until a quit or a limit, while RunControl steps only when a JSON command asks for it.
 * Screen, Input, Application and the mixer are used through static calls, so the destructor has to
 * put back what Create set up.
 */
#include "engine/platform/platform_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/audio.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_types.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/platform/ui_probe.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"

namespace engine {

// Any early return destroys the half-built runner, and its destructor undoes just the stages that
// were reached. The log file comes first, and the input script is parsed before SDL starts, so a
// bad script fails without opening a window.
std::unique_ptr<PlatformRunner> PlatformRunner::Create(const PlatformOptions& options,
                                                       std::string& error, Engine* existing) {
    std::unique_ptr<PlatformRunner> run(new PlatformRunner());
    run->options_ = options;
    if (!options.logFile.empty()) {
        // Removed with the run, which closes the file.
        run->logSink_ = Log::AddFileSink(options.logFile, run->logFailed_);
        if (!run->logSink_) {
            error = options.logFile + ": cannot open the log file for writing";
            return nullptr;
        }
        Log::SetFrameSource([] { return (long long)Time::frameCount(); });
    }
    if (!options.inputScript.empty()) {
        auto script = LoadInputScript(options.inputScript, error);
        if (!script) return nullptr;
        run->script_ = std::make_unique<InputScriptPlayer>(std::move(*script));
    }
    if (!SdlRuntime::Acquire(options.headless, error)) return nullptr;
    // Set at once, so SDL is released even if the window cannot be created.
    run->sdlAcquired_ = true;

    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.headless = options.headless;
    // A headless run has no display to wait for and should go as fast as it can.
    settings.vsync = !options.headless;
    run->window_ = Window::Create(settings, error);
    if (!run->window_) return nullptr;
    Screen::Attach(run->window_.get());
    if (options.safeArea) {
        // The option is in window pixels from the top-left; Screen measures from the bottom.
        const PixelRect& a = *options.safeArea;
        // With a window height of 720, an option of 0,30,1280,650 ends at 680 from the top, so its
        // bottom edge is 720 - 680 = 40 from the bottom.
        Screen::SetSafeAreaOverride(
            PixelRect{a.x, options.windowHeight - (a.y + a.height), a.width, a.height});
    }
    // The resets come before the mobile and data folder settings, so that they cannot undo them.
    Application::Reset();
    Input::Reset();
    if (options.mobile) {
        Application::SetMobileOverride(true);
        Input::SetTouchSupported(true);
    }
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);

    std::string audioError;
    // Missing audio is only a warning: the run goes on without sound.
    if (!AudioMixer::Open(audioError)) Log::Warning("Audio is off: " + audioError);
    RegisterPlatformTypes();

    // Text input (and so the on-screen keyboard) is on only while an input field asks for it.
    Input::StopTextInput();

    run->screenshots_ = options.screenshots;
    // StepFrame looks only at the front of this list, so it must be in time order. The stable sort
    // keeps requests for the same time in command-line order.
    std::stable_sort(run->screenshots_.begin(), run->screenshots_.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });

    // A passed-in engine is borrowed and must outlive the runner; otherwise the runner owns a new
    // one. The rest of the code uses engine_ for both.
    if (existing) {
        run->engine_ = existing;
    } else {
        run->ownedEngine_ = std::make_unique<Engine>();
        run->engine_ = run->ownedEngine_.get();
    }
    PlatformRunner* self = run.get();
    // The hook holds a plain pointer to the runner, so the destructor must remove it before a
    // borrowed engine steps again.
    run->inputHook_ = run->engine_->AddFrameHook(FramePhase::Input, [self] { self->PollInput(); });
    return run;
}

// An engine the runner owns goes first, while the window, audio and SDL it may still use are up.
// The log sink goes last, so messages logged during the teardown still reach the file.
PlatformRunner::~PlatformRunner() {
    if (engine_) {
        engine_->RemoveFrameHook(inputHook_);
        ownedEngine_.reset();
    }
    if (sdlAcquired_) {
        Application::Shutdown();
        AudioMixer::Close();
        Screen::Detach(window_.get());
        Screen::SetSafeAreaOverride(std::nullopt);
        window_.reset();
        Input::Reset();
        SdlRuntime::Release();
    }
    if (logSink_) {
        Log::RemoveSink(logSink_);
        Log::SetFrameSource(nullptr);
    }
}

// Runs inside the engine's step, in its input phase. Script events are injected before
// Input::Update so that they count in this same frame.
void PlatformRunner::PollInput() {
    if (script_) script_->Apply(Time::unscaledTimeAsDouble());
    Input::Update(window_->width(), window_->height());
    if (Input::quitRequested()) Application::Quit();
}

void PlatformRunner::TakeScreenshot(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A folder error is not reported here; if the folder is missing, saving the file fails below
    // and is logged there.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    if (renderer().SaveScreenshot(path, error)) {
        Log::Info("Screenshot saved to " + path);
    } else {
        Log::Error("Screenshot failed: " + error);
        screenshotFailed_ = true;
    }
}

// Runs one frame and returns whether the run should go on. With `draw` false the game still
// advances, but nothing is cleared or presented and the render passes have no renderer for the
// length of the step.
bool PlatformRunner::StepFrame(bool draw) {
    Renderer* const attached = RenderPasses::renderer();
    if (draw) {
        renderer().Clear(clear_.r, clear_.g, clear_.b);
    } else {
        RenderPasses::SetRenderer(nullptr);
    }
    if (auto dt = options_.EffectiveFixedDt()) {
        engine_->Step(float(*dt));
    } else {
        engine_->Step();
    }
    // Put back straight after the step, so later drawn frames find their renderer again.
    if (!draw) RenderPasses::SetRenderer(attached);
    ++frames_;
    const double now = Time::unscaledTimeAsDouble();
    // Several requests can fall due in one frame, and each then saves the same picture. The small
    // tolerance is there because 1/60 is not exact in binary: a clock meant to read 1 may read
    // slightly less, which would delay the shot by a frame.
    while (!screenshots_.empty() && screenshots_.front().seconds <= now + 1e-9) {
        TakeScreenshot(screenshots_.front().path);
        screenshots_.erase(screenshots_.begin());
    }
    if (script_) {
        // These requests were collected by PollInput during the step and are saved now that the
        // frame is drawn, before Present hands it over.
        for (const std::string& path : script_->TakeScreenshotRequests()) TakeScreenshot(path);
        if (script_->quitRequested()) Application::Quit();
    }
    if (draw) renderer().Present();
    if (!window_->headless()) {
        // Without vsync (or with a vsync the driver claims but does not keep) a window would
        // spin as fast as the CPU allows; with a working one the budget is already spent.
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 budget = frequency / kMaxWindowFps;
        Uint64 elapsed = SDL_GetPerformanceCounter() - lastFrameEnd_;
        if (lastFrameEnd_ != 0 && elapsed < budget) {
            // The missing ticks become whole milliseconds, rounded down: 3,500 ticks short at
            // 1,000,000 ticks a second waits 3 ms. The first frame has no earlier end to measure
            // from and does not wait.
            SDL_Delay(Uint32((budget - elapsed) * 1000 / frequency));
        }
        lastFrameEnd_ = SDL_GetPerformanceCounter();
    }

    if (Application::IsQuitRequested()) return false;
    // The limits are tested after the frame, so a limit of 3 frames stops on the third and
    // --seconds 0 still runs one frame.
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && now + 1e-9 >= *options_.seconds) return false;
    return true;
}

int PlatformRunner::Run() {
    if (options_.control) return RunControl(std::cin, std::cout);
    // Needed because StepFrame checks its limits only after running a frame.
    if (options_.frames && *options_.frames == 0) return 0;
    while (StepFrame()) {
    }
    // What is left in the list lay beyond the end of the run. It is reported but does not change
    // the exit code.
    for (const ScreenshotRequest& shot : screenshots_) {
        Log::Warning("Screenshot " + shot.path + " at " + std::to_string(shot.seconds) +
                     " s not taken: the run ended at " +
                     std::to_string(Time::unscaledTimeAsDouble()) + " s");
    }
    bool logFailed = false;
    if (logSink_ && *logFailed_) {
        Log::Error("Log file " + options_.logFile +
                   " could not be written: " + std::strerror(*logFailed_));
        logFailed = true;
    }
    // The conditional applies to the whole chain of "or" terms, so any one failure gives exit code
    // 1.
    return screenshotFailed_ || logFailed || (script_ && script_->failed()) ? 1 : 0;
}

namespace {

std::string Reply(bool ok, std::string_view error = {},
                  const std::function<void(JsonWriter&)>& more = nullptr) {
    JsonWriter w;
    w.BeginObject().Member("ok", ok);
    if (!ok) w.Member("error", error);
    if (more) more(w);
    w.EndObject();
    return w.Take();
}

}  // namespace

// Handles one command line and returns its one reply. `running` is only ever cleared here, by a
// quit command or by a step that ended the run. JSON errors, such as a value of the wrong type,
// become error replies, so a bad command does not end the session.
std::string PlatformRunner::ControlCommand(std::string_view line, bool& running) {
    std::string error;
    auto document = JsonDocument::TryParse(line, "command", error);
    if (!document) return Reply(false, error);
    // Without an input script an empty player is made, so that commands inject events the same way
    // and PollInput has a player to finish taps and clicks on later frames.
    if (!script_) script_ = std::make_unique<InputScriptPlayer>(InputScript{});
    try {
        JsonValue command = document->root();
        if (!command.IsObject() || !command.Has("cmd"))
            return Reply(false, "expected an object with \"cmd\"");
        const std::string cmd(command["cmd"].AsString());
        using Kind = InputScriptEvent::Kind;
        InputScriptEvent event;
        event.line = 0;
        if (cmd == "step") {
            const double dt = options_.EffectiveFixedDt().value_or(1.0 / 60);
            int frames = 1;
            if (command.Has("frames")) frames = command["frames"].AsInt();
            if (command.Has("seconds"))
                frames = int(std::ceil(command["seconds"].AsDouble() / dt - 1e-6));
            if (frames < 0) return Reply(false, "step: a negative time");
            // Headless, the frames before a step's last are never seen, unless a screenshot of
            // the run's own options or input script may fall in one of them.
            const bool drawEach =
                !window_->headless() || !screenshots_.empty() || !options_.inputScript.empty();
            int ran = 0;
            while (ran < frames) {
                ++ran;
                // The last frame asked for is drawn even when the others are skipped, so a
                // screenshot command after the step has a current picture.
                if (!StepFrame(drawEach || ran == frames)) {
                    running = false;
                    break;
                }
            }
            return Reply(true, {}, [&](JsonWriter& w) {
                w.Member("frames", ran).Member("time", Time::unscaledTimeAsDouble());
                if (!running) w.Member("quit", true);
            });
        }
        if (cmd == "ui") {
            return Reply(true, {}, [](JsonWriter& w) {
                w.Key("elements").Raw(UiProbe::ElementsJson(UiProbe::Visible()));
            });
        }
        if (cmd == "quit") {
            running = false;
            return Reply(true);
        }
        if (cmd == "screenshot") {
            const std::string path(command["file"].AsString());
            std::string why;
            // Saved directly instead of through TakeScreenshot, so a failure goes into the reply
            // and leaves the exit code alone.
            if (!renderer().SaveScreenshot(path, why)) return Reply(false, "screenshot: " + why);
            return Reply(true);
        }
        if (cmd == "tap" || cmd == "click") {
            event.kind = cmd == "tap" ? Kind::Tap : Kind::Click;
            event.x = command["x"].AsFloat();
            event.y = command["y"].AsFloat();
        } else if (cmd == "key") {
            auto key = Input::KeyFromName(command["name"].AsString());
            if (!key) return Reply(false, "unknown key name \"" +
                                              std::string(command["name"].AsString()) + "\"");
            // Without a state the key goes down and is not released by this command; a full press
            // takes a second command with "up".
            const std::string state(command.GetString("state", "down"));
            if (state != "down" && state != "up")
                return Reply(false, "key: expected state down or up, got \"" + state + "\"");
            event.kind = Kind::Key;
            event.key = *key;
            event.down = state == "down";
        } else if (cmd == "text") {
            event.kind = Kind::Text;
            event.text = std::string(command["text"].AsString());
        } else if (cmd == "press") {
            event.kind = Kind::Press;
            event.text = std::string(command["label"].AsString());
        } else {
            return Reply(false, "unknown command \"" + cmd + "\"");
        }
        // Injected now, seen by the game at the next step.
        if (!script_->ApplyNow(event, error)) return Reply(false, error);
        return Reply(true);
    } catch (const JsonError& e) {
        return Reply(false, e.where().empty() ? e.message() : e.where() + ": " + e.message());
    }
}

int PlatformRunner::RunControl(std::istream& in, std::ostream& out) {
    bool running = true;
    std::string line;
    while (running && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // std::endl flushes, which a driver waiting on a pipe for the reply depends on. The
        // command that ends the run still gets its reply.
        out << ControlCommand(line, running) << std::endl;
    }
    return screenshotFailed_ ? 1 : 0;
}

// `setup` may be empty; it runs once, with the platform and engine ready but before the first
// frame. The runner is destroyed on return, after the exit code is known.
int RunPlatform(const PlatformOptions& options, const std::function<void(PlatformRunner&)>& setup) {
    std::string error;
    auto runner = PlatformRunner::Create(options, error);
    if (!runner) {
        Log::Error(error);
        return 1;
    }
    if (setup) setup(*runner);
    return runner->Run();
}

}  // namespace engine
