#include "game/dialogue/dialogue_module.h"

#include "engine/core/type_registry.h"
#include "game/dialogue/animate_text_vertex.h"
#include "game/dialogue/dialog_choice_button.h"
#include "game/dialogue/dialog_view.h"
#include "game/dialogue/reading_aids.h"
#include "game/dialogue/tap_target_button.h"
#include "game/dialogue/text_animators.h"
#include "game/dialogue/too_many_choices.h"

namespace game {

void RegisterDialogueModule() {
    engine::RegisterComponent<AnimateTextVertex>("AnimateTextVertex");
    engine::RegisterComponent<DialogTextAnimator>("DialogTextAnimator");
    engine::RegisterComponent<ThinkTextAnimation>("ThinkTextAnimation");
    engine::RegisterComponent<VertexScaleIn>("VertexScaleIn");
    engine::RegisterComponent<VertexTranslateIn>("VertexTranslateIn");
    engine::RegisterComponent<DialogChoiceButton>("DialogChoiceButton");
    engine::RegisterComponent<TooManyChoices>("TooManyChoices");
    engine::RegisterComponent<TapTargetButton>("TapTargetButton");
    engine::RegisterComponent<DialogView>("DialogView");
    engine::RegisterComponent<ReadingModes>("ReadingModes");
    engine::RegisterComponent<DialogReadingStyle>("DialogReadingStyle");
}

}  // namespace game
