// Value types the UI components share: padding offsets (the nine-way alignment, TextAnchor,
// comes from the text module) with their template field codecs, and RegisterUITypes(), which makes every UI component known to scenes
// and templates.
#pragma once

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/text/text_anchor.h"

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

// Registers the UI components, their enums and the Sprite loader. Safe to call more than once.
void RegisterUITypes();

// The visible UI elements (engine/platform/ui_probe.h), which RegisterUITypes installs as the
// platform's UiProbe.
struct UiElement;
std::vector<UiElement> VisibleUiElements();
void InstallUiProbe();

}  // namespace engine
