// Text: a plain text label drawn with the built-in bitmap font. Its public face (text, font
// size, colour, alignment, the layout sizes and caret positions) is what other code relies on;
// a richer renderer can take its place behind the same members.
//
// fontSize is the line height in canvas units. Lines break only at '\n'. Labels are not
// hit-testable unless raycastTarget is set.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text : public Graphic, public LayoutSource {
  public:
    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { raycastTarget = false; }
    static void DescribeFields(ComponentTypeBuilder<Text>& f);

    // Size of the laid-out text without a box.
    float preferredWidth() const;
    float preferredHeight() const;
    float PreferredSize(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }

    // The caret position before character (code point) `index` of the first line, in local
    // space at the bottom of the line, for a node rect `rect`; index past the end gives the end.
    Vector2 CaretPosition(int index, const Rect& rect) const;
    // The code point index nearest to a local x on the first line.
    int IndexAtX(float localX, const Rect& rect) const;
    // Height of one line in local units.
    float lineHeight() const { return fontSize; }

    void PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& drawColor) const override;
    const Texture* mainTexture() const override;
    bool snapToPixels() const override { return true; }

    // UTF-8 helpers shared with input fields.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);

  private:
    float charWidth() const;
    // Bottom-left of line `line` with `chars` characters inside rect.
    Vector2 LineOrigin(int line, int lineCount, int chars, const Rect& rect) const;
};

}  // namespace engine
