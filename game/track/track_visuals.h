// TrackVisuals: the few drawing-side calls the track minigame makes (sprite colours, sprite
// bounds, animator clips, particles, background materials). Gameplay keeps the logical state
// itself (a tile's colour, the runner's alpha, the clip it shows) and pushes it through these
// calls, so the whole minigame runs and is tested headless; only this module touches renderers.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Material;
}

namespace game::track_visuals {

// The colour of what draws object (a sprite, a quad or a UI graphic); nothing draws it headless.
void SetSpriteColor(engine::GameObject* object, engine::Color color);
// Only its opacity.
void SetSpriteAlpha(engine::GameObject* object, float alpha);
// The world bounds of the sprite on object; a zero-size box at its world position when it has
// no drawable sprite (headless).
engine::Rect SpriteWorldBounds(const engine::GameObject* object);
// The sprite animator on object shows clip (looping as authored).
void ShowAnimation(engine::GameObject* object, std::string_view clip);
// Plays clip once; onDone runs when it ends (at once when nothing can play it).
void PlayOneShot(engine::GameObject* object, std::string_view clip, std::function<void()> onDone);
// Plays clip once, then goes back to the clip shown before it.
void PlayThenReturn(engine::GameObject* object, std::string_view clip);
// Frame rate of one clip of the animator on object.
void SetClipFrameRate(engine::GameObject* object, std::string_view clip, float fps);
void PlayParticles(engine::GameObject* object);
// Emission rate of the effect on object (a burst's particle count).
void SetEmissionRate(engine::GameObject* object, float rate);
// The material of the renderer on object.
void SetMaterial(engine::GameObject* object, const std::shared_ptr<engine::Material>& material);

}  // namespace game::track_visuals
