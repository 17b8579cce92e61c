/*
 * Drives the game manager inside the story fixture and checks its flags, its calls to the dialogue
 * and the events it raises. Input goes in as direct calls or as EventManager messages, and results
 * are read back from the manager, the recording dialog, the HUD group, the logs or a temporary
 * listener. Two flags recur throughout, story progression paused and screen active, and the story
 * may advance only while both are clear. Screen loads, unloads and HUD fades finish on later
 * frames, so those tests step frames or seconds before they look.
 */
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/trigger_empty_event.h"
#include "tests/game/story/story_fixture.h"

using game::EventListener;
using game::EventManager;
using game::EventMessage;
using game::GameManager;
using game::testing::StoryFixture;

namespace {

// Adds screen helpers to StoryFixture, which supplies the manager, story, HUD and recording dialog
// used below.
class GameManagerTest : public StoryFixture {
  protected:
    // Loaded screens become children of this root, so its child count tells how many are up. The
    // pointer is borrowed from the manager.
    engine::GameObject* screens() { return game()->asyncScreensRoot.get(); }
    // Writes a minimal screen holding just a name. It has to exist before MoveToScreen asks for
    // it; a name with no file behind it, like "Nowhere" below, takes the failure path.
    void WriteScreen(const std::string& name) {
        WriteContentFile("PortableAssets/Screens/" + name + ".json",
                         R"({"name": ")" + name + R"("})");
    }
};

TEST_F(GameManagerTest, FlagsFollowTheOverlayAndPauseEvents) {
    struct Step {
        const char* event;
        EventMessage message;
        bool paused;
        bool screen;
    };
    using game::EventValue;
    // The rows run in order against one manager, so each expectation includes what earlier rows
    // left behind. Row five, for instance, expects paused to be false because row four cleared it,
    // and row six clears the screen flag that row five set.
    const Step steps[] = {
        {"PauseStoryProgression", {{"pauseStoryProgression", EventValue(true)}}, true, false},
        {"PauseStoryProgression", {{"pauseStoryProgression", EventValue(false)}}, false, false},
        // "isScreenActive" sets both flags.
        {"ScreenOverlayUpdate", {{"isScreenActive", EventValue(true)}}, true, true},
        {"ScreenOverlayUpdate", {{"isScreenActive", EventValue(false)}}, false, false},
        // "isPauseScreenActive" only the screen flag.
        {"ScreenOverlayUpdate", {{"isPauseScreenActive", EventValue(true)}}, false, true},
        // With both keys, "isScreenActive" wins and the other is not read.
        {"ScreenOverlayUpdate",
         {{"isScreenActive", EventValue(false)}, {"isPauseScreenActive", EventValue(true)}},
         false,
         false},
        // A value of the wrong type, or no message at all, changes nothing.
        {"PauseStoryProgression",
         {{"pauseStoryProgression", EventValue(int32_t(1))}},
         false,
         false},
        {"ScreenOverlayUpdate", {}, false, false},
    };
    for (const Step& s : steps) {
        // The table is const while TriggerEvent takes a mutable message pointer, hence a copy for
        // each step.
        EventMessage message = s.message;
        EventManager::TriggerEvent(s.event, &message);
        EXPECT_EQ(game()->isStoryProgressionPaused(), s.paused);
        EXPECT_EQ(game()->isAScreenActive(), s.screen);
        // Either flag alone blocks the story: paused false with screen true, as in row five, still
        // gives false.
        EXPECT_EQ(game()->CanAdvanceStory(), !s.paused && !s.screen);
    }
    EventManager::TriggerEvent(game::events::PauseStoryProgression, nullptr);
    EXPECT_FALSE(game()->isStoryProgressionPaused());

    // Disabled, the manager no longer listens.
    game()->SetEnabled(false);
    // The flag is false at this point, so a message that still got through would turn it true.
    EventManager::TriggerEvent(game::events::PauseStoryProgression,
                               EventMessage{{"pauseStoryProgression", true}});
    EXPECT_FALSE(game()->isStoryProgressionPaused());
    // A count of zero shows that disabling removes the subscription, rather than leaving a
    // listener that ignores its messages.
    EXPECT_EQ(EventManager::Instance()->ListenerCount(game::events::PauseStoryProgression), 0u);
}

TEST_F(GameManagerTest, ToggleHUDSwitchesInteractivityWhenTheFadeEnds) {
    game()->ToggleHUD(false, 0.5f);
    // 0.45 s of a 0.5 s fade leaves it unfinished; the further 0.1 s brings the total to 0.55 s,
    // past the end.
    StepSeconds(0.45f);
    EXPECT_TRUE(hud()->interactable);  // still clickable while fading out
    EXPECT_TRUE(hud()->blocksRaycasts);
    EXPECT_GT(hud()->alpha, 0.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(hud()->alpha, 0.0f);
    EXPECT_FALSE(hud()->interactable);
    EXPECT_FALSE(hud()->blocksRaycasts);

    game()->ToggleHUD(true, 0.5f);
    StepSeconds(0.45f);
    EXPECT_FALSE(hud()->interactable);  // clickable only once faded in
    StepSeconds(0.1f);
    EXPECT_TRUE(hud()->interactable);

    game()->ToggleHUD(false, 0);  // no fade: everything at once
    EXPECT_FLOAT_EQ(hud()->alpha, 0.0f);
    EXPECT_FALSE(hud()->interactable);
    EXPECT_FALSE(hud()->blocksRaycasts);
    // This switch touches interactable alone: blocksRaycasts stays false from the instant hide
    // above.
    game()->ToggleHUDInteractable(true);
    EXPECT_TRUE(hud()->interactable);
    EXPECT_FALSE(hud()->blocksRaycasts);
}

TEST_F(GameManagerTest, ResumeFromMinigamePassesTheResultAsText) {
    // Resuming puts the manager back in conversation and clears the pause, so both are set up
    // again for each result.
    for (bool won : {true, false}) {
        game()->EndConversation("Echo");  // what StartMinigame caches
        game()->SetStoryProgressionPaused(true);
        game()->ResumeConversationFromMinigame(won);
        EXPECT_EQ(dialog.shown, won ? "Got True." : "Got False.");
        EXPECT_TRUE(game()->inConversation());
        EXPECT_FALSE(game()->isStoryProgressionPaused());
    }
}

TEST_F(GameManagerTest, AMinigameWithNoRunnerInTheSceneReleasesTheStory) {
    game()->StartMinigame(3, "Echo");
    EXPECT_EQ(game()->cachedKnot(), "Echo");
    // With nothing to boot, the pause must not stay on, since no minigame would ever end and
    // resume the story. The knot stays cached all the same.
    EXPECT_FALSE(game()->isStoryProgressionPaused());
    // Asserted rather than expected, because the next check indexes the first error.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "StartMinigame(3, Echo): no RunnerGameManager in the scene to boot level 3");
}

TEST_F(GameManagerTest, StartDialogWithABlankKnotGoesToNoKnot) {
    game::StartDialog* starter =
        InstantiateJson(R"({"name": "Door", "components": [{"type": "StartDialog"}]})")
            ->GetComponent<game::StartDialog>();
    // Three spaces count as blank, so whitespace is not looked up as a knot name.
    starter->StartDialogAt("   ");
    EXPECT_EQ(dialog.shown, "No knot given.");
    starter->StartDialogAt("Spoken");
    EXPECT_EQ(dialog.shown, "Ottoline|Mind the gap.");
}

TEST_F(GameManagerTest, TriggerEmptyEventRaisesItsNameWithNoMessage) {
    int calls = 0;
    // Starts true so that the final check passes only if the listener ran and received a null
    // message.
    bool hadMessage = true;
    EventListener listener(this, nullptr, [&](EventMessage* m) {
        ++calls;
        hadMessage = m != nullptr;
    });
    EventManager::StartListening("ToggleMap", listener);
    auto* trigger = InstantiateJson(R"({"name": "MapButton", "components": [
        {"type": "TriggerEmptyEvent", "eventName": "ToggleMap"}]})")
                        ->GetComponent<game::TriggerEmptyEvent>();
    trigger->TriggerEvent();
    // The listener captures locals by reference, so it must be unregistered before they go out of
    // scope.
    EventManager::StopListening("ToggleMap", listener);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(hadMessage);
}

