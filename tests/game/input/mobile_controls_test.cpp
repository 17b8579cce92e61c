// The on-screen controls through the real input path: touches injected into the engine's input
// on a headless 1000 x 500 screen, MobileControls turning them into emulated keys and pointer,
// the readers of MobileInput seeing the result. Also the screen-fitting arithmetic for a table
// of displays and safe areas, and fitting a scene's canvas twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/input/input_module.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/input/screen_fit.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class MobileControlsTest : public engine::testing::EngineFixture {
  protected:
    static constexpr int kWidth = 1000, kHeight = 500;

    // A canvas with one button in the top-left corner of the game view (UI under the finger) and
    // empty space. On 1000 x 500 the view is 889 x 500, with 55.5 px bars left and right.
    static constexpr const char* kScene = R"({"objects": [
      {"name": "Canvas", "rect": {},
       "components": [{"type": "Canvas"},
                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                       "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}],
       "children": [
         {"name": "Button", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                     "anchoredPosition": [0, 0], "sizeDelta": [400, 300]},
          "components": [{"type": "Image"}, {"type": "Button"}]}
       ]}
    ]})";

    void SetUp() override {
        EngineFixture::SetUp();
        MobileInput::ResetForTests();
        engine::PlatformOptions o;
        o.headless = true;
        o.dataDir = dataDir().string();
        o.fixedDt = 1.0 / 60;
        o.windowWidth = kWidth;
        o.windowHeight = kHeight;
        o.mobile = true;
        std::string error;
        runner = engine::PlatformRunner::Create(o, error, &engine());
        ASSERT_TRUE(runner) << error;
        engine::RegisterUITypes();
        RegisterInputModule();
        MobileControls::SetProbe(MobileControls::Probe::GameplayActive,
                                 [this] { return gameplay; });
        ASSERT_TRUE(LoadSceneJson("ControlsTest", kScene));
        controls = MobileControls::Bootstrap();
        Frames(2);
    }
    void TearDown() override {
        MobileControls::SetProbe(MobileControls::Probe::GameplayActive, nullptr);
        runner.reset();
        MobileInput::ResetForTests();
        EngineFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->StepFrame();
    }
    // Window pixels (top-left origin) of an object's centre.
    static engine::Vector2 Centre(const engine::GameObject& o) {
        engine::Vector2 c[4];
        EXPECT_TRUE(engine::GetScreenCorners(o, c)) << o.name();
        return {(c[0].x + c[2].x) / 2, float(kHeight) - (c[0].y + c[2].y) / 2};
    }
    void ShowGameplay() {
        gameplay = true;
        Frames(12);  // the next visibility scan
        ASSERT_TRUE(controls->gameplayGroup()->activeInHierarchy());
    }
    using Phase = engine::TouchPhase;
    void Touch(int finger, Phase phase, float x, float y) {
        engine::Input::InjectTouch(finger, phase, x, y);
    }
    bool Held(KeyCode k) { return MobileInput::GetKey(k); }

    std::unique_ptr<engine::PlatformRunner> runner;
    MobileControls* controls = nullptr;
    bool gameplay = false;
};

