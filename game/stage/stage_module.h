// The stage module's registration: its component types (stage manager, characters, image slots,
// environment view) and the story commands it owns (colour fades, images, sepia, shake, room
// changes, establishing shots, temporary backgrounds, tags).
#pragma once

namespace game {

void RegisterStageModule();

}  // namespace game
