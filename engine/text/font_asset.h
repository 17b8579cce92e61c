// Fonts for rich text: FontFace (one font file, opened in FreeType for glyph images and in
// HarfBuzz for shaping), FontAsset (a named font: its regular face and optional bold / italic
// faces) and FontLibrary, the table of named fonts and named styles read from the content
// folder ("Fonts/fonts.json", "Fonts/styles.json"). Faces and fonts live for the whole run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// Metrics of a face in font units (y up); divide by unitsPerEm and multiply by a size.
struct FontMetrics {
    int unitsPerEm = 1000;
    int ascender = 800;
    int descender = -200;  // negative: below the baseline
    int lineGap = 0;
    int underlinePosition = -100;  // top of the underline stroke
    int underlineThickness = 50;

    // Baseline-to-baseline distance in font units.
    int lineHeight() const { return ascender - descender + lineGap; }
};

class FontFace {
  public:
    // Opens a TrueType / OpenType file; null with `error` naming the file on failure.
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    const FontMetrics& metrics() const { return metrics_; }
    // Glyph index of a code point (0: the face has none).
    std::uint32_t GlyphIndex(char32_t codePoint) const;
    // Horizontal advance of a glyph in font units.
    int Advance(std::uint32_t glyph) const;

    // Scaled to font units: HarfBuzz positions come back in font units.
    hb_font_t* hbFont() const { return hbFont_; }
    FT_FaceRec_* ftFace() const { return ftFace_; }

  private:
    FontFace() = default;
    std::string path_;
    std::vector<unsigned char> bytes_;  // FreeType and HarfBuzz read from this memory
    FT_FaceRec_* ftFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    FontMetrics metrics_;
};

enum FontStyleFlags : int {
    kStyleNormal = 0,
    kStyleBold = 1,
    kStyleItalic = 2,
};

// Which face draws a style, and what has to be synthesised because the font has no such face.
struct FaceChoice {
    FontFace* face = nullptr;
    bool fakeBold = false;
    bool fakeItalic = false;
};

class FontAsset {
  public:
    FontAsset(std::string name, FontFace* regular, FontFace* bold, FontFace* italic,
              FontFace* boldItalic);

    const std::string& name() const { return name_; }
    const FontMetrics& metrics() const { return regular_->metrics(); }
    FaceChoice Face(int styleFlags) const;

  private:
    std::string name_;
    FontFace* regular_;
    FontFace* bold_;
    FontFace* italic_;
    FontFace* boldItalic_;
};

// What <style=Name> stands for: the markup put in place of the opening and the closing tag.
struct TextStyle {
    std::string open;
    std::string close;
};

class FontLibrary {
  public:
    // The font of that name from the fonts table, or null (no such name, or its files failed
    // to load; the reason is logged once per name).
    static const FontAsset* Find(std::string_view name);
    // The table's default font (null when the table or its font cannot be read).
    static const FontAsset* Default();
    // A named style, or null.
    static const TextStyle* FindStyle(std::string_view name);

    // Reads the tables again on the next lookup (after the content root changed). Fonts
    // already handed out stay valid.
    static void Reload();
};

}  // namespace engine
