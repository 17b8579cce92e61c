// The game's executable: loads the demo scene, prints what it loaded and runs it in a window, or
// headless (10 frames unless --frames or --seconds say otherwise).
// usage: nightcar [platform options, see engine/platform/platform_options.h]
#include <cstdio>
#include <string>

#include "app/nightcar/demo_logger.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/platform/platform_options.h"
#include "engine/platform/platform_runner.h"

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
    auto options = engine::ParsePlatformOptions(argc, argv, error, /*rejectUnknown=*/true);
    if (!options) {
        std::fprintf(stderr, "nightcar: %s\noptions:\n%s", error.c_str(),
                     std::string(engine::PlatformOptionsUsage()).c_str());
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
    if (!engine::SceneManager::LoadSceneNow("Demo")) return 1;
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    engine::Log::Info("Scene \"" + scene.name() + "\" has " + std::to_string(scene.rootCount()) +
                      " root objects:");
    for (engine::GameObject* root : scene.GetRootGameObjects()) Describe(*root, 1);
    int result = runner->Run();
    engine::Log::Info("Nightcar ran " + std::to_string(runner->framesRun()) + " frames and stops");
    return result;
}
