/*
 * Entry points to the scenes of the current World, which itself does the loading, moving and
 * listener bookkeeping. Loading, scene access and adding a listener throw std::logic_error when
 * there is no World; the remaining calls that need one then do nothing or return null.
 */
#include "engine/core/scene.h"

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"

namespace engine {
namespace {

World& RequireWorld() {
    World* world = World::Current();
    if (!world) throw std::logic_error("no engine is running");
    return *world;
}

}  // namespace

// The result is a snapshot of borrowed pointers: the scene keeps ownership, and later changes to
// its roots do not show in it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void SceneManager::LoadScene(std::string_view name) {
    RequireWorld().RequestSceneLoad(std::string(name));
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    return RequireWorld().LoadSceneNow(name);
}

bool SceneManager::SceneExists(std::string_view name) {
    return Resources::Exists<TextAsset>("scenes/" + std::string(name));
}

Scene& SceneManager::GetActiveScene() {
    return RequireWorld().activeScene();
}

Scene& SceneManager::persistentScene() {
    return RequireWorld().persistentScene();
}

int SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    return RequireWorld().AddSceneLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    if (World* world = World::Current()) world->RemoveSceneLoadedListener(id);
}

void DontDestroyOnLoad(GameObject* object) {
    World* world = World::Current();
    if (!object || !world || !Ref<GameObject>(object)) return;
    world->MoveToPersistent(*object->root());
}

GameObject* FindObject(std::string_view path, bool includeInactive) {
    World* world = World::Current();
    if (!world) return nullptr;
    // "Canvas/DialogBox" splits into "Canvas" and "DialogBox"; a path without a slash leaves rest
    // empty.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (Scene* scene : {&world->activeScene(), &world->persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects()) {
            // Roots may share a name, so a failed or inactive match moves on to the next root,
            // then to the persistent scene.
            if (root->name() != first) continue;
            GameObject* found = root->Find(rest);
            if (found && (includeInactive || found->activeInHierarchy())) return found;
        }
    return nullptr;
}

void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (World* world = World::Current()) world->ForEachObject(visit, includeInactive);
}

}  // namespace engine
