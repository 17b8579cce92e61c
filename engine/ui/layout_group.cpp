/*
 * Works out how large UI nodes want to be and places the children of layout groups. LayoutUtility
 * answers for one node on one axis, while a group's own sizes combine those of its children, so
 * the two call each other down the tree. Arrange turns the answers into lengths and positions and
 * writes them into the children's RectTransforms. Answers are shared through a static memo that is
 * valid for one outermost query, so nothing that affects sizes may change while a query is
 * running.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// The first enabled element wins; disabled ones are skipped as if absent, and further enabled ones
// have no effect.
const LayoutElement* ElementOf(const GameObject& o) {
    for (LayoutElement* e : o.GetComponents<LayoutElement>())
        if (e->enabled()) return e;
    return nullptr;
}

const LayoutGroup* GroupOf(const GameObject& o) {
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}

// Zero counts as a set value; only a negative one falls through to the second argument.
float Pick(float a, float b) {
    return a >= 0 ? a : b;
}

// Takes the largest answer when several sources sit on one node, so the node has room for each of
// them. Starting from 0 keeps the result from being negative.
float SourceSize(const GameObject& o, int axis, bool min) {
    float best = 0;
    for (Component* c : o.components())
        if (auto* s = dynamic_cast<LayoutSource*>(c); s && c->enabled())
            best = std::max(best, min ? s->MinSize(axis) : s->PreferredSize(axis));
    return best;
}

struct ChildSizes {
    float min, pref, flex;
};

// A size query walks the subtree below it, and each level asks its children for min, preferred
// and flexible sizes, the preferred again asking for the min: without a memo nested groups cost
// exponentially in their depth. Nothing changes while one outermost query runs, so its answers
// are kept until it returns (sizes set by Arrange come between queries).
struct SizeQuery {
    static inline int depth = 0;
    static inline std::unordered_map<const void*, float> memo[2][3];
    SizeQuery() {
        // Clearing on entry rather than on exit leaves old entries in the maps between queries,
        // but they are gone before the next lookup. This matters because the keys are addresses,
        // which a later object can reuse.
        if (depth++ == 0)
            for (auto& axis : memo)
                for (auto& kind : axis) kind.clear();
    }
    ~SizeQuery() { --depth; }
    SizeQuery(const SizeQuery&) = delete;
    SizeQuery& operator=(const SizeQuery&) = delete;
};

enum SizeKind { kMin, kPreferred, kFlexible };

template <class F>
float Memoized(const GameObject& o, int axis, SizeKind kind, F&& compute) {
    // Must be constructed before the lookup: at the outermost level it is what empties the memo of
    // earlier answers.
    SizeQuery query;
    auto& memo = SizeQuery::memo[axis ? 1 : 0][kind];
    if (auto it = memo.find(&o); it != memo.end()) return it->second;
    // The computation can recurse and insert into this same map, so no iterator is held across it
    // and the result is stored afterwards.
    const float v = compute();
    memo.emplace(&o, v);
    return v;
}

}  // namespace

void LayoutElement::DescribeFields(ComponentTypeBuilder<LayoutElement>& f) {
    f.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

// Both group types share this list, so a field added here is described for each of them.
template <class G>
static void DescribeGroup(ComponentTypeBuilder<G>& f) {
    f.Field("padding", &G::padding)
        .Field("spacing", &G::spacing)
        .Field("childAlignment", &G::childAlignment)
        .Field("childControlWidth", &G::childControlWidth)
        .Field("childControlHeight", &G::childControlHeight)
        .Field("childForceExpandWidth", &G::childForceExpandWidth)
        .Field("childForceExpandHeight", &G::childForceExpandHeight);
}

void HorizontalLayoutGroup::DescribeFields(ComponentTypeBuilder<HorizontalLayoutGroup>& f) {
    DescribeGroup(f);
}
void VerticalLayoutGroup::DescribeFields(ComponentTypeBuilder<VerticalLayoutGroup>& f) {
    DescribeGroup(f);
}

void ContentSizeFitter::DescribeFields(ComponentTypeBuilder<ContentSizeFitter>& f) {
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// --- LayoutUtility ---

std::vector<GameObject*> LayoutUtility::LayoutChildren(const GameObject& o) {
    std::vector<GameObject*> out;
    for (GameObject* c : o.children()) {
        // Tests the child's own active flag, not that of its ancestors, so a group in a hidden
        // tree still measures its children.
        if (!c->activeSelf() || !c->rectTransform()) continue;
        const LayoutElement* e = ElementOf(*c);
        if (e && e->ignoreLayout) continue;
        out.push_back(c);
    }
    return out;
}

float LayoutUtility::GetMinSize(const GameObject& o, int axis) {
    return Memoized(o, axis, kMin, [&] {
        const LayoutElement* e = ElementOf(o);
        float v = e ? (axis == 0 ? e->minWidth : e->minHeight) : -1;
        if (v >= 0) return v;
        if (const LayoutGroup* g = GroupOf(o)) return g->MinSize(axis);
        return SourceSize(o, axis, true);
    });
}

float LayoutUtility::GetPreferredSize(const GameObject& o, int axis) {
    return Memoized(o, axis, kPreferred, [&] {
        const LayoutElement* e = ElementOf(o);
        float v = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1;
        float content;
        if (const LayoutGroup* g = GroupOf(o))
            content = g->PreferredSize(axis);
        else
            content = SourceSize(o, axis, false);
        // Preferred is never below min.
        return std::max(GetMinSize(o, axis), Pick(v, content));
    });
}

float LayoutUtility::GetFlexibleSize(const GameObject& o, int axis) {
    return Memoized(o, axis, kFlexible, [&] {
        const LayoutElement* e = ElementOf(o);
        float v = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
        if (v >= 0) return v;
        if (const LayoutGroup* g = GroupOf(o)) return g->FlexibleSize(axis);
        // Layout sources are not asked, so text or an image does not stretch unless an element or
        // the parent group makes it flexible.
        return 0.0f;
    });
}

// --- LayoutGroup ---

namespace {

ChildSizes SizesOf(const LayoutGroup& g, const GameObject& child, int axis) {
    bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    ChildSizes s;
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.pref = LayoutUtility::GetPreferredSize(child, axis);
        s.flex = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        const RectTransform* rt = child.rectTransform();
        float size = axis == 0 ? rt->sizeDelta.x : rt->sizeDelta.y;
        // The size delta serves as the full size here because Arrange puts both anchors of an axis
        // at the same point.
        s.min = s.pref = size;
        s.flex = 0;
    }
    // This also applies to children the group does not resize: along the group's direction such a
    // child gets a wider slot but keeps its own size.
    if (expand) s.flex = std::max(s.flex, 1.0f);
    return s;
}

float Padding(const LayoutGroup& g, int axis) {
    return axis == 0 ? g.padding.horizontal() : g.padding.vertical();
}

}  // namespace

float LayoutGroup::MinSize(int axis) const {
    SizeQuery query;
    auto children = LayoutUtility::LayoutChildren(*gameObject());
    // True when the axis is the one the children are lined up on: 1 for a vertical group, 0 for a
    // horizontal one. Children of 40, 60 and 50 with spacing 5 and padding 20 in total need 150 +
    // 10 + 20 = 180 along it, and 60 + 20 = 80 across it.
    bool along = (axis == 1) == vertical();
    float total = 0;
    for (GameObject* c : children) {
        float m = SizesOf(*this, *c, axis).min;
        total = along ? total + m : std::max(total, m);
    }
    // The empty check is needed because size() is unsigned and size() - 1 would wrap around to a
    // huge count.
    if (along && !children.empty()) total += spacing * float(children.size() - 1);
    return total + Padding(*this, axis);
}

float LayoutGroup::PreferredSize(int axis) const {
    SizeQuery query;
    auto children = LayoutUtility::LayoutChildren(*gameObject());
    bool along = (axis == 1) == vertical();
    float total = 0;
    for (GameObject* c : children) {
        float p = SizesOf(*this, *c, axis).pref;
        total = along ? total + p : std::max(total, p);
    }
    if (along && !children.empty()) total += spacing * float(children.size() - 1);
    return total + Padding(*this, axis);
}

float LayoutGroup::FlexibleSize(int axis) const {
    SizeQuery query;
    auto children = LayoutUtility::LayoutChildren(*gameObject());
    bool along = (axis == 1) == vertical();
    float total = 0;
    for (GameObject* c : children) {
        float f = SizesOf(*this, *c, axis).flex;
        total = along ? total + f : std::max(total, f);
    }
    // No spacing or padding is added, since flexible values are weights for sharing free space,
    // not lengths.
    return total;
}

void LayoutGroup::Arrange(Vector2 size) const {
    auto children = LayoutUtility::LayoutChildren(*gameObject());
    if (children.empty()) return;
    // Widths are written before any height is asked for, so height queries can see the new widths.
    // No SizeQuery is held across the loop, as its memo would outlive those changes.
    for (int axis = 0; axis < 2; ++axis) {
        bool along = (axis == 1) == vertical();
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        float full = axis == 0 ? size.x : size.y;
        float start = axis == 0 ? padding.left : padding.top;
        float inner = full - Padding(*this, axis);
        // Alignment as a fraction from the start of the axis (left, or top).
        float align =
            axis == 0 ? AnchorFractionX(childAlignment) : 1.0f - AnchorFractionY(childAlignment);
        std::vector<float> pos(children.size()), len(children.size());
        if (along) {
            // Padding is taken off because inner excludes it too; the spacing stays in both
            // totals.
            float totalMin = MinSize(axis) - Padding(*this, axis);
            float totalPref = PreferredSize(axis) - Padding(*this, axis);
            float totalFlex = FlexibleSize(axis);
            float lerp = 1, flexUnit = 0;
            // Short of space, each child goes the same fraction from min to preferred: inner 200
            // between totals of 100 and 300 gives 0.5, so a child of 40 to 120 gets 80. Below the
            // total min the fraction stays 0 and the children overflow. With room to spare, 100
            // left over for weights 1 and 3 makes a unit of 25, adding 25 and 75.
            if (inner < totalPref)
                lerp = totalPref > totalMin
                           ? std::clamp((inner - totalMin) / (totalPref - totalMin), 0.0f, 1.0f)
                           : 0;
            else if (totalFlex > 0)
                flexUnit = (inner - totalPref) / totalFlex;
            float used = 0;
            for (size_t i = 0; i < children.size(); ++i) {
                ChildSizes s = SizesOf(*this, *children[i], axis);
                len[i] = s.min + (s.pref - s.min) * lerp + s.flex * flexUnit;
                used += len[i];
            }
            used += spacing * float(children.size() - 1);
            // Alignment only shifts the row when space is left over; an overflowing row begins at
            // the padding and runs past the end.
            float p = start + std::max(0.0f, inner - used) * align;
            for (size_t i = 0; i < children.size(); ++i) {
                pos[i] = p;
                p += len[i] + spacing;
            }
        } else {
            for (size_t i = 0; i < children.size(); ++i) {
                ChildSizes s = SizesOf(*this, *children[i], axis);
                // With inner 200, min 50 and preferred 120, a child without flexibility gets 120
                // and a flexible one the full 200.
                float l = control ? std::clamp(inner, s.min, s.flex > 0 ? inner : s.pref) : s.pref;
                if (!control) {
                    const RectTransform* rt = children[i]->rectTransform();
                    l = axis == 0 ? rt->sizeDelta.x : rt->sizeDelta.y;
                }
                len[i] = l;
                pos[i] = start + (inner - l) * align;
            }
        }
        // Children are anchored at the group's top-left corner.
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform& rt = *children[i]->rectTransform();
            if (axis == 0) {
                rt.anchorMin.x = rt.anchorMax.x = 0;
                if (control) rt.sizeDelta.x = len[i];
                // Uses the size delta after it was updated above, as the position refers to the
                // pivot: a left edge at 30 with width 100 and pivot 0.5 gives 80.
                rt.anchoredPosition.x = pos[i] + rt.sizeDelta.x * rt.pivot.x;
            } else {
                rt.anchorMin.y = rt.anchorMax.y = 1;
                if (control) rt.sizeDelta.y = len[i];
                // Lengths run down from the top while y points up, hence the minus sign: a top
                // edge at 20 with height 40 and pivot 0.5 gives -40.
                rt.anchoredPosition.y = -(pos[i] + rt.sizeDelta.y * (1 - rt.pivot.y));
            }
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject* object) {
    if (!object) return;
    // Lays out the whole canvas, not just this object's subtree; an object without a canvas is
    // left as it is.
    if (Canvas* c = object->GetComponentInParent<Canvas>()) CanvasSystem::LayoutCanvas(*c);
}

}  // namespace engine
