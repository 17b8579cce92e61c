/*
 * Turns UI graphics into coloured, textured quads and decides which points hit them. PopulateMesh
 * takes a rectangle and a final colour, which DrawColor works out from the graphic's own colour,
 * its tint and the fade groups around it. Image narrows the rectangle through DrawnRect for both
 * drawing and hit testing, so what is seen and what can be pressed stay the same shape.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/fade_group.h"

namespace engine {

void UIMesh::AddQuad(const Rect& r, const Color& c, Vector2 uv0, Vector2 uv1) {
    // Top-left, top-right, bottom-right, bottom-left, split along top-left to bottom-right:
    // the order SDL's software renderer maps textures exactly for.
    int base = int(vertices.size());
    vertices.push_back({r.x, r.yMax(), c.r, c.g, c.b, c.a, uv0.x, uv1.y});
    vertices.push_back({r.xMax(), r.yMax(), c.r, c.g, c.b, c.a, uv1.x, uv1.y});
    vertices.push_back({r.xMax(), r.y, c.r, c.g, c.b, c.a, uv1.x, uv0.y});
    vertices.push_back({r.x, r.y, c.r, c.g, c.b, c.a, uv0.x, uv0.y});
    // Indices are offset by the vertices already there, so quads can share one mesh: the second
    // quad gets 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Graphic::PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& drawColor) const {
    mesh.AddQuad(rect, drawColor);
}

bool Graphic::HitTest(Vector2 p, const Rect& rect) const {
    // All four edges count as inside, so a point on the border shared by two touching rects hits
    // both.
    return p.x >= rect.x && p.y >= rect.y && p.x <= rect.xMax() && p.y <= rect.yMax();
}

Color Graphic::DrawColor() const {
    float alpha = gameObject() ? FadeGroup::EffectiveAlpha(*gameObject()) : 1;
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

// --- Image ---

void Image::DescribeFields(ComponentTypeBuilder<Image>& f) {
    f.Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

const Texture* Image::mainTexture() const {
    return sprite ? sprite->texture().get() : nullptr;
}

Rect Image::DrawnRect(const Rect& rect) const {
    if (!sprite || !preserveAspect || type != ImageType::Simple) return rect;
    Vector2 size = sprite->pixelSize();
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float spriteAspect = size.x / size.y, rectAspect = rect.width / rect.height;
    Rect r = rect;
    // The sprite is wider than the rect, so width limits it: a 200x100 sprite in a 100x100 rect
    // becomes 100x50, raised by 25 to stay centred.
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) / 2;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) / 2;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& c) const {
    if (!sprite) {
        mesh.AddQuad(rect, c);
        return;
    }
    if (type == ImageType::Simple || sprite->border().IsZero()) {
        mesh.AddQuad(DrawnRect(rect), c, sprite->UV(0, 0), sprite->UV(1, 1));
        return;
    }
    // Nine slices: the corners keep their pixel size (in canvas units, one pixel per unit at
    // 100 pixels per unit scaled like the reference), shrunk when the rect is too small.
    const SpriteBorder& b = sprite->border();
    Vector2 px = sprite->pixelSize();
    float unit = 100.0f / sprite->pixelsPerUnit();
    float l = b.left * unit, r = b.right * unit, bo = b.bottom * unit, t = b.top * unit;
    // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5, leaving no middle column.
    // The second test avoids dividing by zero.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        float k = rect.height / (bo + t);
        bo *= k, t *= k;
    }
    float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    float ys[4] = {rect.y, rect.y + bo, rect.yMax() - t, rect.yMax()};
    // Texture fractions use the unshrunk borders, so a squeezed corner still shows its whole part
    // of the sprite.
    float fx[4] = {0, b.left / px.x, 1 - b.right / px.x, 1};
    float fy[4] = {0, b.bottom / px.y, 1 - b.top / px.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddQuad(cell, c, sprite->UV(fx[i], fy[j]), sprite->UV(fx[i + 1], fy[j + 1]));
        }
}

bool Image::HitTest(Vector2 p, const Rect& rect) const {
    Rect r = DrawnRect(rect);
    if (!Graphic::HitTest(p, r)) return false;
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || type != ImageType::Simple) return true;
    // The inclusive edge test lets a point through on a rect of zero size, which would divide by
    // zero below.
    if (r.width <= 0 || r.height <= 0) return false;
    float a = sprite->AlphaAt((p.x - r.x) / r.width, (p.y - r.y) / r.height);
    return a >= alphaHitTestMinimumThreshold;
}

void Image::SetNativeSize() {
    if (!sprite || !gameObject()) return;
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    Vector2 size = sprite->pixelSize() * (100.0f / sprite->pixelsPerUnit());
    // With the anchors joined, the parent's size no longer stretches the node and sizeDelta alone
    // sets its size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

}  // namespace engine
