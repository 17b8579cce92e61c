/*
 * Tests how Input turns raw events into the state of one frame. Events are queued by injection or
 * through SDL, and Update folds them into key edges, touch phases, pointer position and text that
 * hold until the next Update. Positions go in with y counted from the top and come out counted
 * from the bottom. The first fixture turns SDL polling off and uses injection alone; the second
 * leaves it on and mixes both sources.
 */
#include "engine/platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/headless_sdl.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        Input::SetPollSdl(false);
    }
    void TearDown() override {
        Input::Reset();
        // InputSdlTest never switches polling on itself, so it depends on this being restored.
        Input::SetPollSdl(true);
    }
    // The height of 100 is what the expected y values below are computed from.
    static void Frame() { Input::Update(200, 100); }
};

// One row: the state before the frame, the events within it, and what the three key queries must
// say afterwards.
struct KeyEdgeCase {
    const char* name;
    bool heldBefore;
    std::vector<bool> events;  // true = down, false = up, in one frame
    bool down, up, held;
};

}  // namespace

TEST_F(InputTest, KeyEdgesWithinOneFrame) {
    // Down and up tell whether an edge happened during the frame, held tells the state at its end,
    // so a quick press and release reports both edges and is not held. Repeating a state makes no
    // edge: releasing a key that is not held reports nothing.
    const KeyEdgeCase cases[] = {
        {"press", false, {true}, true, false, true},
        {"press and release", false, {true, false}, true, true, false},
        {"release and press again", true, {false, true}, true, true, true},
        {"release", true, {false}, false, true, false},
        {"press twice", false, {true, true}, true, false, true},
        {"release of a key not held", false, {false}, false, false, false},
        {"nothing while held", true, {}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        // The earlier press gets a frame of its own, so its edge is over before the events under
        // test arrive.
        if (c.heldBefore) {
            Input::InjectKey(Key::A, true);
            Frame();
        }
        for (bool down : c.events) Input::InjectKey(Key::A, down);
        Frame();
        EXPECT_EQ(Input::GetKeyDown(Key::A), c.down);
        EXPECT_EQ(Input::GetKeyUp(Key::A), c.up);
        EXPECT_EQ(Input::GetKey(Key::A), c.held);
        // An empty frame clears the edges but keeps the held state.
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(Key::A));
        EXPECT_FALSE(Input::GetKeyUp(Key::A));
        EXPECT_EQ(Input::GetKey(Key::A), c.held);
    }
}

