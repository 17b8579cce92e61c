// World drawing through the cameras: sort order, viewports and depth, flips, tints, tiled quads
// and texture changes reaching the output.
#include <gtest/gtest.h>

#include "engine/world/world_render_system.h"
#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

class WorldRenderTest : public engine::testing::WorldFixture {};

struct SortCase {
    const char* what;
    float z[3];
    int order[3];
    int top;  // which of red, green, blue shows
};

}  // namespace

TEST_F(WorldRenderTest, SortsByZThenSortingOrderThenEnableOrder) {
    const SortCase cases[] = {
        {"nearest z on top", {1, 0, 2}, {0, 0, 0}, 1},
        {"z beats sorting order", {1, 0, 1}, {100, 0, 50}, 1},
        {"order decides at one z", {0, 0, 0}, {2, 5, 1}, 1},
        {"negative z is in front", {0, -3, -2}, {0, 0, 9}, 1},
        {"last enabled wins a tie", {0, 0, 0}, {0, 0, 0}, 2},
    };
    const Pixel colours[3] = {kRed, kGreen, kBlue};
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCamera();
        GameObject* root = GameObject::Create("Root");
        for (int i = 0; i < 3; ++i)
            AddSprite("S" + std::to_string(i), {0, 0, c.z[i]}, SolidSprite(8, 8, colours[i]),
                      c.order[i], root);
        EXPECT_EQ(Frame()->GetPixel(32, 24), colours[c.top]);
        DestroyImmediate(root);
        DestroyImmediate(Camera::main()->gameObject());
    }
}

TEST_F(WorldRenderTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera* full = MakeCamera("Full");
    AddSprite("Red", {0, 0, 0}, SolidSprite(8, 8, kRed));
    // A second camera over the top-right quarter, looking at a sprite far to the right that is
    // larger than its view: it must stay inside the viewport.
    Camera* inset = MakeCamera("Inset", {100, 0, -10});
    inset->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    inset->orthographicSize = 12;
    inset->backgroundColor = {0, 0, 1, 1};
    inset->depth = 1;
    AddSprite("Green", {100, 0, 0}, SolidSprite(8, 100, kGreen));

    auto shot = Frame();
    EXPECT_EQ(shot->GetPixel(60, 2), kBlue);    // inset background
    EXPECT_EQ(shot->GetPixel(48, 12), kGreen);  // inset centre: (48, 12) from the top-left
    EXPECT_EQ(shot->GetPixel(48, 30), kBlack);  // the tall sprite is clipped below the inset
    EXPECT_EQ(shot->GetPixel(32, 24), kRed);    // the full camera's sprite
    EXPECT_EQ(shot->GetPixel(2, 2), kBlack);

    // Drawn first, the inset is covered by the full camera's background.
    inset->depth = -1;
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(60, 2), kBlack);
    EXPECT_EQ(shot->GetPixel(48, 12), kBlack);

    // A camera that does not clear leaves what was drawn before it.
    inset->depth = 1;
    inset->clearFlags = CameraClearFlags::Nothing;
    full->backgroundColor = {1, 1, 1, 1};
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(60, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(shot->GetPixel(48, 12), kGreen);

    full->SetEnabled(false);
    inset->SetEnabled(false);
    shot = Frame();  // no camera: the output stays as cleared
    EXPECT_EQ(shot->GetPixel(48, 12), kBlack);
    EXPECT_EQ(shot->GetPixel(32, 24), kBlack);
}

TEST_F(WorldRenderTest, FlipsMirrorAboutTheObjectOrigin) {
    MakeCamera();
    // 4 x 2 pixels: left column pair red, right green; top row brighter than the bottom.
    auto texture = Solid(4, 2, kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y,
                              Pixel{std::uint8_t(x < 2 ? 255 : 0), std::uint8_t(x < 2 ? 0 : 255),
                                    std::uint8_t(y == 0 ? 255 : 0), 255});
    auto sprite = Sprite::Create(texture, Rect{0, 0, 4, 2}, {0, 0}, 1);  // pivot bottom-left
    SpriteRenderer* r = AddSprite("S", {0, 0, 0}, sprite);

    auto shot = Frame();  // x 32..35, y (down) 22..23
    EXPECT_EQ(shot->GetPixel(32, 22), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(shot->GetPixel(35, 23), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(shot->GetPixel(30, 22), kBlack);

    r->flipX = true;  // now x 28..31, green on the left
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(28, 22), (Pixel{0, 255, 255, 255}));
    EXPECT_EQ(shot->GetPixel(31, 23), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel(33, 22), kBlack);

    r->flipX = false;
    r->flipY = true;  // now below the origin: y (down) 24..25, the dim row on top
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(32, 24), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel(35, 25), (Pixel{0, 255, 255, 255}));
    EXPECT_EQ(shot->GetPixel(32, 22), kBlack);
    EXPECT_EQ(r->bounds()->y, -2);
}

