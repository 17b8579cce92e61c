// The story opens on the title screen. Tests of the opening conversation step frames until the
// title is up, take it down and start the story at "Opening", as a new game would after the
// name entry.
#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "game/flow/game_manager.h"
#include "game/story/story_manager.h"

namespace game::testing {

inline bool SkipTitleToOpening(const std::function<void()>& stepFrame,
                               const std::function<void()>& beforeOpening = {},
                               int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
        stepFrame();
        GameManager* game = GameManager::Instance();
        if (!game || !game->asyncScreensRoot || game->asyncScreensRoot->children().empty())
            continue;
        game->UnloadActiveScreen();
        stepFrame();  // the title is gone at the end of that frame
        if (beforeOpening) beforeOpening();
        StoryManager::Instance()->GoToKnot("Opening");
        return true;
    }
    return false;
}

}  // namespace game::testing
