// Registers the screens module's component types (title, pause, settings, name entry and the
// small screen components).
#pragma once

namespace game {
void RegisterScreensModule();
}
