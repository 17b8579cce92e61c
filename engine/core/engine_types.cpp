#include "engine/core/engine_types.h"

#include "engine/platform/platform_types.h"
#include "engine/world/world_types.h"

namespace engine {

void RegisterEngineComponentTypes() {
    // One line per engine module with components or resource loaders.
    RegisterPlatformTypes();
    RegisterWorldTypes();
}

}  // namespace engine
