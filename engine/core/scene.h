// Scenes: the loaded sets of root objects. One scene is active at a time; objects marked with
// DontDestroyOnLoad live in a second, persistent scene that scene loads leave alone.
// A scene is a JSON file content/scenes/<Name>.json in the object format of docs/templates.md.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Scene {
  public:
    const std::string& name() const { return name_; }
    // Root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return int(roots_.size()); }
    bool isLoaded() const { return loaded_; }

  private:
    friend class World;
    friend class GameObject;
    explicit Scene(std::string name) : name_(std::move(name)) {}

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single };

class SceneManager {
  public:
    using SceneLoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    // Replaces the active scene at the frame's scene-load step (after deferred destroys):
    // every object of the current scene is destroyed, the new one is built and activated
    // (Awake, OnEnable), then the scene-loaded listeners run; Start follows in the next frame.
    // An unknown scene logs an error at once and changes nothing; a later request in the same
    // frame replaces an earlier one.
    static void LoadScene(std::string_view name);
    // The same, now (start-up, tools and tests, outside any frame). False, with the errors
    // logged, when the scene is missing or has errors; the current scene then stays.
    static bool LoadSceneNow(std::string_view name);
    // True when content/scenes/<name>.json exists.
    static bool SceneExists(std::string_view name);

    static Scene& GetActiveScene();
    // The scene holding DontDestroyOnLoad objects ("DontDestroyOnLoad").
    static Scene& persistentScene();

    // Called after each scene load, in the order added. Returns an id for removal.
    static int AddSceneLoadedListener(SceneLoadedListener listener);
    static void RemoveSceneLoadedListener(int id);
};

// Moves the object's root into the persistent scene, so scene loads keep it.
void DontDestroyOnLoad(GameObject* object);

// Visits every object of the loaded scenes (active scene first, then the persistent one) in
// hierarchy order; inactive subtrees only when includeInactive.
void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive);

// The object at a path of names in the loaded scenes ("Canvas/DialogBox"), the first segment
// naming a root (active scene first); objects inactive in the hierarchy only when asked.
GameObject* FindObject(std::string_view path, bool includeInactive = false);

// The first component of type T in the loaded scenes; objects inactive in the hierarchy only
// when includeInactive. Disabled components count.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
        },
        includeInactive);
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace engine
