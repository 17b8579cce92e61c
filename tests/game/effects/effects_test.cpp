// The small animators on a fixed clock: frame-by-frame animations and one-shots, the flicker,
// the two oscillators and the splash sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"
#include "engine/world/sprite_renderer.h"
#include "game/flow/game_types.h"
#include "game/effects/constant_flicker_sprite.h"
#include "game/effects/oscillate.h"
#include "game/effects/simple_sprite_animator.h"
#include "game/effects/splash_screen_fx.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using Animation = SimpleSpriteAnimator::SpriteAnimation;

// Fixture for the animators. Frames makes animations whose sprites are all different objects,
// MakeAnimator puts them on a sprite renderer, and Shown turns the sprite on display back into its
// animation and frame. Tests can thus check what is really shown as well as the animator's own
// indices.
class Effects : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The objects below are built from JSON that names components by type, so the types have
        // to be registered before a test instantiates anything.
        engine::RegisterUITypes();
        RegisterGameTypes();
    }

    // An animation of n distinct frames.
    Animation Frames(const std::string& name, int n, int fps) {
        Animation a;
        a.Name = name;
        a.FPS = fps;
        for (int i = 0; i < n; ++i) {
            a.Sprites.push_back(engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1)));
            // A second reference keeps each sprite alive until the test ends, so no address is
            // reused and comparing by identity stays reliable.
            all_.push_back(a.Sprites.back());
        }
        return a;
    }
    // (animation, frame) of the sprite shown, by identity.
    std::pair<int, int> Shown(const SimpleSpriteAnimator* anim) const {
        for (size_t a = 0; a < anim->animations.size(); ++a)
            for (size_t f = 0; f < anim->animations[a].Sprites.size(); ++f)
                if (anim->animations[a].Sprites[f] == anim->currentSprite())
                    return {int(a), int(f)};
        // The sprite shown belongs to none of the animations; no real pair can equal this one.
        return {-1, -1};
    }

    SimpleSpriteAnimator* MakeAnimator(std::vector<Animation> animations) {
        engine::GameObject* o = InstantiateJson(R"({"name": "Anim", "components": [
            {"type": "SpriteRenderer"}, {"type": "SimpleSpriteAnimator"}]})");
        auto* anim = o->GetComponent<SimpleSpriteAnimator>();
        // The JSON gives no animations; they are moved in here, and each test then starts the one
        // it wants.
        anim->animations = std::move(animations);
        return anim;
    }

  private:
    std::vector<std::shared_ptr<engine::Sprite>> all_;
};

TEST_F(Effects, AnAnimationAdvancesAtItsOwnRateAndWraps) {
    SimpleSpriteAnimator* anim = MakeAnimator({Frames("run", 4, 10)});
    anim->StartAnimation(0);
    // Frame changes, stepping 50 ms at a time: one every 0.1 s, back to 0 after 0.4 s.
    std::vector<std::pair<float, int>> changes;
    int last = anim->currentFrameIndex;
    // 18 steps of 0.05 s make 0.9 s, enough for the eight changes checked below (0.1 to 0.8 s),
    // which are two full rounds of four frames.
    for (int i = 0; i < 18; ++i) {
        StepFrames(1, 0.05f);
        if (anim->currentFrameIndex != last) {
            last = anim->currentFrameIndex;
            changes.push_back({engine::Time::time(), last});
        }
    }
    ASSERT_GE(changes.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_NEAR(changes[k].first, 0.1f * float(k + 1), 1e-4f) << k;
        // For k = 3 the change comes at 0.4 s and (3 + 1) % 4 gives frame 0, the wrap.
        EXPECT_EQ(changes[k].second, int((k + 1) % 4)) << k;
    }
    EXPECT_EQ(Shown(anim), std::make_pair(0, anim->currentFrameIndex));
    EXPECT_EQ(anim->GetComponent<engine::SpriteRenderer>()->sprite, anim->currentSprite());
}

TEST_F(Effects, SetFPSChangesTheRateInPlace) {
    SimpleSpriteAnimator* anim = MakeAnimator({Frames("idle", 8, 10), Frames("run", 8, 4)});
    anim->StartAnimation("idle");
    // At 10 fps a frame lasts 0.1 s, so 0.25 s gives two changes and ends part way through frame
    // 2.
    StepSeconds(0.25f);
    ASSERT_EQ(anim->currentFrameIndex, 2);
    anim->SetFPS("idle", 20);
    EXPECT_EQ(anim->animations[0].FPS, 20);
    EXPECT_EQ(anim->animations[1].FPS, 4);
    EXPECT_EQ(anim->currentFrameIndex, 2);  // not restarted
    // At 20 fps a frame lasts 0.05 s: four more changes take frame 2 to 6, still short of the wrap
    // at 8.
    StepSeconds(0.2f);
    EXPECT_EQ(anim->currentFrameIndex, 6);
}

