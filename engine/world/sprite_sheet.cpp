/*
 * Cuts one texture into an ordered list of sprites, from grid cells or from a parsed JSON
 * description. Both routes add frames through AddFrame, so its bounds test covers every frame.
 * FromJson checks keys, loads the image and reads the defaults first, then lets FromGrid build the
 * sheet when a grid is given, and last appends the listed frames to that same sheet. FromGrid
 * fails with null and an error text, which FromJson rethrows as an error on the "grid" value.
 */
#include "engine/world/sprite_sheet.h"

#include "engine/services/json.h"
#include "engine/services/resources.h"

namespace engine {
namespace {

// Demands exactly two entries, so a default such as the centre pivot is replaced as a whole pair
// or not at all.
Vector2 ReadVector2(const JsonValue& v) {
    if (!v.IsArray() || v.size() != 2) throw v.Error("expected [x, y]");
    return {v.At(0).AsFloat(), v.At(1).AsFloat()};
}

Rect ReadRect(const JsonValue& v) {
    if (!v.IsArray() || v.size() != 4) throw v.Error("expected [x, y, width, height]");
    return {v.At(0).AsFloat(), v.At(1).AsFloat(), v.At(2).AsFloat(), v.At(3).AsFloat()};
}

// Throws on the first member whose key is not in `known`, so a misspelled optional field is
// reported instead of quietly leaving its default in force. The list of accepted names is built in
// the same pass as the comparison, for the message.
void CheckKeys(const JsonValue& v, std::initializer_list<std::string_view> known) {
    for (auto& [key, value] : v.Members()) {
        bool ok = false;
        std::string list;
        for (auto k : known) {
            ok = ok || key == k;
            list += (list.empty() ? "" : ", ") + std::string(k);
        }
        if (!ok)
            throw value.Error("unknown field '" + std::string(key) + "' (expected " + list + ")");
    }
}

}  // namespace

std::shared_ptr<Sprite> SpriteSheet::frame(int index) const {
    // The range test runs on the signed index, so -1 gives null instead of becoming a huge size_t.
    return index >= 0 && index < frameCount() ? frames_[size_t(index)] : nullptr;
}

std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view name) const {
    // AddFrame accepts repeated names. A later frame with the same name is then reachable by index
    // but not from here.
    for (auto& f : frames_)
        if (f->name() == name) return f;
    return nullptr;
}

