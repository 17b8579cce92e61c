// Runs started by the story, end to end in the Main scene on a headless platform runner: the
// story's "StartMinigame" boots the device, the level plays on the real track with the assist
// settings deciding the outcome, and the story resumes at its knot with "True" or "False"; a
// loss keeps the track for the "Try Again" boot. The final push sequence is played from its
// story knot: load, chase slice, a lost level replayed, the win, the kickflip, the unload.
// Also the story's malformed and failing runner commands, which must never leave it waiting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/runner/final_push_manager.h"
#include "game/runner/runner_game_manager.h"
#include "game/runner/runner_hud.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"
#include "game/track/train_battle_behavior.h"
#include "game/track/train_chase_behavior.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game {
namespace {

class RunnerShellTest : public testing::MainSceneFixture {
  protected:
    RunnerShellTest() {
        options.draw = false;  // no pixel is read by these tests
        options.skipTitle = true;
        options.maxFrames = 900;
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // The opening's first line is up before a test sends the story elsewhere.
        ASSERT_TRUE(FramesUntil([&] { return view().clickInputEnabled(); }, 300));
        engine::PlayerPrefs::SetInt("MinigameInvincibility", 1);
        engine::PlayerPrefs::SetFloat("MinigameSpeed", 3);
        // The assists that let a run with no steering live to the end: no hurt, no gaps.
        engine::PlayerPrefs::SetInt("MinigameNoFloorGaps", 1);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Time::SetTimeScale(1);
        MainSceneFixture::TearDown();
    }

