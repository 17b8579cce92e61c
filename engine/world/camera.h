// Camera: an orthographic view of the world drawn into a rectangle of the screen. The camera
// looks along +z from its object's world position (its rotation and scale are not used); it sees
// `orthographicSize` world units above and below its centre and as many to each side as the
// viewport's aspect gives. Cameras draw by `depth` (lower first), each its visible world
// renderers (see world_render_system.h), before the UI canvases.
//
// Screen points here are screen pixels from the bottom-left corner, y up, as Input reports
// them; viewport points are 0..1 across the camera's viewport from its bottom-left corner.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/platform/geometry.h"
#include "engine/world/world_types.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
  public:
    // Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Normalised viewport: x, y of the bottom-left corner and size, fractions of the screen.
    Rect rect{0, 0, 1, 1};
    // Render order: lower depths draw first (further under).
    float depth = 0;
    // Drawn by a UI WorldView into its rectangle (among the canvases) instead of by the world
    // pass onto its own viewport.
    bool drawnByUI = false;

    static void DescribeFields(ComponentTypeBuilder<Camera>& f);

    // The enabled camera with the lowest depth (the first enabled among equals), or null.
    static Camera* main();
    // Every enabled camera in the order they draw (depth, then the order enabled).
    static std::vector<Camera*> allCameras();

    // The viewport in pixels (bottom-left origin) on a screen of the given size, or on Screen.
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    PixelRect pixelRect() const;
    float aspect() const;
    // The world rectangle the camera sees.
    Rect worldRect() const;
    Rect worldRect(int screenWidth, int screenHeight) const;

    // Conversions on the Screen's current size. z passes through as the distance along the view
    // axis: WorldToScreenPoint gives world z minus the camera's z, ScreenToWorldPoint adds it.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The same against an explicit screen size (the renderer's output when drawing).
    Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
    Vector3 ScreenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int enableSerial_ = 0;
};

}  // namespace engine
