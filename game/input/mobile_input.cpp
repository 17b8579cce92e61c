/*
 * Merges the writers' key sets into the one set readers query, and resets all input state.
 */
#include "game/input/mobile_input.h"

namespace game {

void MobileInput::Commit() {
    // Must come before held is rebuilt, or GetKeyDown and GetKeyUp would never see a change.
    heldPrevious = held;
    held = ButtonHeld;
    held.insert(EmulatedHeld.begin(), EmulatedHeld.end());
    held.insert(KeyboardHeld.begin(), KeyboardHeld.end());
    mouseDownPrevious = mouseDown;
}

void MobileInput::ResetForTests() {
    mousePositionValue = {0, 0, 0};
    mouseDown = mouseDownPrevious = false;
    ButtonHeld.clear();
    EmulatedHeld.clear();
    KeyboardHeld.clear();
    held.clear();
    heldPrevious.clear();
}

}  // namespace game
