// Tweens of UI and object values on top of TweenManager::To: fade-group alpha, graphic alpha
// and colour, anchored position, local position and scale. Each tween's target is the
// component (or the object's transform / RectTransform), which the engine kills when it is
// destroyed, so a destroyed object's tweens stop; setters also check the object is alive.
//
// A UI object's local position follows its anchored position (the layout pass writes it), so
// the local-move tweens of UI objects move the anchored position by the same amount.
#pragma once

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"

namespace engine {

Tween DoFade(FadeGroup* group, float endAlpha, float duration);
// The graphic's colour alpha.
Tween DoFade(Graphic* graphic, float endAlpha, float duration);
Tween DoColor(Graphic* graphic, Color end, float duration);

// Anchored position of a UI object (no-op handle for an object without a RectTransform).
Tween DoAnchorPos(GameObject* object, Vector2 end, float duration);
Tween DoAnchorPosX(GameObject* object, float end, float duration);
Tween DoAnchorPosY(GameObject* object, float end, float duration);

Tween DoLocalMoveX(GameObject* object, float end, float duration);
Tween DoLocalMoveY(GameObject* object, float end, float duration);
Tween DoScale(GameObject* object, Vector3 end, float duration);
Tween DoScale(GameObject* object, float end, float duration);

// Component overloads: the component's object.
inline Tween DoAnchorPosX(Component* c, float end, float duration) {
    return DoAnchorPosX(c ? c->gameObject() : nullptr, end, duration);
}
inline Tween DoAnchorPosY(Component* c, float end, float duration) {
    return DoAnchorPosY(c ? c->gameObject() : nullptr, end, duration);
}
inline Tween DoLocalMoveX(Component* c, float end, float duration) {
    return DoLocalMoveX(c ? c->gameObject() : nullptr, end, duration);
}
inline Tween DoLocalMoveY(Component* c, float end, float duration) {
    return DoLocalMoveY(c ? c->gameObject() : nullptr, end, duration);
}
inline Tween DoScale(Component* c, float end, float duration) {
    return DoScale(c ? c->gameObject() : nullptr, end, duration);
}

// Sets a local coordinate, moving a UI object's anchored position along.
void SetLocalX(GameObject& object, float x);
void SetLocalY(GameObject& object, float y);

}  // namespace engine
