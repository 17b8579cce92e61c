// World: the engine's bookkeeping behind the object tree (the Engine owns one). It holds the
// active and persistent scenes, runs the lifecycle hooks at the right moments, queues Start
// and deferred destroys, and keeps destroyed objects' memory until no callback is running.
// Game code uses GameObject, Component, SceneManager and the free functions instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class ObjectTemplate;

class World {
  public:
    World();
    ~World();

    // The running engine's world, or nullptr.
    static World* Current();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // A new object outside every scene (inactive in the hierarchy until attached).
    std::unique_ptr<GameObject> NewDetached(std::string name);
    // Places a detached object under parent (null: a root of the active scene) and runs the
    // lifecycle hooks its new state calls for.
    GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent);
    GameObject* AttachRoot(std::unique_ptr<GameObject> object, Scene& scene);
    // Places several roots first, then runs their lifecycle hooks (a scene's objects all
    // exist before the first Awake).
    void AddRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene);
    // Removes and returns the children of a detached object.
    std::vector<std::unique_ptr<GameObject>> TakeChildren(GameObject& parent);

    // Brings every component of the subtree in line with its state (Awake, OnEnable,
    // OnDisable, sequence stops), in hierarchy order.
    void RefreshSubtree(GameObject& object);
    void RefreshComponent(Component& component);

    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunDeferredDestroys();
    void RunPendingSceneLoad();

    void RequestSceneLoad(std::string name);
    bool LoadSceneNow(std::string_view name);
    int AddSceneLoadedListener(SceneManager::SceneLoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    // DontDestroyOnLoad: moves a root into the persistent scene (no lifecycle change).
    void MoveToPersistent(GameObject& root);

    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive);

    // Destroys everything (engine shutdown).
    void DestroyAll();

    // Brackets engine callbacks: destroyed memory is released when the outermost one ends.
    void EnterCall() { ++callDepth_; }
    void ExitCall();

    // Runs fn as a hook of component (exceptions logged, memory kept alive meanwhile).
    void Invoke(Component& component, const char* hook, const std::function<void()>& fn);

    // Runs hook with the address of every object, transform, rect and component about to be
    // destroyed, before its memory goes (the tweens stop theirs). Returns an id for removal.
    int AddReleaseHook(std::function<void(const void*)> hook);
    void RemoveReleaseHook(int id);

  private:
    void NotifyReleased(const void* target);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectComponents(GameObject& object, std::vector<Ref<Component>>& out);
    void MarkDead(GameObject& object);
    void FlushGraveyard();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;
    int callDepth_ = 0;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    struct Listener {
        int id;
        SceneManager::SceneLoadedListener fn;
    };
    std::vector<Listener> sceneLoaded_;
    int nextListenerId_ = 1;
    struct ReleaseHook {
        int id;
        std::function<void(const void*)> fn;
    };
    std::vector<ReleaseHook> releaseHooks_;
    int nextReleaseHookId_ = 1;
};

}  // namespace engine
