/*
 * Checks Screen in its two states. With no window attached it answers from emulated values,
 * 1920x1080 by default, which SetResolution and the overrides change; with a headless SDL window
 * attached it reads and resizes that window instead. Screen's state is static and outlives a test,
 * so both tests call Reset before they rely on defaults and again once they have changed
 * something.
 */
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "tests/support/headless_sdl.h"

using namespace engine;

TEST(Screen, EmulatedScreenFollowsSetResolutionAndOverrides) {
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::safeArea(), (PixelRect{0, 0, 1920, 1080}));
    Screen::SetResolution(2400, 1080, FullScreenMode::FullScreenWindow);
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::safeArea(), (PixelRect{0, 0, 2400, 1080}));
    // Replaces the full-screen rectangle with one inset by 80 pixels on both sides: 80 + 2240 + 80
    // = 2400.
    Screen::SetSafeAreaOverride(PixelRect{80, 0, 2240, 1080});
    EXPECT_EQ(Screen::safeArea(), (PixelRect{80, 0, 2240, 1080}));
    {
        LogCapture log;
        // One side of zero is enough to refuse the whole call: the error is logged and the width
        // stays 2400.
        Screen::SetResolution(0, 100, FullScreenMode::Windowed);
        EXPECT_TRUE(log.Contains("Screen.SetResolution: size must be positive, got 0x100"));
        EXPECT_EQ(Screen::width(), 2400);
    }
    Screen::SetDisplayOverride(
        DisplayOverride{{{1280, 1024, 60}, {1920, 1080, 60}}, {1920, 1080, 60}, "Left monitor", 2});
    EXPECT_EQ(Screen::resolutions().size(), 2u);
    EXPECT_EQ(Screen::currentResolution(), (DisplayMode{1920, 1080, 60}));
    EXPECT_EQ(Screen::currentDisplayName(), "Left monitor");
    EXPECT_EQ(Screen::displayCount(), 2);
    Screen::Reset();
    EXPECT_EQ(Screen::currentDisplayName(), "Emulated display");
}

class HeadlessWindowTest : public engine::testing::HeadlessSdlTest {};

TEST_F(HeadlessWindowTest, ScreenReadsAndResizesTheAttachedWindow) {
    std::string error;
    WindowSettings settings;
    settings.headless = true;
    settings.width = 320;
    settings.height = 200;
    auto window = Window::Create(settings, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->headless());
    Screen::Reset();
    // Screen gets a raw pointer while `window` keeps ownership, so Detach has to come before the
    // window goes out of scope.
    Screen::Attach(window.get());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
    Screen::SetResolution(160, 90, FullScreenMode::ExclusiveFullScreen);
    EXPECT_EQ(Screen::width(), 160);
    // Asks the window's renderer, not Screen, to prove that the new size reached the real output.
    EXPECT_EQ(window->renderer().height(), 90);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
    // The dummy video driver reports one display with at least one mode.
    EXPECT_GE(Screen::displayCount(), 1);
    EXPECT_FALSE(Screen::resolutions().empty());
    EXPECT_GT(Screen::currentResolution().width, 0);
    Screen::Detach(window.get());
    EXPECT_EQ(Screen::width(), 1920);
    Screen::Reset();

    // The height is still 200 from above, hence "0x200" in the message.
    settings.width = 0;
    EXPECT_FALSE(Window::Create(settings, error));
    EXPECT_EQ(error, "window size must be positive, got 0x200");
}
