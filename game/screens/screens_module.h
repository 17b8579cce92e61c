// The screens module's registration: the map, the picture choice screens, credits and notices,
// and the hook-up of choice screens the dialogue box loads.
#pragma once

namespace game {
void RegisterScreensModule();
}
