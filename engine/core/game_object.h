// GameObject: a node of the object tree. It has a name, an active flag, a parent and ordered
// children (sibling order is draw order for UI), a Transform, an optional RectTransform and a
// list of components. Objects are owned by their parent or, for roots, by their scene; code
// holds Ref<GameObject> across frames and raw pointers only within a call.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    // A new active object under parent, or a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Leaf", for messages.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and placed in a loaded scene.
    bool activeInHierarchy() const;
    // Runs OnEnable / OnDisable (and first Awake) down the subtree when the hierarchy state
    // changes; deactivation stops the sequences of every component in the subtree.
    void SetActive(bool active);

    // The scene the object's root belongs to; nullptr while it is being built.
    Scene* scene() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The UI placement, or nullptr for a non-UI object.
    RectTransform* rectTransform() const { return rect_.get(); }
    RectTransform& AddRectTransform();

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // Moves the object under parent (null: a root of its scene), as the last child. With
    // worldPositionStays the local values change so that the world position stays.
    // Moving under one of its own descendants is refused with a logged error.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    // nullptr when out of range.
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> children() const;
    GameObject* root();

    // Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The descendant at a '/'-separated path of child names ("Body/Text"); "" is this object.
    // Inactive objects are found too; the first child with a matching name is taken.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Components. AddComponent runs Awake and OnEnable at once when the object is active; it
    // returns null when those hooks destroyed the new component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth first; inactive objects only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component, in the order added.
    std::vector<Component*> components() const;
    int IndexOfComponent(const Component* component) const;

  private:
    friend class World;
    friend class Scene;
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    std::vector<std::unique_ptr<GameObject>>& Siblings();

    std::string name_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::unique_ptr<RectTransform> rect_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive)
                       : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
