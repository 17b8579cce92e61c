// DialogChoiceButton: one choice of the story as a button. A text ending in a marker ">>>>" +
// type + "Choice" shows without the marker, on the backing picture of that type.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class DialogChoiceButton : public engine::Component {
  public:
    // A backing picture for one marker type.
    struct ChoiceType {
        std::string Type;
        std::shared_ptr<engine::Sprite> Sprite;
        static void DescribeFields(engine::StructBuilder<ChoiceType>& f) {
            f.Field("Type", &ChoiceType::Type).Field("Sprite", &ChoiceType::Sprite);
        }
    };

    std::vector<ChoiceType> availableTypes;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _backing;

    static void DescribeFields(engine::ComponentTypeBuilder<DialogChoiceButton>& f);

    // The label and backing for text, and onClick on the button's clicks.
    void Initialize(const std::string& text, std::function<void()> onClick);

    // The marker at the end of a choice text: the text without it (trimmed) and its type
    // ("Inventory" for ">>>>InventoryChoice"); the type is "" when there is no marker.
    struct ParsedText {
        std::string label;
        std::string type;
    };
    static ParsedText ParseMarker(const std::string& text);
};

}  // namespace game
