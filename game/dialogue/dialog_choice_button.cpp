/*
 * Turns one line of choice text into a button's label, backing picture and click action.
 * Initialize does the work, with ParseMarker splitting off the type that selects the picture.
 */
#include "game/dialogue/dialog_choice_button.h"

#include "game/story/story_text.h"

namespace game {

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return story_text::ToLower(a) == story_text::ToLower(b);
}

}  // namespace

void DialogChoiceButton::DescribeFields(engine::ComponentTypeBuilder<DialogChoiceButton>& f) {
    f.Field("availableTypes", &DialogChoiceButton::availableTypes)
        .Field("_button", &DialogChoiceButton::_button)
        .Field("_text", &DialogChoiceButton::_text)
        .Field("_backing", &DialogChoiceButton::_backing);
}

DialogChoiceButton::ParsedText DialogChoiceButton::ParseMarker(const std::string& text) {
    // "Open the bag >>>>InventoryChoice" splits at the marker into the label "Open the bag" and
    // the type "Inventory". Without a marker the text is returned untrimmed.
    const std::size_t at = story_text::ChoiceMarkerAt(text);
    if (at == std::string::npos) return {text, ""};
    const std::string marker = text.substr(at);
    const std::string label = text.substr(0, at);
    const std::string type =
        story_text::Trim(story_text::RemoveAll(story_text::RemoveAll(marker, ">>>>"), "Choice"));
    return {story_text::Trim(label), type};
}

void DialogChoiceButton::Initialize(const std::string& text, std::function<void()> onClick) {
    const ParsedText parsed = ParseMarker(text);
    if (engine::Text* label = _text.get()) label->text = parsed.label;
    if (!parsed.type.empty()) {
        // Types match without regard to case; a type with no entry leaves the backing as it was.
        for (const ChoiceType& entry : availableTypes) {
            if (EqualsIgnoreCase(entry.Type, parsed.type) && _backing)
                _backing->sprite = entry.Sprite;  // the last matching entry wins
        }
    }
    // The listener is added to those already there, so a second Initialize would leave both
    // actions on the button.
    if (engine::Button* button = _button.get(); button && onClick)
        button->onClick.AddListener(std::move(onClick));
}

}  // namespace game