// The modules below reach the game manager through the GameFlow port, there while it is
// enabled; without it a timed hold keeps the story held.
TEST_F(GameManagerTest, IsTheGameFlowWhileEnabled) {
    EXPECT_EQ(game::GameFlow::Current(), game());
    // Deactivating the object disables the component, which withdraws it as the current flow;
    // activating it again puts it back.
    game()->gameObject()->SetActive(false);
    EXPECT_EQ(game::GameFlow::Current(), nullptr);
    story()->DelayedContinue(0.5f);
    EXPECT_TRUE(logs().Contains(
        "StoryManager: DelayedContinue needs a GameManager; continuing now"));
    game()->gameObject()->SetActive(true);
    EXPECT_EQ(game::GameFlow::Current(), game());
}

TEST_F(GameManagerTest, SnapshotGoesStaleWhenTheStoryLineChanges) {
    // The snapshot is a copy taken now. Later it is compared with the live state, and a difference
    // in the story line alone is enough to make it stale.
    const GameManager::GameStateSnapshot snapshot = game()->GetCurrentStateSnapshot();
    EXPECT_EQ(snapshot.currentStoryLine, "Top line.\n");
    EXPECT_EQ(snapshot.environment, "");
    EXPECT_TRUE(game()->IsStateSnapshotUpToDate(snapshot));
    story()->GoToKnot("Spoken");  // same room, same conversation flag, another line
    EXPECT_FALSE(game()->IsStateSnapshotUpToDate(snapshot));
}

