/*
 * Draws small scenes off-screen and checks the pixels, the logged errors and the draw counts, then
 * checks the image comparison that the golden tests rely on. Most renderer tests share a black
 * 64x48 target from the fixture: they draw with DrawGeometry and read back with At, and Near
 * absorbs rounding. The last tests draw on the blit path and hold it to the geometry path and to
 * SDL's own fills. Comparisons with a golden file can write pictures into the working directory,
 * and an environment variable switches them to rewriting the golden.
 */
#include "engine/platform/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/image_compare.h"
#include "engine/services/log.h"
#include "tests/support/headless_sdl.h"
#include "tests/engine/platform/temp_path.h"

using namespace engine;

namespace {

// Corners run clockwise from the top left, with y pointing down and texture coordinates from 0 to
// 1 across the whole quad. The index lists rely on this order.
std::vector<Vertex> Quad(float x, float y, float w, float h, float r, float g, float b, float a) {
    return {
        {x, y, r, g, b, a, 0, 0},
        {x + w, y, r, g, b, a, 1, 0},
        {x + w, y + h, r, g, b, a, 1, 1},
        {x, y + h, r, g, b, a, 0, 1},
    };
}
// Two triangles that share the diagonal from top left to bottom right.
const std::vector<int> kQuadIndices = {0, 1, 2, 0, 2, 3};

class RendererTest : public engine::testing::HeadlessSdlTest {
  protected:
    void SetUp() override {
        std::string error;
        renderer = Renderer::CreateOffscreen(64, 48, error);
        // A fatal failure in SetUp keeps the test body from running, so tests can use renderer
        // without checking it.
        ASSERT_TRUE(renderer) << error;
        renderer->Clear(0, 0, 0);
    }
    // Reads the whole target back on each call, so it shows everything drawn so far.
    Pixel At(int x, int y) { return renderer->ReadPixels()->GetPixel(x, y); }
    std::unique_ptr<Renderer> renderer;
};

// Loose equality for blended channels (rounding differs between SDL back ends).
::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 3) {
    // Alpha is left out of the comparison; a test that cares about it must check it separately.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
           << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

}  // namespace