TEST_F(Effects, AOneShotPlaysOnceThenReturnsAndReportsOnce) {
    SimpleSpriteAnimator* anim = MakeAnimator(
        {Frames("a", 2, 10), Frames("b", 2, 10), Frames("idle", 3, 10), Frames("jump", 3, 20)});
    // Idle sits at index 2 rather than 0, so that a return to it cannot be mistaken for a fall
    // back to the first animation.
    anim->StartAnimation(2);
    StepSeconds(0.15f);
    int calls = 0;
    anim->StartOneShotAnimation("jump", [&] { ++calls; });
    EXPECT_EQ(anim->AnimationsIndex, 3);
    EXPECT_EQ(anim->nextAnimation, 2);
    // Frames 0, 1, 2 of the jump at 20 fps, then back to idle frame 0.
    std::vector<std::pair<int, int>> seen{Shown(anim)};
    // Steps of 0.01 s are finer than the jump's 0.05 s frames, so no frame is missed. The limit of
    // 60 steps ends the loop if the callback never comes.
    for (int i = 0; i < 60 && calls == 0; ++i) {
        StepFrames(1, 0.01f);
        if (Shown(anim) != seen.back()) seen.push_back(Shown(anim));
    }
    // Idle was on frame 1 when the jump cut in (0.15 s at 10 fps), yet it comes back on frame 0:
    // the return restarts it.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {3, 2}, {2, 0}}));
    EXPECT_EQ(calls, 1);
    // -1 means that no return is pending.
    EXPECT_EQ(anim->nextAnimation, -1);
    EXPECT_EQ(anim->currentFrameIndex, 0);
    // One more second takes idle (0.3 s a round) through several wraps, none of which may run the
    // callback again.
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(anim->AnimationsIndex, 2);
}

TEST_F(Effects, AOneShotOfAnUnknownNameReturnsOnTheCurrentAnimationsWrap) {
    SimpleSpriteAnimator* anim = MakeAnimator({Frames("idle", 2, 10), Frames("run", 4, 10)});
    anim->StartAnimation("run");
    anim->StartAnimation("nothing");  // no match: run goes on
    EXPECT_EQ(anim->AnimationsIndex, 1);
    StepSeconds(0.15f, 0.05f);
    ASSERT_EQ(anim->currentFrameIndex, 1);
    int calls = 0;
    anim->StartOneShotAnimation("nothing", [&] { ++calls; });
    // An unknown name leaves the index and frame alone, but the callback is still kept for the
    // next wrap.
    EXPECT_EQ(anim->AnimationsIndex, 1);
    EXPECT_EQ(anim->currentFrameIndex, 1);
    // run wraps after frames 2 and 3: it restarts (its own return) and the callback runs.
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 60, 0.05f));
    EXPECT_EQ(anim->AnimationsIndex, 1);
    EXPECT_EQ(anim->currentFrameIndex, 0);
    // Run started at 0 s and has four frames of 0.1 s, so it wraps at 0.4 s; the tolerance allows
    // for one step of 0.05 s.
    EXPECT_NEAR(engine::Time::time(), 0.4f, 0.06f);
    // Out-of-range starts are ignored; the last animation of a repeated name wins.
    anim->StartAnimation(5);
    EXPECT_EQ(anim->AnimationsIndex, 1);
    anim->animations.push_back(Frames("idle", 2, 10));
    anim->StartAnimation("idle");
    // Both index 0 and index 2 are now called "idle", and the search by name settles on the later
    // one.
    EXPECT_EQ(anim->AnimationsIndex, 2);
}

TEST_F(Effects, FlickerStartsVisibleAndBlinksEverySwitchRate) {
    engine::GameObject* o = InstantiateJson(R"({"name": "Lane", "rect": {}, "components": [
        {"type": "Image"}, {"type": "ConstantFlickerSprite", "switchRate": 0.5}]})");
    // The same on a world sprite, which starts hidden: enabling shows it.
    engine::GameObject* w = InstantiateJson(R"({"name": "Sprite", "components": [
        {"type": "SpriteRenderer", "color": [1, 1, 1, 0]},
        {"type": "ConstantFlickerSprite", "switchRate": 0.5}]})");
    auto* sprite = w->GetComponent<engine::SpriteRenderer>();
    // The JSON gave alpha 0, so the 1 here comes from the flicker being enabled.
    EXPECT_EQ(sprite->color.a, 1);
    auto* flicker = o->GetComponent<ConstantFlickerSprite>();
    auto* image = o->GetComponent<engine::Image>();
    EXPECT_EQ(flicker->opacity(), 1);
    // (time, visible) at a few points of the first two blinks, stepping 50 ms.
    struct Probe {
        float t;
        bool visible;
    };
    float now = 0;
    // The probes lie 0.05 s either side of the switches at 0.5, 1.0 and 1.5 s, which pins down
    // each switch to within a step.
    for (Probe p : {Probe{0.45f, true}, Probe{0.55f, false}, Probe{0.95f, false},
                    Probe{1.05f, true}, Probe{1.45f, true}, Probe{1.55f, false}}) {
        // The small slack keeps rounding in the summed 0.05 s steps from causing one step too
        // many.
        while (now < p.t - 1e-4f) {
            StepFrames(1, 0.05f);
            now += 0.05f;
        }
        EXPECT_EQ(flicker->opacity(), p.visible ? 1.0f : 0.0f) << "t = " << p.t;
        EXPECT_EQ(image->color.a, flicker->opacity()) << "t = " << p.t;
        EXPECT_EQ(sprite->color.a, flicker->opacity()) << "t = " << p.t;
    }
    // Re-enabled while hidden: visible again at once.
    ASSERT_EQ(flicker->opacity(), 0);
    // The last probe, at 1.55 s, left it hidden, and no frame is stepped from here on, so only the
    // enabling can bring it back.
    flicker->SetEnabled(false);
    flicker->SetEnabled(true);
    EXPECT_EQ(flicker->opacity(), 1);
    EXPECT_EQ(image->color.a, 1);
}

