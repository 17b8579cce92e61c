#include "game/track/track_visuals.h"

namespace game::track_visuals {

// The world renderers (sprites, animators, particles, materials) are wired here; until then
// these calls only keep the headless contract.

void SetSpriteColor(engine::GameObject*, engine::Color) {}

engine::Rect SpriteWorldBounds(const engine::GameObject* object) {
    if (!object) return {};
    engine::Vector3 p = object->transform().position();
    return {p.x, p.y, 0, 0};
}

void ShowAnimation(engine::GameObject*, std::string_view) {}

void PlayOneShot(engine::GameObject*, std::string_view, std::function<void()> onDone) {
    if (onDone) onDone();
}

void SetClipFrameRate(engine::GameObject*, std::string_view, float) {}

void PlayParticles(engine::GameObject*) {}

void SetEmissionRate(engine::GameObject*, float) {}

void SetMaterial(engine::GameObject*, const std::shared_ptr<engine::Material>&) {}

}  // namespace game::track_visuals
