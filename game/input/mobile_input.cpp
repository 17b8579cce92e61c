#include "game/input/mobile_input.h"

namespace game {

void MobileInput::Commit() {
    heldPrevious = held;
    held = ButtonHeld;
    held.insert(EmulatedHeld.begin(), EmulatedHeld.end());
    mouseDownPrevious = mouseDown;
}

void MobileInput::ResetForTests() {
    mousePositionValue = {0, 0, 0};
    mouseDown = mouseDownPrevious = false;
    ButtonHeld.clear();
    EmulatedHeld.clear();
    held.clear();
    heldPrevious.clear();
}

}  // namespace game
