/*
 * Binds three component classes to the type names given here, so that the engine's type registry
 * can look each of them up by its string.
 */
#include "game/persistence/persistence_module.h"

#include "engine/core/type_registry.h"
#include "game/persistence/playthrough_recorder.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/save_file_view.h"

namespace game {

void RegisterPersistenceModule() {
    engine::RegisterComponent<SaveFileView>("SaveFileView");
    engine::RegisterComponent<SaveDataManager>("SaveDataManager");
    engine::RegisterComponent<PlaythroughRecorder>("PlaythroughRecorder");
}

}  // namespace game
