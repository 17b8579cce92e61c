// TooManyChoices: the grid presentation of a long choice list. Buttons fill a row of the grid
// until it is as wide as the area, and the button that made it so starts the next row.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"
#include "ink/story.h"

namespace game {

class TooManyChoices : public engine::Component {
  public:
    // The button (a template whose root has a DialogChoiceButton) and one row (a horizontal
    // layout).
    std::shared_ptr<engine::ObjectTemplate> choiceTemplate;
    std::shared_ptr<engine::ObjectTemplate> horizontalLayoutTemplate;
    // Holds the rows.
    engine::Ref<engine::GameObject> layoutParent;

    static void DescribeFields(engine::ComponentTypeBuilder<TooManyChoices>& f);

    const std::function<void()>& onClickAction() const { return _onClickAction; }
    void SetOnClickAction(std::function<void()> action) { _onClickAction = std::move(action); }

    // Shows the story's current choices; onClickAction runs when one is taken.
    void ShowChoices(std::function<void()> onClickAction);
    // Destroys every row.
    void ClearChoices();
    void OnClickChoiceButton(const ink::Choice& choice);

  private:
    std::function<void()> _onClickAction;
};

}  // namespace game
