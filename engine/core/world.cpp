/*
 * Owns the active and the persistent scene and drives the life of their objects: attaching,
 * component hooks, destruction and scene loading. RefreshComponent compares a component's flags
 * with its current state and fires the hooks that are due. Destruction first unlinks an object and
 * clears its life_ record, then leaves its memory in a graveyard. EnterCall and ExitCall count
 * nested calls, and the graveyard is freed when the count returns to zero, so a hook can destroy
 * its own object and still return into valid memory. Code that runs hooks therefore holds a Ref
 * and checks it afterwards.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"

namespace engine {

namespace detail {
// Builds the root objects of a scene file into scene (object_template.cpp).
void BuildSceneObjects(const ObjectTemplate& tmpl, Scene& scene);
}  // namespace detail

namespace {

void MarkDestroyingTree(GameObject& o, const std::function<void(Object&)>& mark) {
    mark(o);
    for (Component* c : o.components()) mark(*c);
    for (GameObject* child : o.children()) MarkDestroyingTree(*child, mark);
}

std::string Describe(const Component& c) {
    std::string type = detail::ShortTypeName(typeid(c));
    return type + " on \"" + (c.gameObject() ? c.gameObject()->path() : std::string()) + "\"";
}

}  // namespace

World::World() : active_(new Scene("")), persistent_(new Scene("DontDestroyOnLoad")) {}

World::~World() = default;

World* World::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->world() : nullptr;
}

// The new object has no parent or scene yet, so its hooks wait until Attach, AttachRoot or
// AddRoots refreshes it.
std::unique_ptr<GameObject> World::NewDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* World::Attach(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (!object) return nullptr;
    if (!parent) return AttachRoot(std::move(object), *active_);
    GameObject* o = object.get();
    // Hooks run by RefreshSubtree may destroy the object and free it before this method returns;
    // going through ref then yields null instead of a dangling pointer.
    Ref<GameObject> ref(o);
    o->parent_ = parent;
    // A child carries no scene pointer: DestroyObjectNow looks for the owning list through parent_
    // first and through scene_ for roots.
    o->scene_ = nullptr;
    parent->children_.push_back(std::move(object));
    RefreshSubtree(*o);
    return ref.get();
}

GameObject* World::AttachRoot(std::unique_ptr<GameObject> object, Scene& scene) {
    if (!object) return nullptr;
    GameObject* o = object.get();
    Ref<GameObject> ref(o);
    o->parent_ = nullptr;
    o->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
    RefreshSubtree(*o);
    return ref.get();
}

void World::AddRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene) {
    std::vector<Ref<GameObject>> placed;
    // The whole batch is linked before hooks run, so an Awake can already find the other roots.
    for (auto& r : roots) {
        r->parent_ = nullptr;
        r->scene_ = &scene;
        placed.emplace_back(r.get());
        scene.roots_.push_back(std::move(r));
    }
    EnterCall();
    for (auto& ref : placed)
        if (GameObject* o = ref.get()) RefreshSubtree(*o);
    ExitCall();
}

// Passes ownership to the caller without running hooks; the children are left with no parent.
std::vector<std::unique_ptr<GameObject>> World::TakeChildren(GameObject& parent) {
    auto out = std::move(parent.children_);
    parent.children_.clear();
    for (auto& c : out) c->parent_ = nullptr;
    return out;
}

void World::CollectComponents(GameObject& object, std::vector<Ref<Component>>& out) {
    // A parent's components come before those of its children, which sets the order in which
    // RefreshSubtree and DestroyObjectNow run hooks.
    for (auto& c : object.components_) out.emplace_back(c.get());
    for (auto& child : object.children_) CollectComponents(*child, out);
}

void World::RefreshSubtree(GameObject& object) {
    // Works on a snapshot of Refs, because a hook may add, remove or destroy components while the
    // loop runs.
    std::vector<Ref<Component>> comps;
    CollectComponents(object, comps);
    EnterCall();
    for (auto& ref : comps)
        if (Component* c = ref.get()) RefreshComponent(*c);
    ExitCall();
}

void World::Invoke(Component& component, const char* hook, const std::function<void()>& fn) {
    EnterCall();
    // Exceptions stop here, so a failing hook does not keep others from running and ExitCall still
    // balances EnterCall. The open call also keeps the component readable for the message if the
    // hook destroyed it.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + Describe(component) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + Describe(component) + " failed");
    }
    ExitCall();
}

void World::RefreshComponent(Component& c) {
    GameObject* go = c.gameObject_;
    if (!go || !c.life_->object) return;
    Ref<Component> ref(&c);
    auto active = [&] { return !c.destroying_ && !go->destroying_ && go->activeInHierarchy(); };

    if (active() && !c.awoken_) {
        // Set before the call, so a refresh triggered from inside Awake does not run it again.
        // Awake needs an active object but not an enabled component.
        c.awoken_ = true;
        Invoke(c, "Awake", [&] { c.Awake(); });
        if (!ref) return;
    }
    // Computed after Awake, which may have changed enabled_ or the object's active state.
    bool want = active() && c.enabled_;
    // enableNotified_ remembers which of OnEnable and OnDisable ran last, so the two alternate and
    // repeated refreshes without a change do nothing.
    if (want && !c.enableNotified_) {
        c.enableNotified_ = true;
        // Start is queued once and runs later from RunStarts; a component that has started is not
        // queued on later enables.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(ref);
        }
        Invoke(c, "OnEnable", [&] { c.OnEnable(); });
        if (!ref) return;
    } else if (!want && c.enableNotified_) {
        c.enableNotified_ = false;
        Invoke(c, "OnDisable", [&] { c.OnDisable(); });
        if (!ref) return;
    }
    // Depends on the object being active, not on enabled_: a disabled component on an active
    // object keeps its sequences.
    if (!active())
        if (Engine* engine = Engine::Current()) engine->sequences().StopAll(&c);
}

void World::Destroy(Object* object) {
    // An object already marked is skipped, so it is queued once. Marking the whole tree also makes
    // a later Destroy of a child do nothing.
    if (!object->life_->object || object->destroying_) return;
    if (auto* g = dynamic_cast<GameObject*>(object))
        MarkDestroyingTree(*g, [](Object& o) { o.destroying_ = true; });
    else
        object->destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    // destroying_ is not tested, so an object waiting in the destroy queue can still be destroyed
    // at once; its queue entry is then skipped.
    if (!object->life_->object) return;
    EnterCall();
    if (auto* g = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(*g);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
    ExitCall();
}

void World::DestroyObjectNow(GameObject& g) {
    if (!g.life_->object) return;
    // With the flags set, RefreshComponent sees the tree as inactive, which is what makes the
    // refresh below run OnDisable.
    MarkDestroyingTree(g, [](Object& o) { o.destroying_ = true; });
    Ref<GameObject> ref(&g);
    RefreshSubtree(g);  // OnDisable and sequence stops down the tree
    if (!ref) return;
    // Collected again after OnDisable, since those hooks may have changed the tree.
    std::vector<Ref<Component>> comps;
    CollectComponents(g, comps);
    for (auto& r : comps) {
        Component* c = r.get();
        // Components that were not awoken get no OnDestroy; clearing the flag first keeps a nested
        // destroy from calling it twice.
        if (!c || !c->awoken_) continue;
        c->awoken_ = false;
        Invoke(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (!ref) return;

    // Whatever points at anything of the tree (tweens) lets go before its memory goes.
    std::function<void(GameObject&)> release = [&](GameObject& o) {
        NotifyReleased(&o);
        NotifyReleased(&o.transform_);
        if (o.rect_) NotifyReleased(o.rect_.get());
        for (auto& c : o.components_) NotifyReleased(c.get());
        for (auto& child : o.children_) release(*child);
    };
    release(g);

    std::unique_ptr<GameObject> owned;
    // The owning list is the parent's children or the scene's roots; a detached object has
    // neither, and its memory stays with whoever holds it.
    auto* list = g.parent_ ? &g.parent_->children_ : g.scene_ ? &g.scene_->roots_ : nullptr;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &g; });
        if (it != list->end()) {
            owned = std::move(*it);
            list->erase(it);
        }
    }
    MarkDead(g);
    if (owned) deadObjects_.push_back(std::move(owned));
}

int World::AddReleaseHook(std::function<void(const void*)> hook) {
    int id = nextReleaseHookId_++;
    releaseHooks_.push_back({id, std::move(hook)});
    return id;
}

void World::RemoveReleaseHook(int id) {
    std::erase_if(releaseHooks_, [id](const ReleaseHook& h) { return h.id == id; });
}

void World::NotifyReleased(const void* target) {
    // Iterates the live list, so a hook must not add or remove release hooks.
    for (auto& h : releaseHooks_) h.fn(target);
}

void World::MarkDead(GameObject& o) {
    // Clears the life records down the tree while the memory stays allocated until the graveyard
    // is flushed.
    o.life_->object = nullptr;
    for (auto& c : o.components_) c->life_->object = nullptr;
    for (auto& child : o.children_) MarkDead(*child);
}

void World::DestroyComponentNow(Component& c) {
    if (!c.life_->object) return;
    c.destroying_ = true;
    Ref<Component> ref(&c);
    RefreshComponent(c);
    if (!ref) return;
    if (c.awoken_) {
        c.awoken_ = false;
        Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
        if (!ref) return;
    }
    NotifyReleased(&c);
    // RefreshComponent already stopped the sequences, but OnDestroy may have started new ones.
    if (Engine* engine = Engine::Current()) engine->sequences().StopAll(&c);
    GameObject* go = c.gameObject_;
    c.life_->object = nullptr;
    if (!go) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::ExitCall() {
    if (--callDepth_ == 0) FlushGraveyard();
}

void World::FlushGraveyard() {
    // Destructors may put more into the lists, so each pass moves them into locals and the loop
    // repeats until they stay empty. The locals die in reverse order: scenes, components, objects.
    while (!deadObjects_.empty() || !deadComponents_.empty() || !deadScenes_.empty()) {
        auto objects = std::move(deadObjects_);
        auto components = std::move(deadComponents_);
        auto scenes = std::move(deadScenes_);
        deadObjects_.clear();
        deadComponents_.clear();
        deadScenes_.clear();
    }
}

void World::RunStarts() {
    EnterCall();
    // Goes by index and copies the Ref, because a Start may enable other components and grow the
    // queue; those get their Start in this same run.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Ref<Component> ref = startQueue_[i];
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on OnEnable
        c->started_ = true;
        Invoke(*c, "Start", [&] { c->Start(); });
    }
    startQueue_.clear();
    ExitCall();
}

void World::RunUpdates() {
    // The list is fixed before the first Update, so components added during the pass wait for the
    // next one.
    std::vector<Ref<Component>> list;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        // An inactive object hides its whole subtree, so its children need no check of their own.
        if (!o.activeSelf_) return;
        for (auto& c : o.components_)
            if (c->started_ && c->enableNotified_ && !c->destroying_) list.emplace_back(c.get());
        for (auto& child : o.children_) collect(*child);
    };
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& root : scene->roots_) collect(*root);
    EnterCall();
    for (auto& ref : list) {
        Component* c = ref.get();
        // Checked again because an earlier Update may have destroyed or disabled this component.
        if (c && c->started_ && c->isActiveAndEnabled()) Invoke(*c, "Update", [&] { c->Update(); });
    }
    ExitCall();
}

void World::RunDeferredDestroys() {
    EnterCall();
    // Hooks may queue further objects, so the loop runs until the queue stays empty instead of
    // leaving them for the next call.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            // Empty when an earlier entry already destroyed it, for example as part of its
            // parent's tree.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(*g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    ExitCall();
}

void World::RequestSceneLoad(std::string name) {
    if (!SceneManager::SceneExists(name)) {
        Log::Error("Scene \"" + name + "\" cannot be loaded: there is no content/scenes/" + name +
                   ".json");
        return;
    }
    // The last valid request wins; a request for an unknown scene returns above and leaves an
    // earlier one in place.
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
}

void World::RunPendingSceneLoad() {
    if (!hasPendingScene_) return;
    // Cleared before loading, so a request made by a hook or listener during the load is kept for
    // the next call.
    hasPendingScene_ = false;
    LoadSceneNow(std::exchange(pendingScene_, {}));
}

bool World::LoadSceneNow(std::string_view name) {
    std::string path = "scenes/" + std::string(name);
    auto file = Resources::Find(path, ResourceType::Of<TextAsset>());
    if (!file) {
        Log::Error("Scene \"" + std::string(name) + "\" cannot be loaded: there is no content/" +
                   path + ".json");
        return false;
    }
    std::string text, error;
    std::string source = "content/" + file->path + file->extension;
    if (!ReadFileText(file->file, text, error)) {
        Log::Error(source + ": " + error);
        return false;
    }
    std::vector<std::string> errors;
    auto tmpl = ObjectTemplate::ParseScene(text, source, &errors);
    if (!tmpl) {
        for (auto& e : errors) Log::Error(e);
        Log::Error("Scene \"" + std::string(name) + "\" was not loaded");
        return false;
    }

    // File and template have been read by now, so the failures above leave the current scene
    // untouched.
    EnterCall();
    for (GameObject* root : active_->GetRootGameObjects()) {
        // A hook of an earlier root may have destroyed this one; the open call keeps its memory
        // readable, so the Ref can be made and tested.
        Ref<GameObject> ref(root);
        if (ref) DestroyObjectNow(*root);
    }
    // The old scene is freed at the outermost ExitCall, since a caller further up may still be
    // using it.
    deadScenes_.push_back(std::move(active_));
    active_.reset(new Scene(std::string(name)));
    detail::BuildSceneObjects(*tmpl, *active_);
    Log::Info("Loaded scene \"" + std::string(name) + "\"");
    // Copied so that a listener can add or remove listeners; one removed during this round is
    // still called.
    auto listeners = sceneLoaded_;
    for (auto& l : listeners) {
        try {
            l.fn(*active_, LoadSceneMode::Single);
        } catch (const std::exception& e) {
            Log::Error(std::string("A scene-loaded listener failed: ") + e.what());
        }
    }
    ExitCall();
    return true;
}

int World::AddSceneLoadedListener(SceneManager::SceneLoadedListener listener) {
    int id = nextListenerId_++;
    sceneLoaded_.push_back({id, std::move(listener)});
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoaded_, [id](const Listener& l) { return l.id == id; });
}

void World::MoveToPersistent(GameObject& root) {
    Scene* from = root.scene_;
    // Does nothing for children, detached objects or roots that are already persistent. A move
    // keeps the object's address and runs no hooks.
    if (!from || from == persistent_.get() || root.parent_) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](auto& p) { return p.get() == &root; });
    if (it == from->roots_.end()) return;
    auto owned = std::move(*it);
    from->roots_.erase(it);
    root.scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(owned));
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    // Walks the live lists, so visit must not create, destroy or move objects. Without
    // includeInactive, an inactive object's whole subtree is skipped.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!includeInactive && !o.activeSelf_) return;
        visit(o);
        for (auto& child : o.children_) walk(*child);
    };
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& root : scene->roots_) walk(*root);
}

void World::DestroyAll() {
    EnterCall();
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            Ref<GameObject> ref(root);
            if (ref) DestroyObjectNow(*root);
        }
    }
    // Drops what hooks queued during the teardown, so no later pass works through it.
    destroyQueue_.clear();
    startQueue_.clear();
    ExitCall();
}

}  // namespace engine
