// The game's executable: registers the game's component types, starts the asset dispatcher,
// loads the Splash scene, which opens Main (or another with --scene NAME; --demo is the engine's
// demo scene) and runs it in a window, or headless (10 frames unless --frames or --seconds say
// otherwise). The
// loaded scene tree is logged at debug level. Exit status 1 when there is no display, the scene
// or its story does not load, or a screenshot fails; 2 on bad usage.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/cli.h"
#include "app/nightcar/autoplay.h"
#include "app/nightcar/demo_logger.h"
#include "app/nightcar/story_launch.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "engine/platform/platform_options.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"
#include "game/story/story_manager.h"

namespace cli = nightcar::cli;

namespace {

void Describe(const engine::GameObject& object, int depth) {
    std::string line(size_t(depth) * 2, ' ');
    line += object.name();
    if (!object.activeSelf()) line += " (inactive)";
    std::string comps;
    for (engine::Component* c : object.components()) {
        const engine::ComponentType* type = engine::TypeRegistry::Instance().Find(typeid(*c));
        comps += (comps.empty() ? "" : ", ") + (type ? type->name() : std::string("?"));
    }
    if (!comps.empty()) line += " [" + comps + "]";
    engine::Log::Debug(line);
    for (engine::GameObject* child : object.children()) Describe(*child, depth + 1);
}

// The platform options, declared on the parser as text and checked by the platform's own
// parser afterwards, so the game and the tests share one set of rules and messages.
struct PlatformFlag {
    const char* name;
    const char* value;  // nullptr for a flag
    const char* help;
};
constexpr PlatformFlag kPlatformFlags[] = {
    {"--headless", nullptr, "No window: dummy video and audio, off-screen software rendering"},
    {"--fixed-dt", "SECONDS", "Fixed frame time (default 1/60 when headless)"},
    {"--seconds", "S", "Quit after S seconds of run time"},
    {"--frames", "N", "Quit after N frames"},
    {"--window", "WxH", "Window (or off-screen surface) size in pixels"},
    {"--safe-area", "X,Y,W,H", "Emulated safe area, in pixels from the top-left"},
    {"--mobile", nullptr, "Behave as a touch device"},
    {"--control", nullptr,
     "Driven from outside: JSON commands on stdin, one JSON reply per line on stdout"},
    {"--data-dir", "DIR", "Folder for settings and saves"},
    {"--log", "FILE", "Also write log lines, with time and frame, to FILE"},
    {"--screenshot", "SECONDS:FILE", "Save a PNG at that run time (repeatable)"},
    {"--input-script", "FILE", "Play timed input from FILE"},
};

}  // namespace

