// Sprite animation on a fixed clock: frame changes at the clip's rate, loops, clips played once
// and their completion, speed and unscaled time.
#include "engine/world/sprite_animator.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

class SpriteAnimatorTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        auto texture = std::make_shared<Texture>(40, 10);
        texture->SetName("strip");
        std::string error;
        SpriteGrid grid;
        grid.cellWidth = grid.cellHeight = 10;
        sheet = SpriteSheet::FromGrid(texture, grid, {0.5f, 0.5f}, 10, error);
        ASSERT_TRUE(sheet) << error;
        GameObject* o = GameObject::Create("Lamp");
        renderer = o->AddComponent<SpriteRenderer>();
        animator = o->AddComponent<SpriteAnimator>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        WorldFixture::TearDown();
    }
    SpriteClip Clip(std::string name, float fps, bool loop, std::vector<int> frames = {}) {
        SpriteClip c;
        c.name = std::move(name);
        c.sheet = sheet;
        c.fps = fps;
        c.loop = loop;
        c.frames = std::move(frames);
        return c;
    }
    // The sheet frame the renderer shows.
    int Shown() const {
        for (int i = 0; i < sheet->frameCount(); ++i)
            if (renderer->sprite == sheet->frame(i)) return i;
        return -1;
    }

    std::shared_ptr<SpriteSheet> sheet;
    SpriteRenderer* renderer = nullptr;
    SpriteAnimator* animator = nullptr;
};

}  // namespace

TEST_F(SpriteAnimatorTest, LoopingClipChangesFrameAtItsRate) {
    animator->clips = {Clip("glow", 10, true)};  // 4 frames, 0.1 s each
    std::vector<int> shown;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);  // 1/60 s
        shown.push_back(Shown());
    }
    // Started in the first frame; frame 1 six steps (0.1 s) later, back to 0 after 0.4 s.
    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(((i - 1) / 6) % 4);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(animator->loopsCompleted(), 1);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->currentClipName(), "glow");

    // The rate follows game time: at half time scale a frame lasts twice as long.
    animator->Play("glow");
    Time::SetTimeScale(0.5f);
    StepFrames(11);
    EXPECT_EQ(animator->currentFrame(), 0);
    StepFrames(1);
    EXPECT_EQ(animator->currentFrame(), 1);
    animator->useUnscaledTime = true;
    StepFrames(6);
    EXPECT_EQ(animator->currentFrame(), 2);
    // A long frame skips as many frames as the time covers.
    animator->useUnscaledTime = false;
    Time::SetTimeScale(1);
    StepFrames(1, 0.25f);
    EXPECT_EQ(animator->currentFrame(), 0);  // 2 + 2.5 frames -> 4 -> wraps to 0
}

TEST_F(SpriteAnimatorTest, ClipPlayedOnceHoldsItsLastFrameAndReportsOnce) {
    animator->clips = {Clip("idle", 10, true), Clip("burst", 20, false, {3, 2, 1})};
    StepFrames(1);
    int callbacks = 0;
    std::vector<std::string> finished;
    animator->onClipFinished = [&](const std::string& name) { finished.push_back(name); };
    ASSERT_TRUE(animator->Play("burst", [&] { ++callbacks; }));
    EXPECT_EQ(Shown(), 3);  // shown at once
    StepFrames(3);          // 0.05 s
    EXPECT_EQ(Shown(), 2);
    StepFrames(3);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(callbacks, 0);
    StepFrames(2);
    EXPECT_EQ(callbacks, 0);
    StepFrames(1);  // 0.15 s: the last frame has had its time
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"burst"}));
    EXPECT_FALSE(animator->isPlaying());
    StepFrames(30);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(callbacks, 1);

    // Replacing a clip before it ends drops its callback; a callback may start the next clip.
    animator->Play("burst", [&] { ++callbacks; });
    animator->Play("idle");
    StepFrames(30);
    EXPECT_EQ(callbacks, 1);
    animator->Play("burst", [&] { animator->Play("idle"); });
    StepFrames(9);
    EXPECT_EQ(animator->currentClipName(), "idle");
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(Shown(), 0);
}

