// Component: behaviour attached to a game object, with the lifecycle hooks the engine calls.
//
// When each hook runs (all on the main thread):
// - Awake: once, when the component's object is first active in the hierarchy (at once if it
//   is when the component is added), even if the component is disabled.
// - OnEnable: each time the component becomes enabled while its object is active in the
//   hierarchy (right after Awake the first time). OnDisable: each time that stops being true
//   (disabled, object or an ancestor deactivated, moved under an inactive parent, destroyed).
// - Start: once, before the first Update, at the start of the Update step of the next frame
//   (so objects created during a frame are first updated in the next frame). Only while
//   enabled and active; postponed otherwise.
// - Update: once per frame while enabled and active and started, in hierarchy order.
// - OnDestroy: when the component or its object is destroyed, if Awake ran.
// Activating or deactivating an object walks its subtree in hierarchy order (parent first,
// then children by sibling index; on each object its components in the order added).
// Exceptions thrown from a hook are caught and logged; they never cross the engine.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    // The object's name.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a timed sequence owned by this component (see sequence.h). Fails with a logged
    // error, returning an empty handle, when the object is not active in the hierarchy.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace engine

#include "engine/core/game_object.h"
