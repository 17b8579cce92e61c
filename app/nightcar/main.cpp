// The game's executable. Until the platform layer adds the window, it loads the demo scene,
// prints what it loaded, runs a few frames on a fixed clock and exits.
// usage: nightcar [--frames N]
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/nightcar/demo_logger.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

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
    int frames = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            engine::Log::Error(std::string("Unknown argument: ") + argv[i] +
                               " (usage: nightcar [--frames N])");
            return 2;
        }
    }
    engine::Log::Info("Nightcar starting");
    nightcar::DemoLogger::Register();
    engine::Engine engine;
    if (!engine::SceneManager::LoadSceneNow("Demo")) return 1;
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    engine::Log::Info("Scene \"" + scene.name() + "\" has " + std::to_string(scene.rootCount()) +
                      " root objects:");
    for (engine::GameObject* root : scene.GetRootGameObjects()) Describe(*root, 1);
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    engine::Log::Info("Nightcar ran " + std::to_string(frames) + " frames and stops");
    return 0;
}
