// Graphic: a UI component that draws a mesh in its node's rectangle (images, text, carets) and
// can be the target of pointer hits. Image: a sprite, or plain colour, simple or 9-sliced.
//
// Drawn colour = color x the tint set by selectables x the alpha of enclosing fade groups.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sprite.h"

namespace engine {

class Material;  // world materials; the UI only carries the slot for now

// A run of a mesh's indices drawn with its own texture (text drawn from several atlases).
struct UIMeshSection {
    const Texture* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
};

// Triangles in the node's local space (y up); the canvas code maps them to pixels.
struct UIMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Empty: all indices are drawn with the graphic's mainTexture(); else each section in turn.
    std::vector<UIMeshSection> sections;

    void Clear() {
        vertices.clear();
        indices.clear();
        sections.clear();
    }
    // A quad from r; uv0 is the texture coordinate of the bottom-left corner, uv1 top-right.
    void AddQuad(const Rect& r, const Color& c, Vector2 uv0 = {0, 1}, Vector2 uv1 = {1, 0});
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    // Hit-testable: pointer events and IsPointerOverUI see it.
    bool raycastTarget = true;

    // Builds the mesh in local space with the given final colour.
    virtual void PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& drawColor) const;
    // The texture the mesh samples (null: plain colour).
    virtual const Texture* mainTexture() const { return nullptr; }
    // Whether drawn vertices are rounded to whole output pixels (crisp bitmap text).
    virtual bool snapToPixels() const { return false; }
    // A graphic that draws itself instead of through a mesh (WorldView): drawsItself() true,
    // and DrawInto gets its rectangle in output pixels (top-left origin).
    virtual bool drawsItself() const { return false; }
    virtual void DrawInto(Renderer&, const PixelRect&) const {}
    // Whether a point in local space counts as a hit (inside the rect by default).
    virtual bool HitTest(Vector2 localPoint, const Rect& rect) const;

    // The colour multiplier selectables animate (kept apart from `color`, so colour tweens and
    // state tints combine).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // color x tint x enclosing fade groups' alpha.
    Color DrawColor() const;

  private:
    Color tint_ = Color::White();
};

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    // In templates "imageType" ("type" names the component there).
    ImageType type = ImageType::Simple;
    // Simple images: fit the sprite's aspect ratio inside the rect, centred.
    bool preserveAspect = false;
    // Sliced images: fill the centre (false draws only the border).
    bool fillCenter = true;
    // Hits need at least this texture alpha at the point (0 = the whole rect hits).
    float alphaHitTestMinimumThreshold = 0;
    // Not used for drawing yet: carried for effects that need a material.
    std::shared_ptr<Material> material;

    static void DescribeFields(ComponentTypeBuilder<Image>& f);

    void PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& drawColor) const override;
    const Texture* mainTexture() const override;
    // Nine slices meet on whole pixels. SDL's software renderer blits each slice as a rectangle
    // whose left edge and width it truncates separately, so a slice ending between pixels
    // loses its last column and a one-pixel gap shows between neighbouring slices.
    bool snapToPixels() const override {
        return type == ImageType::Sliced && sprite && !sprite->border().IsZero();
    }
    bool HitTest(Vector2 localPoint, const Rect& rect) const override;

    // The rect actually covered (the preserved-aspect box for simple images).
    Rect DrawnRect(const Rect& rect) const;
    // Sets the node's size to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace engine
