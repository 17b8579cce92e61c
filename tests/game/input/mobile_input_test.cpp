/*
 * Checks when readers of MobileInput see what writers set. Key writes stay pending until Commit,
 * which publishes the held state and derives down and up edges by comparing it with the previous
 * commit; an edge lasts until the next one. Mouse writes are visible at once, and Commit ends
 * their edges.
 */
#include "game/input/mobile_input.h"

#include <gtest/gtest.h>

using game::KeyCode;
using game::MobileInput;

class MobileInputTest : public ::testing::Test {
protected:
    // The input state is static and shared by the whole process, so it is cleared on both sides of
    // each test.
    void SetUp() override { MobileInput::ResetForTests(); }
    void TearDown() override { MobileInput::ResetForTests(); }
};

TEST_F(MobileInputTest, KeyEdgesAppearOnlyAtCommits) {
    MobileInput::SetKey(KeyCode::Space, true);
    EXPECT_FALSE(MobileInput::GetKey(KeyCode::Space));
    MobileInput::Commit();
    EXPECT_TRUE(MobileInput::GetKey(KeyCode::Space));
    EXPECT_TRUE(MobileInput::GetKeyDown(KeyCode::Space));
    MobileInput::Commit();
    EXPECT_TRUE(MobileInput::GetKey(KeyCode::Space));
    EXPECT_FALSE(MobileInput::GetKeyDown(KeyCode::Space));
    MobileInput::SetKey(KeyCode::Space, false);
    EXPECT_FALSE(MobileInput::GetKeyUp(KeyCode::Space));
    MobileInput::Commit();
    EXPECT_TRUE(MobileInput::GetKeyUp(KeyCode::Space));
    MobileInput::Commit();
    EXPECT_FALSE(MobileInput::GetKeyUp(KeyCode::Space));
}

TEST_F(MobileInputTest, KeyHeldByTwoWritersReleasesOnlyWhenBothLetGo) {
    MobileInput::SetKey(KeyCode::Space, true);
    // Direct and emulated writes are kept apart, and a key reads as held while either is down.
    MobileInput::SetEmulatedKey(KeyCode::Space, true);
    MobileInput::Commit();
    MobileInput::SetEmulatedKey(KeyCode::Space, false);
    MobileInput::Commit();
    EXPECT_TRUE(MobileInput::GetKey(KeyCode::Space));
    EXPECT_FALSE(MobileInput::GetKeyUp(KeyCode::Space));
    MobileInput::SetKey(KeyCode::Space, false);
    MobileInput::Commit();
    EXPECT_TRUE(MobileInput::GetKeyUp(KeyCode::Space));
}

TEST_F(MobileInputTest, PressAndReleaseBetweenCommitsLeaveNoEdge) {
    // Sets a baseline with the key up. Both writes then fall between two commits, so the second
    // sees up before and up after, and the tap is lost.
    MobileInput::Commit();
    MobileInput::SetKey(KeyCode::A, true);
    MobileInput::SetKey(KeyCode::A, false);
    MobileInput::Commit();
    EXPECT_FALSE(MobileInput::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(MobileInput::GetKeyUp(KeyCode::A));
}

TEST_F(MobileInputTest, MouseIsLiveAndOnlyButtonZeroExists) {
    MobileInput::SetMouse({10, 20, 5}, true);
    EXPECT_TRUE(MobileInput::GetMouseButton(0));
    EXPECT_TRUE(MobileInput::GetMouseButtonDown(0));
    EXPECT_FALSE(MobileInput::GetMouseButton(1));
    EXPECT_FALSE(MobileInput::GetMouseButtonDown(1));
    EXPECT_EQ(MobileInput::mousePosition(), (MobileInput::Vector3{10, 20, 5}));
    // Ends the down edge while the button itself stays held.
    MobileInput::Commit();
    EXPECT_FALSE(MobileInput::GetMouseButtonDown(0));
    MobileInput::SetMouse({10, 20, 5}, false);
    EXPECT_TRUE(MobileInput::GetMouseButtonUp(0));
    EXPECT_FALSE(MobileInput::GetMouseButtonUp(1));
}
