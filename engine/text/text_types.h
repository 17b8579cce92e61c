// RegisterTextTypes(): makes the text module's enums known to scenes and templates.
#pragma once

namespace engine {

// Safe to call more than once.
void RegisterTextTypes();

}  // namespace engine
