// WorldRenderSystem: the world's frame steps. A render pass at RenderOrder::kWorld (before any
// UI canvas) draws each enabled camera in depth order: it fills the camera's viewport with its
// background colour (clear flags SolidColor), then draws the world renderers whose bounds meet
// its view, sorted back to front (WorldRenderer::SortedForDrawing), clipped to the viewport. A
// Layout-phase hook sends left mouse presses to the collider picked under the pointer.
// Installed in the running engine when the first camera, renderer or collider is enabled.
#pragma once

namespace engine {

class Camera;
class Renderer;
struct PixelRect;

class WorldRenderSystem {
  public:
    static void EnsureInstalled();
    // Draws every camera now onto `output` (the render pass calls this once per frame).
    static void DrawAll(Renderer& output);
    // Draws one camera's view into a rectangle of the output (pixels, top-left origin), clipped
    // to it: the view keeps the camera's height and takes the rectangle's aspect. Used by
    // WorldView for cameras drawn among the UI (Camera::drawnByUI).
    static void DrawCameraInto(Renderer& output, const Camera& camera, const PixelRect& viewport);
    // Delivers this frame's mouse press to the picked collider (the layout hook calls this).
    static void DispatchMouse();
};

}  // namespace engine
