/*
 * Combines the fade groups on an object and its ancestors into one answer. The three queries share
 * one upward walk: alphas multiply, while a flag is false once one group clears it. Nothing is
 * cached, so a changed field counts from the next call.
 */
#include "engine/ui/fade_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Calls fn on each enabled group from the object up, until a group that ignores its parents.
template <class Fn>
void EachGroup(const GameObject& object, Fn fn) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (FadeGroup* g : o->GetComponents<FadeGroup>()) {
            // Skipped before ignoreParentGroups is read, so a disabled group cannot cut off its
            // ancestors either.
            if (!g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so the other enabled groups on the stopping object still
        // count.
        if (stop) return;
    }
}

}  // namespace

void FadeGroup::DescribeFields(ComponentTypeBuilder<FadeGroup>& f) {
    f.Field("alpha", &FadeGroup::alpha)
        .Field("interactable", &FadeGroup::interactable)
        .Field("blocksRaycasts", &FadeGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &FadeGroup::ignoreParentGroups);
}

float FadeGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    EachGroup(object, [&](const FadeGroup& g) { a *= g.alpha; });
    return a;
}

bool FadeGroup::IsInteractable(const GameObject& object) {
    bool yes = true;
    EachGroup(object, [&](const FadeGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool FadeGroup::BlocksRaycasts(const GameObject& object) {
    bool yes = true;
    EachGroup(object, [&](const FadeGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

}  // namespace engine
