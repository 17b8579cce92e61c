// Canvas: the root of a UI tree, drawn over the world in screen space (or right after the world
// cameras in camera space), ordered by sorting order; CanvasScaler: how canvas units map to
// screen pixels. A root canvas's RectTransform covers the whole screen: its size is the screen
// size divided by the scale factor.
//
// The UI frame steps (CanvasSystem): in the Layout phase every root canvas is laid out
// (scaler, RectTransforms, layout groups), then pointer events are processed; the render pass
// lays out again (so changes made by event handlers show at once) and draws canvases by
// sorting order, each in hierarchy order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Renderer;
class Graphic;
class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws later (on top) and is hit first. Only root canvases are sorted.
    int sortingOrder = 0;
    // ScreenSpaceCamera: the camera whose viewport the canvas covers (the whole screen when
    // not set). Camera-space canvases draw right after the world cameras, clipped to the
    // viewport, and under every overlay canvas.
    Ref<Camera> worldCamera;

    static void DescribeFields(ComponentTypeBuilder<Canvas>& f);

    // No canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (from the scaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    // The canvas size in canvas units, from the last layout.
    Vector2 size() const { return size_; }
    // Screen pixels (bottom-left origin) of the canvas's bottom-left corner: the camera
    // viewport's corner for camera-space canvases, else (0, 0).
    Vector2 screenOrigin() const { return origin_; }
    Vector2 CanvasToScreenPoint(Vector2 p) const { return origin_ + p * scaleFactor_; }
    Vector2 ScreenToCanvasPoint(Vector2 p) const { return (p - origin_) * (1.0f / scaleFactor_); }

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& all();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CanvasSystem;
    float scaleFactor_ = 1;
    Vector2 size_;
    Vector2 origin_;
    int enableSerial_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: the scale factor itself.
    float scaleFactor = 1;
    // ScaleWithScreenSize:
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, between blends them logarithmically.
    float matchWidthOrHeight = 0;

    static void DescribeFields(ComponentTypeBuilder<CanvasScaler>& f);

    // The scale for a screen of the given pixel size. Expand keeps the whole reference area
    // visible (the smaller ratio), Shrink fills the screen with it (the larger).
    float ComputeScale(float screenWidth, float screenHeight) const;
};

// The UI's frame steps, installed in the running engine when the first canvas wakes.
class CanvasSystem {
  public:
    static void EnsureInstalled();
    // Lays out every enabled root canvas for the current screen size.
    static void LayoutAll();
    // Lays out one canvas now (the root of the given one).
    static void LayoutCanvas(Canvas& canvas);
    // Draws every root canvas of a render mode, by sorting order.
    static void DrawAll(Renderer& renderer, RenderMode mode);
    // Root canvases that are drawn and hit-tested, by sorting order (lowest first).
    static std::vector<Canvas*> SortedRootCanvases();
    // Hit-testable graphics under a screen point (y up), topmost first: canvases from the
    // highest sorting order, each from the last drawn graphic. Graphics under a fade group that
    // does not block raycasts, or outside an enclosing RectMask, are skipped.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

    // Records a root canvas's scale and size (the layout pass).
    static void SetLayoutResult(Canvas& canvas, float scale, Vector2 size, Vector2 origin);
};

}  // namespace engine
