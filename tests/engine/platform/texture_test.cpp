/*
 * Checks Texture as an in-memory pixel grid and as an image file. The first test covers addressing
 * outside the grid, bulk writes, colour conversion and odd sizes without touching a file. The file
 * tests run on the headless SDL fixture: they save PNGs to per-process temporary paths, load them
 * back, and check that failures name their source. Loading and decoding are separate steps, so a
 * damaged file can load well and fail later, at the first pixel access.
 */
#include "engine/platform/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/log.h"

#include "tests/support/headless_sdl.h"
#include "tests/engine/platform/temp_path.h"

using namespace engine;

TEST(Texture, PixelsReadBackAndWrapOrClamp) {
    Texture ramp(200, 1);
    ramp.SetPixel(5, 0, {1, 2, 3, 4});
    EXPECT_EQ(ramp.GetPixel(5, 0), (Pixel{1, 2, 3, 4}));
    // Repeat: a write one past the end lands in column 0.
    ramp.SetPixel(200, 0, {9, 9, 9, 9});
    EXPECT_EQ(ramp.GetPixel(0, 0), (Pixel{9, 9, 9, 9}));
    // Negative columns wrap as well: -195 + 200 = 5, the pixel written first.
    EXPECT_EQ(ramp.GetPixel(-195, 0), (Pixel{1, 2, 3, 4}));
    ramp.SetWrap(TextureWrap::Clamp);
    // Under Clamp the coordinates stop at the nearest edge: x 250 becomes 199, and y 3 becomes 0
    // in this one-row texture. Likewise (-4, -4) reads (0, 0), which still holds the nines.
    ramp.SetPixel(250, 3, {7, 7, 7, 7});
    EXPECT_EQ(ramp.GetPixel(199, 0), (Pixel{7, 7, 7, 7}));
    EXPECT_EQ(ramp.GetPixel(-4, -4), (Pixel{9, 9, 9, 9}));

    // The version grows when pixels change. SetPixels needs exactly width * height entries, here
    // 200, and a refused call must leave the version alone.
    auto v = ramp.version();
    std::vector<Pixel> wrong(3);
    EXPECT_FALSE(ramp.SetPixels(wrong));
    EXPECT_EQ(ramp.version(), v);
    std::vector<Pixel> all(200, Pixel{5, 5, 5, 5});
    EXPECT_TRUE(ramp.SetPixels(all));
    EXPECT_GT(ramp.version(), v);
    EXPECT_EQ(ramp.GetPixel(0, 0), (Pixel{5, 5, 5, 5}));

    Texture colours(2, 1);
    // Channels are clamped to 0..1 and then rounded: 0.5 * 255 = 127.5 gives 128, -1 gives 0 and 2
    // gives 255. Reading back therefore yields 128/255, not 0.5.
    colours.SetPixelColor(0, 0, Color{1, 0.5f, -1, 2});
    EXPECT_EQ(colours.GetPixel(0, 0), (Pixel{255, 128, 0, 255}));
    Color back = colours.GetPixelColor(0, 0);
    EXPECT_FLOAT_EQ(back.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(back.a, 1);

    // Sizes below one are raised to one, so a texture has at least one pixel.
    Texture degenerate(0, -3);
    EXPECT_EQ(degenerate.width(), 1);
    EXPECT_EQ(degenerate.height(), 1);
    // A pixel list that is too short is filled up to 2 * 2 = 4 entries with default pixels.
    Texture padded(2, 2, std::vector<Pixel>{{1, 1, 1, 1}});
    EXPECT_EQ(padded.pixels().size(), 4u);
    EXPECT_EQ(padded.GetPixel(1, 1), (Pixel{}));
}

class TextureFileTest : public engine::testing::HeadlessSdlTest {};

TEST_F(TextureFileTest, PngRoundTripKeepsEveryPixel) {
    Texture image(3, 2);
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(2, 0, {0, 0, 255, 128});
    image.SetPixel(1, 1, {10, 20, 30, 0});
    std::string path = engine::testing::TempPath("texture.png").string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, error)) << error;
    auto loaded = Texture::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->name(), path);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            Pixel a = image.GetPixel(x, y), b = loaded->GetPixel(x, y);
            EXPECT_EQ(a.a, b.a) << x << "," << y;
            // The colour under zero alpha need not survive the file, so pixel (1, 1) is compared
            // by alpha alone.
            if (a.a != 0) {
                EXPECT_EQ(a, b) << x << "," << y;
            }
        }
    }
    std::filesystem::remove(path);
}

TEST_F(TextureFileTest, BadImagesGiveErrorsNamingTheSource) {
    std::string error;
    EXPECT_FALSE(Texture::Load("/nonexistent/picture.png", error));
    // rfind with position 0 tests for a prefix; what follows the fixed part of the message is left
    // open.
    EXPECT_EQ(error.rfind("/nonexistent/picture.png: cannot read image", 0), 0u) << error;
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Texture::LoadFromMemory(junk, "junk.png", error));
    EXPECT_EQ(error.rfind("junk.png: cannot read image", 0), 0u) << error;
}

// A PNG is measured at load and decoded on first use; a file whose header reads but whose data
// is broken then turns transparent at the header's size, and says so once, naming the file.
TEST_F(TextureFileTest, PngsDecodeOnFirstUseAndBrokenDataTurnsTransparentWithOneError) {
    Texture image(40, 30, Pixel{200, 100, 50, 255});
    const std::string path = engine::testing::TempPath("lazy.png").string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, error)) << error;
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half of the file must still hold the PNG header. The signature and header fields take 29
    // bytes, and 61 / 2 = 30.
    ASSERT_GT(bytes.size(), 60u);

    auto whole = Texture::Load(path, error);
    ASSERT_TRUE(whole) << error;
    whole->SetName("Pictures/lazy");
    EXPECT_TRUE(whole->opaque());
    EXPECT_EQ(whole->GetPixel(39, 29), (Pixel{200, 100, 50, 255}));
    EXPECT_TRUE(whole->Decode(error));

    const std::string cutPath = engine::testing::TempPath("cut.png").string();
    {
        std::ofstream out(cutPath, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size() / 2));
    }
    // Capture starts before Load, so the empty log checked below also proves that loading and
    // asking for the size do not report the damage.
    engine::LogCapture log;
    auto cut = Texture::Load(cutPath, error);
    ASSERT_TRUE(cut) << error;
    // The new name differs from the path, which shows that the later error names the file and not
    // the texture.
    cut->SetName("Pictures/cut");
    EXPECT_EQ(cut->width(), 40);
    EXPECT_EQ(cut->height(), 30);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(cut->GetPixel(10, 10), Pixel{});
    EXPECT_EQ(cut->pixels().size(), 40u * 30u);
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.texts(engine::LogLevel::Error)[0].rfind(cutPath + ": cannot read image", 0), 0u)
        << log.texts(engine::LogLevel::Error)[0];
    // Decode hands the failure to the caller again but adds no second log entry.
    EXPECT_FALSE(cut->Decode(error));
    EXPECT_EQ(error.rfind(cutPath + ": cannot read image", 0), 0u) << error;
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    std::filesystem::remove(path);
    std::filesystem::remove(cutPath);
}
