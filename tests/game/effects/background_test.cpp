// The procedural background: the grey copy, the colour ramp, the inverted grey-level bounds,
// the blend and distortion tables, and the texture scroll on a fixed clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/platform/texture.h"
#include "engine/ui/ui_types.h"
#include "engine/world/sprite_renderer.h"
#include "game/effects/configure_background.h"
#include "game/flow/game_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Fixture for ConfigureBackground. Make builds a background from a small known picture, and the
// tests then read back what reached the material: its floats, its textures and its scroll offset.
// Fields changed after Make take effect only once a frame is stepped.
class BackgroundTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
    }
    // A background on a sprite renderer, made before its Awake runs.
    ConfigureBackground* Make(std::shared_ptr<engine::Texture> source,
                              std::string blend = "Traditional") {
        engine::GameObject* object = engine::GameObject::Create("Background");
        // Inactive while the components are added, so that Awake waits for SetActive(true) below
        // and finds the picture, the blend name and the gradient already set.
        object->SetActive(false);
        object->AddComponent<engine::SpriteRenderer>();
        auto* bg = object->AddComponent<ConfigureBackground>();
        bg->sourceTexture = std::move(source);
        bg->typeOfBlend = std::move(blend);
        bg->colorShiftGradient = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
        object->SetActive(true);
        return bg;
    }
    static std::shared_ptr<engine::Texture> BlackAndWhite() {
        // Two pixels stay black, one is white and one pure red, so the grey levels span the full 0
        // to 255 and one pixel shows how a colour is weighted.
        auto t = std::make_shared<engine::Texture>(2, 2, engine::Pixel{0, 0, 0, 255});
        t->SetPixel(1, 1, {255, 255, 255, 255});
        t->SetPixel(0, 1, {255, 0, 0, 255});
        return t;
    }
};

TEST_F(BackgroundTest, BuildsTheGreyCopyTheRampAndTheInvertedBounds) {
    ConfigureBackground* bg = Make(BlackAndWhite());
    engine::Material& m = bg->material();
    EXPECT_FLOAT_EQ(m.GetFloat("_Min"), 255);  // the brightest level
    EXPECT_FLOAT_EQ(m.GetFloat("_Max"), 0);    // the darkest
    ASSERT_EQ(m.GetTexture("_MainTex"), bg->resultTexture);
    // 0.3 * 255 is 76.5, rounded up to 77; alpha is kept. This level lies between black and white,
    // so it moves neither bound.
    EXPECT_EQ(bg->resultTexture->GetPixel(0, 1), (engine::Pixel{77, 77, 77, 255}));  // 0.3 red
    // The ramp holds the gradient twice, forwards up to column 100 and then mirrored, so column
    // 150 matches column 200 - 150 = 50.
    ASSERT_EQ(bg->colorMap->width(), 200);
    EXPECT_EQ(bg->colorMap->height(), 1);
    EXPECT_EQ(bg->colorMap->GetPixel(0, 0), (engine::Pixel{255, 0, 0, 255}));    // start
    EXPECT_EQ(bg->colorMap->GetPixel(100, 0), (engine::Pixel{0, 0, 255, 255}));  // end
    EXPECT_EQ(bg->colorMap->GetPixel(150, 0), bg->colorMap->GetPixel(50, 0));    // back down
    EXPECT_EQ(m.GetTexture("_RampTex"), bg->colorMap);
}

TEST_F(BackgroundTest, BlendAndDistortionTables) {
    ConfigureBackground* bg = Make(BlackAndWhite(), "Additive");
    EXPECT_FLOAT_EQ(bg->material().GetFloat("_BlendModeSrc"), 1);
    EXPECT_FLOAT_EQ(bg->material().GetFloat("_BlendModeDst"), 1);
    bg->typeOfBlend = "additive";  // names are exact
    bg->typeOfDistortion = "Vertical Wave";
    StepFrames(2);
    // An unknown blend name changes neither factor, so both keep the values that "Additive" set
    // when the background was made.
    EXPECT_FLOAT_EQ(bg->material().GetFloat("_BlendModeSrc"), 1);  // left as it was
    const auto infos = logs().texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Blend mode not correct"), 2);  // each frame
    EXPECT_FLOAT_EQ(bg->material().GetFloat("_DistortionType"), 6);
    bg->typeOfDistortion = "Sideways Wave";
    StepFrames(1);
    // Unlike the blend, an unknown distortion name does not keep the previous value: the type
    // drops from 6 to 0.
    EXPECT_FLOAT_EQ(bg->material().GetFloat("_DistortionType"), 0);
}

TEST_F(BackgroundTest, TheTextureScrollsAndWraps) {
    ConfigureBackground* bg = Make(BlackAndWhite());
    bg->ScrollSpeed = {0.5f, 0};
    bg->TilesSize = {2, 3};
    const float start = engine::Time::time();
    // A step of 1/64 s is exact in binary, so adding up 64 of them brings in no rounding drift.
    StepSeconds(1.0f, 1.0f / 64);
    const float t1 = engine::Time::time();
    // The offset follows from the clock's total time, not from when the speed was set: at 1.5 s it
    // is 0.75, at 2.5 s the product 1.25 wraps to 0.25.
    EXPECT_NEAR(bg->material().mainTextureOffset().x, std::fmod(t1 * 0.5f, 1.0f), 1e-4);
    StepSeconds(1.0f, 1.0f / 64);
    EXPECT_LT(bg->material().mainTextureOffset().x, 1.0f);
    EXPECT_NEAR(bg->material().mainTextureOffset().x,
                std::fmod(engine::Time::time() * 0.5f, 1.0f), 1e-4);
    EXPECT_GE(engine::Time::time() - start, 2.0f);
    EXPECT_EQ(bg->material().mainTextureScale(), (engine::Vector2{2, 3}));
    // A new source picture rebuilds the effect.
    auto previous = bg->resultTexture;
    // The new picture has the same pixels as the old one, so it is the change of texture object,
    // not of content, that sets off the rebuild.
    bg->sourceTexture = BlackAndWhite();
    StepFrames(1);
    EXPECT_NE(bg->resultTexture, previous);
}

}  // namespace
}  // namespace game