bool SpriteSheet::AddFrame(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    // Edges may touch the image border: in a 64 pixel wide image a rect at x 48 with width 16 has
    // xMax 64 and passes, while x 49 fails. A refused rect leaves the frame list unchanged, so the
    // indices of existing frames hold.
    if (!texture_ || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > float(texture_->width()) || rect.yMax() > float(texture_->height()))
        return false;
    auto sprite = Sprite::Create(texture_, rect, pivot, pixelsPerUnit);
    sprite->SetName(std::move(name));
    frames_.push_back(std::move(sprite));
    return true;
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromGrid(std::shared_ptr<Texture> texture,
                                                   const SpriteGrid& grid, Vector2 pivot,
                                                   float pixelsPerUnit, std::string& error) {
    if (!texture) {
        error = "no texture";
        return nullptr;
    }
    if (grid.cellWidth <= 0 || grid.cellHeight <= 0) {
        error = "cell size must be positive, got " + std::to_string(grid.cellWidth) + "x" +
                std::to_string(grid.cellHeight);
        return nullptr;
    }
    // The last cell needs no gap after it, so one gap is added to the room before dividing. With a
    // 52 pixel image, no margin, 16 pixel cells and a gap of 2, room is 54 and 54 / 18 gives 3
    // cells; dividing 52 by 18 would lose the third.
    auto fit = [](float image, float margin, float cell, float gap) {
        float room = image - margin + gap;
        return room < cell ? 0 : int((room) / (cell + gap));
    };
    int columns = grid.columns > 0 ? grid.columns
                                   : fit(float(texture->width()), grid.margin.x,
                                         float(grid.cellWidth), grid.spacing.x);
    int rows = grid.rows > 0 ? grid.rows
                             : fit(float(texture->height()), grid.margin.y, float(grid.cellHeight),
                                   grid.spacing.y);
    int count = grid.count > 0 ? grid.count : columns * rows;
    // When no cell fits, columns * rows is 0: an unset count then yields an empty sheet, and a
    // positive count fails here, before `i % columns` below could divide by zero.
    if (count > columns * rows) {
        error = "count " + std::to_string(count) + " is more than the grid's " +
                std::to_string(columns) + "x" + std::to_string(rows) + " cells";
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>(texture);
    sheet->name_ = texture->name();
    for (int i = 0; i < count; ++i) {
        // Cells run row by row: with 4 columns, i = 6 is column 2 of row 1, and 16 pixel cells
        // with spacing 2 put its left edge at margin.x + 36.
        int col = i % columns, row = i / columns;
        Rect r{grid.margin.x + float(col) * (float(grid.cellWidth) + grid.spacing.x),
               grid.margin.y + float(row) * (float(grid.cellHeight) + grid.spacing.y),
               float(grid.cellWidth), float(grid.cellHeight)};
        // Columns and rows given by the caller are not compared with the image size beforehand, so
        // a grid that is too large is caught here, at the first cell that sticks out. The whole
        // sheet is then dropped, not returned half filled.
        if (!sheet->AddFrame(texture->name() + "_" + std::to_string(i), r, pivot, pixelsPerUnit)) {
            error = "cell " + std::to_string(i) + " (column " + std::to_string(col) + ", row " +
                    std::to_string(row) + ") lies outside the " + std::to_string(texture->width()) +
                    "x" + std::to_string(texture->height()) + " image";
            return nullptr;
        }
    }
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromJson(const JsonValue& root) {
    CheckKeys(root, {"image", "pixelsPerUnit", "pivot", "filter", "grid", "frames"});
    JsonValue image = root["image"];
    std::string path(image.AsString());
    auto texture = Resources::Load<Texture>(path);
    if (!texture) throw image.Error("image \"" + path + "\" not found");
    float ppu = root.GetFloat("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit);
    if (ppu <= 0) throw root["pixelsPerUnit"].Error("pixelsPerUnit must be positive");
    Vector2 pivot{0.5f, 0.5f};
    if (auto p = root.Find("pivot")) pivot = ReadVector2(*p);
    // The filter is set on the loaded texture itself, so it affects everything that draws with
    // that Texture object, not just this sheet.
    if (auto f = root.Find("filter")) {
        std::string_view name = f->AsString();
        if (name == "point")
            texture->SetFilter(TextureFilter::Point);
        else if (name == "bilinear")
            texture->SetFilter(TextureFilter::Bilinear);
        else
            throw f->Error("unknown filter \"" + std::string(name) +
                           "\" (expected point, bilinear)");
    }

    std::shared_ptr<SpriteSheet> sheet;
    if (auto g = root.Find("grid")) {
        CheckKeys(*g, {"cellWidth", "cellHeight", "columns", "rows", "count", "margin", "spacing"});
        SpriteGrid grid;
        grid.cellWidth = (*g)["cellWidth"].AsInt();
        grid.cellHeight = (*g)["cellHeight"].AsInt();
        grid.columns = g->GetInt("columns", 0);
        grid.rows = g->GetInt("rows", 0);
        grid.count = g->GetInt("count", 0);
        if (auto m = g->Find("margin")) grid.margin = ReadVector2(*m);
        if (auto s = g->Find("spacing")) grid.spacing = ReadVector2(*s);
        std::string error;
        sheet = FromGrid(texture, grid, pivot, ppu, error);
        if (!sheet) throw g->Error(error);
    } else {
        // Without a grid the sheet starts empty. A description with neither "grid" nor "frames" is
        // accepted and gives a sheet with no frames.
        sheet = std::make_shared<SpriteSheet>(texture);
    }
    if (auto frames = root.Find("frames")) {
        if (!frames->IsArray()) throw frames->Error("expected an array");
        for (auto& f : frames->Items()) {
            CheckKeys(f, {"name", "rect", "pivot", "pixelsPerUnit"});
            Rect r = ReadRect(f["rect"]);
            Vector2 fp = pivot;
            if (auto p = f.Find("pivot")) fp = ReadVector2(*p);
            // The default name counts the frames already present, so it carries on the grid's
            // numbering: after 4 grid cells the first unnamed frame ends in "_4".
            std::string name =
                f.GetString("name", texture->name() + "_" + std::to_string(sheet->frameCount()));
            if (!sheet->AddFrame(name, r, fp, f.GetFloat("pixelsPerUnit", ppu)))
                throw f["rect"].Error("frame rect lies outside the " +
                                      std::to_string(texture->width()) + "x" +
                                      std::to_string(texture->height()) + " image or is empty");
        }
    }
    return sheet;
}

}  // namespace engine
