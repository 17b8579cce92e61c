// Probe: a component that writes each lifecycle hook it receives into a shared journal
// ("Name.Hook"), with optional actions run inside the hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public Component {
  public:
    Probe() = default;
    explicit Probe(std::string label) : label_(std::move(label)) {}

    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

  protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

  private:
    void Note(const char* hook, const std::function<void(Probe&)>& action) {
        Journal().push_back((label_.empty() ? name() : label_) + "." + hook);
        if (action) action(*this);
    }
    std::string label_;
};

}  // namespace engine::testing