TEST_F(InputTest, MouseButtonsAndPositionAreYUp) {
    Input::InjectMouseButton(0, true, 30, 10);
    Input::InjectMouseButton(0, false, 40, 20);
    Input::InjectMouseWheel(0, 2);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The last event in the frame decides the position, here the release at (40, 20).
    EXPECT_EQ(Input::mousePosition(), (ScreenPoint{40, 80}));  // 100 - 20
    EXPECT_EQ(Input::mouseScrollDelta(), (ScreenPoint{0, 2}));
    Input::InjectMouseButton(1, true, 40, 20);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    // The scroll amount belongs to one frame and falls back to zero.
    EXPECT_EQ(Input::mouseScrollDelta(), (ScreenPoint{0, 0}));
    // An unknown button number reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::InjectTouch(0, TouchPhase::Began, 10, 90);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{10, 10}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Two moves in one frame merge into one phase with the whole distance. In y-up terms the
    // finger goes from (10, 10) to (20, 30), a delta of (10, 20).
    Input::InjectTouch(0, TouchPhase::Moved, 15, 80);
    Input::InjectTouch(0, TouchPhase::Moved, 20, 70);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{10, 20}));
    EXPECT_EQ(Input::mousePosition(), (ScreenPoint{20, 30}));  // the pointer follows touches
    Input::InjectTouch(0, TouchPhase::Ended, 20, 70);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame so that it can be seen, then it is dropped.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchBeganAndEndedInOneFrameShowsBothPhases) {
    Input::InjectTouch(3, TouchPhase::Began, 10, 10);
    Input::InjectTouch(3, TouchPhase::Ended, 12, 10);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The end is held back for one frame; otherwise a very short tap would never be seen as begun.
    // Its position waits with it: x is 12, not 10, only in the next frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{12, 90}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersGetDistinctIdsAndEndIndependently) {
    Input::InjectTouch(0, TouchPhase::Began, 10, 10);
    Input::InjectTouch(0, TouchPhase::Began, 50, 50);  // same finger again: a move
    Input::InjectTouch(1, TouchPhase::Began, 90, 90);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::InjectTouch(0, TouchPhase::Canceled, 10, 10);
    Frame();
    // A cancelled finger is reported once, just like an ended one, and the other finger is not
    // disturbed.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The index is a place in the list and not an identity: the second finger moves to index 0 but
    // keeps its id of 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Moves and ends of unknown fingers are ignored.
    Input::InjectTouch(7, TouchPhase::Moved, 1, 1);
    Input::InjectTouch(8, TouchPhase::Ended, 1, 1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TextIsCollectedPerFrame) {
    Input::InjectText("ab");
    // A two-byte UTF-8 character must be appended whole, after the text already collected in the
    // frame.
    Input::InjectText("\xc3\xa9");
    Frame();
    EXPECT_EQ(Input::inputString(), "ab\xc3\xa9");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(InputKeyNames, SdlNamesMapToKeys) {
    EXPECT_EQ(Input::KeyFromName("Space"), Key::Space);
    EXPECT_EQ(Input::KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(Input::KeyFromName("Left"), Key::Left);
    EXPECT_EQ(Input::KeyFromName("Return"), Key::Return);
    EXPECT_EQ(Input::KeyFromName("A"), Key::A);
    // A lower-case letter names the same key as the capital.
    EXPECT_EQ(Input::KeyFromName("w"), Key::W);
    EXPECT_EQ(Input::KeyFromName("NoSuchKey"), std::nullopt);
    EXPECT_EQ(Input::KeyFromName(""), std::nullopt);
}

class InputSdlTest : public engine::testing::HeadlessSdlTest {
  protected:
    void SetUp() override {
        Input::Reset();
        // Events left in SDL's queue by earlier tests, or by SDL starting up, would otherwise
        // count in the first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { Input::Reset(); }
};

// SDL's queue and injection feed the same frame: a key pressed through SDL and released by
// injection in one frame reads as pressed and released.
TEST_F(InputSdlTest, SdlEventsAndInjectionShareOneFrame) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event repeat = down;
    // SDL marks the key events of a key that is held down this way.
    repeat.key.repeat = 1;
    ASSERT_EQ(SDL_PushEvent(&repeat), 1);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hi", sizeof(text.text.text));
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    Input::Update(200, 100);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::keyPressesThisFrame().size(), 2u);  // the repeat counts for editing
    EXPECT_EQ(Input::inputString(), "hi");

    // Space is still held from the frame before. The injected release is applied first and the SDL
    // press after it, so the frame shows both edges and ends with the key held.
    Input::InjectKey(Key::Space, false);
    SDL_Event press = down;
    ASSERT_EQ(SDL_PushEvent(&press), 1);  // polled after the injected release
    Input::Update(200, 100);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));

    // Fingers come normalised to the window; with none named they span the last frame's screen.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger ids can be large; Input hands out small ones of its own, starting at 0.
    finger.tfinger.fingerId = 12345;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    Input::Update(200, 100);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.25 of 200 is 50. 0.75 of 100 is 75 from the top, which is 25 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{50, 25}));
    // The same event is reused, so the release carries the finger id of the press.
    finger.type = SDL_FINGERUP;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    Input::Update(200, 100);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Input::Update(200, 100);
    EXPECT_TRUE(Input::quitRequested());
}
