/*
 * Turns a click or a number key on a picture into the answer to the story's pending choice. Awake
 * wires the buttons and Update reads the keys, and both end in OnLineItemClicked, which picks the
 * choice, makes the screen's FadeGroup inert and continues the story. Update reads that same group
 * to ignore keys after an answer. ArcadeScreen adds an arrow that follows the pointer; the last
 * two screens use the base behaviour unchanged.
 */
#include "game/screens/choice_screens.h"

#include "engine/core/game_object.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/selectable.h"
#include "game/input/pick_keys.h"
#include "game/story/story_manager.h"

namespace game {

void BespokeChoiceScreen::DescribeFields(engine::ComponentTypeBuilder<BespokeChoiceScreen>& f) {
    f.Field("items", &BespokeChoiceScreen::items);
}

void BespokeChoiceScreen::Awake() {
    engine::GameObject* parent = items ? items.get() : gameObject();
    // Screen and picture are captured as Refs and resolved at click time: a missing screen is
    // skipped here, a missing picture by the null check in OnLineItemClicked.
    engine::Ref<BespokeChoiceScreen> self(this);
    for (engine::GameObject* item : parent->children()) {
        engine::Button* button = item->GetComponent<engine::Button>();
        if (!button) continue;
        engine::Ref<engine::GameObject> picture(item);
        button->onClick.AddListener([self, picture] {
            if (BespokeChoiceScreen* screen = self.get()) screen->OnLineItemClicked(picture.get());
        });
    }
}

void BespokeChoiceScreen::Update() {
    const int index = pick_keys::Pressed();
    if (index < 0) return;
    // An answered screen (input passes through it) takes no more picks.
    if (auto* group = gameObject()->GetComponent<engine::FadeGroup>();
        group && !group->interactable)
        return;
    engine::GameObject* parent = items ? items.get() : gameObject();
    const auto pictures = parent->children();
    // Hidden pictures keep their place in the count: with the second one inactive, key 2 (index 1)
    // does nothing and key 3 still picks the third.
    if (index < static_cast<int>(pictures.size()) && pictures[index]->activeInHierarchy())
        OnLineItemClicked(pictures[index]);
}

void BespokeChoiceScreen::OnLineItemClicked(engine::GameObject* itemTransform) {
    StoryManager* manager = StoryManager::Instance();
    ink::Story* story = manager ? manager->story() : nullptr;
    if (!itemTransform || !story || story->currentChoices().empty()) return;
    story->ChooseChoiceIndex(itemTransform->GetSiblingIndex());
    // Answered: the screen may stay up until the story hides it, but taps and clicks now go
    // through it to the dialogue box beneath, which shows the answer and is tapped on.
    if (auto* group = gameObject()->GetComponent<engine::FadeGroup>()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The action runs after the choice is made but before the story advances, so it must not count
    // on the next line being there.
    if (onClickAction) onClickAction();
    manager->Continue();
}

void ArcadeScreen::DescribeFields(engine::ComponentTypeBuilder<ArcadeScreen>& f) {
    f.Inherits<BespokeChoiceScreen>().Field("arrowAnchor", &ArcadeScreen::arrowAnchor);
}

void ArcadeScreen::Update() {
    // This override replaces the base Update, so without this call the number keys would stop
    // working here.
    BespokeChoiceScreen::Update();
    engine::GameObject* parent = items ? items.get() : gameObject();
    for (engine::GameObject* item : parent->children()) {
        engine::Button* button = item->GetComponent<engine::Button>();
        // Remembering the last picture moves the arrow once per change, not each frame. It is not
        // cleared when the pointer leaves, so the arrow stays where it was.
        if (button && button->isPointerInside() && item != hovered_.get()) {
            hovered_ = item;
            OnLineItemHover(item);
        }
    }
}

void ArcadeScreen::OnLineItemHover(engine::GameObject* itemTransform) {
    engine::GameObject* arrow = arrowAnchor.get();
    if (!arrow || !itemTransform) return;
    engine::RectTransform* arrowRect = arrow->rectTransform();
    engine::RectTransform* itemRect = itemTransform->rectTransform();
    // Between two UI rects only x is copied and the arrow keeps its own height; otherwise it takes
    // the picture's whole position.
    if (arrowRect && itemRect)
        arrowRect->anchoredPosition.x = itemRect->anchoredPosition.x;  // over the cabinet
    else
        arrow->transform().SetPosition(itemTransform->transform().position());
}

void WhoDunnitScreen::DescribeFields(engine::ComponentTypeBuilder<WhoDunnitScreen>& f) {
    f.Inherits<BespokeChoiceScreen>();
}

void LibraryMapScreen::DescribeFields(engine::ComponentTypeBuilder<LibraryMapScreen>& f) {
    f.Inherits<BespokeChoiceScreen>();
}

}  // namespace game
