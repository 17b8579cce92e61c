// Sprite sheets: frame rectangles from grids and lists, and sheet description files.
#include "engine/world/sprite_sheet.h"

#include <gtest/gtest.h>

#include "engine/services/resources.h"
#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

// Takes the world fixture as it is; the loading test relies on it for a scratch content folder to
// write files into and for the captured logs.
class SpriteSheetTest : public engine::testing::WorldFixture {};

// Sets the cell size alone and leaves margin, spacing, count, columns and rows at their defaults.
SpriteGrid Cells(int w, int h) {
    SpriteGrid g;
    g.cellWidth = w;
    g.cellHeight = h;
    return g;
}

// Keeps the frames in index order, so one comparison checks their number, order and geometry
// together.
std::vector<Rect> Rects(const SpriteSheet& sheet) {
    std::vector<Rect> out;
    for (auto& f : sheet.frames()) out.push_back(f->rect());
    return out;
}

}  // namespace

TEST_F(SpriteSheetTest, GridCutsCellsLeftToRightThenDown) {
    auto texture = std::make_shared<Texture>(40, 30);
    texture->SetName("atlas");
    std::string error;
    // 2 pixels of margin, 4 between cells: columns at 2, 16, (30 would end at 40: fits).
    SpriteGrid grid{10, 12, 0, 0, 5, {2, 2}, {4, 4}};
    auto sheet = SpriteSheet::FromGrid(texture, grid, {0.5f, 0}, 10, error);
    ASSERT_TRUE(sheet) << error;
    // Columns step by 10 + 4 = 14 from 2, rows by 12 + 4 = 16 from 2. The count of 5 ends the
    // second row early, so the cell at (30, 18) is absent although it would fit.
    EXPECT_EQ(
        Rects(*sheet),
        (std::vector<Rect>{
            {2, 2, 10, 12}, {16, 2, 10, 12}, {30, 2, 10, 12}, {2, 18, 10, 12}, {16, 18, 10, 12}}));
    EXPECT_EQ(sheet->frame(1)->pivot(), (Vector2{0.5f, 0}));
    // Pixels divided by the 10 pixels per unit: 10 x 12 becomes 1 x 1.2.
    EXPECT_EQ(sheet->frame(1)->worldSize(), (Vector2{1, 1.2f}));
    EXPECT_EQ(sheet->frame(4)->name(), "atlas_4");
    // The five frames have indices 0 to 4; an index on either side of that range gives null.
    EXPECT_EQ(sheet->frame(5), nullptr);
    EXPECT_EQ(sheet->frame(-1), nullptr);
    // Texture coordinates of a frame's corners (v down): its top-left is pixel (16, 18).
    Vector2 uv = sheet->frame(4)->UV(0, 1);
    EXPECT_FLOAT_EQ(uv.x, 16 / 40.0f);
    EXPECT_FLOAT_EQ(uv.y, 18 / 30.0f);

    // Without a count every cell that fits is a frame: 3 columns x 2 rows.
    grid.count = 0;
    sheet = SpriteSheet::FromGrid(texture, grid, {0.5f, 0.5f}, 100, error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->frameCount(), 6);

    // One more than the six cells that fit. The request fails as a whole; it is not cut down to
    // six frames.
    grid.count = 7;
    EXPECT_FALSE(SpriteSheet::FromGrid(texture, grid, {}, 100, error));
    EXPECT_EQ(error, "count 7 is more than the grid's 3x2 cells");
    EXPECT_FALSE(SpriteSheet::FromGrid(texture, Cells(0, 4), {}, 100, error));
    EXPECT_EQ(error, "cell size must be positive, got 0x4");
    SpriteGrid tooWide = Cells(16, 16);  // a third column would end at 48
    // Columns and rows given explicitly are not reduced to what fits: cells 0 and 1 end at 16 and
    // 32, and cell 2 makes the whole sheet fail.
    tooWide.columns = 3;
    tooWide.rows = 1;
    EXPECT_FALSE(SpriteSheet::FromGrid(texture, tooWide, {}, 100, error));
    EXPECT_EQ(error, "cell 2 (column 2, row 0) lies outside the 40x30 image");
}

TEST_F(SpriteSheetTest, LoadsDescriptionFilesWithGridAndListedFrames) {
    std::string error;
    ASSERT_TRUE(Texture(32, 16).SavePng((ScratchContent() / "walk.png").string(), error)) << error;
    WriteContentFile("walk_sheet.json", R"({"image": "walk", "pixelsPerUnit": 16,
        "pivot": [0.5, 0], "filter": "point",
        "grid": {"cellWidth": 8, "cellHeight": 8, "columns": 4, "rows": 1},
        "frames": [{"name": "idle", "rect": [0, 8, 16, 8], "pivot": [0, 0]}]})");
    Resources::Rescan();
    auto sheet = Resources::Load<SpriteSheet>("walk_sheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), "walk_sheet");
    // Four grid cells come first, as indices 0 to 3, then the one listed frame.
    EXPECT_EQ(sheet->frameCount(), 5);
    EXPECT_EQ(sheet->frame(3)->rect(), (Rect{24, 0, 8, 8}));
    EXPECT_EQ(sheet->frame(3)->pixelsPerUnit(), 16);
    EXPECT_EQ(sheet->texture()->filter(), TextureFilter::Point);
    auto idle = sheet->Find("idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->rect(), (Rect{0, 8, 16, 8}));
    // The frame's own pivot replaces the sheet's [0.5, 0].
    EXPECT_EQ(idle->pivot(), (Vector2{0, 0}));
    EXPECT_EQ(idle->texture(), sheet->texture());  // one image for every frame
    EXPECT_EQ(sheet->Find("run"), nullptr);

    // Each message names the field at fault. In the rect case 30 + 8 = 38 passes the width of 32;
    // in the count case 32 / 8 by 16 / 8 gives 8 cells, one too few for 9.
    struct Bad {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"image": "nothing"})", "image: image \"nothing\" not found"},
        {R"({"grid": {}})", "missing field 'image'"},
        {R"({"image": "walk", "frames": [{"rect": [30, 0, 8, 8]}]})",
         "frames[0].rect: frame rect lies outside the 32x16 image"},
        {R"({"image": "walk", "grid": {"cellWidth": 8, "cellHeight": 8, "count": 9}})",
         "grid: count 9 is more than the grid's 4x2 cells"},
        {R"({"image": "walk", "filter": "smooth"})", "unknown filter \"smooth\""},
        {R"({"image": "walk", "frame": []})", "unknown field 'frame'"},
    };
    for (const Bad& bad : cases) {
        WriteContentFile("bad.json", bad.json);
        Resources::Rescan();
        // Cleared after the rescan and just before the load, so the first warning read below comes
        // from this case's load.
        logs().Clear();
        EXPECT_FALSE(Resources::Load<SpriteSheet>("bad")) << bad.json;
        ASSERT_FALSE(warnings().empty()) << bad.json;  // ours, then the store's own
        // Searched as a substring, because the warning may hold more text around the message.
        EXPECT_NE(warnings()[0].find(bad.message), std::string::npos) << warnings()[0];
    }
}
