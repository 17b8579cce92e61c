// Object: the base of everything in the object tree (game objects and components) and Ref<T>,
// the weak handle game code keeps to them. A Ref reads as empty once its object is destroyed,
// so stored references never dangle; raw pointers are only for the duration of a call.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class World;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Life {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run (logs, stable ordering).
    int instanceId() const { return instanceId_; }
    // Destroy() was called; the object still works until the end of the frame.
    bool IsDestroying() const { return destroying_; }

  private:
    template <class>
    friend class Ref;
    friend class World;

    std::shared_ptr<detail::Life> life_;
    int instanceId_;
    bool destroying_ = false;
};

// A weak reference to a game object or component. Empty (false, get() == nullptr, == nullptr)
// when never set or once the object has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) life_ = static_cast<const Object*>(object)->life_;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or nullptr when it is gone.
    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsLive() const { return get() != nullptr; }
    void Reset() { life_.reset(); }

    // Same object (two empty refs are equal; a ref to a destroyed object equals nullptr).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  private:
    std::shared_ptr<detail::Life> life_;
};

// Removes the object (a game object with its whole subtree, or one component) at the end of
// the current frame: OnDisable, then OnDestroy, then it is gone and its Refs read empty.
// Null or already destroyed objects are ignored.
void Destroy(Object* object);
// The same, now. Memory is released once no engine callback is running, so `this` stays valid
// in the caller until it returns.
void DestroyImmediate(Object* object);

}  // namespace engine
