// PickKeys: the keyboard's way to take one of the pictures or buttons a screen lays out in a
// row (the map's cars, the picture choice screens, the inventory's items): the number keys
// 1 ... 9 name the first to ninth. Read straight from the keyboard, like the back action; a
// paused game (time scale 0, the pause menu over it) takes no picks.
#pragma once

#include "engine/core/time.h"
#include "engine/platform/input.h"

namespace game::pick_keys {

// The number key pressed this frame as a 0-based index (key 1 gives 0), or -1.
inline int Pressed() {
    if (engine::Time::timeScale() <= 0) return -1;
    for (int i = 0; i < 9; ++i)
        if (engine::Input::GetKeyDown(
                static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + i)))
            return i;
    return -1;
}

}  // namespace game::pick_keys