TEST_F(MobileControlsTest, ATapOnTheViewIsSpaceAndAClickAndOnUIOnlyAClick) {
    struct Case {
        const char* what;
        float x, y;  // window pixels
        bool space;
    } cases[] = {
        {"empty view", 700, 300, true},
        {"on a button", 120, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Touch(0, Phase::Began, c.x, c.y);
        Frames(1);  // the controls write; readers see it at the next commit
        EXPECT_TRUE(MobileInput::GetMouseButton(0));
        EXPECT_NEAR(MobileInput::mousePosition()[0], c.x, 0.5f);
        EXPECT_NEAR(MobileInput::mousePosition()[1], kHeight - c.y, 0.5f);
        Frames(1);
        EXPECT_EQ(Held(KeyCode::Space), c.space);
        EXPECT_EQ(MobileInput::GetKeyDown(KeyCode::Space), c.space);
        Touch(0, Phase::Stationary, c.x, c.y);
        Frames(3);
        EXPECT_EQ(Held(KeyCode::Space), c.space);  // held while the finger stays
        Touch(0, Phase::Ended, c.x, c.y);
        Frames(1);
        EXPECT_FALSE(MobileInput::GetMouseButton(0));
        Frames(1);
        EXPECT_FALSE(Held(KeyCode::Space));
        EXPECT_EQ(MobileInput::GetKeyUp(KeyCode::Space), c.space);
        Frames(2);
    }
}

TEST_F(MobileControlsTest, ADragBeyondTheThresholdHoldsADirectionUntilTheFingerLifts) {
    EXPECT_FLOAT_EQ(MobileControls::DragThreshold(1000), 18);
    EXPECT_FLOAT_EQ(MobileControls::DragThreshold(2400), 28.8f);
    Touch(0, Phase::Began, 500, 250);
    Frames(2);
    Touch(0, Phase::Moved, 490, 240);  // 14 px: within the threshold
    Frames(2);
    EXPECT_FALSE(Held(KeyCode::LeftArrow));
    Touch(0, Phase::Moved, 470, 250);  // 30 px left of the anchor
    Frames(2);
    EXPECT_TRUE(Held(KeyCode::LeftArrow));
    EXPECT_TRUE(Held(KeyCode::A));
    EXPECT_FALSE(Held(KeyCode::UpArrow));
    Touch(0, Phase::Stationary, 470, 250);
    Frames(3);
    EXPECT_TRUE(Held(KeyCode::LeftArrow));  // held while the finger rests
    Touch(0, Phase::Moved, 470, 210);  // 40 px up (window y grows downwards)
    Frames(2);
    EXPECT_FALSE(Held(KeyCode::LeftArrow));
    EXPECT_TRUE(Held(KeyCode::UpArrow));
    EXPECT_TRUE(Held(KeyCode::W));
    Touch(0, Phase::Ended, 470, 210);
    Frames(2);
    EXPECT_FALSE(Held(KeyCode::UpArrow));
    EXPECT_FALSE(Held(KeyCode::Space));
}

TEST_F(MobileControlsTest, PadDirectionsAndDeadZone) {
    using Pad = MobileControls::DirectionPad;
    struct Case {
        float a, b;
        int direction;
    } cases[] = {{0.1f, 0.1f, -1}, {0.5f, 0.5f, 1}, {-0.2f, -0.6f, 2},
                 {-0.7f, 0.1f, 3}, {0.0f, 0.9f, 0}, {0.23f, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(Pad::DirectionFor(c.a, c.b), c.direction) << c.a << "," << c.b;
}

TEST_F(MobileControlsTest, JumpHoldsSpaceAndADragOffTheButtonReleasesIt) {
    ShowGameplay();
    const engine::Vector2 jump = Centre(*controls->jump()->gameObject());
    Touch(1, Phase::Began, jump.x, jump.y);
    Frames(2);
    EXPECT_TRUE(controls->jump()->pressed);
    EXPECT_TRUE(Held(KeyCode::Space));
    EXPECT_EQ(controls->emulationFinger(), -1);  // a finger on a control never emulates
    Touch(1, Phase::Moved, jump.x - 300, jump.y - 200);  // off the button, onto the view
    Frames(2);
    EXPECT_FALSE(controls->jump()->pressed);
    EXPECT_FALSE(Held(KeyCode::Space));
    EXPECT_FALSE(Held(KeyCode::LeftArrow));  // and it still does not drive the emulation
    Touch(1, Phase::Ended, jump.x - 300, jump.y - 200);
    Frames(2);
    EXPECT_FALSE(Held(KeyCode::Space));
}

TEST_F(MobileControlsTest, PadHeldUpWhileASecondFingerDragsLeftHoldsAllFive) {
    ShowGameplay();
    const engine::Vector2 pad = Centre(*controls->pad()->gameObject());
    Touch(0, Phase::Began, pad.x, pad.y - 60);  // upper part of the pad
    Frames(2);
    EXPECT_EQ(controls->pad()->current, 0);
    Touch(0, Phase::Stationary, pad.x, pad.y - 60);
    Touch(1, Phase::Began, 700, 250);
    Frames(2);
    Touch(0, Phase::Stationary, pad.x, pad.y - 60);
    Touch(1, Phase::Moved, 650, 250);
    Frames(2);
    EXPECT_EQ(controls->emulationFinger(), 1);
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::W, KeyCode::LeftArrow, KeyCode::A, KeyCode::Space})
        EXPECT_TRUE(Held(k)) << int(k);
    // The pad's finger slides off the pad: the pad lets go of Up.
    Touch(0, Phase::Moved, pad.x + 400, pad.y - 60);
    Touch(1, Phase::Stationary, 650, 250);
    Frames(2);
    EXPECT_FALSE(Held(KeyCode::UpArrow));
    EXPECT_TRUE(Held(KeyCode::LeftArrow));
    // Leaving the minigame with a key held releases every button key.
    Touch(0, Phase::Ended, pad.x + 400, pad.y - 60);
    Touch(1, Phase::Ended, 650, 250);
    const engine::Vector2 jump = Centre(*controls->jump()->gameObject());
    Frames(1);
    Touch(2, Phase::Began, jump.x, jump.y);
    Frames(2);
    EXPECT_TRUE(Held(KeyCode::Space));
    gameplay = false;
    Frames(12);
    EXPECT_FALSE(controls->gameplayGroup()->activeSelf());
    EXPECT_FALSE(Held(KeyCode::Space));
}

TEST_F(MobileControlsTest, KeyboardAndDesktopMouseStillWork) {
    engine::Input::SetTouchSupported(false);
    engine::Input::InjectKey(engine::Key::Right, true);
    Frames(2);
    EXPECT_TRUE(Held(KeyCode::RightArrow));
    engine::Input::InjectKey(engine::Key::Right, false);
    // A mouse press on the empty view is a tap (Space); on the button only a click.
    engine::Input::InjectMouseButton(0, true, 700, 300);
    Frames(2);
    EXPECT_TRUE(MobileInput::GetMouseButton(0));
    EXPECT_TRUE(Held(KeyCode::Space));
    EXPECT_FALSE(Held(KeyCode::RightArrow));
    engine::Input::InjectMouseButton(0, false, 700, 300);
    Frames(2);
    EXPECT_FALSE(Held(KeyCode::Space));
    engine::Input::InjectMouseButton(0, true, 120, 40);
    Frames(2);
    EXPECT_TRUE(MobileInput::GetMouseButton(0));
    EXPECT_FALSE(Held(KeyCode::Space));
    engine::Input::InjectMouseButton(0, false, 120, 40);
    Frames(2);
}

TEST_F(MobileControlsTest, FittingMovesContentIntoOneViewportOverALetterbox) {
    engine::GameObject* canvas = FindObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->GetChild(0)->name(), "MobileLetterbox");
    EXPECT_EQ(canvas->GetChild(1)->name(), "GameViewport");
    EXPECT_NE(FindObject("Canvas/GameViewport/Button"), nullptr);
    controls->FitCanvasesToScreen();
    screen_fit::EnsureLetterboxedViewport(*canvas);
    EXPECT_EQ(canvas->childCount(), 2);  // no second letterbox or viewport
    // The overlay matches height; the game canvas expands.
    auto* overlay = controls->gameObject()->Find("MobileOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1);
    EXPECT_EQ(canvas->GetComponent<engine::CanvasScaler>()->screenMatchMode,
              engine::ScreenMatchMode::Expand);
}

TEST(ScreenFit, ViewportsBarsAndSafeAreasForATableOfDisplays) {
    struct Case {
        int w, h;
        float scale;
        engine::Rect viewport;
        size_t bars;
    } cases[] = {
        {1920, 1080, 1.0f, {0, 0, 1920, 1080}, 0},
        {2400, 1080, 1.0f, {240, 0, 1920, 1080}, 2},           // 20:9 phone
        {1600, 1200, 0.833333f, {0, 150, 1600, 900}, 2},       // 4:3 tablet
        {2340, 1080, 1.0f, {210, 0, 1920, 1080}, 2},           // 19.5:9 phone
        {1080, 1920, 0.5625f, {0, 656.25f, 1080, 607.5f}, 2},  // portrait: the same fit rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(screen_fit::GameScale(c.w, c.h), c.scale, 1e-4);
        const engine::Rect v = screen_fit::ViewportOnScreen(c.w, c.h);
        EXPECT_NEAR(v.x, c.viewport.x, 0.01);
        EXPECT_NEAR(v.y, c.viewport.y, 0.01);
        EXPECT_NEAR(v.width, c.viewport.width, 0.01);
        EXPECT_NEAR(v.height, c.viewport.height, 0.01);
        const auto bars = screen_fit::LetterboxBars(c.w, c.h);
        ASSERT_EQ(bars.size(), c.bars);
        float covered = v.width * v.height;
        for (const engine::Rect& b : bars) covered += b.width * b.height;
        EXPECT_NEAR(covered, float(c.w) * float(c.h), 1.0f);  // bars + viewport = the display
    }
    struct Safe {
        engine::PixelRect area;
        engine::Vector2 min, max;
    } safes[] = {
        {{0, 0, 2400, 1080}, {0, 0}, {1, 1}},
        {{120, 0, 2160, 1080}, {0.05f, 0}, {0.95f, 1}},         // notch and rounded corners
        {{0, 60, 2400, 1020}, {0, 0.0555556f}, {1, 1}},         // home indicator
        {{0, 0, 0, 0}, {0, 0}, {1, 1}},                         // empty: the full screen
        {{1200, 0, -100, 1080}, {0, 0}, {1, 1}},                // inverted
    };
    for (const Safe& s : safes) {
        auto [min, max] = screen_fit::SafeAnchors(2400, 1080, s.area);
        EXPECT_NEAR(min.x, s.min.x, 1e-4);
        EXPECT_NEAR(min.y, s.min.y, 1e-4);
        EXPECT_NEAR(max.x, s.max.x, 1e-4);
        EXPECT_NEAR(max.y, s.max.y, 1e-4);
    }
}

}  // namespace
}  // namespace game
