// WorldRenderer: the base of components that draw in world space through the cameras (sprites,
// textured quads, particles). It owns the material reference and the sort key: renderers draw
// by world z (larger z further back, so first), then by `sortingOrder` (higher on top), then in
// the order they were enabled. WorldDrawContext maps world points to the output pixels of the
// camera being drawn.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/platform/geometry.h"
#include "engine/platform/renderer.h"
#include "engine/world/material.h"

namespace engine {

class Camera;

// One camera's drawing: the output, the camera's view and its viewport as a clip rectangle.
struct WorldDrawContext {
    Renderer& output;
    const Camera& camera;
    Rect view;             // world rectangle the camera sees
    PixelRect viewport;    // output pixels, top-left origin
    int outputHeight = 0;  // output pixels

    // A world point to output pixels (y down).
    Vector2 ToPixels(Vector3 world) const;
    // Draws triangles clipped to the viewport.
    void Draw(const Texture* texture, std::span<const Vertex> vertices,
              std::span<const int> indices, BlendMode blend) const;
};

class WorldRenderer : public Component {
  public:
    // Higher draws later among renderers at the same z.
    int sortingOrder = 0;

    // Adds the shared fields ("sortingOrder", "material") to a derived type's field table.
    template <class T>
    static void DescribeRendererFields(ComponentTypeBuilder<T>& f) {
        f.Field("sortingOrder", &WorldRenderer::sortingOrder)
            .Field("material", &WorldRenderer::material_);
    }

    // The material as assigned (shared with other renderers), or null for the default look.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the material, made on first call from the shared one (or a new
    // default material); changes to it affect only this renderer. Assigning a shared material
    // afterwards drops the copy.
    Material& material();
    bool hasInstanceMaterial() const { return instanced_; }

    // Tint and blend from the material ("_Color", "_Blend"); white and normal without one.
    Color materialColor() const;
    BlendMode blendMode() const;

    // World-space bounds of what it draws (for culling and picking); nullopt draws nothing.
    virtual std::optional<Rect> bounds() const = 0;
    virtual void Draw(const WorldDrawContext& context) const = 0;

    // Every enabled renderer, in the order they were enabled.
    static const std::vector<WorldRenderer*>& all();
    // Sorted draw order: z descending, then sortingOrder, then the order enabled.
    static std::vector<WorldRenderer*> SortedForDrawing(std::vector<WorldRenderer*> renderers);

  protected:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Material> material_;

  private:
    bool instanced_ = false;
    int enableSerial_ = 0;
};

// Appends a quad given by its corners in order around it (either way) as two triangles; an
// axis-aligned quad's corners are rounded to whole output pixels.
void AppendQuad(std::vector<Vertex>& vertices, std::vector<int>& indices,
                const Vertex (&corners)[4]);
// The world corners of a local rectangle (bottom-left, bottom-right, top-right, top-left).
void WorldCorners(const Transform& transform, const Rect& local, Vector3 out[4]);
// The axis-aligned box around points.
Rect BoundsOf(std::span<const Vector3> points);

}  // namespace engine
