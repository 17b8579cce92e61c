// Canvas drawing through the renderer: sorting order, hierarchy order, fade-group alpha and
// mask clipping, read back from an off-screen renderer.
#include <gtest/gtest.h>

#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"
#include "engine/ui/fade_group.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/headless_sdl.h"

namespace engine::testing {
namespace {

class CanvasDrawTest : public HeadlessSdl<UIFixture> {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        SetScreen(200, 100);
        std::string error;
        renderer = Renderer::CreateOffscreen(200, 100, error);
        ASSERT_TRUE(renderer) << error;
        RenderPasses::SetRenderer(renderer.get());
    }
    void TearDown() override {
        RenderPasses::SetRenderer(nullptr);
        renderer.reset();
        UIFixture::TearDown();
    }
    // One frame drawn onto a black output; then the pixel at window coordinates.
    void Draw() {
        renderer->Clear(0, 0, 0);
        StepFrames(1);
        shot = renderer->ReadPixels();
    }
    Pixel At(int x, int y) const { return shot->GetPixel(x, y); }
    // A canvas of one canvas unit per pixel.
    Canvas* PixelCanvas(const std::string& name, int order) {
        Canvas* c = MakeCanvas(name, order);
        c->GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
        return c;
    }
    Image* Solid(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                 Color color) {
        GameObject* o = Box(name, parent, pos, size);
        auto* img = o->GetComponent<Image>();
        img->color = color;
        return img;
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Texture> shot;
};

TEST_F(CanvasDrawTest, SortingOrderThenHierarchyOrder) {
    Canvas* top = PixelCanvas("Top", 1);
    Canvas* bottom = PixelCanvas("Bottom", 0);
    Solid("Blue", top->gameObject(), {-50, 0}, {40, 40}, {0, 0, 1, 1});
    Solid("Red", bottom->gameObject(), {-50, 0}, {60, 60}, {1, 0, 0, 1});
    Solid("Green", bottom->gameObject(), {50, 0}, {40, 40}, {0, 1, 0, 1});
    Solid("Yellow", bottom->gameObject(), {60, 0}, {40, 40}, {1, 1, 0, 1});  // after Green
    Draw();
    EXPECT_EQ(At(50, 50), (Pixel{0, 0, 255, 255}));     // the higher canvas over the lower
    EXPECT_EQ(At(50, 23), (Pixel{255, 0, 0, 255}));     // red around it
    EXPECT_EQ(At(145, 50), (Pixel{255, 255, 0, 255}));  // the later sibling on top
    EXPECT_EQ(At(135, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(5, 5), (Pixel{0, 0, 0, 255}));
}

TEST_F(CanvasDrawTest, FadeGroupsMultiplyAlphaAndMasksClip) {
    Canvas* canvas = PixelCanvas("Canvas", 0);
    GameObject* holder = Box("Holder", canvas->gameObject(), {0, 0}, {200, 100}, false);
    holder->AddComponent<FadeGroup>()->alpha = 0.5f;
    Image* faded = Solid("Faded", holder, {-50, 0}, {60, 60}, {1, 1, 1, 1});
    faded->gameObject()->AddComponent<FadeGroup>()->alpha = 0.5f;
    // A 20-wide mask with a 80-wide child: only the middle 20 pixels show.
    GameObject* mask = Box("Mask", canvas->gameObject(), {50, 0}, {20, 20}, false);
    mask->AddComponent<RectMask>();
    Solid("Wide", mask, {0, 0}, {80, 20}, {0, 1, 0, 1});
    Draw();
    Pixel p = At(50, 50);
    EXPECT_NEAR(p.r, 64, 3);  // white at a quarter alpha over black
    EXPECT_EQ(At(150, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(145, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(135, 50), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(165, 50), (Pixel{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
