/*
 * Finds the drawing component on a game object and changes its colour, clip, particles or
 * material. Each call looks the component up afresh and keeps no state here, and a null object or
 * a missing component makes it a no-op or yields a fallback value. One-shot playback still runs
 * its callback when nothing can play, so sequences waiting on it go on.
 */
#include "game/track/track_visuals.h"

#include <string>

#include "engine/ui/graphic.h"
#include "engine/world/material.h"
#include "engine/world/particle_burst.h"
#include "engine/world/sprite_animator.h"
#include "engine/world/sprite_renderer.h"

namespace game::track_visuals {

namespace {
// The colour slot of whatever draws the object: a sprite, a quad or a UI graphic.
engine::Color* ColorSlot(engine::GameObject* object) {
    // The first match wins: an object with both a sprite and a quad has only its sprite coloured.
    // The pointer leads into the component, so use it at once and don't store it.
    if (!object) return nullptr;
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) return &sprite->color;
    if (auto* quad = object->GetComponent<engine::QuadRenderer>()) return &quad->color;
    if (auto* graphic = object->GetComponent<engine::Graphic>()) return &graphic->color;
    return nullptr;
}

engine::SpriteAnimator* AnimatorOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::SpriteAnimator>() : nullptr;
}
}  // namespace

void SetSpriteColor(engine::GameObject* object, engine::Color color) {
    if (engine::Color* slot = ColorSlot(object)) *slot = color;
}

void SetSpriteAlpha(engine::GameObject* object, float alpha) {
    if (engine::Color* slot = ColorSlot(object)) slot->a = alpha;
}

engine::Rect SpriteWorldBounds(const engine::GameObject* object) {
    if (!object) return {};
    // A sprite renderer may have no bounds to give; that case falls through to the zero-size box
    // at the object's position.
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
        if (auto bounds = sprite->bounds()) return *bounds;
    engine::Vector3 p = object->transform().position();
    return {p.x, p.y, 0, 0};
}

void ShowAnimation(engine::GameObject* object, std::string_view clip) {
    engine::SpriteAnimator* animator = AnimatorOn(object);
    if (!animator || animator->FindClip(clip) < 0) return;
    // Lets callers ask for the same clip repeatedly without starting it over; a clip that has
    // stopped is played again.
    if (animator->isPlaying() && animator->currentClipName() == clip) return;
    animator->Play(clip);
}

void PlayOneShot(engine::GameObject* object, std::string_view clip, std::function<void()> onDone) {
    engine::SpriteAnimator* animator = AnimatorOn(object);
    // When this fails, onDone runs before PlayOneShot returns, so callers must set up whatever it
    // relies on beforehand.
    if (!animator || animator->FindClip(clip) < 0 || !animator->Play(clip, onDone)) {
        if (onDone) onDone();
    }
}

void PlayThenReturn(engine::GameObject* object, std::string_view clip) {
    engine::SpriteAnimator* animator = AnimatorOn(object);
    if (!animator || animator->FindClip(clip) < 0) return;
    // Read before Play, which changes the current clip. The callback holds a Ref and tests it,
    // since the animator may be gone by the time the clip ends.
    std::string previous = animator->currentClipName();
    engine::Ref<engine::SpriteAnimator> ref = animator;
    animator->Play(clip, [ref, previous] {
        if (ref && !previous.empty()) ref->Play(previous);
    });
}

void SetClipFrameRate(engine::GameObject* object, std::string_view clip, float fps) {
    engine::SpriteAnimator* animator = AnimatorOn(object);
    if (!animator) return;
    int index = animator->FindClip(clip);
    // A missing clip has a negative index, which the cast would turn into a huge one, hence the
    // check.
    if (index >= 0) animator->clips[size_t(index)].fps = fps;
}

void PlayParticles(engine::GameObject* object) {
    if (!object) return;
    if (auto* burst = object->GetComponent<engine::ParticleBurst>()) burst->Play();
}

void SetEmissionRate(engine::GameObject* object, float rate) {
    // Bursts have no constant rate: the count of a burst stands in for it.
    if (!object) return;
    if (auto* burst = object->GetComponent<engine::ParticleBurst>()) {
        // Rounds to the nearest whole count: 2.4 gives 2, 2.5 gives 3, and 0.4 gives 0, which
        // stores the count without playing.
        burst->count = int(rate + 0.5f);
        if (burst->count > 0) burst->Play();
    }
}

void SetMaterial(engine::GameObject* object, const std::shared_ptr<engine::Material>& material) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<engine::WorldRenderer>())
        renderer->SetSharedMaterial(material);
}

}  // namespace game::track_visuals
