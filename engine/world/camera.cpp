/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport space
 * for an orthographic view. Enabling and disabling maintain the shared list, which allCameras
 * filters and sorts and from which main takes the first. The screen conversions rest on pixelRect,
 * the viewport in whole pixels, and worldRect, the world area whose shape follows from it, so both
 * directions agree on the same rounded viewport.
 */
#include "engine/world/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/world/world_render_system.h"

namespace engine {
namespace {

// The pointers are not owned; OnDisable must run before a camera dies, or the list would keep a
// dangling entry.
struct CameraRegistry {
    std::vector<Camera*> enabled;
    int serial = 0;
};
CameraRegistry& Cameras() {
    static CameraRegistry r;
    return r;
}

}  // namespace

void Camera::DescribeFields(ComponentTypeBuilder<Camera>& f) {
    f.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("drawnByUI", &Camera::drawnByUI);
}

void Camera::OnEnable() {
    auto& r = Cameras();
    // The serial only grows, so a camera that is disabled and enabled again sorts after others of
    // equal depth.
    enableSerial_ = ++r.serial;
    r.enabled.push_back(this);
    WorldRenderSystem::EnsureInstalled();
}

void Camera::OnDisable() {
    std::erase(Cameras().enabled, this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras().enabled)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Lower depth comes first, and the order of enabling breaks ties.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

// This is the camera with the lowest depth, the earliest enabled among equals, or null when none
// is active.
Camera* Camera::main() {
    auto cameras = allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

// Rounding the edges, not the width, is what makes neighbours share a border: on a 1001 pixel
// screen, halves split at 0.5 both use edge 501 and get widths 501 and 500. Parts of the viewport
// outside the screen are clamped away.
PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    // Edges round to whole pixels so neighbouring viewports meet without a gap.
    auto edge = [](float fraction, int size) {
        return int(std::lround(std::clamp(fraction, 0.0f, 1.0f) * float(size)));
    };
    int x0 = edge(rect.x, screenWidth), x1 = edge(rect.xMax(), screenWidth);
    int y0 = edge(rect.y, screenHeight), y1 = edge(rect.yMax(), screenHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Camera::pixelRect() const {
    return pixelRect(Screen::width(), Screen::height());
}

namespace {
// An empty viewport keeps a square view rather than dividing by zero.
float AspectOf(const PixelRect& p) {
    return p.width > 0 && p.height > 0 ? float(p.width) / float(p.height) : 1.0f;
}
}  // namespace

float Camera::aspect() const {
    return AspectOf(pixelRect());
}

// orthographicSize is half the visible height. Size 5 in a 1600 by 800 viewport has aspect 2, so
// the view is 20 wide and 10 high, centred on the camera, or on the origin without a game object.
Rect Camera::worldRect(int screenWidth, int screenHeight) const {
    float a = AspectOf(pixelRect(screenWidth, screenHeight));
    Vector3 c = gameObject() ? transform().position() : Vector3{};
    float h = orthographicSize, w = orthographicSize * a;
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Rect Camera::worldRect() const {
    return worldRect(Screen::width(), Screen::height());
}

// With size 5 at the origin and an 800 by 800 viewport starting at 0, world x 2.5 becomes (2.5 +
// 5) * 80 = 600. The returned z is the offset from the camera in world units.
Vector3 Camera::WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const {
    Rect view = worldRect(screenWidth, screenHeight);
    PixelRect p = pixelRect(screenWidth, screenHeight);
    float camZ = gameObject() ? transform().position().z : 0;
    // An empty view gets scale 0, which puts every point on the viewport's corner instead of
    // dividing by zero.
    float sx = view.width > 0 ? float(p.width) / view.width : 0;
    float sy = view.height > 0 ? float(p.height) / view.height : 0;
    return {float(p.x) + (world.x - view.x) * sx, float(p.y) + (world.y - view.y) * sy,
            world.z - camZ};
}

// Inverse of WorldToScreenPoint. The input z is an offset from the camera, so to land on a given
// world plane pass that plane's z minus the camera's.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const {
    Rect view = worldRect(screenWidth, screenHeight);
    PixelRect p = pixelRect(screenWidth, screenHeight);
    float camZ = gameObject() ? transform().position().z : 0;
    float sx = p.width > 0 ? view.width / float(p.width) : 0;
    float sy = p.height > 0 ? view.height / float(p.height) : 0;
    return {view.x + (screen.x - float(p.x)) * sx, view.y + (screen.y - float(p.y)) * sy,
            screen.z + camZ};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenPoint(world, Screen::width(), Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ScreenToWorldPoint(screen, Screen::width(), Screen::height());
}

// Fractions are of this camera's own view, not the whole screen: 0.5, 0.5 is the camera's
// position, and points out of view fall outside 0 to 1.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect view = worldRect();
    float camZ = gameObject() ? transform().position().z : 0;
    return {view.width > 0 ? (world.x - view.x) / view.width : 0,
            view.height > 0 ? (world.y - view.y) / view.height : 0, world.z - camZ};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect view = worldRect();
    float camZ = gameObject() ? transform().position().z : 0;
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, viewport.z + camZ};
}

}  // namespace engine
