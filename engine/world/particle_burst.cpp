/*
 * Simulates and draws short-lived particles held in one vector. Emit appends them, Update hands
 * the frame time to Simulate, and Simulate saves it up in pending_ and spends it in fixed Steps
 * that move, age and remove them. Colour and size are not stored per particle; Draw works them out
 * from age on each call, while bounds uses the larger of the two sizes.
 */
#include "engine/world/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleBurst::DescribeFields(ComponentTypeBuilder<ParticleBurst>& f) {
    f.Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("speedMin", &ParticleBurst::speedMin)
        .Field("speedMax", &ParticleBurst::speedMax)
        .Field("direction", &ParticleBurst::direction)
        .Field("spread", &ParticleBurst::spread)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("startColor", &ParticleBurst::startColor)
        .Field("endColor", &ParticleBurst::endColor)
        .Field("startSize", &ParticleBurst::startSize)
        .Field("endSize", &ParticleBurst::endSize)
        .Field("playOnEnable", &ParticleBurst::playOnEnable)
        .Field("seed", &ParticleBurst::seed)
        .Field("sprite", &ParticleBurst::sprite);
    DescribeRendererFields(f);
}

// Each enabling with playOnEnable set adds a new burst to particles that are still alive.
void ParticleBurst::OnEnable() {
    WorldRenderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleBurst::Emit(int n) {
    // Refusing a lifetime of 0 or less also keeps the age / lifetime division in Draw valid.
    if (lifetime <= 0) return;
    // Seeds once only. Later bursts continue the random sequence and so differ from the first, and
    // changing seed after the first emission has no effect.
    if (!seeded_) {
        random_.seed(std::uint32_t(seed));
        seeded_ = true;
    }
    Vector3 origin = gameObject() ? transform().position() : Vector3{};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Each particle draws two numbers, angle first and then speed. Adding, removing or reordering
    // draws changes what a given seed produces.
    for (int i = 0; i < n; ++i) {
        // With direction 90 and spread 60, a draw of 0 gives 60 degrees, 0.5 gives 90 and one near
        // 1 just under 120, then converted to radians.
        float angle =
            (direction + (unit(random_) - 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
        float speed = Lerp(speedMin, speedMax, unit(random_));
        Particle p;
        p.position = {origin.x, origin.y};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Stored per particle, so changing the field later affects only new particles.
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleBurst::Step() {
    for (Particle& p : particles_) {
        // Velocity changes before position, so the step already moves with the new speed; swapping
        // the two lines would alter every path. From rest with gravity y of -6, one step gives a
        // velocity of -0.1 and a move of about -0.0017.
        p.velocity += gravity * kStep;
        p.position += p.velocity * kStep;
        p.age += kStep;
    }
    // A particle lives for `lifetime` seconds: gone at the step its age reaches it.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-5f; });
}

void ParticleBurst::Simulate(float seconds) {
    pending_ += seconds;
    // The remainder carries over: a frame of 0.025 s runs one step and keeps about 0.0083, and a
    // second such frame runs two. The small slack lets a sum that rounds just short of a step
    // still count.
    while (pending_ + 1e-7 >= kStep) {
        pending_ -= kStep;
        // With nothing alive the saved time is dropped, so idle time does not age a later burst.
        if (particles_.empty()) {
            pending_ = 0;
            break;
        }
        Step();
    }
}

void ParticleBurst::Update() {
    Simulate(Time::deltaTime());
}

std::optional<Rect> ParticleBurst::bounds() const {
    if (particles_.empty()) return std::nullopt;
    // Half the larger size covers a particle at any age. For x positions 1 and 3 with sizes 0.1
    // and 0.4, the rectangle starts at 0.8 and is 2.4 wide.
    float half = std::max(startSize, endSize) / 2;
    float x0 = particles_[0].position.x, x1 = x0, y0 = particles_[0].position.y, y1 = y0;
    for (const Particle& p : particles_) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    return Rect{x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half};
}

void ParticleBurst::Draw(const WorldDrawContext& context) const {
    if (particles_.empty()) return;
    Color tint = materialColor();
    float z = gameObject() ? transform().position().z : 0;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    // By default the whole texture is used, with v running from 1 at the lower corner to 0 at the
    // upper one.
    Vector2 uv0{0, 1}, uv1{1, 0};
    if (sprite && sprite->texture()) {
        uv0 = sprite->UV(0, 0);
        uv1 = sprite->UV(1, 1);
    }
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // Half the current size: from 0.1 to 0.3 at t = 0.5 the quad is 0.2 wide and h is 0.1.
        float h = Lerp(startSize, endSize, t) / 2;
        // Two opposite corners are enough because the camera's rotation is not used, so the quad
        // stays aligned with the screen axes.
        Vector2 a = context.ToPixels({p.position.x - h, p.position.y - h, z});
        Vector2 b = context.ToPixels({p.position.x + h, p.position.y + h, z});
        const Vertex q[4] = {{a.x, a.y, c.r, c.g, c.b, c.a, uv0.x, uv0.y},
                             {b.x, a.y, c.r, c.g, c.b, c.a, uv1.x, uv0.y},
                             {b.x, b.y, c.r, c.g, c.b, c.a, uv1.x, uv1.y},
                             {a.x, b.y, c.r, c.g, c.b, c.a, uv0.x, uv1.y}};
        AppendQuad(vertices, indices, q);
    }
    const Texture* texture = sprite ? sprite->texture().get() : nullptr;
    context.Draw(texture, vertices, indices, blendMode());
}

}  // namespace engine
