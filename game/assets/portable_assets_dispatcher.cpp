/*
 * Holds callbacks in a static queue and runs them from the dispatcher component's Update. Queue
 * makes sure a dispatcher exists before appending, and Update moves the waiting callbacks into a
 * local batch and calls them in the order they were queued.
 */
#include "game/assets/portable_assets_dispatcher.h"

#include <exception>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace game {

void PortableAssetsDispatcher::Bootstrap() {
    if (instance) return;
    engine::GameObject* object = engine::GameObject::Create("PortableAssetsDispatcher");
    engine::DontDestroyOnLoad(object);
    instance = object->AddComponent<PortableAssetsDispatcher>();
}

void PortableAssetsDispatcher::Queue(std::function<void()> action) {
    if (!action) return;
    if (!instance) Bootstrap();
    Pending.push_back(std::move(action));
}

void PortableAssetsDispatcher::Update() {
    if (Pending.empty()) return;
    // Callbacks queued by these callbacks wait for the next drain.
    std::vector<std::function<void()>> batch(std::make_move_iterator(Pending.begin()),
                                             std::make_move_iterator(Pending.end()));
    // Emptied before the first call; clearing after the loop would drop callbacks queued
    // meanwhile.
    Pending.clear();
    for (auto& callback : batch) {
        // Caught per callback, so one that throws does not stop the rest.
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Exception in asset completion: ") + e.what());
        } catch (...) {
            engine::Log::Error("Exception in asset completion: unknown error");
        }
    }
}

}  // namespace game
