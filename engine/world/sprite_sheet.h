// SpriteSheet: frames cut from one image, each a Sprite sharing the sheet's texture. Cut by a
// grid (cells counted left to right, top to bottom) or by listed rectangles. Sheets load from a
// description file through the resource store (a .json resource of type SpriteSheet):
//
//   {"image": "world-demo/lantern",          // texture path in the store (required)
//    "pixelsPerUnit": 16, "pivot": [0.5, 0],  // defaults for every frame (100, centre)
//    "filter": "point",                       // or "bilinear" (the texture's own by default)
//    "grid": {"cellWidth": 16, "cellHeight": 16, "columns": 4, "rows": 1, "count": 4,
//             "margin": [0, 0], "spacing": [0, 0]},
//    "frames": [{"name": "lit", "rect": [0, 0, 16, 16], "pivot": [0.5, 0.5]}]}
//
// "grid" and "frames" may both appear (grid frames first). Grid fields other than the cell size
// are optional: columns and rows default to what fits, count to columns x rows. Rectangles are
// texture pixels from the top-left corner; a frame outside the image is an error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sprite.h"

namespace engine {

class JsonValue;

struct SpriteGrid {
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;  // 0: as many as fit
    int rows = 0;     // 0: as many as fit
    int count = 0;    // 0: columns x rows
    Vector2 margin;   // pixels before the first cell
    Vector2 spacing;  // pixels between cells
};

class SpriteSheet {
  public:
    // Frames of a grid. Returns null with `error` when the cell size is not positive or the grid
    // holds fewer cells than `count`.
    static std::shared_ptr<SpriteSheet> FromGrid(std::shared_ptr<Texture> texture,
                                                 const SpriteGrid& grid, Vector2 pivot,
                                                 float pixelsPerUnit, std::string& error);
    // Parses a description; throws JsonError naming the field that is wrong.
    static std::shared_ptr<SpriteSheet> FromJson(const JsonValue& root);

    explicit SpriteSheet(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int frameCount() const { return int(frames_.size()); }
    // The frame at index, or null when out of range.
    std::shared_ptr<Sprite> frame(int index) const;
    // The first frame named so, or null.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& frames() const { return frames_; }

    // Adds a frame cut from the sheet's texture (rect in pixels from the top-left corner);
    // false when the rect is not inside the image.
    bool AddFrame(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit);

  private:
    std::shared_ptr<Texture> texture_;
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> frames_;
};

}  // namespace engine
