#include "game/screens/screens_module.h"

#include "engine/core/type_registry.h"
#include "game/screens/loading_screen.h"

namespace game {

void RegisterScreensModule() {
    engine::RegisterComponent<LoadingScreen>("LoadingScreen");
}

}  // namespace game
