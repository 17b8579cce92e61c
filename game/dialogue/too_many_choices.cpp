#include "game/dialogue/too_many_choices.h"

#include "engine/services/log.h"
#include "engine/ui/layout_group.h"
#include "game/dialogue/dialog_choice_button.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

void TooManyChoices::DescribeFields(engine::ComponentTypeBuilder<TooManyChoices>& f) {
    f.Field("choiceTemplate", &TooManyChoices::choiceTemplate)
        .Field("horizontalLayoutTemplate", &TooManyChoices::horizontalLayoutTemplate)
        .Field("layoutParent", &TooManyChoices::layoutParent);
}

void TooManyChoices::ShowChoices(std::function<void()> onClickAction) {
    gameObject()->SetActive(true);
    _onClickAction = std::move(onClickAction);
    ClearChoices();

    engine::GameObject* parent = layoutParent.get();
    StoryManager* storyManager = StoryManager::Instance();
    if (!parent || !choiceTemplate || !horizontalLayoutTemplate) {
        engine::Log::Error("TooManyChoices on \"" + name() +
                           "\": needs layoutParent, choiceTemplate and horizontalLayoutTemplate");
        return;
    }
    if (!storyManager || !storyManager->story()) return;

    engine::GameObject* row = engine::Instantiate(horizontalLayoutTemplate, parent);
    // A copy: nothing here changes the choices, but clicks later must not see a moved list.
    const std::vector<ink::Choice> choices = storyManager->story()->currentChoices();
    // The area's width comes from a layout pass: one now, so that a grid shown in the frame it
    // was activated (before the canvas was laid out) does not read a width of 0.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    const float areaWidth = parent->rectTransform() ? parent->rectTransform()->rect.width : 0.0f;
    for (const ink::Choice& choice : choices) {
        engine::GameObject* buttonObject = engine::Instantiate(choiceTemplate, row);
        DialogChoiceButton* button =
            buttonObject ? buttonObject->GetComponent<DialogChoiceButton>() : nullptr;
        if (!button) {
            engine::Log::Error("TooManyChoices on \"" + name() +
                               "\": the choice template has no DialogChoiceButton");
            return;
        }
        engine::Ref<TooManyChoices> self(this);
        button->Initialize(story_text::Trim(choice.text), [self, choice] {
            if (TooManyChoices* view = self.get()) view->OnClickChoiceButton(choice);
        });
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        const float rowWidth = row->rectTransform() ? row->rectTransform()->rect.width : 0.0f;
        // A choice that overflows its row starts the next one; alone it stays (a row is never
        // left empty).
        if (rowWidth >= areaWidth && row->childCount() > 1) {
            row = engine::Instantiate(horizontalLayoutTemplate, parent);
            buttonObject->SetParent(row, false);
        }
    }
}

void TooManyChoices::ClearChoices() {
    if (engine::GameObject* parent = layoutParent.get())
        for (engine::GameObject* child : parent->children()) engine::Destroy(child);
}

void TooManyChoices::OnClickChoiceButton(const ink::Choice& choice) {
    StoryManager* storyManager = StoryManager::Instance();
    if (!storyManager || !storyManager->story()) return;
    // A second click after the story moved on has nothing to choose.
    if (storyManager->story()->currentChoices().empty()) return;
    // The rows of this grid go; a grid the continued story shows at once stays.
    std::vector<engine::Ref<engine::GameObject>> shownRows;
    if (engine::GameObject* parent = layoutParent.get())
        for (engine::GameObject* child : parent->children()) shownRows.emplace_back(child);
    storyManager->story()->ChooseChoiceIndex(choice.index);
    if (_onClickAction) _onClickAction();
    storyManager->Continue();
    for (auto& row : shownRows) engine::Destroy(row.get());
}

}  // namespace game
