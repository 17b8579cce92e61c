// What a laid-out text exposes per character, per line and per sub-mesh: the data per-letter
// animations read and write. Positions are in the label's local space (canvas units, y up).
// Every character of the text after tags are removed has an entry, visible or not; a visible
// character owns four vertices in its sub-mesh, starting at vertexIndex, in the order
// bottom-left, top-left, top-right, bottom-right.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/texture.h"

namespace engine {

// A colour as four bytes (vertex colours).
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct TextCharacterInfo {
    char32_t character = 0;
    int index = 0;  // code point index in the source text (tags included)
    bool isVisible = false;
    int lineNumber = 0;
    int materialReferenceIndex = 0;  // sub-mesh
    int vertexIndex = 0;             // first of its four vertices in the sub-mesh
    float pointSize = 0;
    float origin = 0;    // pen x where the character starts
    float xAdvance = 0;  // pen x after it
    float baseLine = 0;  // y of its baseline
    float ascender = 0;  // y of its font's ascender line at its size
    float descender = 0;
    Vector3 bottomLeft, topLeft, topRight, bottomRight;  // its quad as laid out
    Color32 color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;  // inclusive; below first for an empty line
    int characterCount = 0;
    float baseline = 0;
    float ascender = 0;   // y of the line's top
    float descender = 0;  // y of the line's bottom
    float width = 0;      // from the first character's origin to the end of the last
                          // non-blank one
    float x = 0;          // where the line starts (after alignment)
};

// One sub-mesh: the vertices of the characters drawn from one atlas page ("material").
struct TextMeshInfo {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors32;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    int vertexCount = 0;
    std::shared_ptr<Texture> texture;         // glyph coverage
    std::shared_ptr<Texture> outlineTexture;  // the same layout grown by the outline (or null)
};

struct TextInfo {
    int characterCount = 0;
    int spaceCount = 0;
    int lineCount = 0;
    int materialCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
    std::vector<TextMeshInfo> meshInfo;

    // A copy of every sub-mesh (the source an animation transforms from).
    std::vector<TextMeshInfo> CopyMeshInfoVertexData() const { return meshInfo; }
    void Clear() { *this = TextInfo{}; }
};

}  // namespace engine
