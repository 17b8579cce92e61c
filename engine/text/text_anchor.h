// TextAnchor: the nine-way alignment of content in its box, shared by text layout and the UI
// (images, layout groups). Its template names are registered by RegisterTextTypes().
#pragma once

namespace engine {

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

}  // namespace engine
