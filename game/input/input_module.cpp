/*
 * Ties each listed input component class to the name it is registered under; the pad and hold
 * button are nested in MobileControls, so their names carry that prefix.
 */
#include "game/input/input_module.h"

#include "engine/core/type_registry.h"
#include "game/input/back_stack.h"
#include "game/input/mobile_controls.h"
#include "game/input/screen_fit.h"

namespace game {

void RegisterInputModule() {
    engine::RegisterComponent<BackKeyReader>("BackKeyReader");
    engine::RegisterComponent<MobileControls>("MobileControls");
    engine::RegisterComponent<MobileControls::DirectionPad>("MobileControls.DirectionPad");
    engine::RegisterComponent<MobileControls::HoldButton>("MobileControls.HoldButton");
    engine::RegisterComponent<screen_fit::LetterboxGraphic>("LetterboxGraphic");
}

}  // namespace game
