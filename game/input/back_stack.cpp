/*
 * Keeps back handlers in one static list used as a stack: Push appends, Remove deletes by id at
 * any depth, and PressBack calls the last entry without popping it.
 */
#include "game/input/back_stack.h"

#include "engine/platform/input.h"

namespace game {

int BackStack::Push(std::function<void()> onBack) {
    const int id = nextId_++;
    handlers_.push_back({id, std::move(onBack)});
    return id;
}

void BackStack::Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

bool BackStack::PressBack() {
    if (handlers_.empty()) {
        if (fallback_) fallback_();
        return false;
    }
    // A copy: the handler usually removes itself.
    std::function<void()> onBack = handlers_.back().onBack;
    // An empty handler does nothing but still consumes the press.
    if (onBack) onBack();
    return true;
}

void BackStack::ResetForTests() {
    handlers_.clear();
    fallback_ = nullptr;
}

void BackKeyReader::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) BackStack::PressBack();
}

}  // namespace game
