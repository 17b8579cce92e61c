// The dialogue box's record kept in every save slot. DialogView names it DialogState.
#pragma once

#include <optional>
#include <string>

namespace game {

struct DialogViewDialogState {
    bool awaitingTooManyChoices = false;
    bool awaitingArcadeChoices = false;
    bool awaitingWhoDunnitChoices = false;
    bool awaitingLibraryChoices = false;
    bool isShowingBespokeChoices = false;
    std::optional<std::string> currentSpeaker;
    std::optional<std::string> currentDialog;

    bool operator==(const DialogViewDialogState&) const = default;
};

}  // namespace game