TEST_F(Effects, OscillatorsSwayAroundTheirStartingValues) {
    engine::GameObject* o = InstantiateJson(R"({"name": "Sway", "position": [2, 3, 4],
        "scale": [2, 1, 5], "components": [
        {"type": "OscillateLocalPosition", "range": [0.5, 0.25], "speed": [1, 2], "sinOffset": 0.5},
        {"type": "OscillateScale", "range": [0.1, 0.1, 0], "speed": [2, 2, 0]}]})");
    // Despite their names, these two collect the smallest and largest y scale.
    double minX = 1e9, maxX = -1e9;
    for (int i = 0; i < 400; ++i) {
        StepFrames(1, 0.01f);
        double t = engine::Time::timeAsDouble();
        const engine::Vector3& p = o->transform().localPosition;
        const engine::Vector3& s = o->transform().localScale;
        // The offset is added to the time before the speed multiplies it. At t = 0 x would be 2 +
        // 0.5 * sin(0.5), about 2.24, so the sway does not begin at the starting value.
        ASSERT_NEAR(p.x, 2 + 0.5 * std::sin(1 * (t + 0.5)), 1e-5);
        ASSERT_NEAR(p.y, 3 + 0.25 * std::sin(2 * (t + 0.5)), 1e-5);
        // The position range has only x and y, so z must stay exactly as it was; the scale's z has
        // a range of 0 to the same effect.
        ASSERT_EQ(p.z, 4);
        ASSERT_NEAR(s.x, 2 + 0.1 * std::sin(2 * t), 1e-5);
        ASSERT_NEAR(s.y, 1 + 0.1 * std::sin(2 * t), 1e-5);
        ASSERT_EQ(s.z, 5);
        minX = std::min(minX, double(s.y));
        maxX = std::max(maxX, double(s.y));
    }
    // Period pi: over 4 s the pulse has reached both ends.
    EXPECT_NEAR(minX, 0.9, 1e-3);
    // sin(2t) peaks at about 0.79 s and is lowest at about 2.36 s. Samples 0.01 s apart come far
    // closer to both than the tolerance.
    EXPECT_NEAR(maxX, 1.1, 1e-3);
}

TEST_F(Effects, TheSplashShowsTheLogoFadesItAndOpensMain) {
    // The splash opens this scene when it ends, so its file must be there beforehand; the marker
    // object shows that it was loaded.
    WriteContentFile("scenes/Main.json", R"({"objects": [{"name": "MainMarker"}]})");
    ASSERT_TRUE(LoadSceneJson("Splash", R"({"objects": [{"name": "Splash", "components": [
        {"type": "SplashScreenFX", "logo": {"ref": "Splash/Logo"}}],
        "children": [{"name": "Logo", "active": false, "rect": {},
                      "components": [{"type": "Image"}]}]}]})"));
    engine::GameObject* logo = FindObject("Splash/Logo");
    auto* fx = FindObject("Splash")->GetComponent<SplashScreenFX>();
    ASSERT_TRUE(logo && fx);
    // The times add up from here: the logo is still hidden at 0.2 s and shown by 0.3 s.
    StepSeconds(0.2f);
    EXPECT_FALSE(logo->activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(logo->activeSelf());
    StepSeconds(2.4f);  // 2.7 s: still held
    EXPECT_EQ(fx->logoOpacity(), 1);
    StepSeconds(0.6f);  // 3.3 s: fading
    EXPECT_GT(fx->logoOpacity(), 0);
    EXPECT_LT(fx->logoOpacity(), 1);
    EXPECT_FLOAT_EQ(logo->GetComponent<engine::Image>()->color.a, fx->logoOpacity());
    EXPECT_EQ(FindObject("MainMarker"), nullptr);
    // The logo and fx pointers belong to the splash scene, which is gone after this step, so the
    // checks below look objects up by name instead.
    StepSeconds(0.55f);  // 3.85 s: faded out, the main scene replaces the splash
    EXPECT_NE(FindObject("MainMarker"), nullptr);
    EXPECT_EQ(FindObject("Splash"), nullptr);
}

}  // namespace
}  // namespace game
