// Sprites: cutting from textures, loading from PNG with a settings file, and 9-slice meshes.
#include <gtest/gtest.h>

#include "engine/platform/sprite.h"
#include "engine/services/resources.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Checks three stages of sprite work: cutting a rect from a texture, loading a PNG together with
// the settings file beside it, and building a 9-slice mesh. The first and last tests use textures
// made in memory and need no fixture. The loading test runs on UIFixture, because it writes files
// into the scratch content folder and reads back the warnings that loading produced.
TEST(SpriteTest, CutsAClampedRectAndMapsFractionsToTexels) {
    auto tex = std::make_shared<Texture>(8, 4);
    tex->SetPixel(6, 0, {0, 0, 0, 255});  // top row, inside the cut
    // The rect asks for x from 4 to 14 on a texture 8 wide, so its width is cut from 10 to 4. At
    // 50 pixels per unit the 4 x 2 cut is 0.08 x 0.04 world units.
    auto s = Sprite::Create(tex, Rect{4, 0, 10, 2}, {0, 0}, 50);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect(), (Rect{4, 0, 4, 2}));  // clamped to the texture
    EXPECT_EQ(s->worldSize(), (Vector2{4 / 50.0f, 2 / 50.0f}));
    // Fractions go up from the bottom-left; texture rows go down.
    EXPECT_EQ(s->UV(0, 0), (Vector2{0.5f, 0.5f}));
    // The top-right of the cut is texel edge x = 4 + 4 = 8 of 8, and row edge 0, hence (1, 0).
    EXPECT_EQ(s->UV(1, 1), (Vector2{1, 0}));
    // 0.6 of 4 columns is 2.4, so column 4 + 2 = 6 is sampled. Height 0.9 falls in the top row,
    // where the opaque pixel is, and 0.1 in the empty row below.
    EXPECT_FLOAT_EQ(s->AlphaAt(0.6f, 0.9f), 1);
    EXPECT_FLOAT_EQ(s->AlphaAt(0.6f, 0.1f), 0);
    EXPECT_FALSE(Sprite::Create(nullptr));
}

class SpriteLoadTest : public UIFixture {};

TEST_F(SpriteLoadTest, LoadsPngWithItsSettings) {
    Texture img(20, 10, Pixel{255, 0, 0, 255});
    std::string error;
    ScratchContent();
    std::filesystem::create_directories(ScratchContent() / "ui");
    ASSERT_TRUE(img.SavePng((ScratchContent() / "ui" / "frame.png").string(), error)) << error;
    ASSERT_TRUE(img.SavePng((ScratchContent() / "ui" / "bad.png").string(), error)) << error;
    WriteContentFile("ui/frame.sprite.json",
                     R"({"border": [4, 3, 2, 1], "pivot": [0, 1], "pixelsPerUnit": 20})");
    // The key is "borders" instead of "border": the sprite must still load, with zero borders and
    // a warning.
    WriteContentFile("ui/bad.sprite.json", R"({"borders": [1, 1, 1, 1]})");

    // The path has no extension and differs in case from the file on disk.
    auto s = Resources::Load<Sprite>("UI/Frame");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelSize(), (Vector2{20, 10}));
    EXPECT_EQ(s->border(), (SpriteBorder{4, 3, 2, 1}));
    EXPECT_EQ(s->pivot(), (Vector2{0, 1}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 20);

    auto bad = Resources::Load<Sprite>("ui/bad");
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->border().IsZero());
    // A count of one also proves that the correct settings file loaded without a warning.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("bad.sprite.json"), std::string::npos) << warnings()[0];
    EXPECT_NE(warnings()[0].find("borders"), std::string::npos) << warnings()[0];
    EXPECT_FALSE(Resources::Load<Sprite>("ui/missing"));
}

TEST(SlicedImageTest, KeepsCornersAndStretchesTheMiddle) {
    auto tex = std::make_shared<Texture>(30, 30);
    Image img;
    img.type = ImageType::Sliced;
    img.sprite = Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    UIMesh mesh;
    img.PopulateMesh(mesh, {0, 0, 200, 100}, Color::White());
    ASSERT_EQ(mesh.vertices.size(), 9u * 4);
    // The bottom-left cell is 10 x 10 units and samples the sprite's first third.
    float minX = 1e9f, maxX = -1e9f, maxU = 0;
    // Relies on the bottom-left cell being the first four vertices written.
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, mesh.vertices[size_t(i)].x);
        maxX = std::max(maxX, mesh.vertices[size_t(i)].x);
        maxU = std::max(maxU, mesh.vertices[size_t(i)].u);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 10);
    EXPECT_NEAR(maxU, 1 / 3.0f, 1e-6f);

    img.fillCenter = false;
    mesh.Clear();
    img.PopulateMesh(mesh, {0, 0, 200, 100}, Color::White());
    EXPECT_EQ(mesh.vertices.size(), 8u * 4);

    // Smaller than its borders: the corners shrink to fit and the middle vanishes.
    img.fillCenter = true;
    mesh.Clear();
    // A width of 10 is less than the left and right borders together (20), so the middle column
    // goes. The height of 40 still leaves a middle row, which makes 2 x 3 = 6 cells.
    img.PopulateMesh(mesh, {0, 0, 10, 40}, Color::White());
    float right = 0;
    for (auto& v : mesh.vertices) right = std::max(right, v.x);
    EXPECT_FLOAT_EQ(right, 10);
    EXPECT_EQ(mesh.vertices.size(), 6u * 4);
}

}  // namespace
}  // namespace engine::testing