TEST_F(RendererTest, PlainColourTrianglesBlendNormalAndAdditive) {
    auto red = Quad(0, 0, 32, 48, 1, 0, 0, 1);
    renderer->DrawGeometry(nullptr, red, kQuadIndices);
    // Half alpha keeps half of what lies below: over red, 255 * 0.5 gives about 128 in both red
    // and green.
    auto green = Quad(16, 0, 32, 24, 0, 1, 0, 0.5f);
    renderer->DrawGeometry(nullptr, green, kQuadIndices);
    auto blue = Quad(0, 24, 64, 24, 0, 0, 1, 1);
    // Additive keeps what is below and adds to it, so red stays at 255 where normal blending at
    // alpha 1 would replace it.
    renderer->DrawGeometry(nullptr, blue, kQuadIndices, std::nullopt, BlendMode::Additive);
    EXPECT_TRUE(Near(At(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(20, 4), {128, 128, 0, 255}));  // half green over red
    EXPECT_TRUE(Near(At(40, 4), {0, 128, 0, 255}));    // half green over black
    EXPECT_TRUE(Near(At(4, 40), {255, 0, 255, 255}));  // blue added to red
    EXPECT_TRUE(Near(At(60, 40), {0, 0, 255, 255}));   // blue added to black
    EXPECT_TRUE(Near(At(60, 4), {0, 0, 0, 255}));
    // Near ignores alpha, so the opaque background is checked here.
    EXPECT_EQ(renderer->ReadPixels()->GetPixel(60, 4).a, 255);
}

TEST_F(RendererTest, ClipRectangleLimitsDrawing) {
    auto white = Quad(0, 0, 64, 48, 1, 1, 1, 1);
    // Covers pixels 8 to 23 in both directions, since 8 + 16 = 24 is already outside. The probes
    // sit on both sides of those edges.
    renderer->DrawGeometry(nullptr, white, kQuadIndices, PixelRect{8, 8, 16, 16});
    EXPECT_TRUE(Near(At(8, 8), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(23, 23), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(7, 8), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(24, 23), {0, 0, 0, 255}));
    // The clip does not leak into the next draw.
    auto red = Quad(40, 0, 8, 8, 1, 0, 0, 1);
    renderer->DrawGeometry(nullptr, red, kQuadIndices);
    EXPECT_TRUE(Near(At(44, 4), {255, 0, 0, 255}));
    // A triangle crossing two edges keeps the part inside, colours interpolated.
    renderer->Clear(0, 0, 0);
    std::vector<Vertex> fan = {
        {-40, 20, 1, 1, 1, 1, 0, 0}, {100, 20, 1, 1, 1, 1, 0, 0}, {30, 200, 1, 1, 1, 1, 0, 0}};
    // With no indices the vertices are taken in order, three to a triangle. The clip covers x 10
    // to 49 and y 10 to 39, and the triangle's top edge at y 20 cuts that again.
    renderer->DrawGeometry(nullptr, fan, {}, PixelRect{10, 10, 40, 30});
    EXPECT_TRUE(Near(At(10, 20), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(49, 39), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(30, 19), {0, 0, 0, 255}));  // above the triangle
    EXPECT_TRUE(Near(At(50, 30), {0, 0, 0, 255}));  // right of the clip
    // An empty clip draws nothing.
    renderer->DrawGeometry(nullptr, white, kQuadIndices, PixelRect{0, 0, 0, 10});
    EXPECT_TRUE(Near(At(60, 40), {0, 0, 0, 255}));
}

TEST_F(RendererTest, TexturedQuadUsesUvAndVertexColourAndReuploadsChanges) {
    Texture checker(2, 2);
    // Linear filtering would mix the four texels; with point filtering each one becomes a flat
    // block of 16x16 pixels, and the probes at 8 and 24 hit the block centres.
    checker.SetFilter(TextureFilter::Point);
    checker.SetPixel(0, 0, {255, 0, 0, 255});
    checker.SetPixel(1, 0, {0, 255, 0, 255});
    checker.SetPixel(0, 1, {0, 0, 255, 255});
    checker.SetPixel(1, 1, {255, 255, 255, 255});
    auto quad = Quad(0, 0, 32, 32, 1, 1, 1, 1);
    renderer->DrawGeometry(&checker, quad, kQuadIndices);
    EXPECT_TRUE(Near(At(8, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(24, 8), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(8, 24), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(24, 24), {255, 255, 255, 255}));

    // Vertex colour tints; a pixel write after the first draw reaches the next one.
    checker.SetPixel(1, 1, {0, 0, 0, 255});
    // Vertex colour multiplies the texel: yellow (1, 1, 0) leaves red and green alone and turns
    // blue to black.
    auto tinted = Quad(32, 0, 32, 32, 1, 1, 0, 1);
    renderer->DrawGeometry(&checker, tinted, kQuadIndices);
    EXPECT_TRUE(Near(At(40, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(40, 24), {0, 0, 0, 255}));  // blue tinted by yellow
    EXPECT_TRUE(Near(At(56, 24), {0, 0, 0, 255}));  // the changed pixel
    EXPECT_TRUE(Near(At(56, 8), {0, 255, 0, 255}));
}

TEST_F(RendererTest, MalformedGeometryIsLoggedAndNotDrawn) {
    LogCapture log;
    auto white = Quad(0, 0, 64, 48, 1, 1, 1, 1);
    // One bad index drops the whole draw, even though 0 and 1 are valid.
    const std::vector<int> outOfRange = {0, 1, 9};
    renderer->DrawGeometry(nullptr, white, outOfRange);
    // Two indices are not a multiple of three.
    const std::vector<int> partial = {0, 1};
    renderer->DrawGeometry(nullptr, white, partial);
    // Checked after both calls, so neither may have drawn anything.
    EXPECT_TRUE(Near(At(10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(log.Contains("Renderer: index 9 outside 4 vertices; draw skipped"));
    EXPECT_TRUE(
        log.Contains("Renderer: 2 vertices or indices do not make whole triangles; "
                     "draw skipped"));
}

TEST_F(RendererTest, StatsCountDrawsPerPresentedFrame) {
    auto white = Quad(0, 0, 8, 8, 1, 1, 1, 1);
    renderer->DrawGeometry(nullptr, white, kQuadIndices);
    renderer->DrawGeometry(nullptr, white, kQuadIndices);
    renderer->Present();
    // Two quads of two triangles each make 2 calls and 4 triangles. The Clear in SetUp does not
    // count as a draw.
    EXPECT_EQ(renderer->stats().lastDrawCalls, 2);
    EXPECT_EQ(renderer->stats().lastTriangles, 4);
    renderer->Present();
    // Nothing was drawn since the last Present, so the counts start again for each frame while
    // framesPresented goes on adding up.
    EXPECT_EQ(renderer->stats().lastDrawCalls, 0);
    EXPECT_EQ(renderer->stats().framesPresented, 2);
    EXPECT_GE(renderer->stats().lastFrameSeconds, 0);
}

TEST_F(RendererTest, ResizedOffscreenRendererRedrawsTextures) {
    Texture solid(1, 1, {10, 200, 30, 255});
    auto quad = Quad(0, 0, 8, 8, 1, 1, 1, 1);
    // Drawing before the resize means the texture has already been used with the old target; the
    // same object must still draw correctly on the new one.
    renderer->DrawGeometry(&solid, quad, kQuadIndices);
    std::string error;
    ASSERT_TRUE(renderer->ResizeOffscreen(20, 10, error)) << error;
    EXPECT_EQ(renderer->width(), 20);
    EXPECT_EQ(renderer->height(), 10);
    renderer->Clear(0, 0, 0);
    renderer->DrawGeometry(&solid, quad, kQuadIndices);
    EXPECT_TRUE(Near(At(4, 4), {10, 200, 30, 255}));
    // A width of 0 is refused through the return value.
    EXPECT_FALSE(renderer->ResizeOffscreen(0, 10, error));
}

// Headless render, screenshot to PNG and golden comparison, end to end.
TEST_F(RendererTest, HeadlessSceneMatchesGolden) {
    // Any change to the colours, shapes or draw order below changes the picture and needs a new
    // golden image.
    renderer->Clear(0.1f, 0.1f, 0.2f);
    std::vector<Vertex> tri = {
        {4, 44, 1, 0, 0, 1, 0, 0}, {30, 4, 0, 1, 0, 1, 0, 0}, {56, 44, 0, 0, 1, 1, 0, 0}};
    renderer->DrawGeometry(nullptr, tri);
    auto glow = Quad(20, 16, 24, 20, 1, 0.6f, 0.2f, 0.6f);
    // The quad spans x 20 to 44 and the clip ends at 40, so its right edge is cut off.
    renderer->DrawGeometry(nullptr, glow, kQuadIndices, PixelRect{0, 0, 40, 48},
                           BlendMode::Additive);
    Texture stripes(4, 1);
    stripes.SetFilter(TextureFilter::Point);
    // Alpha steps through 0, 80, 160 and 240, so the band runs from invisible to nearly opaque.
    for (int x = 0; x < 4; ++x) stripes.SetPixel(x, 0, {255, 255, 255, std::uint8_t(x * 80)});
    auto band = Quad(0, 0, 64, 6, 1, 1, 1, 1);
    renderer->DrawGeometry(&stripes, band, kQuadIndices);

    std::string error;
    std::string path = engine::testing::TempPath("headless_scene.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    // The comparison uses the picture as loaded from the PNG, so saving and loading are covered as
    // well as drawing.
    auto shot = Texture::Load(path, error);
    ASSERT_TRUE(shot) << error;
    // Removed before the comparison, so a mismatch leaves no screenshot in the temporary folder.
    std::filesystem::remove(path);
    auto result =
        CompareWithGolden(*shot, std::string(NIGHTCAR_PLATFORM_GOLDENS) + "/headless_scene.png");
    EXPECT_TRUE(result.matches) << result.message;
}

TEST(ImageCompare, ToleranceAndFractionDecide) {
    Texture a(10, 10, {100, 100, 100, 255});
    Texture b(10, 10, {100, 100, 100, 255});
    // Differs by exactly 4, which equals the tolerance and so does not count as different.
    b.SetPixel(0, 0, {104, 100, 100, 255});  // within tolerance
    b.SetPixel(1, 0, {200, 100, 100, 255});  // beyond it: 1 of 100
    ImageCompareOptions options;
    options.channelTolerance = 4;
    // 1 of 100 pixels is exactly this fraction and still matches, so the limit is inclusive.
    options.maxDifferingFraction = 0.01;
    auto r = CompareImages(a, b, options);
    EXPECT_TRUE(r.matches);
    EXPECT_EQ(r.differingPixels, 1);
    EXPECT_EQ(r.maxChannelDelta, 100);
    // Makes 2 of 100 pixels differ, 0.02 against a limit of 0.01.
    b.SetPixel(2, 0, {0, 100, 100, 255});
    r = CompareImages(a, b, options);
    EXPECT_FALSE(r.matches);
    EXPECT_EQ(r.message, "2 of 100 pixels differ by more than 4 (largest difference 100)");
    // Images of different sizes never match, and the message gives both sizes instead of a pixel
    // count.
    Texture c(10, 9);
    r = CompareImages(a, c);
    EXPECT_FALSE(r.matches);
    EXPECT_EQ(r.message, "size differs: actual 10x10, expected 10x9");
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    // A null value clears the variable. The old value is copied into a string because the pointer
    // from getenv may no longer be valid after setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores the former state and tells "was not set" from "was set to an empty string".
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ImageCompare, GoldenMismatchWritesDiffAndUpdateRewrites) {
    namespace fs = std::filesystem;
    // If the variable were set outside the test, the mismatch below would rewrite the golden
    // instead of being reported.
    ScopedEnv noUpdate("NIGHTCAR_UPDATE_GOLDENS", nullptr);
    std::string error;
    fs::path dir = engine::testing::TempPath("golden_test");
    fs::create_directories(dir);
    std::string golden = (dir / "g.png").string();
    Texture expected(8, 8, {0, 0, 0, 255});
    ASSERT_TRUE(expected.SavePng(golden, error)) << error;
    Texture actual(8, 8, {0, 0, 0, 255});
    // Turns the whole of row 3 white, so 8 of the 64 pixels differ from the black golden.
    for (int x = 0; x < 8; ++x) actual.SetPixel(x, 3, {255, 255, 255, 255});

    auto r = CompareWithGolden(actual, golden);
    EXPECT_FALSE(r.matches);
    // The path is relative: the difference picture lands in the working directory, not beside the
    // golden, and has to be deleted separately at the end.
    ASSERT_EQ(r.diffPath, "g.diff.png");
    auto diff = Texture::Load(r.diffPath, error);
    ASSERT_TRUE(diff) << error;
    // A differing pixel is marked red, whatever its own colour was.
    EXPECT_EQ(diff->GetPixel(0, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(diff->GetPixel(0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_NE(r.message.find("NIGHTCAR_UPDATE_GOLDENS=1"), std::string::npos);

    {
        // Set only inside these braces. On leaving them the variable is cleared again, so the next
        // comparison really compares.
        ScopedEnv update("NIGHTCAR_UPDATE_GOLDENS", "1");
        r = CompareWithGolden(actual, golden);
        EXPECT_TRUE(r.goldenUpdated);
    }
    // Matches only because the update replaced the golden with the white-row picture.
    EXPECT_TRUE(CompareWithGolden(actual, golden).matches);
    // Outside update mode a missing golden is a failure, not a reason to create one.
    auto missing = CompareWithGolden(actual, (dir / "none.png").string());
    EXPECT_FALSE(missing.matches);
    EXPECT_NE(missing.message.find("golden image is missing"), std::string::npos);
    fs::remove_all(dir);
    fs::remove("g.diff.png");
    fs::remove("g.actual.png");
    fs::remove("none.actual.png");
}

// The blit path turns rectangles into copies and fills; the picture must stay the geometry
// path's: scaled and tinted textures on both diagonal splits, translucent and additive draws, a
// clip cutting through a rectangle, a mirrored and a rotated quad, and draws that cannot show.
// (A clip through a textured rectangle differs on purpose: the geometry path re-triangulates
// the clipped polygon, which SDL then samples a texel off; the blit path samples it unclipped.)
TEST_F(RendererTest, BlitPathDrawsWhatTheGeometryPathDraws) {
    // Every texel differs in colour from its neighbours, so a shifted or flipped copy shows up.
    // Column 0 is fully transparent and the other columns have alpha 160 to 230, so blending is
    // exercised too.
    Texture checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.SetPixel(x, y, {std::uint8_t(x * 32), std::uint8_t(y * 32), 200,
                                    std::uint8_t(x == 0 ? 0 : 160 + y * 10)});
    Texture point(4, 4, {240, 200, 40, 255});
    point.SetFilter(TextureFilter::Point);
    point.SetPixel(1, 2, {10, 20, 30, 255});
    const std::vector<int> rising = {0, 1, 3, 1, 2, 3};  // split top-right to bottom-left
    // Plays the same list of draws on a new renderer for each path, so the path is the only thing
    // that differs between the two pictures.
    auto frame = [&](RenderPath path) {
        std::string error;
        auto r = Renderer::CreateOffscreen(160, 96, error);
        EXPECT_TRUE(r) << error;
        r->SetPath(path);
        r->Clear(0.1f, 0.1f, 0.2f);
        r->DrawGeometry(nullptr, Quad(0, 0, 160, 40, 0.3f, 0.2f, 0.1f, 1), kQuadIndices);
        r->DrawGeometry(&checker, Quad(4, 4, 50, 30, 1, 0.8f, 0.6f, 0.9f), kQuadIndices);
        r->DrawGeometry(&checker, Quad(60, 4, 23, 37, 1, 1, 1, 1), rising);
        r->DrawGeometry(&point, Quad(90, 6, 13, 9, 1, 1, 1, 1), kQuadIndices);
        r->DrawGeometry(&point, Quad(110, 6, 8, 8, 1, 1, 1, 1), rising);
        r->DrawGeometry(nullptr, Quad(20, 20, 100, 50, 0.2f, 0.9f, 0.4f, 0.5f), kQuadIndices);
        r->DrawGeometry(&checker, Quad(40, 50, 60, 40, 0.5f, 0.5f, 1, 1), kQuadIndices,
                        std::nullopt, BlendMode::Additive);
        r->DrawGeometry(nullptr, Quad(10, 60, 60, 30, 0.9f, 0.3f, 0.3f, 0.7f), kQuadIndices,
                        PixelRect{30, 55, 20, 100});
        // Starts at x -10, so a third of the quad lies beyond the left edge and the copy has to
        // begin partway into the texture.
        r->DrawGeometry(&checker, Quad(-10, 60, 30, 30, 1, 1, 1, 1), kQuadIndices);
        auto mirrored = Quad(120, 50, 32, 32, 1, 1, 1, 1);
        // Exchanges u 0 and 1, so the texture runs right to left over a quad that is still an
        // upright rectangle.
        for (auto& v : mirrored) v.u = 1 - v.u;
        r->DrawGeometry(&checker, mirrored, kQuadIndices);
        // No edge is horizontal or vertical, so this quad cannot be drawn as a plain rectangle
        // copy.
        std::vector<Vertex> rotated = {{130, 10, 1, 1, 1, 1, 0, 0}, {150, 20, 1, 1, 1, 1, 1, 0},
                                       {140, 40, 1, 1, 1, 1, 1, 1}, {120, 30, 1, 1, 1, 1, 0, 1}};
        r->DrawGeometry(&checker, rotated, kQuadIndices);
        r->DrawGeometry(nullptr, Quad(0, 0, 160, 96, 1, 1, 1, 0), kQuadIndices);  // invisible
        r->DrawGeometry(nullptr, Quad(200, 10, 30, 30, 1, 1, 1, 1), kQuadIndices);  // outside
        return r->ReadPixels();
    };
    auto geometry = frame(RenderPath::Geometry);
    auto blit = frame(RenderPath::Blit);
    // A channel may be off by up to 8, but not one pixel may be off by more.
    ImageCompareOptions exact;
    exact.channelTolerance = 8;
    exact.maxDifferingFraction = 0;
    auto result = CompareImages(*blit, *geometry, exact);
    EXPECT_TRUE(result.matches) << result.message;
}

// A translucent colour rectangle on the blit path is blended by the renderer itself; its pixels
// are exactly those of SDL's own fill over the same picture.
TEST_F(RendererTest, BlitPathTranslucentFillsGiveSdlsOwnPixels) {
    Texture noise(37, 23);
    // A fixed seed gives the same picture on every run. Unsigned arithmetic wraps by definition,
    // and the colours come from the upper bytes because the low bits of such a generator repeat
    // quickly.
    unsigned seed = 7;
    for (Pixel& p : noise.MutablePixels()) {
        seed = seed * 1103515245u + 12345u;
        p = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), 255};
    }
    noise.SetFilter(TextureFilter::Point);
    std::string error;
    auto r = Renderer::CreateOffscreen(96, 64, error);
    ASSERT_TRUE(r) << error;
    r->SetPath(RenderPath::Blit);
    r->DrawGeometry(&noise, Quad(0, 0, 96, 64, 1, 1, 1, 1), kQuadIndices);
    // The reference starts from these pixels as read back, so the scaling of the noise texture
    // cannot cause a difference.
    auto before = r->ReadPixels();

    struct Fill {
        int x, y, w, h;
        std::uint8_t r, g, b, a;
    };
    // The fills overlap and are applied in the same order on both sides, so a rounding error in
    // one carries into the next. Alphas 1 and 254 are the translucent values closest to invisible
    // and opaque.
    const Fill fills[] = {{0, 0, 96, 64, 5, 5, 15, 56}, {10, 8, 40, 30, 250, 128, 3, 200},
                          {50, 20, 46, 44, 255, 255, 255, 1}, {3, 40, 20, 20, 0, 90, 180, 254}};
    // SDL's fill on a surface holding the same picture.
    SDL_Surface* expected =
        SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(expected);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const Pixel p = before->GetPixel(x, y);
            // pitch is in bytes, so pitch / 4 is the row length in 32-bit pixels, including any
            // padding.
            static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x] =
                SDL_MapRGBA(expected->format, p.r, p.g, p.b, p.a);
        }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    ASSERT_TRUE(sdl);
    // SDL's default draw mode overwrites without blending, which would make the reference opaque.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const Fill& f : fills) {
        // DrawGeometry takes colours as floats, so 56 goes in as 56 / 255, about 0.2196, and must
        // come out as 56 again for the pixels to agree.
        r->DrawGeometry(nullptr,
                        Quad(float(f.x), float(f.y), float(f.w), float(f.h), f.r / 255.0f,
                             f.g / 255.0f, f.b / 255.0f, f.a / 255.0f),
                        kQuadIndices);
        SDL_SetRenderDrawColor(sdl, f.r, f.g, f.b, f.a);
        const SDL_Rect rect{f.x, f.y, f.w, f.h};
        SDL_RenderFillRect(sdl, &rect);
    }
    // SDL may queue draw commands; the surface is read directly below, so they have to be carried
    // out first.
    SDL_RenderFlush(sdl);
    auto after = r->ReadPixels();
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            Uint8 er, eg, eb, ea;
            SDL_GetRGBA(static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x],
                        expected->format, &er, &eg, &eb, &ea);
            const Pixel p = after->GetPixel(x, y);
            // Counts any difference at all in red, green or blue; alpha is not compared.
            if (p.r != er || p.g != eg || p.b != eb) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expected);
}
