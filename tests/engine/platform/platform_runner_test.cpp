/*
 * Runs PlatformRunner without a window and checks what a run leaves behind: frame counts, exit
 * status, PNG files and log lines. A test fills in PlatformOptions, calls Create, may add hooks to
 * the engine, then calls Run or sends control commands and reads the results back. Screen, Input,
 * Application and Log are reached through static calls, so their state is shared between tests,
 * and several tests destroy the runner early to see what it gives back.
 */
#include "engine/platform/platform_runner.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/texture.h"
#include "engine/platform/screen.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "tests/engine/platform/temp_path.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder named after it, so tests do not overwrite each other's files, and
// captures log messages for the length of the test.
class PlatformRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = engine::testing::TempPath(
            "runner_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a missing folder is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    PlatformOptions Headless(int w = 64, int h = 48) {
        PlatformOptions o;
        o.headless = true;
        o.windowWidth = w;
        o.windowHeight = h;
        return o;
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Yields an empty string when the file cannot be opened.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    LogCapture log;
};

}  // namespace

// End to end: an input script taps, a render hook draws where the touch began, screenshots
// at a set time and from the script capture it, and the script ends the run.
TEST_F(PlatformRunnerTest, ScriptTapsScreenshotsAndQuits) {
    PlatformOptions o = Headless();
    o.inputScript = Write("script.txt",
                          "# tap, then look\n"
                          "0.05 tap 30 20\n"
                          "0.1 screenshot " +
                              (dir / "after.png").string() +
                              "\n"
                              "0.2 quit\n");
    // Nothing here creates the "shots" folder, so saving this picture has to create it. At time 0
    // it comes before the tap at 0.05.
    o.screenshots.push_back({0, (dir / "shots" / "first.png").string()});
    o.logFile = (dir / "run.log").string();
    std::string error;
    auto runner = PlatformRunner::Create(o, error);
    ASSERT_TRUE(runner) << error;

    // Keeps its value after the touch ends, so the square is still drawn at 0.1 when the script
    // takes its screenshot.
    std::optional<ScreenPoint> tapped;
    int touchFrames = 0;
    runner->engine().AddFrameHook(FramePhase::Render, [&] {
        for (const Touch& t : Input::touches()) {
            ++touchFrames;
            if (t.phase == TouchPhase::Began) tapped = t.position;
        }
        if (!tapped) return;
        // Touch positions count up from the bottom: on a screen 48 high, a tap at 20 from the top
        // arrives as about 28, and 48 - 28 is 20 again.
        float x = tapped->x, y = float(Screen::height()) - tapped->y;  // back to y-down
        std::vector<Vertex> quad = {{x - 2, y - 2}, {x + 2, y - 2}, {x + 2, y + 2}, {x - 2, y + 2}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        runner->renderer().DrawGeometry(nullptr, quad, indices);
    });
    EXPECT_EQ(runner->Run(), 0);
    // With the default headless step of 1/60 s, 0.2 s is 12 steps.
    EXPECT_EQ(runner->framesRun(), 12);  // quit at the frame whose time reaches 0.2
    EXPECT_EQ(touchFrames, 2);           // Began, then Ended one frame later

    std::string e;
    auto first = Texture::Load((dir / "shots" / "first.png").string(), e);
    ASSERT_TRUE(first) << e;
    EXPECT_EQ(first->GetPixel(30, 20), (Pixel{0, 0, 0, 255}));
    auto after = Texture::Load((dir / "after.png").string(), e);
    ASSERT_TRUE(after) << e;
    EXPECT_EQ(after->GetPixel(30, 20), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(after->GetPixel(10, 10), (Pixel{0, 0, 0, 255}));
    // Destroyed before the next message, so that the log file can be shown to have stopped
    // growing.
    runner.reset();
    Log::Info("after the run");  // the file sink went with the runner
    EXPECT_EQ(Read(dir / "run.log").find("after the run"), std::string::npos);
    // Also shows that the log file was really read: a missing file reads as empty and would pass
    // the check above.
    EXPECT_NE(
        Read(dir / "run.log").find("info: Screenshot saved to " + (dir / "after.png").string()),
        std::string::npos);
}

// Headless, a control step draws only its last frame: the one a screenshot then reads.
TEST_F(PlatformRunnerTest, AControlStepDrawsOnlyItsLastFrameAndTheScreenshotShowsIt) {
    PlatformOptions o = Headless();
    o.control = true;
    std::string error;
    auto runner = PlatformRunner::Create(o, error);
    ASSERT_TRUE(runner) << error;
    // RenderPasses keeps this pointer outside the runner, so the end of the test sets it back to
    // null while the runner is still alive.
    RenderPasses::SetRenderer(&runner->renderer());
    int frames = 0, draws = 0;
    // Counts every frame, drawn or not, while the pass below counts only the drawn ones.
    runner->engine().AddFrameHook(FramePhase::Input, [&] { ++frames; });
    // The dot's place tells which frame was drawn: frame 5 gives x = 5 * 4 + 2 = 22, and frame 4
    // would give 18. Each dot is two pixels wide, so neighbouring frames never overlap.
    const int pass = RenderPasses::Add(RenderOrder::kCanvas, [&](Renderer& renderer) {
        ++draws;
        // A dot at x = the frame's number.
        const float x = float(frames) * 4 + 2, y = 10;
        std::vector<Vertex> quad = {{x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        renderer.DrawGeometry(nullptr, quad, indices);
    });
    bool running = true;
    // rfind with position 0 tests for a prefix: the reply has further fields after "frames" that
    // are not pinned here.
    EXPECT_EQ(runner->ControlCommand(R"({"cmd":"step","frames":5})", running)
                  .rfind(R"({"ok":true,"frames":5,)", 0),
              0u);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(draws, 1);
    const std::string shot = (dir / "step.png").string();
    // The path goes into the JSON unescaped, so it must contain no quote or backslash.
    EXPECT_EQ(runner->ControlCommand(R"({"cmd":"screenshot","file":")" + shot + R"("})", running),
              R"({"ok":true})");
    std::string e;
    auto image = Texture::Load(shot, e);
    ASSERT_TRUE(image) << e;
    EXPECT_EQ(image->GetPixel(22, 10), (Pixel{255, 255, 255, 255}));  // frame 5
    EXPECT_EQ(image->GetPixel(18, 10), (Pixel{0, 0, 0, 255}));        // frame 4 was never drawn
    RenderPasses::Remove(pass);
    RenderPasses::SetRenderer(nullptr);
}

TEST_F(PlatformRunnerTest, FramesAndSecondsEndTheRunOnTheFixedClock) {
    std::string error;
    PlatformOptions frames = Headless();
    frames.frames = 5;
    auto runner = PlatformRunner::Create(frames, error);
    ASSERT_TRUE(runner) << error;
    EXPECT_EQ(runner->Run(), 0);
    EXPECT_EQ(runner->framesRun(), 5);
    // Without this, the assignment further down would build the second runner while the first
    // still existed.
    runner.reset();

    PlatformOptions seconds = Headless();
    seconds.seconds = 0.5;
    seconds.fixedDt = 0.1;
    // Lies past the 0.5 s end of the run, which is 5 steps of 0.1 s, so it must be reported as not
    // taken and leave no file.
    seconds.screenshots.push_back({2, (dir / "late.png").string()});
    runner = PlatformRunner::Create(seconds, error);
    ASSERT_TRUE(runner) << error;
    EXPECT_EQ(runner->Run(), 0);
    EXPECT_EQ(runner->framesRun(), 5);
    EXPECT_FALSE(fs::exists(dir / "late.png"));
    EXPECT_TRUE(log.Contains("Screenshot " + (dir / "late.png").string() +
                             " at 2.000000 s not taken: the run ended at 0.500000 s"));
}

TEST_F(PlatformRunnerTest, SafeAreaMobileAndDataFolderReachThePlatformFacts) {
    PlatformOptions o = Headless(64, 48);
    o.safeArea = PixelRect{10, 0, 44, 40};  // from the top-left: 8 pixels spare at the bottom
    o.mobile = true;
    o.dataDir = (dir / "data").string();
    o.frames = 1;
    std::string error;
    auto runner = PlatformRunner::Create(o, error);
    ASSERT_TRUE(runner) << error;
    // Run is never called here: Create alone has to set these facts.
    EXPECT_EQ(Screen::width(), 64);
    // Screen measures y from the bottom, so the top-left rectangle is flipped: 48 - (0 + 40) = 8.
    EXPECT_EQ(Screen::safeArea(), (PixelRect{10, 8, 44, 40}));
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Application::persistentDataPath(), o.dataDir);
    runner.reset();
    EXPECT_EQ(Screen::safeArea(), (PixelRect{0, 0, Screen::width(), Screen::height()}));
    // The runner is already gone, so the static state of Application and Input is reset by hand to
    // keep mobile mode and the data folder out of later tests.
    Application::Reset();
    Input::Reset();
}

TEST_F(PlatformRunnerTest, BadScriptOrLogFileFailsBeforeTheRun) {
    PlatformOptions o = Headless();
    o.inputScript = Write("bad.txt", "0 tap 1 1\n0.5 jump\n");
    std::string error;
    EXPECT_FALSE(PlatformRunner::Create(o, error));
    EXPECT_EQ(error, (dir / "bad.txt").string() + ":2: unknown event \"jump\"");

    PlatformOptions l = Headless();
    // Missing parent folders are an error for the log file, whereas a screenshot gets its folder
    // created.
    l.logFile = (dir / "no" / "such" / "dir" / "x.log").string();
    EXPECT_FALSE(PlatformRunner::Create(l, error));
    EXPECT_EQ(error, l.logFile + ": cannot open the log file for writing");

    // The same bad script through RunPlatform: the error goes to the log and the caller gets
    // status 1.
    EXPECT_EQ(RunPlatform(o, nullptr), 1);
    EXPECT_TRUE(log.Contains((dir / "bad.txt").string() + ":2: unknown event \"jump\""));
}

// A requested output that cannot be written fails the run (exit status 1) with an error naming
// it, and leaves no partial file behind; /dev/full stands in for a full disk.
TEST_F(PlatformRunnerTest, OutputsThatCannotBeWrittenFailTheRun) {
    // An ordinary file where the second row needs a folder, so "a-file/x.png" cannot be created.
    Write("a-file", "not a folder");
    // An empty screenshot or logFile means that output is not requested; error is only the start
    // of the expected message.
    struct Case {
        std::string screenshot, logFile, error;
    };
    const Case cases[] = {
        {"/dev/full", "", "Screenshot failed: /dev/full: cannot write the file: No space left"},
        {(dir / "a-file" / "x.png").string(), "",
         "Screenshot failed: " + (dir / "a-file" / "x.png").string() + ": cannot create the file"},
        {"", "/dev/full", "Log file /dev/full could not be written: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Drops the messages of the row before, so each row has to produce its own error.
        log.Clear();
        PlatformOptions o = Headless();
        o.frames = 2;
        if (!c.screenshot.empty()) o.screenshots.push_back({0, c.screenshot});
        o.logFile = c.logFile;
        std::string error;
        auto runner = PlatformRunner::Create(o, error);
        // Opening /dev/full succeeds and only writing to it fails, so Create passes and the
        // failure shows in Run's status.
        ASSERT_TRUE(runner) << error;
        Log::Info("a line for the log file");
        EXPECT_EQ(runner->Run(), 1);
        bool found = false;
        for (const std::string& line : log.texts(LogLevel::Error))
            found |= line.starts_with(c.error);
        EXPECT_TRUE(found);
        EXPECT_FALSE(log.Contains("Screenshot saved to " + c.screenshot));
    }

    // The disk fills up part way through the file: the partial file is removed.
    const fs::path shot = dir / "partial.png";
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write return an error that the code can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Room for the 8-byte PNG signature but not for the header chunk after it, so the file is
    // begun and cannot be finished. Only the soft limit is lowered, which lets the process raise
    // it again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PlatformOptions o = Headless();
    o.frames = 1;
    o.screenshots.push_back({0, shot.string()});
    std::string error;
    auto runner = PlatformRunner::Create(o, error);
    // No ASSERT may stand between lowering and restoring the limit: its early return would leave
    // the whole process limited to 16 bytes per file. A failed Create therefore becomes -1 and is
    // judged below.
    const int status = runner ? runner->Run() : -1;
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(status, 1) << error;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(PlatformRunnerTest, DrivesAnExistingEngine) {
    // Declared before the runner, so it is destroyed after it; the runner works on this engine
    // instead of one of its own.
    Engine engine;
    PlatformOptions o = Headless();
    std::string error;
    auto runner = PlatformRunner::Create(o, error, &engine);
    ASSERT_TRUE(runner) << error;
    EXPECT_EQ(&runner->engine(), &engine);
    Input::InjectKey(Key::Space, true);
    // The engine is stepped directly, without Run, so the injected key has to reach Input through
    // what Create attached to this engine.
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    runner.reset();
}
