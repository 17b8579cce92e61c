/*
 * Runs the modules' registration functions one after another; the order of the calls is the only
 * logic here. Nothing is guarded or returned, so a second call runs them all again. A new module
 * needs its include and a line in the sequence, placed after the modules whose types its own kinds
 * inherit from.
 */
#include "game/flow/game_types.h"

#include "game/assets/assets_module.h"
#include "game/audio/audio_module.h"
#include "game/core/core_module.h"
#include "game/dialogue/dialogue_module.h"
#include "game/effects/effects_module.h"
#include "game/flow/flow_module.h"
#include "game/input/input_module.h"
#include "game/inventory/inventory_module.h"
#include "game/runner/runner_module.h"
#include "game/persistence/persistence_module.h"
#include "game/screens/screens_module.h"
#include "game/stage/stage_module.h"
#include "game/story/story_module.h"
#include "game/track/track_module.h"

namespace game {

void RegisterGameTypes() {
    // In the module order (bases before the kinds that inherit their fields).
    RegisterCoreModule();
    RegisterAssetsModule();
    RegisterInputModule();
    RegisterEffectsModule();
    RegisterStoryModule();
    RegisterAudioModule();
    RegisterStageModule();
    RegisterInventoryModule();
    RegisterDialogueModule();
    RegisterTrackModule();
    RegisterRunnerModule();
    RegisterPersistenceModule();
    RegisterScreensModule();
    RegisterFlowModule();
}

}  // namespace game
