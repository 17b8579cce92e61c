// EventManager: the string-keyed publish/subscribe bus the game's components talk through.
// A raise calls every listener registered under the name, synchronously and in registration
// order, on a snapshot of the list; the same message object goes to every listener.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// A boxed message value: string, 32-bit int, 32-bit float or bool.
using EventValue = std::variant<std::string, int32_t, float, bool>;
// Keys per event are in game/core/events.h. Senders build a new map for every raise.
using EventMessage = std::map<std::string, EventValue>;

// The value under key when present with type T (ints are not read as floats, nor the reverse).
template <class T>
std::optional<T> MessageGet(const EventMessage* message, const std::string& key) {
    if (!message) return std::nullopt;
    auto it = message->find(key);
    if (it == message->end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

// A callback identified by (target object, method): two listeners built separately from the
// same object and method compare equal, so OnDisable can remove what OnEnable added.
class EventListener {
public:
    using Callback = std::function<void(EventMessage*)>;

    // A member function void T::Method(EventMessage*) of target.
    template <auto Method, class T>
    static EventListener Of(T* target) {
        return EventListener(target, &MethodKey<Method>::key,
                             [target](EventMessage* m) { (target->*Method)(m); });
    }
    // Any callback; methodKey tells apart several callbacks on one target.
    EventListener(const void* target, const void* methodKey, Callback callback)
        : target_(target), methodKey_(methodKey), callback_(std::move(callback)) {}

    void operator()(EventMessage* message) const { callback_(message); }
    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a.target_ == b.target_ && a.methodKey_ == b.methodKey_;
    }

private:
    template <auto Method>
    struct MethodKey {
        static inline const char key = 0;
    };

    const void* target_;
    const void* methodKey_;
    Callback callback_;
};

class EventManager : public engine::Component {
public:
    // The bus, found on first use among the loaded scenes (and then kept across scene loads);
    // nullptr, with an error logged, when no active EventManager exists.
    static EventManager* Instance();

    static void StartListening(const std::string& eventName, EventListener listener);
    // Removes the last equal listener; does nothing while no live bus has been found.
    static void StopListening(const std::string& eventName, const EventListener& listener);
    static void TriggerEvent(const std::string& eventName, EventMessage* message = nullptr);
    // Convenience for senders: builds the message and raises it.
    static void TriggerEvent(const std::string& eventName, EventMessage message) {
        TriggerEvent(eventName, &message);
    }

    void Init();

    // Listener count of a name (tests and diagnostics).
    std::size_t ListenerCount(const std::string& eventName) const;
    bool HasEntry(const std::string& eventName) const;

private:
    static inline engine::Ref<EventManager> _instance;
    std::optional<std::unordered_map<std::string, std::vector<EventListener>>> eventDictionary;
};

}  // namespace game
