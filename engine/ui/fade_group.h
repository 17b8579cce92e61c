// FadeGroup: one alpha for a whole subtree, and whether it takes input. Nested groups multiply
// unless a group ignores its parents.
//   alpha          multiplies the drawn alpha of every graphic below
//   interactable   false makes every selectable below non-interactable
//   blocksRaycasts false makes every graphic below invisible to pointer hits
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class FadeGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DescribeFields(ComponentTypeBuilder<FadeGroup>& f);

    // The product of the enabled groups on the object and its ancestors (stopping after one
    // that ignores its parents).
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

// RectMask: children are drawn clipped to this node's rectangle (an axis-aligned screen
// rectangle handed to the renderer) and are hit only inside it.
class RectMask : public Component {
  public:
    static void DescribeFields(ComponentTypeBuilder<RectMask>&) {}
};

}  // namespace engine
