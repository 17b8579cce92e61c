/*
 * Draws the enabled cameras' views in a render pass and passes left mouse presses to 2D colliders.
 * EnsureInstalled can be called repeatedly and adds just what is not yet in place. DrawAll and
 * DrawCameraInto differ in how they get the view and viewport; both end in DrawCameraView, which
 * fills the background, drops renderers outside the view and draws the rest in sorted order.
 */
#include "engine/world/world_render_system.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"
#include "engine/world/camera.h"
#include "engine/world/collider2d.h"
#include "engine/world/world_renderer.h"

namespace engine {
namespace {

// The pass is added once for the life of the process, while the mouse hook belongs to one engine
// and has to be added again for the next.
struct State {
    bool passAdded = false;
    std::weak_ptr<int> mouseHook;  // lives inside the engine's hook
};
State& S() {
    static State s;
    return s;
}

// Touching edges count as overlap, so bounds of zero width or height inside the view are still
// drawn.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

void DrawCameraView(Renderer& output, const Camera& camera, const Rect& view,
                    const PixelRect& viewport) {
    const int h = output.height();
    WorldDrawContext context{output, camera, view, viewport, h};
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        float x0 = float(viewport.x), y0 = float(viewport.y);
        float x1 = x0 + float(viewport.width), y1 = y0 + float(viewport.height);
        // The background is a quad drawn through the context, so it stays inside this camera's
        // viewport. Its alpha is fixed at 1, whatever the background colour's own alpha.
        const Vertex quad[4] = {{x0, y0, c.r, c.g, c.b, 1, 0, 0},
                                {x1, y0, c.r, c.g, c.b, 1, 0, 0},
                                {x1, y1, c.r, c.g, c.b, 1, 0, 0},
                                {x0, y1, c.r, c.g, c.b, 1, 0, 0}};
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        AppendQuad(vertices, indices, quad);
        context.Draw(nullptr, vertices, indices, BlendMode::Normal);
    }
    std::vector<WorldRenderer*> visible;
    for (WorldRenderer* r : WorldRenderer::all()) {
        if (!r->isActiveAndEnabled()) continue;
        auto b = r->bounds();
        if (b && Overlaps(*b, context.view)) visible.push_back(r);
    }
    for (WorldRenderer* r : WorldRenderer::SortedForDrawing(std::move(visible))) r->Draw(context);
}

void DrawCamera(Renderer& output, const Camera& camera) {
    int w = output.width(), h = output.height();
    PixelRect up = camera.pixelRect(w, h);
    if (up.width <= 0 || up.height <= 0) return;
    // pixelRect measures y upwards from the bottom, the output downwards from the top. With h =
    // 600, a rect at y 0 and height 150 becomes viewport y 450.
    PixelRect viewport{up.x, h - (up.y + up.height), up.width, up.height};
    DrawCameraView(output, camera, camera.worldRect(w, h), viewport);
}

}  // namespace

void WorldRenderSystem::EnsureInstalled() {
    State& s = S();
    if (!s.passAdded) {
        s.passAdded = true;
        RenderPasses::Add(RenderOrder::kWorld, [](Renderer& output) { DrawAll(output); });
    }
    RenderPasses::EnsureInstalled();
    Engine* engine = Engine::Current();
    // The hook's lambda keeps the token alive, so the weak pointer expires when the hook is
    // destroyed and a later call installs a new one. With no engine running this returns, and a
    // later call tries again.
    if (!engine || !s.mouseHook.expired()) return;
    auto token = std::make_shared<int>(0);
    s.mouseHook = token;
    engine->AddFrameHook(FramePhase::Layout, [token] { DispatchMouse(); });
}

void WorldRenderSystem::DrawAll(Renderer& output) {
    for (Camera* camera : Camera::allCameras())
        if (!camera->drawnByUI) DrawCamera(output, *camera);
}

void WorldRenderSystem::DrawCameraInto(Renderer& output, const Camera& camera,
                                       const PixelRect& viewport) {
    if (viewport.width <= 0 || viewport.height <= 0) return;
    const float aspect = float(viewport.width) / float(viewport.height);
    const Vector3 c = camera.gameObject() ? camera.transform().position() : Vector3{};
    // orthographicSize is half the view's height: size 5 in a 200x100 rectangle has aspect 2 and
    // gives a view 20 wide and 10 high.
    const float hh = camera.orthographicSize, hw = camera.orthographicSize * aspect;
    DrawCameraView(output, camera, Rect{c.x - hw, c.y - hh, 2 * hw, 2 * hh}, viewport);
}

void WorldRenderSystem::DispatchMouse() {
    if (!Input::GetMouseButtonDown(0)) return;
    Collider2D* hit = Physics2D::PickAtScreenPoint(Input::mousePosition());
    // A picked collider without a handler ends the press here; no other collider is tried.
    if (!hit || !hit->onMouseDown) return;
    Ref<Collider2D> keep(hit);
    auto handler = hit->onMouseDown;  // the handler may replace itself or destroy the collider
    handler();
}

}  // namespace engine
