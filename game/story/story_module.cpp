/*
 * Ties each story component class to the string under which the type registry knows it, so the
 * strings work as lookup keys.
 */
#include "game/story/story_module.h"

#include "engine/core/type_registry.h"
#include "game/story/ink_variable_listener.h"
#include "game/story/story_manager.h"

namespace game {

void RegisterStoryModule() {
    engine::RegisterComponent<StoryManager>("StoryManager");
    engine::RegisterComponent<InkVariableListener>("InkVariableListener");
    engine::RegisterComponent<InkVariableListenerBoolean>("InkVariableListenerBoolean");
}

}  // namespace game
