/*
 * Stores callbacks in lists by event name and calls them when that name is raised. StartListening
 * and TriggerEvent find the shared bus through Instance(), while StopListening uses only one
 * already found. Instance() runs Init before returning a newly found bus, so these methods can use
 * the dictionary without checking it.
 */
#include "game/core/event_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/services/log.h"

namespace game {

EventManager* EventManager::Instance() {
    if (EventManager* bus = _instance.get()) return bus;
    EventManager* found = engine::FindObjectOfType<EventManager>();
    if (!found) {
        // A failed search is not remembered: the next call searches, and logs, again.
        engine::Log::Error("One active EventManager must exist in the scene");
        return nullptr;
    }
    _instance = found;
    found->Init();
    engine::DontDestroyOnLoad(found->gameObject());
    return found;
}

void EventManager::Init() {
    // A repeated call keeps the existing dictionary and its listeners.
    if (!eventDictionary) eventDictionary.emplace();
}

void EventManager::StartListening(const std::string& eventName, EventListener listener) {
    EventManager* bus = Instance();
    if (!bus) return;
    (*bus->eventDictionary)[eventName].push_back(std::move(listener));
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
    // During shutdown the bus may already be gone: never search for a new one here.
    EventManager* bus = _instance.get();
    if (!bus) return;
    auto it = bus->eventDictionary->find(eventName);
    if (it == bus->eventDictionary->end()) return;
    auto& list = it->second;
    for (auto pos = list.rbegin(); pos != list.rend(); ++pos) {
        if (*pos == listener) {
            // A reverse iterator's base() lies one element past it, hence the step first. In [A,
            // B, A], removing A erases index 2 and leaves [A, B].
            list.erase(std::next(pos).base());
            return;
        }
    }
}

void EventManager::TriggerEvent(const std::string& eventName, EventMessage* message) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary->find(eventName);
    if (it == bus->eventDictionary->end() || it->second.empty()) return;
    // Listeners added or removed during this dispatch count from the next raise on.
    const std::vector<EventListener> snapshot = it->second;
    // A listener removed during this loop is still called from the snapshot, so its target must
    // stay alive until the raise ends.
    for (const EventListener& listener : snapshot) listener(message);
}

std::size_t EventManager::ListenerCount(const std::string& eventName) const {
    if (!eventDictionary) return 0;
    auto it = eventDictionary->find(eventName);
    return it == eventDictionary->end() ? 0 : it->second.size();
}

// Stays true after the last listener is removed, because StopListening leaves the empty list in
// place.
bool EventManager::HasEntry(const std::string& eventName) const {
    return eventDictionary && eventDictionary->contains(eventName);
}

}  // namespace game
