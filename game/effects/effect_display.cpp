/*
 * Pushes a sprite or an alpha value onto the drawing components found on an object, and ignores a
 * null object.
 */
#include "game/effects/effect_display.h"

#include "engine/ui/graphic.h"
#include "engine/world/sprite_renderer.h"

namespace game::effect_display {

void ShowSprite(engine::GameObject* object, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* image = object->GetComponent<engine::Image>()) image->sprite = sprite;
}

// Writes only the alpha, so the tint's red, green and blue survive. Both lookups run, one not
// excluding the other.
void SetOpacity(engine::GameObject* object, float alpha) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->color.a = alpha;
    if (auto* graphic = object->GetComponent<engine::Graphic>()) graphic->color.a = alpha;
}

}  // namespace game::effect_display
