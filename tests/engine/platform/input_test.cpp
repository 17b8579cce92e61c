#include "engine/platform/input.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Input, PressAndReleaseInOneFrameShowBoth) {
    Input::Reset();
    Input::SetPollSdl(false);
    Input::InjectKey(Key::Space, true);
    Input::InjectKey(Key::Space, false);
    Input::Update(100, 100);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Input::Update(100, 100);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    Input::Reset();
}
