// The picture choice screens the dialogue box loads for a pending choice: the arcade cabinets,
// the who-did-it line-up and the library's floor plan. A click (or tap) on a picture answers
// the story's choice whose index is the picture's position among its siblings; each picture is
// a button the screen wires itself (every Button under `items`).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace game {

class BespokeChoiceScreen : public engine::Component {
  public:
    // Parent of the pictures, in the order of the story's choices (the screen's own object
    // when not set).
    engine::Ref<engine::GameObject> items;

    static void DescribeFields(engine::ComponentTypeBuilder<BespokeChoiceScreen>& f);

    void SetOnClickAction(std::function<void()> action) { onClickAction = std::move(action); }
    void OnLineItemClicked(engine::GameObject* itemTransform);

    std::function<void()> onClickAction;

  protected:
    void Awake() override;
    // Number key N answers with the Nth picture, like a click on it.
    void Update() override;
};

class ArcadeScreen : public BespokeChoiceScreen {
  public:
    engine::Ref<engine::GameObject> arrowAnchor;
    static void DescribeFields(engine::ComponentTypeBuilder<ArcadeScreen>& f);
    // Moves the arrow over the hovered cabinet (the arrow and the cabinets share anchors).
    void OnLineItemHover(engine::GameObject* itemTransform);

  protected:
    void Update() override;

  private:
    engine::Ref<engine::GameObject> hovered_;
};

class WhoDunnitScreen : public BespokeChoiceScreen {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<WhoDunnitScreen>& f);
};

class LibraryMapScreen : public BespokeChoiceScreen {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<LibraryMapScreen>& f);
};

}  // namespace game