TEST_F(GameManagerTest, ScreensLoadOnALaterFrameAndReplaceTheActiveOne) {
    WriteScreen("TitleScreen");
    WriteScreen("Credits");
    game()->SetInConversation(true);
    game()->MoveToScreen("TitleScreen");
    EXPECT_EQ(screens()->childCount(), 0);  // the completion never runs inside the request
    StepFrames(1);
    ASSERT_EQ(screens()->childCount(), 1);
    EXPECT_EQ(screens()->GetChild(0)->name(), "TitleScreen");
    EXPECT_TRUE(game()->isStoryProgressionPaused());
    EXPECT_FALSE(game()->inConversation());
    EXPECT_TRUE(logs().Contains("End conversation"));
    EXPECT_TRUE(dialog.Saw("close"));

    game()->MoveToScreen("Credits");
    // After two frames the new screen is in and the old one is gone, leaving a single child.
    StepFrames(2);
    ASSERT_EQ(screens()->childCount(), 1);
    EXPECT_EQ(screens()->GetChild(0)->name(), "Credits");

    // A screen that does not load leaves everything as it was.
    game()->MoveToScreen("Nowhere");
    StepFrames(2);
    EXPECT_TRUE(logs().Contains("Failed to load screen"));
    ASSERT_EQ(screens()->childCount(), 1);
    EXPECT_EQ(screens()->GetChild(0)->name(), "Credits");
    // Still paused from the Credits screen, which remains up after the failed load.
    EXPECT_TRUE(game()->isStoryProgressionPaused());
}

TEST_F(GameManagerTest, UnloadActiveScreenRemovesOnlyTheFirstChild) {
    // Children are created directly under the root, without loading, so that two can exist at
    // once; "First" has index 0.
    engine::GameObject::Create("First", screens());
    engine::GameObject::Create("Second", screens());
    game()->SetStoryProgressionPaused(true);
    game()->UnloadActiveScreen();
    StepFrames(1);
    ASSERT_EQ(screens()->childCount(), 1);
    EXPECT_EQ(screens()->GetChild(0)->name(), "Second");
    EXPECT_FALSE(game()->isStoryProgressionPaused());

    game()->UnloadActiveScreen();
    StepFrames(1);
    // The previous unload cleared the flag, so it is set again to show that a call on an empty
    // root does not touch it.
    game()->SetStoryProgressionPaused(true);
    game()->UnloadActiveScreen();  // nothing left: the flag stays
    EXPECT_TRUE(game()->isStoryProgressionPaused());
}

TEST_F(GameManagerTest, LoadStateOutsideAConversationMovesRoomsThenClosesTheDialogue) {
    std::vector<std::string> order;
    EventMessage moved;
    EventListener listener(this, nullptr, [&](EventMessage* m) {
        order.push_back("MoveToEnvironment");
        // The message is copied inside the callback so that it can be compared after the trigger
        // has returned.
        moved = *m;
    });
    EventManager::StartListening(game::events::MoveToEnvironment, listener);
    game()->SetInConversation(true);
    game()->SetStoryProgressionPaused(true);
    GameManager::GameState state;
    state.environment = "Dining";
    state.inConversation = false;
    // Drops calls recorded during setup, so that what is compared below comes from LoadState.
    dialog.calls.clear();
    game()->LoadState(state);
    EventManager::StopListening(game::events::MoveToEnvironment, listener);
    for (const std::string& call : dialog.calls) order.push_back(call);

    EXPECT_EQ(order, (std::vector<std::string>{"MoveToEnvironment", "close"}));
    using game::EventValue;
    // Maps are compared whole, so a missing or extra key fails. Loading passes GoToTopKnot false,
    // where a new game passes true and sends no InConversation key.
    EXPECT_EQ(moved, (EventMessage{{"DestinationKey", EventValue(std::string("Dining"))},
                                   {"GoToTopKnot", EventValue(false)},
                                   {"InConversation", EventValue(false)}}));
    EXPECT_FALSE(game()->inConversation());
    EXPECT_FALSE(game()->isStoryProgressionPaused());

    const GameManager::GameState saved = game()->GetState();
    EXPECT_EQ(saved.playerName, "Wren");
    // Still empty although LoadState named "Dining": raising the move event does not by itself
    // change the environment that GetState reports.
    EXPECT_EQ(saved.environment, "");
    EXPECT_FALSE(saved.inConversation);
}

TEST_F(GameManagerTest, NewGameResetsTheStoryAndGoesToNameEntry) {
    EventMessage moved;
    EventListener listener(this, nullptr, [&](EventMessage* m) { moved = *m; });
    EventManager::StartListening(game::events::MoveToEnvironment, listener);
    // The name and both flags are moved away from their starting values first, so the checks below
    // can pass only if StartNewGame resets them.
    story()->SetVariable("PLAYER_NAME", ink::Value(std::string("Changed")));
    game()->SetInConversation(true);
    game()->SetStoryProgressionPaused(true);
    game()->StartNewGame();
    EventManager::StopListening(game::events::MoveToEnvironment, listener);
    EXPECT_EQ(story()->GetPlayerName(), "Wren");
    EXPECT_TRUE(dialog.Saw("reset"));
    EXPECT_FALSE(game()->inConversation());
    EXPECT_FALSE(game()->isStoryProgressionPaused());
    using game::EventValue;
    EXPECT_EQ(moved, (EventMessage{{"DestinationKey", EventValue(std::string("Name_Entry"))},
                                   {"GoToTopKnot", EventValue(true)}}));
}

}  // namespace
