// The screens module's registration: the component types of the menus and screens.
#pragma once

namespace game {

void RegisterScreensModule();

}  // namespace game
