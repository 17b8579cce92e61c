#include "engine/text/text_types.h"

#include "engine/core/type_registry.h"
#include "engine/text/text_layout.h"

namespace engine {

void RegisterTextTypes() {
    RegisterEnum<TextOverflowMode>(
        {{"Overflow", TextOverflowMode::Overflow}, {"Truncate", TextOverflowMode::Truncate}});
}

}  // namespace engine