    DialogView& view() { return *DialogView::Instance(); }
    std::string Shown() { return view().mainText->text; }
    // Waits for a line to be shown whole and taps on with Space.
    bool SpaceOn(const std::string& line) {
        if (!FramesUntil([&] {
                return view().clickInputEnabled() && !view().textAnimating && Shown() == line;
            })) {
            ADD_FAILURE() << "shown \"" << Shown() << "\", taps " << view().clickInputEnabled()
                          << ", box " << view().gameObject()->activeSelf();
            return false;
        }
        engine::Input::InjectKey(engine::Key::Space, true);
        Frames(2);
        engine::Input::InjectKey(engine::Key::Space, false);
        Frames(3);  // the release edge reaches every reader within two commits
        return true;
    }
    RunnerGameManager& shell() { return *RunnerGameManager::Instance(); }
};

TEST_F(RunnerShellTest, AStoryStartedRunIsLostThenWonAndTheStoryGoesOnWithTheResult) {
    ASSERT_NE(RunnerGameManager::Instance(), nullptr);
    EXPECT_FALSE(shell().gameObject()->activeSelf());  // hidden until booted
    GameManager* game = GameManager::Instance();

    // A loss: rings the level cannot give.
    engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 50);
    StoryManager::Instance()->GoToKnot("Junction_Game");
    ASSERT_TRUE(
        SpaceOn("My nephew left his PocketRail in the guard's van. Fancy a go while we wait?"));
    EXPECT_TRUE(shell().gameObject()->activeSelf());
    EXPECT_EQ(game->cachedKnot(), "After_Run");
    EXPECT_TRUE(game->isStoryProgressionPaused());
    ASSERT_TRUE(FramesUntil([&] { return shell().levelRunning(); }, 200));
    EXPECT_EQ(shell().lastTrigger(), "Boot");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3);  // "MinigameSpeed"
    engine::GameObject* track = shell().runnerGameRoot();
    ASSERT_NE(track, nullptr);
    // The touch controls show with the track.
    EXPECT_TRUE(
        FramesUntil([] { return MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
    ASSERT_TRUE(FramesUntil([&] { return !shell().levelRunning(); }));
    // The story resumes at once with "False"; the track stays loaded and is put out of play.
    EXPECT_EQ(Shown(), "Missed it. Try again when you're ready.");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(shell().lastTrigger(), "Hide");
    EXPECT_FALSE(game->isStoryProgressionPaused());
    ASSERT_TRUE(FramesUntil([&] { return !track->activeSelf(); }, 60));
    EXPECT_EQ(shell().runnerGameRoot(), track);
    EXPECT_TRUE(
        FramesUntil([] { return !MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
    ASSERT_TRUE(SpaceOn("Missed it. Try again when you're ready."));

    // The second try: the same track, "Try Again", and this time a win.
    engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 0);
    StoryManager::Instance()->GoToKnot("Junction_Game");
    ASSERT_TRUE(
        SpaceOn("My nephew left his PocketRail in the guard's van. Fancy a go while we wait?"));
    ASSERT_TRUE(FramesUntil([&] { return shell().levelRunning(); }, 200));
    EXPECT_EQ(shell().lastTrigger(), "Try Again");
    EXPECT_EQ(shell().runnerGameRoot(), track);
    EXPECT_TRUE(track->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !shell().levelRunning(); }));
    EXPECT_EQ(shell().lastTrigger(), "PlayerWon");
    // The story waits for the win animation, then resumes with "True" and the device is off.
    EXPECT_NE(Shown(), "You made it back aboard. Breathe.");
    ASSERT_TRUE(FramesUntil([&] { return Shown() == "You made it back aboard. Breathe."; }, 120));
    Frames(2);
    EXPECT_EQ(shell().runnerGameRoot(), nullptr);
    EXPECT_FALSE(shell().gameObject()->activeSelf());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(RunnerShellTest, TheFinalPushReplaysALossThenKicksTheTrainAndUnloads) {
    FinalPushManager* push = FinalPushManager::Instance();
    ASSERT_NE(push, nullptr);
    engine::PlayerPrefs::SetInt("MinigameInvincibility", 1);
    engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 50);
    StoryManager::Instance()->GoToKnot("Final_Push");
    // The track loads, idles, and the story goes on a second after.
    ASSERT_TRUE(FramesUntil([&] { return push->initialized(); }, 60));
    ASSERT_NE(push->runnerGameController(), nullptr);
    EXPECT_TRUE(push->runnerGameController()->isFinalPush);
    const engine::Vector3 p = push->runnerGameRoot()->transform().position();
    EXPECT_NEAR(p.x, -15.01f, 1e-4);
    EXPECT_NE(Shown(), "It's gaining on us! Run!");
    ASSERT_TRUE(SpaceOn("It's gaining on us! Run!"));
    TrainChaseBehavior* back = push->runnerGameController()->trainBack.get();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(back->levelStartP, 0.25f);
    EXPECT_FLOAT_EQ(back->levelEndP, 0.5f);
    // The level runs; its loss is replayed, never reported to the story.
    ASSERT_TRUE(push->levelRunning());
    EXPECT_EQ(GameManager::Instance()->cachedKnot(), "After_Push");
    int finished = 0;
    bool lastWon = true;
    EventListener counter(this, "finished", [&](EventMessage* m) {
        ++finished;
        lastWon = MessageGet<bool>(m, keys::playerWon).value_or(false);
    });
    EventManager::StartListening(events::MinigameFinished, counter);
    ASSERT_TRUE(FramesUntil([&] { return finished == 1; }));
    EXPECT_FALSE(lastWon);
    EXPECT_TRUE(push->levelRunning());
    EXPECT_FALSE(view().gameObject()->activeSelf());  // the story did not come back
    // The replay is won.
    engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 0);
    ASSERT_TRUE(FramesUntil([&] { return finished == 2; }));
    EXPECT_TRUE(lastWon);
    EventManager::StopListening(events::MinigameFinished, counter);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // After_Push: the kickflip holds the story until the battle train has landed.
    Frames(2);
    EXPECT_NE(Shown(), "It's off the rails!");
    const float kickStart = engine::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return Shown() == "It's off the rails!"; }, 400));
    EXPECT_GE(engine::Time::time() - kickStart, 9.0f);
    EXPECT_TRUE(push->runnerGameController()->trainFront->gameObject()->activeInHierarchy());
    ASSERT_TRUE(SpaceOn("It's off the rails!"));
    Frames(2);
    EXPECT_EQ(push->runnerGameRoot(), nullptr);
    EXPECT_TRUE(push->initialized());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(RunnerShellTest, LevelFiveStartsAfterTheControlsCheckShowingEachHeldKey) {
    RunnerInputCheck* check = shell().inputCheck.get();
    ASSERT_NE(check, nullptr);
    // Every picture of the check is there and each one differs.
    ASSERT_EQ(check->arrowKeysSprites.size(), 10u);
    ASSERT_EQ(check->spaceBarSprites.size(), 2u);
    std::vector<engine::Sprite*> pictures;
    for (const auto& sprite : check->arrowKeysSprites) pictures.push_back(sprite.get());
    for (const auto& sprite : check->spaceBarSprites) pictures.push_back(sprite.get());
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_NE(pictures[i], nullptr) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
    }
    auto arrowsShown = [&] { return check->_arrowKeysImg->sprite.get(); };
    auto spaceShown = [&] { return check->_spaceBarImg->sprite.get(); };
    auto arrows = [&](size_t i) { return check->arrowKeysSprites[i].get(); };

    GameManager::Instance()->StartMinigame(RunnerGameManager::kInputCheckLevel, "After_Run");
    ASSERT_TRUE(FramesUntil([&] { return check->IsAwaitingInput(); }, 200));
    EXPECT_TRUE(arrowsShown() == arrows(0) || arrowsShown() == arrows(5));
    EXPECT_EQ(spaceShown(), check->spaceBarSprites[0].get());

    struct Press {
        engine::Key key;
        size_t picture;  // shown while held
        size_t idle;     // shown once released
    } presses[] = {{engine::Key::W, 9, 5},    {engine::Key::A, 7, 5},     {engine::Key::Down, 1, 0},
                   {engine::Key::Left, 2, 0}, {engine::Key::Right, 3, 0}, {engine::Key::Up, 4, 0}};
    for (const Press& p : presses) {
        SCOPED_TRACE(int(p.key));
        engine::Input::InjectKey(p.key, true);
        EXPECT_TRUE(FramesUntil([&] { return arrowsShown() == arrows(p.picture); }, 4));
        engine::Input::InjectKey(p.key, false);
        EXPECT_TRUE(FramesUntil([&] { return arrowsShown() == arrows(p.idle); }, 4));
    }
    // A held direction passes the arrows; the level waits for Space too.
    engine::Input::InjectKey(engine::Key::Left, true);
    ASSERT_TRUE(FramesUntil([&] { return check->arrowKeysReady; }, 30));
    engine::Input::InjectKey(engine::Key::Left, false);
    EXPECT_TRUE(check->_arrowKeysOK->activeSelf());
    EXPECT_FALSE(check->spaceBarReady);
    Frames(20);
    EXPECT_FALSE(shell().levelRunning());
    engine::Input::InjectKey(engine::Key::Space, true);
    EXPECT_TRUE(FramesUntil([&] { return spaceShown() == check->spaceBarSprites[1].get(); }, 4));
    EXPECT_TRUE(check->spaceBarReady);
    engine::Input::InjectKey(engine::Key::Space, false);
    EXPECT_TRUE(FramesUntil([&] { return spaceShown() == check->spaceBarSprites[0].get(); }, 4));
    // Then 0.5 s, the "start" prompt for 1.25 s, and the level runs.
    EXPECT_FALSE(shell().levelRunning());
    ASSERT_TRUE(FramesUntil([&] { return shell().levelRunning(); }, 60));
    EXPECT_FALSE(check->IsAwaitingInput());
    EXPECT_TRUE(FramesUntil([&] { return !check->gameObject()->activeSelf(); }, 30));
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(RunnerShellTest, RunnerCommandsThatCannotStartLetTheStoryGoOn) {
    struct Case {
        const char* line;
        const char* error;  // the start of the logged error
    } cases[] = {
        {">>>>StartMinigame(2)", "StartMinigame: the line "},
        {">>>>StartMinigame(99, After_Run)", "StartMinigame: the line "},
        {">>>>StartMinigame(two, After_Run)", "StartMinigame: the line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        logs().Clear();
        EXPECT_TRUE(InkParser::ParseAsFunction(c.line));  // the story goes on
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0].rfind(c.error, 0), 0u) << errors()[0];
        EXPECT_NE(errors()[0].find("the story goes on"), std::string::npos);
        EXPECT_FALSE(shell().gameObject()->activeSelf());
        EXPECT_FALSE(GameManager::Instance()->isStoryProgressionPaused());
    }
    // An unknown final-push level: the load is refused and the story released.
    logs().Clear();
    EXPECT_FALSE(InkParser::ParseAsFunction(">>>>InitFinalPushMinigame(99)"));
    EXPECT_FALSE(FinalPushManager::Instance()->initialized());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("no runner level with id 99"), std::string::npos);
}

TEST(RunnerHud, RingCounterAndPossessiveNames) {
    EXPECT_EQ(RunnerRingsCounter::Format(0, 15), "0/15");
    EXPECT_EQ(RunnerRingsCounter::Format(3, 15), "3/15");
    EXPECT_EQ(RunnerRingsCounter::Format(1234, 0), "1,234");
    EXPECT_EQ(RunnerRingsCounter::Format(1234567, 1000), "1,234,567/1,000");
    EXPECT_EQ(RunnerGameManager::Possessive("Wren"), "Wren's");
    EXPECT_EQ(RunnerGameManager::Possessive("Bess"), "Bess'");
    EXPECT_EQ(RunnerGameManager::Possessive("ANGUS"), "ANGUS'");
}

}  // namespace
}  // namespace game
