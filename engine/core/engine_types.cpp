#include "engine/core/engine_types.h"

#include "engine/core/type_registry.h"

namespace engine {

void RegisterEngineComponentTypes() {
    // One line per engine module with components, e.g. RegisterUiComponentTypes();
}

}  // namespace engine
