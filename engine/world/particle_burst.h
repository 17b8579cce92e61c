// ParticleBurst: a minimal particle effect. Emit(n) (or Play(), which emits `count`) spawns
// particles at the object's world position that fly out at a random speed and direction within
// the spread, fall under `gravity`, and fade from `startColor` to `endColor` and from
// `startSize` to `endSize` over their lifetime; they live in world space (moving the object does
// not drag them). The simulation runs in fixed steps of kStep seconds of game time so results do
// not depend on the frame rate; a seeded generator makes bursts repeatable. Drawn as coloured
// quads, textured with `sprite` when set.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/platform/sprite.h"
#include "engine/world/world_renderer.h"

namespace engine {

class ParticleBurst : public WorldRenderer {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    int count = 20;
    float lifetime = 1;
    float speedMin = 1;
    float speedMax = 2;
    // Degrees, counter-clockwise from +x; particles leave within direction +- spread / 2.
    float direction = 90;
    float spread = 360;
    Vector2 gravity;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float startSize = 0.1f;
    float endSize = 0.1f;
    bool playOnEnable = false;
    // Seeds the generator at the first emission (so a burst plays the same every run).
    int seed = 1;
    std::shared_ptr<Sprite> sprite;

    static void DescribeFields(ComponentTypeBuilder<ParticleBurst>& f);

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    void Play() { Emit(count); }
    void Emit(int n);
    void Clear() { particles_.clear(); }
    // Advances the simulation by whole steps; Update calls it with the frame time.
    void Simulate(float seconds);

    int particleCount() const { return int(particles_.size()); }
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    std::optional<Rect> bounds() const override;
    void Draw(const WorldDrawContext& context) const override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Step();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;
    double pending_ = 0;
};

}  // namespace engine