TEST_F(WorldRenderTest, RotatedAndScaledParentsPlaceTheSprite) {
    MakeCamera();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = 90;
    parent->transform().localScale = {2, 2, 1};
    // 4 x 2 at (4, 0) in the parent: 8 x 4 world units around (10, 8), turned upright (4 x 8).
    AddSprite("S", {4, 0, 0}, SolidSprite(4, 2, kRed), 0, parent);
    auto shot = Frame();
    EXPECT_EQ(shot->GetPixel(42, 16), kRed);  // world (10, 8)
    EXPECT_EQ(shot->GetPixel(40, 13), kRed);  // world (8.5, 10.5)
    EXPECT_EQ(shot->GetPixel(45, 16), kBlack);
    EXPECT_EQ(shot->GetPixel(42, 21), kBlack);
}

TEST_F(WorldRenderTest, TexturePixelWritesShowOnTheNextFrame) {
    MakeCamera();
    auto sprite = SolidSprite(4, 4, {255, 255, 255, 255});
    AddSprite("S", {0, 0, 0}, sprite);
    EXPECT_EQ(Frame()->GetPixel(32, 24), (Pixel{255, 255, 255, 255}));
    sprite->texture()->SetPixel(2, 1, kRed);  // world (0, 0) is texel (2, 1) from the top
    auto shot = Frame();
    EXPECT_EQ(shot->GetPixel(32, 23), kRed);
    EXPECT_EQ(shot->GetPixel(31, 23), (Pixel{255, 255, 255, 255}));
    for (Pixel& p : sprite->texture()->MutablePixels()) p = kBlue;
    EXPECT_EQ(Frame()->GetPixel(31, 23), kBlue);
}

TEST_F(WorldRenderTest, TintMaterialsAndInstancesColourOnlyTheirRenderer) {
    MakeCamera();
    auto white = SolidSprite(4, 4, {255, 255, 255, 255});
    auto shared = std::make_shared<Material>();
    shared->SetColor({1, 0, 0, 1});
    SpriteRenderer* a = AddSprite("A", {-8, 0, 0}, white);
    SpriteRenderer* b = AddSprite("B", {8, 0, 0}, white);
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    b->color = {1, 1, 1, 0.5f};
    auto shot = Frame();
    EXPECT_EQ(shot->GetPixel(24, 24), kRed);
    EXPECT_NEAR(shot->GetPixel(40, 24).r, 128, 2);

    a->material().SetColor({0, 0, 1, 1});
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(24, 24), kBlue);
    EXPECT_NEAR(shot->GetPixel(40, 24).r, 128, 2);
    EXPECT_EQ(shot->GetPixel(40, 24).b, 0);
}

TEST_F(WorldRenderTest, QuadTilesAndScrollsItsMainTexture) {
    MakeCamera();
    auto stripes = Solid(2, 1, kRed);
    stripes->SetPixel(1, 0, kGreen);
    GameObject* o = GameObject::Create("Quad");
    auto* quad = o->AddComponent<QuadRenderer>();
    quad->size = {8, 2};
    Material& m = quad->material();
    m.SetMainTexture(stripes);
    m.SetMainTextureScale({2, 1});
    m.SetMainTextureOffset({0.5f, 0});
    // u runs 0.5 .. 2.5 over x 28 .. 36: a texel every two pixels, starting half way in.
    auto shot = Frame();
    EXPECT_EQ(shot->GetPixel(28, 24), kGreen);
    EXPECT_EQ(shot->GetPixel(30, 24), kRed);
    EXPECT_EQ(shot->GetPixel(32, 24), kGreen);
    EXPECT_EQ(shot->GetPixel(34, 24), kRed);
    EXPECT_EQ(shot->GetPixel(35, 24), kRed);
    EXPECT_EQ(shot->GetPixel(36, 24), kBlack);

    m.SetMainTextureOffset({-0.5f, 0});  // negative offsets wrap the same way
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(28, 24), kGreen);
    EXPECT_EQ(shot->GetPixel(30, 24), kRed);

    quad->material().SetFloat(Material::kBlend, 1);  // additive over a blue sprite behind
    AddSprite("Behind", {0, 0, 1}, SolidSprite(16, 4, kBlue));
    shot = Frame();
    EXPECT_EQ(shot->GetPixel(30, 24), (Pixel{255, 0, 255, 255}));
}

TEST_F(WorldRenderTest, NeighboursAtFractionalPositionsMeetWithoutGaps) {
    MakeCamera();
    // 3.3 units wide each, edge to edge at x = 4: from 32.7 to 36 and 36 to 39.3 pixels.
    auto left = Sprite::Create(Solid(33, 10, kRed), Rect{0, 0, 33, 10}, {0, 0.5f}, 10);
    auto right = Sprite::Create(Solid(33, 10, kGreen), Rect{0, 0, 33, 10}, {0, 0.5f}, 10);
    AddSprite("Left", {0.7f, 0, 0}, left);
    AddSprite("Right", {4, 0, 0}, right);
    auto shot = Frame();
    for (int x = 33; x < 39; ++x)
        EXPECT_EQ(shot->GetPixel(x, 24), x < 36 ? kRed : kGreen) << "column " << x;
    EXPECT_EQ(shot->GetPixel(32, 24), kBlack);
    EXPECT_EQ(shot->GetPixel(39, 24), kBlack);
}
