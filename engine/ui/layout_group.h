// Layout groups: horizontal and vertical groups that size and place their children from the
// children's min / preferred / flexible sizes; LayoutElement overrides those sizes;
// ContentSizeFitter sizes a node to its content; LayoutRebuilder lays a tree out at once.
//
// Sizes per axis (0 = horizontal, 1 = vertical) come from, in order: an enabled LayoutElement's
// values that are >= 0, a layout group on the child (its padding plus its children), a
// LayoutSource component (text, images), else 0. The group runs inside the canvas layout pass,
// before the children are placed, so children see the sizes it sets in the same pass.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_types.h"

namespace engine {

// A component that knows its content's size (text, images).
class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    virtual float MinSize(int /*axis*/) const { return 0; }
    virtual float PreferredSize(int axis) const = 0;
};

class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    // -1 leaves a value to the content.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    static void DescribeFields(ComponentTypeBuilder<LayoutElement>& f);
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Whether the group sets its children's width / height (otherwise it only places them).
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Whether children take up free space along an axis (as if flexible 1).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    virtual bool vertical() const = 0;
    // The group's own sizes from its children.
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;
    float FlexibleSize(int axis) const;
    // Sizes and places the children inside a rect of the given size.
    void Arrange(Vector2 size) const;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    bool vertical() const override { return false; }
    static void DescribeFields(ComponentTypeBuilder<HorizontalLayoutGroup>& f);
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    bool vertical() const override { return true; }
    static void DescribeFields(ComponentTypeBuilder<VerticalLayoutGroup>& f);
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void DescribeFields(ComponentTypeBuilder<ContentSizeFitter>& f);
};

class LayoutUtility {
  public:
    static float GetMinSize(const GameObject& object, int axis);
    static float GetPreferredSize(const GameObject& object, int axis);
    static float GetFlexibleSize(const GameObject& object, int axis);
    // Active children with a RectTransform that are not ignored by layout.
    static std::vector<GameObject*> LayoutChildren(const GameObject& object);
};

class LayoutRebuilder {
  public:
    // Lays out the canvas holding the object now, so sizes and positions read right after
    // reflect every change made so far.
    static void ForceRebuildLayoutImmediate(GameObject* object);
};

}  // namespace engine
