// effect_display: how the small animators reach the graphic they animate. They keep their own
// logical state (the frame shown, the opacity) and push it here onto whatever draws the object:
// a world sprite renderer or a UI image or graphic; objects without one simply keep the state.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/platform/sprite.h"

namespace game::effect_display {

// Shows sprite on the object's sprite renderer or image, if it has one.
void ShowSprite(engine::GameObject* object, const std::shared_ptr<engine::Sprite>& sprite);
// Sets the alpha of the colour of the object's sprite renderer or graphic, if it has one.
void SetOpacity(engine::GameObject* object, float alpha);

}  // namespace game::effect_display