TEST_F(SpriteAnimatorTest, ClipEventsRunAsTheirFramesShow) {
    SpriteClip walk = Clip("walk", 10, true);
    walk.events = {{0, "step-left"}, {2, "step-right"}, {2, "dust"}};
    SpriteClip fall = Clip("fall", 10, false, {3});
    fall.events = {{0, "thud"}};
    animator->clips = {walk, fall};
    animator->playOnStart = false;
    std::vector<std::string> seen;
    animator->onEvent = [&](const std::string& name) {
        seen.push_back(name + "@" + std::to_string(Time::frameCount()));
    };
    StepFrames(1);
    animator->Play("walk");  // frame 0 at once
    StepFrames(12);          // frame 2 at 0.2 s
    EXPECT_EQ(seen, (std::vector<std::string>{"step-left@1", "step-right@13", "dust@13"}));

    // One long frame passes through frames 3, 0 and 1: the events of frame 0 still run.
    seen.clear();
    StepFrames(1, 0.3f);
    EXPECT_EQ(seen, (std::vector<std::string>{"step-left@14"}));
    EXPECT_EQ(animator->currentFrame(), 1);

    // A handler that plays another clip ends the step: later frames of the old clip are skipped.
    seen.clear();
    animator->onEvent = [&](const std::string& name) {
        seen.push_back(name);
        if (name == "step-right") animator->Play("fall");
    };
    StepFrames(1, 0.35f);  // would reach frames 2, 3, 0, 1
    EXPECT_EQ(seen, (std::vector<std::string>{"step-right", "thud"}));
    EXPECT_EQ(animator->currentClipName(), "fall");
    EXPECT_EQ(Shown(), 3);
}

TEST_F(SpriteAnimatorTest, StartsTheDefaultClipAndWarnsAboutUnknownOnes) {
    animator->clips = {Clip("a", 10, true, {0}), Clip("b", 10, true, {2, 3})};
    animator->defaultClip = "b";
    animator->speed = 2;
    StepFrames(1);
    EXPECT_EQ(animator->currentClipName(), "b");
    EXPECT_EQ(Shown(), 2);
    StepFrames(3);  // 20 fps with speed 2
    EXPECT_EQ(Shown(), 3);

    EXPECT_FALSE(animator->Play("c"));
    EXPECT_TRUE(logs().Contains("SpriteAnimator on \"Lamp\": no clip named \"c\""));
    EXPECT_FALSE(animator->Play(5));
    EXPECT_TRUE(logs().Contains("SpriteAnimator on \"Lamp\": no clip at index 5"));
    EXPECT_EQ(animator->currentClipName(), "b");
    animator->Stop();
    StepFrames(10);
    EXPECT_EQ(Shown(), 3);

    // Frames the sheet does not have are left out, with a warning naming the clip.
    animator->clips.push_back(Clip("broken", 10, true, {1, 7}));
    EXPECT_TRUE(animator->Play("broken"));
    EXPECT_TRUE(
        logs().Contains("SpriteAnimator on \"Lamp\": clip \"broken\" shows 1 of its 2 frames "
                        "(missing sprites or frame indices outside its sheet)"));
    EXPECT_EQ(Shown(), 1);
}

TEST_F(SpriteAnimatorTest, ClipsLoadFromTemplates) {
    std::string error;
    ASSERT_TRUE(Texture(32, 8).SavePng((ScratchContent() / "strip.png").string(), error));
    WriteContentFile("strip_sheet.json",
                     R"({"image": "strip", "grid": {"cellWidth": 8, "cellHeight": 8}})");
    GameObject* o = InstantiateJson(R"({"name": "Torch", "components": [
        {"type": "SpriteRenderer"},
        {"type": "SpriteAnimator", "defaultClip": "burn", "clips": [
            {"name": "burn", "sheet": {"asset": "strip_sheet"}, "frames": [1, 2], "fps": 5,
             "loop": false}]}]})");
    ASSERT_TRUE(o);
    auto* animator = o->GetComponent<SpriteAnimator>();
    ASSERT_EQ(animator->clips.size(), 1u);
    EXPECT_EQ(animator->clips[0].Frames().size(), 2u);
    EXPECT_FALSE(animator->clips[0].loop);
    StepFrames(1);
    EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, animator->clips[0].sheet->frame(1));

    // A renderer can show one frame of a sheet; a frame it lacks is reported.
    GameObject* still = InstantiateJson(R"({"name": "Still", "components": [
        {"type": "SpriteRenderer", "sheet": {"asset": "strip_sheet"}, "frame": 3}]})");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->GetComponent<SpriteRenderer>()->sprite, animator->clips[0].sheet->frame(3));
    GameObject* missing = InstantiateJson(R"({"name": "Missing", "components": [
        {"type": "SpriteRenderer", "sheet": {"asset": "strip_sheet"}, "frame": 4}]})");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_TRUE(logs().Contains(
        "SpriteRenderer on \"Missing\": sheet \"strip_sheet\" has no frame 4 (it has 4)"));
}
