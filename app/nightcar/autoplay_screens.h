// AutoplayScreens: what the autoplay bot knows of the game's screens beyond "press something
// shown". The title is left through "New Game" only; the name entry gets a name typed and
// confirmed; the pause menu (never opened on purpose: its on-screen control is not pressed) is
// left through "Resume"; the credits are watched while they scroll (the bot holds Space to
// hurry them) and a title shown again after the play ends the run. The inventory, the map and the
// picture choice screens need nothing special: their pictures and buttons are ordinary targets.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/ui_probe.h"

namespace nightcar {

class AutoplayScreens {
  public:
    // The name typed on the name-entry screen.
    static constexpr const char* kName = "Wren";

    enum class Screen { None, Title, NameEntry, Pause, Credits };
    // The screen that decides the bot's next move (the topmost that is up).
    static Screen Current();

    // The targets the current screen allows among those shown.
    static std::vector<engine::UiElement> Allowed(std::vector<engine::UiElement> targets);

    // On the name entry: the text to type now ("" for none: the field has its name, or is
    // not focused yet and gets a click first).
    static std::string TextToType();
    // On the name entry: the typed name is ready to be confirmed with Enter.
    static bool ReadyToConfirm();
    // The inventory is open to have an item shown (the story asked for one).
    static bool PickingAnItem();

    // The names of the screens up now, for the report ("Inventory", "Map", "WhoDunnit", ...).
    static std::vector<std::string> ShownNames();

    // A screen is up that the story's end must wait for (the title, the name entry, the
    // credits, or a full screen loading or open).
    static bool Busy();
};

}  // namespace nightcar
