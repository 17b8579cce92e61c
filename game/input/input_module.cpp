#include "game/input/input_module.h"

#include "engine/core/type_registry.h"
#include "game/input/back_stack.h"
#include "game/input/desktop_input.h"

namespace game {

void RegisterInputModule() {
    engine::RegisterComponent<DesktopInput>("DesktopInput");
    engine::RegisterComponent<BackKeyReader>("BackKeyReader");
}

}  // namespace game
