#include "engine/engine_types.h"

#include "engine/platform/platform_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/ui_types.h"
#include "engine/world/world_types.h"

namespace engine {

void RegisterEngineComponentTypes() {
    // One line per engine module with components, enums or resource loaders, lowest first.
    RegisterPlatformTypes();
    RegisterTextTypes();
    RegisterWorldTypes();
    RegisterUITypes();
}

}  // namespace engine
