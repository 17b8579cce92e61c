// Value types the UI components share: padding offsets and the nine-way alignment, with their
// template field codecs, and RegisterUITypes(), which makes every UI component known to scenes
// and templates.
#pragma once

#include "engine/core/type_registry.h"

namespace engine {

// Padding in canvas units: [left, right, top, bottom] in templates.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

template <>
struct FieldCodec<RectOffset> : PlainCodec<RectOffset> {
    static RectOffset Parse(const JsonValue& v, FieldParseContext& ctx);
};

// Where content sits in its box. Names in templates: "UpperLeft", "MiddleCenter", ...
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The fraction of free space placed before the content: x from the left, y from the bottom.
inline float AnchorFractionX(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}
inline float AnchorFractionY(TextAnchor a) {
    return 1.0f - float(int(a) / 3) * 0.5f;
}

// Registers the UI components, their enums and the Sprite loader. Safe to call more than once.
void RegisterUITypes();

}  // namespace engine
