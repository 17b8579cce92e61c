// TitleFixture: the shipped Main scene on the headless platform runner, stopped on its title
// screen, with the stored settings and the extras' record fresh before the run and after it.
#pragma once

#include "engine/services/player_prefs.h"
#include "game/screens/extras_progress.h"
#include "game/screens/title_screen.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game::testing {

class TitleFixture : public MainSceneFixture {
  protected:
    TitleFixture() {
        options.width = 854;
        options.height = 480;
    }
    void BeforeRun() override {
        engine::PlayerPrefs::Reload();
        ExtrasProgress::ResetForTests();
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<TitleScreen>() != nullptr; },
                                titleWaitFrames));
        Frames(settleFrames);
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        ExtrasProgress::ResetForTests();
        engine::PlayerPrefs::Reload();
    }

    // How long the title may take to show (-1: options.maxFrames), and frames stepped after.
    int titleWaitFrames = -1;
    int settleFrames = 0;
};

}  // namespace game::testing
