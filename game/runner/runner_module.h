// Registration of the runner module: the runner shell, the final push, the HUD pieces, the level
// editor and the rulesets harness as component types, and the story commands that start and
// drive runs ("StartMinigame", the final push's commands).
#pragma once

namespace game {

void RegisterRunnerModule();

}  // namespace game
