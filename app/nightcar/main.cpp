// The game's executable: registers the game's component types, starts the asset dispatcher,
// loads the Main scene (or another with --scene NAME; --demo is the engine's demo scene), prints
// what it loaded and runs it in a window, or headless (10 frames unless --frames or --seconds
// say otherwise).
// usage: nightcar [--demo | --scene NAME] [platform options, see engine/platform/platform_options.h]
#include <cstdio>
#include <string>

#include "app/nightcar/demo_logger.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "engine/platform/platform_options.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/log.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"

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
    engine::Log::Info(line);
    for (engine::GameObject* child : object.children()) Describe(*child, depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParsePlatformOptions(argc, argv, error);
    std::string sceneName = "Main";
    if (options) {
        const auto& args = options->unparsed;
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--demo") {
                sceneName = "Demo";
            } else if (args[i] == "--scene" && i + 1 < args.size()) {
                sceneName = args[++i];
            } else {
                const std::string& arg = args[i];
                error = "unknown argument \"" + arg + "\"";
                options.reset();
                break;
            }
        }
    }
    if (!options) {
        std::fprintf(stderr,
                     "nightcar: %s\noptions:\n  --demo                     the engine demo scene "
                     "instead of the game\n  --scene NAME               open content/scenes/NAME.json "
                     "(UIDemo, WorldDemo, ...)\n%s",
                     error.c_str(), std::string(engine::PlatformOptionsUsage()).c_str());
        return 2;
    }
    if (options->headless && !options->frames && !options->seconds) options->frames = 10;
    auto runner = engine::PlatformRunner::Create(*options, error);
    if (!runner) {
        engine::Log::Error(error);
        return 2;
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
    if (!engine::SceneManager::LoadSceneNow(sceneName)) return 1;
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    engine::Log::Info("Scene \"" + scene.name() + "\" has " + std::to_string(scene.rootCount()) +
                      " root objects:");
    for (engine::GameObject* root : scene.GetRootGameObjects()) Describe(*root, 1);
    int result = runner->Run();
    engine::Log::Info("Nightcar ran " + std::to_string(runner->framesRun()) + " frames and stops");
    return result;
}
