/*
 * Keeps the object tree and passes changes in it to the world, which runs the component hooks. An
 * attached object is owned by one list, its parent's children or its scene's roots, and the scene
 * pointer is read from the root, so scene and active state are found by walking up. Changes of
 * active state, parent or enabled state update the fields first and then ask the world for a
 * refresh, so that hooks see the new state. The sequence methods forward to the running engine.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace engine {

// GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children and components go with their owner; the world has already run their hooks.
    components_.clear();
    children_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World* world = World::Current();
    if (!world) {
        Log::Error("GameObject \"" + name + "\" cannot be created: no engine is running");
        return nullptr;
    }
    return world->Attach(world->NewDetached(std::move(name)), parent);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Each object up to the root must be active itself, and the root's scene must be loaded. A
// detached object has no scene, so it counts as inactive whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    const GameObject* o = this;
    for (; o->parent_; o = o->parent_)
        if (!o->activeSelf_) return false;
    return o->activeSelf_ && o->scene_ && o->scene_->isLoaded();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (World* world = World::Current()) world->RefreshSubtree(*this);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

RectTransform& GameObject::AddRectTransform() {
    if (!rect_) rect_ = std::make_unique<RectTransform>();
    return *rect_;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)].get();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// The list that owns this object. A detached object gets a shared empty list instead, so callers
// must check that they are really in it: GetSiblingIndex returns 0 in that case too.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    static std::vector<std::unique_ptr<GameObject>> none;
    if (parent_) return parent_->children_;
    if (scene_) return scene_->roots_;
    none.clear();
    return none;
}

int GameObject::GetSiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->Siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int from = GetSiblingIndex();
    if (list.empty() || list[size_t(from)].get() != this) return;
    // The empty list is ruled out above, since clamp needs an upper bound of at least 0. The
    // target is the final position: moving A in A B C D to 99 clamps to 3, erasing leaves B C D,
    // and inserting at 3 gives B C D A.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings().size()) - 1);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Log::Error("Cannot move \"" + path() + "\" under \"" + newParent->path() +
                   "\": it would become its own ancestor");
        return;
    }
    World* world = World::Current();
    if (!world) return;
    // World values and the scene are read while the old parent is still linked, because both are
    // found through the ancestors and the links are cleared below.
    Vector3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vector3 worldScale = transform_.lossyScale();

    Scene* oldScene = scene();
    auto& list = Siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;  // detached objects are placed by the world
    // Holds ownership between the two lists; without it, erasing the entry would destroy the
    // object. It joins the new list as the last sibling.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        // An object moved to the root stays in the scene it came from. The active scene is used
        // when its old root had none, as for a child of a detached object.
        Scene* target = oldScene ? oldScene : &world->activeScene();
        scene_ = target;
        target->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        Transform* p = transform_.parent();
        float parentRot = p ? p->rotation() : 0;
        Vector3 parentScale = p ? p->lossyScale() : Vector3{1, 1, 1};
        // Local values are worked out against the new parent: world rotation 90 under a parent at
        // 30 gives 60, and world scale 2 under 0.5 gives 4. A parent scale of 0 cannot be divided
        // by, so the world scale is then kept as the local one.
        transform_.localRotation = worldRot - parentRot;
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                 div(worldScale.z, parentScale.z)};
        transform_.SetPosition(worldPos);
    }
    // Comes after relinking because the new ancestors can change whether this subtree is active.
    world->RefreshSubtree(*this);
}

// Walks the path from this object: "../Menu/Title" goes to the parent, its child Menu, then Title.
// Empty and "." parts are skipped, so a leading slash has no effect and an empty path returns this
// object. Among children with the same name the first sibling wins, active or not.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        if (part == "..") {
            next = o->parent_;
        } else {
            for (auto& c : o->children_)
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        o = next;
    }
    return const_cast<GameObject*>(o);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->gameObject_ = this;
    // Linked and stored before the refresh, so Awake and OnEnable can already reach the object and
    // find this component on it.
    components_.push_back(std::move(component));
    Ref<Component> ref(c);
    if (World* world = World::Current()) world->RefreshComponent(*c);
    return ref.get();  // null when its Awake or OnEnable destroyed it
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

int GameObject::IndexOfComponent(const Component* component) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == component) return int(i);
    return -1;
}

// Component

Component::~Component() = default;

// Needs a component that is attached to an object; name() also works without one and returns an
// empty string.
Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* world = World::Current()) world->RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroying() && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("A sequence cannot start on \"" + name() + "\": no engine is running");
        return {};
    }
    return engine->sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (Engine* engine = Engine::Current()) engine->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    // The component itself is the owner key, the same one StartSequence passes, so sequences
    // started by other components on the object are not addressed.
    if (Engine* engine = Engine::Current()) engine->sequences().StopAll(this);
}

}  // namespace engine
