#include "game/screens/screens_module.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/dialogue/dialog_view.h"
#include "game/screens/choice_screens.h"
#include "game/screens/credits_screen.h"
#include "game/screens/map_screen.h"

namespace game {

void RegisterScreensModule() {
    engine::RegisterComponent<MapScreen>("MapScreen");
    engine::RegisterComponent<OpenMapButton>("OpenMapButton");
    engine::RegisterComponent<ChangeEnvironmentButton>("ChangeEnvironmentButton");
    engine::RegisterComponent<MapMarker>("MapMarker");
    engine::RegisterComponent<BespokeChoiceScreen>("BespokeChoiceScreen");
    engine::RegisterComponent<ArcadeScreen>("ArcadeScreen");
    engine::RegisterComponent<WhoDunnitScreen>("WhoDunnitScreen");
    engine::RegisterComponent<LibraryMapScreen>("LibraryMapScreen");
    engine::RegisterComponent<CreditsScreen>("CreditsScreen");
    engine::RegisterComponent<OSSCopyrightScreen>("OSSCopyrightScreen");

    DialogView::setChoiceScreenClickAction = [](engine::GameObject* screen,
                                                std::function<void()> action) {
        if (auto* choices = screen->GetComponentInChildren<BespokeChoiceScreen>(true))
            choices->SetOnClickAction(std::move(action));
    };
}

}  // namespace game