int main(int argc, char** argv) {
    auto app = cli::MakeApp("nightcar", "Nightcar, the game. Without options it opens a window on "
                                        "the title scene.",
                            "nightcar\n"
                            "nightcar --headless --seconds 5 --log run.log --log-level debug\n"
                            "nightcar --headless --frames 60 --screenshot 0.5:shot.png\n"
                            "nightcar --scene UIDemo");
    bool demo = false;
    std::string sceneName = "Splash";
    std::string logLevel = "info";
    std::string storyFile, storyKnot;
    bool watch = false;
    std::optional<std::uint32_t> autoplaySeed;
    double autoplayMinutes = 30;
    std::string autoplayReport = "autoplay-report.json";
    app->add_flag("--demo", demo, "The engine demo scene instead of the game");
    CLI::Option* storyOption =
        app->add_option("--story", storyFile,
                        "Play this compiled story (.json) instead of the built-in one, opening "
                        "straight into it")
            ->type_name("FILE.json");
    app->add_option("--knot", storyKnot, "Start the --story at this knot (or knot.stitch)")
        ->type_name("PATH")
        ->needs(storyOption);
    app->add_flag("--watch", watch,
                  "Reload the --story when its file changes and go back to where the player was")
        ->needs(storyOption);
    CLI::Option* autoplayOption =
        app->add_option("--autoplay", autoplaySeed,
                        "Let a bot play the game (with --headless): presses what the screen "
                        "shows, chosen by SEED, and writes a coverage report")
            ->type_name("SEED");
    app->add_option("--autoplay-minutes", autoplayMinutes,
                    "Game time the bot plays at most (default 30)")
        ->type_name("M")
        ->check(CLI::PositiveNumber)
        ->needs(autoplayOption);
    app->add_option("--autoplay-report", autoplayReport,
                    "Where the bot's report goes (default autoplay-report.json)")
        ->type_name("FILE.json")
        ->needs(autoplayOption);
    app->add_option("--scene", sceneName, "Open content/scenes/NAME.json (UIDemo, WorldDemo, ...)")
        ->type_name("NAME");
    app->add_option("--log-level", logLevel, "Least important log lines shown")
        ->type_name("debug|info|warning|error")
        ->check(CLI::Validator(
            [](const std::string& v) {
                return engine::ParseLogLevel(v) ? std::string()
                                                : "expected debug, info, warning or error, got \"" +
                                                      v + "\"";
            },
            ""));
    std::vector<std::pair<const PlatformFlag*, CLI::Option*>> platform;
    for (const PlatformFlag& flag : kPlatformFlags) {
        CLI::Option* option = flag.value ? app->add_option(flag.name, flag.help)
                                               ->type_name(flag.value)
                                               ->expected(1)
                                               ->multi_option_policy(
                                                   CLI::MultiOptionPolicy::TakeAll)
                                         : app->add_flag(flag.name, flag.help);
        option->group("Platform options");
        platform.push_back({&flag, option});
    }
    if (int code = cli::Parse(*app, argc, argv); code >= 0) return code;

    std::vector<std::string> platformArgs;
    for (auto& [flag, option] : platform) {
        if (!flag->value) {
            if (option->count()) platformArgs.push_back(flag->name);
            continue;
        }
        for (const std::string& value : option->results()) {
            platformArgs.push_back(flag->name);
            platformArgs.push_back(value);
        }
    }
    std::string error;
    auto options = engine::ParsePlatformOptions(platformArgs, error, /*rejectUnknown=*/true);
    if (!options) return cli::UsageError("nightcar", error);
    if (demo) sceneName = "Demo";
    engine::Log::SetLevel(*engine::ParseLogLevel(logLevel));

    // The writer's story is read and checked before anything opens, so that a story that does
    // not load is one clear error.
    if (!storyFile.empty()) {
        std::string why;
        auto launch = nightcar::LoadLaunchStory(storyFile, storyKnot, why);
        if (!launch) return cli::Fail("nightcar", why);
        game::StoryManager::SetLaunch(std::move(*launch));
        // Straight into the writer's story: the splash and its title are the shipped game's.
        if (!app->get_option("--scene")->count()) sceneName = "Main";
    }

    if (autoplaySeed && !options->headless)
        return cli::UsageError("nightcar", "--autoplay needs --headless");
    if (options->headless && !options->frames && !options->seconds && !options->control &&
        !autoplaySeed)
        options->frames = 10;
    auto runner = engine::PlatformRunner::Create(*options, error);
    if (!runner) {
        engine::Log::Error(error);
        return cli::kExitFailure;
    }
    engine::Log::Info("Nightcar starting");
    nightcar::DemoLogger::Register();
    engine::RegisterEngineComponentTypes();
    game::RegisterGameTypes();
    // Asset completions are delivered by a long-lived object that must exist before any scene
    // asks for an asset.
    game::PortableAssetsDispatcher::Bootstrap();
    // The on-screen controls are the one writer of the emulated input (touch, mouse, keyboard).
    game::MobileControls::Bootstrap();
    engine::RenderPasses::SetRenderer(&runner->renderer());
    if (!engine::SceneManager::LoadSceneNow(sceneName)) {
        engine::Log::Error("Scene \"" + sceneName + "\" did not load");
        return cli::kExitFailure;
    }
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    engine::Log::Debug("Scene \"" + scene.name() + "\" has " + std::to_string(scene.rootCount()) +
                       " root objects:");
    for (engine::GameObject* root : scene.GetRootGameObjects()) Describe(*root, 1);
    // The story starts in the first frame; a scene whose story cannot load ends the run there,
    // as a failure.
    bool storyFailed = false;
    bool checked = false;
    runner->engine().AddFrameHook(engine::FramePhase::Layout, [&] {
        if (checked) return;
        checked = true;
        game::StoryManager* story = game::StoryManager::Instance();
        if (story && !story->story()) {
            storyFailed = true;
            engine::Application::Quit();
        }
    });
    std::unique_ptr<nightcar::StoryWatcher> watcher;
    if (watch) watcher = std::make_unique<nightcar::StoryWatcher>(runner->engine(), storyFile);
    std::unique_ptr<nightcar::Autoplay> autoplay;
    if (autoplaySeed)
        autoplay = std::make_unique<nightcar::Autoplay>(*runner, *autoplaySeed, autoplayMinutes,
                                                        autoplayReport);
    int result = runner->Run();
    if (autoplay && !autoplay->WriteReport()) result = cli::kExitFailure;
    if (storyFailed) {
        engine::Log::Error("Nightcar stops: the story did not load");
        return cli::kExitFailure;
    }
    engine::Log::Info("Nightcar ran " + std::to_string(runner->framesRun()) + " frames and stops");
    return result;
}
