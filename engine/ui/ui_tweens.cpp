/*
 * Builds tweens of UI and object values by giving TweenManager::To a target, a getter, a setter,
 * an end value and a duration. The factories return a default Tween when the object, or the
 * RectTransform they need, is absent. The callbacks hold a Ref instead of the raw pointer and test
 * it on each call, because they can run after the object is gone. Local moves go through SetLocalX
 * and SetLocalY, which shift a UI object's anchored position by the same amount.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>

namespace engine {
namespace {

TweenManager& TM() {
    return TweenManager::Instance();
}
// Converting to Component first gives one address per component whatever pointer type the caller
// held; with several base classes, a direct cast from a derived pointer could give another
// address, and lookups by target would miss.
const void* TweenTarget(const Component* c) {
    return static_cast<const void*>(c);
}

}  // namespace

Tween DoFade(FadeGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    Ref<FadeGroup> ref = group;
    return TM().To(
        TweenTarget(group), [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        endAlpha, duration);
}

Tween DoFade(Graphic* graphic, float endAlpha, float duration) {
    if (!graphic) return {};
    Ref<Graphic> ref = graphic;
    return TM().To(
        TweenTarget(graphic), [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        endAlpha, duration);
}

Tween DoColor(Graphic* graphic, Color end, float duration) {
    if (!graphic) return {};
    Ref<Graphic> ref = graphic;
    // The tween runs a progress 0 -> 1; the start colour is read when it starts.
    auto start = std::make_shared<Color>();
    // The getter writes the start colour and the setter reads it, so both closures share one Color
    // through the shared_ptr; captured by value, each would have its own copy.
    return TM().To(
        TweenTarget(graphic),
        [ref, start] {
            if (ref) *start = ref->color;
            return 0.0f;
        },
        [ref, start, end](float t) {
            if (!ref) return;
            const Color& s = *start;
            // Red going from 0.2 to 1.0 is 0.6 at t = 0.5. Since t is not clamped here, a value
            // above 1 carries the channels past the end colour.
            ref->color = {s.r + (end.r - s.r) * t, s.g + (end.g - s.g) * t, s.b + (end.b - s.b) * t,
                          s.a + (end.a - s.a) * t};
        },
        1.0f, duration);
}

Tween DoAnchorPos(GameObject* object, Vector2 end, float duration) {
    if (!object || !object->rectTransform()) return {};
    Ref<GameObject> ref = object;
    // Writes both axes at once, so it overwrites an X or Y tween running on the same object; the
    // single-axis versions below leave the other axis alone.
    return TM().To(
        object->rectTransform(),
        [ref] { return ref ? ref->rectTransform()->anchoredPosition : Vector2{}; },
        [ref](const Vector2& p) {
            if (ref) ref->rectTransform()->anchoredPosition = p;
        },
        end, duration);
}

Tween DoAnchorPosX(GameObject* object, float end, float duration) {
    if (!object || !object->rectTransform()) return {};
    Ref<GameObject> ref = object;
    return TM().To(
        object->rectTransform(),
        [ref] { return ref ? ref->rectTransform()->anchoredPosition.x : 0.0f; },
        [ref](float x) {
            if (ref) ref->rectTransform()->anchoredPosition.x = x;
        },
        end, duration);
}

Tween DoAnchorPosY(GameObject* object, float end, float duration) {
    if (!object || !object->rectTransform()) return {};
    Ref<GameObject> ref = object;
    return TM().To(
        object->rectTransform(),
        [ref] { return ref ? ref->rectTransform()->anchoredPosition.y : 0.0f; },
        [ref](float y) {
            if (ref) ref->rectTransform()->anchoredPosition.y = y;
        },
        end, duration);
}

// The anchored position moves by the change in local x, so the change must be taken before local x
// is overwritten. With local 10 and anchored 50, setting 25 gives anchored 65.
void SetLocalX(GameObject& o, float x) {
    if (RectTransform* rt = o.rectTransform())
        rt->anchoredPosition.x += x - o.transform().localPosition.x;
    // Written at once as well, so that a second call before the next layout pass measures from the
    // new value and does not add the same shift twice.
    o.transform().localPosition.x = x;
}

void SetLocalY(GameObject& o, float y) {
    if (RectTransform* rt = o.rectTransform())
        rt->anchoredPosition.y += y - o.transform().localPosition.y;
    o.transform().localPosition.y = y;
}

// The end value is in local coordinates, even for a UI object whose anchored position is shifted
// along with it.
Tween DoLocalMoveX(GameObject* object, float end, float duration) {
    if (!object) return {};
    Ref<GameObject> ref = object;
    return TM().To(
        &object->transform(), [ref] { return ref ? ref->transform().localPosition.x : 0.0f; },
        [ref](float x) {
            if (ref) SetLocalX(*ref, x);
        },
        end, duration);
}

Tween DoLocalMoveY(GameObject* object, float end, float duration) {
    if (!object) return {};
    Ref<GameObject> ref = object;
    return TM().To(
        &object->transform(), [ref] { return ref ? ref->transform().localPosition.y : 0.0f; },
        [ref](float y) {
            if (ref) SetLocalY(*ref, y);
        },
        end, duration);
}

Tween DoScale(GameObject* object, Vector3 end, float duration) {
    if (!object) return {};
    Ref<GameObject> ref = object;
    return TM().To(
        &object->transform(), [ref] { return ref ? ref->transform().localScale : Vector3{}; },
        [ref](const Vector3& s) {
            if (ref) ref->transform().localScale = s;
        },
        end, duration);
}

Tween DoScale(GameObject* object, float end, float duration) {
    return DoScale(object, Vector3{end, end, end}, duration);
}

}  // namespace engine
