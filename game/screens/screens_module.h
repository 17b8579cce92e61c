// The screens module's registration: the component types of the menus and screens, and the
// hook-up of choice screens the dialogue box loads.
#pragma once

namespace game {

void RegisterScreensModule();

}  // namespace game
