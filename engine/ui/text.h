// Text: the UI text component, the rich-text label over the text module (fonts, atlases, the
// tag parser and layout live in engine/text). Lays out its text with inline tags (see
// rich_text_parser.h) through TextLayout, draws one quad per visible character from the glyph
// atlases (an outline pass first when the outline is on), and gives
// per-character mesh access for letter animations:
//
//   text->ForceMeshUpdate();                        // lay out now
//   TextInfo& info = text->textInfo();              // characters, lines, sub-meshes
//   auto source = info.CopyMeshInfoVertexData();    // untouched copy to animate from
//   info.meshInfo[m].vertices[v] = ...;             // move / recolour vertices
//   text->UpdateVertexData();                       // show them, without a new layout
//
// The layout is redone (and vertex edits are dropped) when an input changes: the text, any
// field below, the node's rect or the size it is drawn at on screen. Drawn colour = vertex
// colour x the tint x the alpha of enclosing fade groups. The outline belongs to this instance
// (its own material): other texts with the same font keep theirs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/text/rich_text_parser.h"
#include "engine/text/text_info.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text : public Graphic, public LayoutSource {
  public:
    std::string text;
    // A name from Fonts/fonts.json; empty: the table's default font.
    std::string font;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool enableWordWrapping = true;
    TextOverflowMode overflowMode = TextOverflowMode::Overflow;
    // Hundredths of an em.
    float lineSpacing = 0;
    float characterSpacing = 0;
    // Picks the largest size in [fontSizeMin, fontSizeMax] at which the text fits its rect.
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    // Outline of this instance's material: width as a fraction of a quarter em (0 = none).
    Color outlineColor = Color::Black();
    float outlineWidth = 0;

    Text() { raycastTarget = false; }
    static void DescribeFields(ComponentTypeBuilder<Text>& f);

    // --- per-character mesh access ---
    // Lays out now (even when nothing changed) and shows the new mesh.
    void ForceMeshUpdate();
    // The last layout (laid out first when inputs changed). Writable: edit vertices, then
    // UpdateVertexData().
    TextInfo& textInfo();
    // Shows the current meshInfo vertices, uvs and colours without laying out again.
    void UpdateVertexData();
    // How many layouts this text has run (a vertex push does not count).
    int layoutCount() const { return layoutCount_; }
    // The base size of the last layout (differs from fontSize when auto-sizing).
    float fontSizeUsed() const { return result_.fontSize; }
    bool isTextTruncated() const { return result_.truncated; }
    // The font characters without a font tag use (null when the fonts table has none).
    const FontAsset* fontAsset() const;

    // --- layout sizes ---
    // Width of the widest line without wrapping; height with wrapping at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    float PreferredSize(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }

    // --- caret support (input fields) ---
    // The caret position before character (code point) `index` of the text on the first line,
    // in local space at the bottom of the line, for a node rect `rect`; past the end gives the
    // end of the first line.
    Vector2 CaretPosition(int index, const Rect& rect) const;
    // The code point index nearest to a local x on the first line.
    int IndexAtX(float localX, const Rect& rect) const;
    // Height of one line of the base font at the base size, in local units.
    float lineHeight() const;

    // --- drawing ---
    void PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& drawColor) const override;
    const Texture* mainTexture() const override;
    bool snapToPixels() const override { return true; }

    // UTF-8 helpers shared with input fields.
    static std::u32string Decode(std::string_view utf8) { return DecodeUtf8(utf8); }
    static std::string Encode(std::u32string_view text) { return EncodeUtf8(text); }

  private:
    struct Inputs {
        std::string text, font;
        float fontSize = 0;
        Color color;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true, wrap = true, autoSize = false;
        TextOverflowMode overflow = TextOverflowMode::Overflow;
        float lineSpacing = 0, characterSpacing = 0, sizeMin = 0, sizeMax = 0;
        float outlineWidth = 0;
        Color outlineColor;
        Rect rect;
        float pixelsPerUnit = 1;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Inputs CurrentInputs(const Rect& rect) const;
    float PixelsPerUnit() const;
    TextLayoutSettings Settings(const Inputs& in) const;
    std::vector<ParsedChar> Parse() const;
    // Lays out when the inputs for `rect` differ from the last layout's.
    void EnsureLayout(const Rect& rect) const;
    void Layout(const Inputs& in) const;
    void BuildDrawMesh() const;
    const TextLineInfo* FirstLine(const Rect& rect) const;
    Rect OwnRect() const;

    mutable bool laidOut_ = false;
    mutable Inputs inputs_;
    mutable TextInfo info_;
    mutable TextLayoutResult result_;
    mutable int layoutCount_ = 0;
    // What is drawn: outline copies of the sub-meshes first, then the sub-meshes.
    mutable std::vector<Vertex> drawVertices_;
    mutable std::vector<int> drawIndices_;
    mutable std::vector<UIMeshSection> drawSections_;
    // Measurements for the layout system, keyed by their inputs.
    mutable bool widthCached_ = false, heightCached_ = false;
    mutable Inputs widthInputs_, heightInputs_;
    mutable float preferredWidth_ = 0, preferredHeight_ = 0;
};

}  // namespace engine
