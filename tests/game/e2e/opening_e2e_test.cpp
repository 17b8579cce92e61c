// The opening played end to end as a player plays it: the Main scene boots headless through the
// platform runner with the game's own start-up steps, and mouse clicks and Space presses go in
// through the engine's input (so through MobileControls and MobileInput) on a fixed clock. Checks
// what the dialogue box shows line by line, the choices taken by clicking their buttons, the
// log lines of the commands the opening runs, and a golden screenshot of a spoken line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/image_compare.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/ui_probe.h"
#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"
#include "game/inventory/inventory_screen.h"
#include "game/input/mobile_input.h"
#include "game/runner/final_push_manager.h"
#include "game/runner/runner_game_manager.h"
#include "game/runner/runner_hud.h"
#include "game/screens/loading_screen.h"
#include "game/stage/environment_view.h"
#include "game/stage/stage_manager.h"
#include "game/story/story_hold.h"
#include "game/story/story_manager.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"
#include "tests/game/support/main_scene_fixture.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class OpeningTest : public testing::MainSceneFixture {
  protected:
    // A small phone screen: the canvas scales by 4/9, so most edges fall between pixels.
    OpeningTest() {
        options.width = 854;
        options.height = 480;
    }

    DialogView& view() { return *DialogView::Instance(); }

    void PressSpace() { PressKey(engine::Key::Space); }
    // Waits for the next line to start revealing with taps on; with `skip` a click on the box
    // skips the reveal. True once the line is whole and a tap would continue.
    bool NextLine(bool skip = true) {
        if (!FramesUntil([&] { return view().clickInputEnabled() && view().textAnimating; }))
            return false;
        if (skip) Click(*view().mainText->gameObject());
        return FramesUntil([&] { return view().clickInputEnabled() && !view().textAnimating; });
    }
    // The choice buttons under a parent once they are laid out, in order.
    std::vector<DialogChoiceButton*> ChoicesUnder(engine::Component& parent, size_t count) {
        std::vector<DialogChoiceButton*> buttons;
        FramesUntil([&] {
            buttons = parent.GetComponentsInChildren<DialogChoiceButton>();
            return buttons.size() == count;
        });
        Frames(1);  // laid out
        return buttons;
    }

    struct Shown {
        std::string nameTag;  // "" when the tag is hidden
        std::string text;
        bool portrait;
    };
    Shown shown() {
        bool tag = view().nameTagRoot->activeSelf();
        return {tag ? view().nameTagText->text : "", view().mainText->text,
                view().mcPortrait->activeSelf()};
    }
    void ExpectShown(const std::string& nameTag, const std::string& text, bool portrait = false) {
        Shown s = shown();
        EXPECT_EQ(s.nameTag, nameTag) << text;
        EXPECT_EQ(s.text, text);
        EXPECT_EQ(s.portrait, portrait) << text;
        EXPECT_TRUE(view().nextArrow->activeSelf()) << text;
    }
    // Whether every drawn letter of the box's line advances the pen by the same amount.
    bool LineIsMonospaced() {
        const engine::TextInfo& info = view().mainText->textInfo();
        float advance = -1;
        int drawn = 0;
        for (const engine::TextCharacterInfo& c : info.characterInfo) {
            if (!c.isVisible) continue;
            float a = c.xAdvance - c.origin;
            if (advance < 0) advance = a;
            if (std::abs(a - advance) > 0.01f) return false;
            ++drawn;
        }
        return drawn > 10;
    }
    // The widest run of backdrop-dark pixels across the name tag, along a row just above its
    // bottom border line (below the label): 0 when the tag's slices meet without a gap.
    int WidestGapAcrossTheNameTag(const engine::Texture& shot) {
        engine::Vector2 c[4];
        EXPECT_TRUE(engine::GetScreenCorners(*view().nameTagRoot, c));
        const float height = c[1].y - c[0].y;
        const int y = options.height - 1 - int(c[0].y + height * 0.15f);
        int widest = 0, run = 0;
        for (int x = int(c[0].x) + 4; x < int(c[2].x) - 4; ++x) {
            run = shot.GetPixel(x, y).r < 60 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        return widest;
    }
    // The log lines of story commands (and what they log themselves), in order.
    std::vector<std::string> CommandLog() {
        std::vector<std::string> lines;
        for (const auto& line : logs().lines()) {
            const std::string& t = line.text;
            if (t.starts_with("Attempting to execute") || t.starts_with("<<<< Execution") ||
                t.starts_with("TestLog printing") || t == "End conversation")
                lines.push_back(t);
        }
        return lines;
    }

    // A finger down on the object's centre for two frames, then lifted.
    void Tap(const engine::GameObject& object, int finger = 0) {
        auto [x, y] = CentreOf(object);
        engine::Input::InjectTouch(finger, engine::TouchPhase::Began, x, y);
        Frames(1);
        engine::Input::InjectTouch(finger, engine::TouchPhase::Stationary, x, y);
        Frames(1);
        engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, x, y);
        Frames(2);
    }

};

class OpeningOnAPhoneTest : public OpeningTest {
  protected:
    OpeningOnAPhoneTest() { options.mobile = true; }
};

TEST_F(OpeningTest, ClicksAndSpaceThroughTheOpeningWithAListAndAGridChoice) {
    // The story opens on the title screen; this run starts at the opening conversation.
    ASSERT_TRUE(testing::SkipTitleToOpening([&] { Frames(1); }, [&] { logs().Clear(); }));
    // What the name entry would have set: the player character is shown by this name.
    StoryManager::Instance()->SetVariable(StoryManager::kPlayerNameVariable,
                                          ink::Value(std::string("Wren")));
    const std::string train = DialogView::kTrainFontOpen;

    ASSERT_TRUE(NextLine());
    ExpectShown("",
                "The overnight train pulls out of Harrowgate a minute before midnight. Rain "
                "streaks the windows of the sleeper car.");
    EXPECT_FALSE(LineIsMonospaced());
    // The opening's music streams from the shipped track, and the whistle sounds.
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetState(), "Library1");
    ASSERT_TRUE(audio->musicSource->clip());
    EXPECT_EQ(audio->musicSource->clip()->name(), "Library1");
    EXPECT_TRUE(audio->musicSource->clip()->streamed());
    EXPECT_TRUE(audio->musicSource->isPlaying());
    // The whistle was started (whether it still sounds depends on the wall clock: a slow run
    // outlasts it).
    EXPECT_TRUE(logs().Contains("Attempting to execute >>>>PlaySFX(Trainwhistle)\n"));
    for (const std::string& warning : warnings())
        EXPECT_EQ(warning.find("SFX"), std::string::npos) << warning;
    Click(*view().gameObject());  // anywhere on screen continues

    ASSERT_TRUE(NextLine());
    ExpectShown("Train", train + "NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.</font>");
    EXPECT_TRUE(LineIsMonospaced());
    PressSpace();

    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline", "Ticket, please. Oh, you're the one in cabin nine.");
    EXPECT_FALSE(LineIsMonospaced());
    PressSpace();

    // A spoken line revealed to its end without a skip, as the golden screenshot shows it: the
    // player speaks from the box (never on the stage), Ottoline listens, dimmed.
    ASSERT_TRUE(NextLine(/*skip=*/false));
    ExpectShown("Wren", "That's me. Is something the matter?", /*portrait=*/true);
    StageManager* stage = StageManager::Instance();
    ASSERT_NE(stage, nullptr);
    // The train's announcer stands on the stage without a face.
    EXPECT_EQ(stage->CharacterKeys(), (std::vector<std::string>{"train", "ottoline"}));
    Frames(1);
    auto shot = runner->renderer().ReadPixels();
    ASSERT_TRUE(shot);
    EXPECT_EQ(WidestGapAcrossTheNameTag(*shot), 0);
    auto golden = engine::CompareWithGolden(
        *shot, std::string(NIGHTCAR_DIALOGUE_GOLDENS) + "/spoken_line_854x480.png");
    EXPECT_TRUE(golden.matches) << golden.message;
    PressSpace();

    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline",
                "Nothing the matter with you, love. It's the cabin. It was booked twice tonight, "
                "and the other passenger never showed.");
    EXPECT_EQ(stage->GetCharacter("ottoline")->currentExpression(), "worried");
    PressSpace();

    // Bram enters from the left, facing Ottoline; the speaker is raised and lit, she dims.
    ASSERT_TRUE(NextLine());
    ExpectShown("Bram", "Evening, both. Cabin nine's bunk is turned down, same as every night.");
    Frames(90);  // both have settled
    StageCharacter* bram = stage->GetCharacter("bram");
    StageCharacter* ottoline = stage->GetCharacter("ottoline");
    ASSERT_TRUE(bram && ottoline);
    EXPECT_EQ(stage->CharacterKeys(), (std::vector<std::string>{"train", "ottoline", "bram"}));
    EXPECT_FLOAT_EQ(bram->facing(), -1);
    EXPECT_FLOAT_EQ(ottoline->facing(), 1);
    EXPECT_FLOAT_EQ(bram->characterImage->color.r, 1);
    EXPECT_FLOAT_EQ(ottoline->characterImage->color.r, StageCharacter::kListeningBrightness);
    EXPECT_NEAR(bram->anchoredPosition().y, StageCharacter::kSpeakingRise, 0.2f);
    EXPECT_NEAR(ottoline->anchoredPosition().y, 0, 0.2f);
    EXPECT_FLOAT_EQ(bram->targetAnchoredPosition().x, stage->GetStagePositionX("left"));
    EXPECT_FLOAT_EQ(ottoline->targetAnchoredPosition().x, stage->GetStagePositionX("right"));
    shot = runner->renderer().ReadPixels();
    ASSERT_TRUE(shot);
    golden = engine::CompareWithGolden(
        *shot, std::string(NIGHTCAR_STAGE_GOLDENS) + "/room_two_characters_854x480.png");
    EXPECT_TRUE(golden.matches) << golden.message;
    PressSpace();

    // "Hold(0.5)": taps are off until the story goes on by itself; then the close-up fades in
    // and the story goes on a second after it is in.
    Frames(2);
    EXPECT_FALSE(view().clickInputEnabled());
    ASSERT_TRUE(NextLine());
    ExpectShown("",
                "A brass luggage tag hangs from the handle of cabin nine. The name on it has "
                "been scratched away.");
    StageShowImage* closeup = stage->GetSlot("closeup");
    ASSERT_NE(closeup, nullptr);
    EXPECT_TRUE(closeup->gameObject()->activeSelf());
    EXPECT_EQ(closeup->AssetKey(), "StageImages/evidence1");
    EXPECT_FLOAT_EQ(closeup->opacity(), 1);
    EXPECT_EQ(bram->currentExpression(), "surprised");
    PressSpace();

    // The list: the box cannot be tapped through, the second button is clicked.
    auto list = ChoicesUnder(*view().choicesRoot, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->_text->text, "Ask who made the other booking.");
    EXPECT_EQ(list[1]->_text->text, "Ask whether anyone else has been inside.");
    EXPECT_FALSE(view().fullscreenSkipButton->gameObject()->activeSelf());
    EXPECT_FALSE(view().nextArrow->activeSelf());
    PressSpace();  // does nothing while choices are up
    EXPECT_EQ(StoryManager::Instance()->story()->currentChoices().size(), 2u);
    Press("Ask whether anyone else has been inside.");
    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline", "Only the porter, Bram, turning down the beds at ten.");
    EXPECT_FALSE(closeup->gameObject()->activeSelf());  // hidden before the choice
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Bram", "And I locked it after. I always lock it after.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline", "I'd best finish my round. Ring if you need anything.");
    PressSpace();

    // "FadeOutHUD(0.3)" comes with the next line; everyone leaves.
    engine::FadeGroup* hud = GameManager::Instance()->HUD.get();
    ASSERT_TRUE(NextLine());
    ExpectShown("", "She moves off down the corridor, humming something out of tune.");
    EXPECT_TRUE(FramesUntil([&] { return hud->alpha == 0; }, 30));
    EXPECT_TRUE(bram->isExiting() && ottoline->isExiting());
    PressSpace();

    // A fade to black, the next room behind the loading screen, its establishing shot.
    EnvironmentView* environment = GameManager::Instance()->GetEnvironment();
    ASSERT_NE(environment, nullptr);
    engine::Ref<engine::GameObject> corridor(environment->fullEnvironment());
    ASSERT_TRUE(FramesUntil([&] { return environment->isPlayingEstablishingShot(); }, 60));
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "cabin_nine");
    EXPECT_TRUE(!corridor || corridor->IsDestroying());
    EXPECT_FALSE(LoadingScreen::Instance()->IsVisible());
    EXPECT_FALSE(GameManager::Instance()->CanAdvanceStory());
    ASSERT_TRUE(FramesUntil([&] { return view().textAnimating; }, 400));
    ASSERT_TRUE(NextLine());
    ExpectShown("",
                "Inside, cabin nine smells of wet wool and coal smoke. Someone has already "
                "sat on the bunk.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("", "What should you look at first?");
    EXPECT_TRUE(FramesUntil([&] { return hud->alpha == 1; }, 30));
    PressSpace();

    // "PrepareTooManyChoices" asked for the grid: four buttons, the second clicked.
    auto grid = ChoicesUnder(*view().tooManyChoicesView, 4);
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[1]->_text->text, "The window");
    EXPECT_FALSE(view().choicesCanvasGroup->gameObject()->activeSelf());
    // Four short choices share rows, the first row included (none is left empty).
    std::vector<int> perRow;
    for (engine::GameObject* row : grid[0]->gameObject()->parent()->parent()->children())
        if (!row->IsDestroying()) perRow.push_back(row->childCount());
    EXPECT_EQ(perRow, (std::vector<int>{4})) << ::testing::PrintToString(perRow);
    Frames(1);
    auto gridShot = runner->renderer().ReadPixels();
    ASSERT_TRUE(gridShot);
    auto gridGolden = engine::CompareWithGolden(
        *gridShot, std::string(NIGHTCAR_DIALOGUE_GOLDENS) + "/choice_grid_854x480.png");
    EXPECT_TRUE(gridGolden.matches) << gridGolden.message;
    Press("The window");
    EXPECT_FALSE(view().isShowingBespokeChoices);
    ASSERT_TRUE(NextLine());
    ExpectShown("", "Two fingertips have drawn a circle in the fog on the glass.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Wren", "Whoever was meant to be here... they were here.", true);
    PressSpace();
    // Half a second later the tension track takes over, fading in.
    EXPECT_TRUE(FramesUntil([&] { return audio->GetState() == "Diningcarlockdown"; }, 30));
    EXPECT_TRUE(
        FramesUntil([&] { return audio->musicSource->clip()->name() == "Diningcarlockdown"; }, 5));
    EXPECT_LT(audio->musicSource->volume(), 0.5f);

    // The flashback in sepia, one comic panel a line; the golden shows the first panel.
    ASSERT_TRUE(NextLine());
    ExpectShown("", "Ten o'clock. The porter turns down the bed in cabin nine.");
    auto* comic = dynamic_cast<StageShowComic*>(stage->GetSlot("comic"));
    ASSERT_NE(comic, nullptr);
    EXPECT_TRUE(comic->onScreen());
    EXPECT_EQ(comic->currIndex(), 0);
    EXPECT_TRUE(stage->GetState().isSepia);
    Frames(15);
    shot = runner->renderer().ReadPixels();
    ASSERT_TRUE(shot);
    golden = engine::CompareWithGolden(
        *shot, std::string(NIGHTCAR_STAGE_GOLDENS) + "/comic_panel_854x480.png");
    EXPECT_TRUE(golden.matches) << golden.message;
    for (const char* panel :
         {"Twenty to midnight. A gloved hand slides a telegram under the door.",
          "Five to two. The corridor lamp goes out, and someone waits outside cabin nine.",
          "Ten past two. The hatbox comes down from the rack. Empty."}) {
        PressSpace();
        ASSERT_TRUE(NextLine());
        ExpectShown("", panel);
    }
    EXPECT_EQ(comic->currIndex(), 3);
    PressSpace();

    // A list again after "UnloadTooManyChoices"; the marker is not shown.
    list = ChoicesUnder(*view().choicesRoot, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(view().tooManyChoicesView->gameObject()->activeInHierarchy());
    EXPECT_FALSE(stage->GetState().isSepia);
    EXPECT_TRUE(FramesUntil([&] { return !comic->gameObject()->activeSelf(); }, 30));
    EXPECT_EQ(list[0]->_text->text, "Look under the bunk");
    Press("Leave it for the morning.");
    ASSERT_TRUE(NextLine());
    ExpectShown("", "You decide the puzzle can wait until daylight.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Train", train + "VELLMOOR JUNCTION IN FOUR HOURS. SLEEP WELL.</font>");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("", "Sleep will not come. The map of the train in your pocket shows every car: pick one to "
                    "walk to.");
    PressSpace();

    // "EndConversation()" closes the box and hides the stage; the music fades out over 2 s.
    Frames(2);
    EXPECT_FALSE(view().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(stage->canvasGroup()->alpha, 0);
    EXPECT_TRUE(stage->CharacterKeys().empty());
    EXPECT_EQ(audio->GetState(), std::nullopt);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_TRUE(FramesUntil([&] { return !audio->musicSource->isPlaying(); }, 70));
    const std::string success = "<<<< Execution success!";
    std::vector<std::string> expected;
    auto ran = [&](const std::string& command, std::vector<std::string> also = {}) {
        expected.push_back("Attempting to execute >>>>" + command + "\n");
        for (auto& line : also) expected.push_back(line);
        expected.push_back(success);
    };
    ran("TestLog(opening)", {"TestLog printing with: opening"});
    ran("PlayMusic(Library1)");
    ran("ChangeEnvironment(sleeper_corridor)");
    ran("PlaySFX(Trainwhistle)");
    ran("ScreenShake(0.8, 1.6)");
    ran("PlayStorySFX(Ticketpunch)");
    ran("Hold(0.5)");
    ran("StageShowImage(evidence1)");
    ran("StageHideImage(closeup)");
    ran("FadeOutHUD(0.3)");
    ran("FadeToBlack(0.5)");
    ran("ChangeEnvironment(cabin_nine)");
    ran("EstablishingShot(Cabin Nine)");
    ran("PlaySFX(Lockopen)");
    ran("FadeInHUD(0.3)");
    ran("PrepareTooManyChoices");
    ran("UnloadTooManyChoices");
    ran("PlayMusic(Diningcarlockdown, 0.5, 2)");
    ran("SepiaFilter(true)");
    for (int i = 1; i <= 4; ++i) ran("StageShowImage(comic, flashback" + std::to_string(i) + ")");
    ran("StageHideImage(comic)");
    ran("SepiaFilter(false)");
    ran("StopMusic(2)");
    ran("EndConversation()", {"End conversation"});
    EXPECT_EQ(CommandLog(), expected);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    EXPECT_TRUE(warnings().empty()) << ::testing::PrintToString(warnings());
}

// Every command that holds the story, with a target that cannot be reached: the failure is
// logged with the command and the story path, and the story is never left held: the click on
// the line before the command brings the line after it.
TEST_F(OpeningTest, AFailedHoldingCommandGivesTheStoryBack) {
    std::ifstream in(std::string(NIGHTCAR_E2E_STORIES) + "/Holds.json", std::ios::binary);
    std::ostringstream json;
    json << in.rdbuf();
    StoryManager::Instance()->inkJSONAsset =
        std::make_shared<engine::TextAsset>("Holds", json.str());
    // Nobody handles the final push's events in these rows: the scene's final push is put away.
    if (FinalPushManager* push = FinalPushManager::Instance()) push->gameObject()->SetActive(false);
    // Nor is there a runner shell to boot a run.
    if (RunnerGameManager* shell = RunnerGameManager::Instance())
        engine::Destroy(shell->gameObject());
    Frames(1);

    // A room view that knows no room by that name takes the claim and fails it.
    EventListener roomView(this, "rooms", [](EventMessage* message) {
        auto destination = MessageGet<std::string>(message, keys::DestinationKey);
        if (auto hold = StoryHold::TakeRaised())
            hold->Fail("no room \"" + destination.value_or("") + "\"");
    });

    struct Row {
        const char* command;
        const char* detail;  // in the error line
        bool withRoomView = false;
        bool withoutInventory = false;  // the scene's inventory screen taken away first
    };
    const Row rows[] = {
        {"MoveToScreen(Nope)", "the screen \"Screens/Nope\" could not be shown"},
        // The room view takes the claim and gives it back when the room does not load.
        {"ChangeEnvironment(Nowhere)", "no room \"Nowhere\""},
        {"ChangeEnvironment(Nowhere)", "no room \"Nowhere\"", true},
        {"InitFinalPushMinigame(99999999999)", "level id 99999999999 is out of range"},
        {"InitFinalPushMinigame(4)", "nobody handles the event \"InitFinalPushMinigame\""},
        {"StartFinalPushMinigame(99999999999, Won)", "level id 99999999999 is out of range"},
        {"StartFinalPushMinigame(3, Won)", "nobody handles the event \"StartFinalPushLevel\""},
        {"KickflipTrain", "nobody handles the event \"KickflipTrain\""},
        {"StartMinigame(2, Won)", "no RunnerGameManager in the scene to boot level 2"},
        // The pick and the tutorial wait on the inventory screen (last: it stays away).
        {"InventoryChoice", "there is no inventory screen in the scene", false, true},
        {"InventoryTutorial", "there is no inventory screen in the scene", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        if (row.withoutInventory && InventoryScreen::Instance()) {
            engine::Destroy(InventoryScreen::Instance()->gameObject());
            Frames(1);
        }
        if (row.withRoomView) EventManager::StartListening(events::MoveToEnvironment, roomView);
        logs().Clear();
        StoryManager::Instance()->SetVariable("command", ink::Value(std::string(row.command)));
        StoryManager::Instance()->GoToKnot("hold_row");
        ASSERT_TRUE(NextLine());
        ExpectShown("", "Before the command.");
        Click(*view().gameObject());
        ASSERT_TRUE(NextLine());
        ExpectShown("", "After the command.");
        EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
        if (row.withRoomView) EventManager::StopListening(events::MoveToEnvironment, roomView);

        const std::string name =
            std::string(row.command).substr(0, std::string(row.command).find('('));
        bool found = false;
        for (const std::string& error : errors())
            found |= error.starts_with(name) &&
                     error.find(" at story path hold_row") != std::string::npos &&
                     error.find(row.detail) != std::string::npos &&
                     error.ends_with("; the story goes on");
        EXPECT_TRUE(found) << ::testing::PrintToString(errors());
        // The command's own log lines are as they always were.
        const std::vector<std::string> commandLog = CommandLog();
        ASSERT_GE(commandLog.size(), 2u);
        EXPECT_EQ(commandLog[0], std::string("Attempting to execute >>>>") + row.command + "\n");
        EXPECT_EQ(commandLog[1], "<<<< Execution success!");
    }
}

// One click or tap on a choice takes it, in the grid and in the list, however the press
// arrives: a mouse click held over frames, a click whose press and release land in one frame
// (a quick trackpad tap), a finger's tap, or a mouse that was never moved there first.
TEST_F(OpeningTest, OneClickTakesAChoiceInTheGridAndInTheList) {
    using engine::Input;
    using engine::TouchPhase;
    struct Way {
        const char* name;
        std::function<void(float, float)> press;
    };
    const Way ways[] = {
        {"mouse click",
         [this](float x, float y) {
             Input::InjectMouseMove(x, y);
             Input::InjectMouseButton(0, true, x, y);
             Frames(2);
             Input::InjectMouseButton(0, false, x, y);
         }},
        {"press and release in one frame",
         [](float x, float y) {
             Input::InjectMouseMove(x, y);
             Input::InjectMouseButton(0, true, x, y);
             Input::InjectMouseButton(0, false, x, y);
         }},
        {"finger tap",
         [this](float x, float y) {
             Input::InjectTouch(0, TouchPhase::Began, x, y);
             Frames(1);
             Input::InjectTouch(0, TouchPhase::Ended, x, y);
         }},
        {"click without a move",
         [this](float x, float y) {
             Input::InjectMouseButton(0, true, x, y);
             Frames(1);
             Input::InjectMouseButton(0, false, x, y);
         }},
    };
    // No pixel is read here: frames are stepped without drawing (most of a headless frame's cost).
    engine::RenderPasses::SetRenderer(nullptr);
    ASSERT_TRUE(testing::SkipTitleToOpening([&] { Frames(1); }, [&] { logs().Clear(); }));
    ASSERT_TRUE(NextLine());  // the opening's room has loaded: no room change is pending
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        StoryManager::Instance()->story()->ResetState();  // every choice on offer again
        StoryManager::Instance()->GoToKnot("cabin_nine");
        // Through the room's establishing shot and its lines to the grid.
        std::vector<DialogChoiceButton*> grid;
        for (int line = 0; line < 6 && grid.size() != 4; ++line) {
            NextLine();
            Frames(15);  // the HUD's fade-in ends before the tap counts
            PressSpace();
            grid = ChoicesUnder(*view().tooManyChoicesView, 4);
        }
        ASSERT_EQ(grid.size(), 4u);
        auto [gx, gy] = CentreOf(*grid[1]->gameObject());
        way.press(gx, gy);
        Frames(3);
        ASSERT_TRUE(NextLine());
        ExpectShown("", "Two fingertips have drawn a circle in the fog on the glass.");
        // Through the flashback's panels to the list.
        std::vector<DialogChoiceButton*> list;
        for (int line = 0; line < 12 && list.size() != 2; ++line) {
            Frames(15);
            PressSpace();
            NextLine();
            list = ChoicesUnder(*view().choicesRoot, 2);
        }
        ASSERT_EQ(list.size(), 2u);
        auto [lx, ly] = CentreOf(*list[1]->gameObject());
        way.press(lx, ly);
        Frames(3);
        ASSERT_TRUE(NextLine());
        ExpectShown("", "You decide the puzzle can wait until daylight.");
    }
}

TEST_F(OpeningOnAPhoneTest, TapsAloneAdvanceTheOpeningAndTakeAChoice) {
    Frames(1);
    StoryManager::Instance()->SetVariable(StoryManager::kPlayerNameVariable,
                                          ink::Value(std::string("Wren")));
    ASSERT_TRUE(testing::SkipTitleToOpening([&] { Frames(1); }));
    EXPECT_TRUE(engine::Input::touchSupported());
    const std::vector<std::string> lines = {
        "The overnight train pulls out of Harrowgate a minute before midnight. Rain streaks the "
        "windows of the sleeper car.",
        DialogView::kTrainFontOpen + std::string("NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, "
                                                 "04:10.</font>"),
        "Ticket, please. Oh, you're the one in cabin nine.",
        "That's me. Is something the matter?",
        "Nothing the matter with you, love. It's the cabin. It was booked twice tonight, and the "
        "other passenger never showed.",
        "Evening, both. Cabin nine's bunk is turned down, same as every night.",
        "A brass luggage tag hangs from the handle of cabin nine. The name on it has been "
        "scratched away.",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // Phones show each line whole; one tap goes on.
        ASSERT_TRUE(FramesUntil([&] {
            return view().clickInputEnabled() && !view().textAnimating &&
                   view().mainText->text == line;
        }));
        Tap(*view().gameObject());
    }
    auto list = ChoicesUnder(*view().choicesRoot, 2);
    ASSERT_EQ(list.size(), 2u);
    Tap(*list[1]->gameObject());
    EXPECT_TRUE(FramesUntil([&] {
        return view().clickInputEnabled() &&
               view().mainText->text == "Only the porter, Bram, turning down the beds at ten.";
    }));
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(OpeningOnAPhoneTest, TapsAlonePlayRunnerLevelsThroughTheControlsCheckAndBackToTheStory) {
    engine::RenderPasses::SetRenderer(nullptr);  // no pixel is read: frames are not drawn
    // The assists that let a run end in a win whatever the steering; the taps are what count.
    struct Assists {
        Assists() {
            engine::PlayerPrefs::SetInt("MinigameInvincibility", 1);
            engine::PlayerPrefs::SetInt("MinigameNoFloorGaps", 1);
            engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 0);
            engine::PlayerPrefs::SetFloat("MinigameSpeed", 3);
        }
        ~Assists() {
            for (const char* key : {"MinigameInvincibility", "MinigameNoFloorGaps",
                                    "MinigameRingsRequired", "MinigameSpeed"})
                engine::PlayerPrefs::DeleteKey(key);
        }
    } assists;
    Frames(1);
    ASSERT_TRUE(testing::SkipTitleToOpening([&] { Frames(1); }));
    RunnerGameManager* shell = RunnerGameManager::Instance();
    ASSERT_NE(shell, nullptr);
    engine::GameObject* pad = nullptr;
    engine::GameObject* jump = nullptr;
    for (engine::GameObject* o : MobileControls::Instance()->gameplayGroup()->children()) {
        if (o->name() == "DPad") pad = o;
        if (o->name() == "Jump") jump = o;
    }
    ASSERT_TRUE(pad && jump);
    // A finger held on the pad's left or right half, or a tap on JUMP.
    auto hold = [&](float side, int frames) {
        auto [x, y] = CentreOf(*pad);
        engine::Vector2 c[4];
        engine::GetScreenCorners(*pad, c);
        x += side * (c[2].x - c[0].x) * 0.35f;
        engine::Input::InjectTouch(3, engine::TouchPhase::Began, x, y);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            engine::Input::InjectTouch(3, engine::TouchPhase::Stationary, x, y);
        }
        engine::Input::InjectTouch(3, engine::TouchPhase::Ended, x, y);
        Frames(2);
    };
    auto track = [&] { return shell->runnerGameController(); };

    auto wonAndBackToTheStory = [&] {
        ASSERT_TRUE(FramesUntil([&] { return !shell->levelRunning(); }, 900));
        ASSERT_TRUE(FramesUntil(
            [&] {
                return view().clickInputEnabled() && !view().textAnimating &&
                       view().mainText->text == "You made it back aboard. Breathe.";
            },
            300));
        EXPECT_TRUE(FramesUntil(
            [] { return !MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
        Tap(*view().gameObject());
        EXPECT_TRUE(FramesUntil([&] { return !GameManager::Instance()->inConversation(); }, 60));
    };

    // The story's run: a tap on its line boots the device; the pad steers and JUMP jumps.
    // (The opening's first line is up, its room change done, before the story is sent there.)
    ASSERT_TRUE(FramesUntil([&] { return view().clickInputEnabled(); }));
    StoryManager::Instance()->GoToKnot("Junction_Game");
    ASSERT_TRUE(FramesUntil([&] {
        return view().clickInputEnabled() && !view().textAnimating &&
               view().mainText->text.find("PocketRail") != std::string::npos;
    }));
    Tap(*view().gameObject());
    ASSERT_TRUE(FramesUntil([&] { return shell->levelRunning(); }, 200));
    ASSERT_TRUE(
        FramesUntil([] { return MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
    ASSERT_NE(track(), nullptr);
    Player* player = track()->player();
    ASSERT_NE(player, nullptr);
    const float startX = track()->playerCartPos.x;
    hold(+1, 10);
    EXPECT_NE(track()->playerCartPos.x, startX);
    auto [jx, jy] = CentreOf(*jump);
    engine::Input::InjectTouch(4, engine::TouchPhase::Began, jx, jy);
    EXPECT_TRUE(FramesUntil([&] { return !player->grounded; }, 4));
    engine::Input::InjectTouch(4, engine::TouchPhase::Ended, jx, jy);
    Frames(2);
    wonAndBackToTheStory();

    // Level 5 opens with the controls check: a direction held on the pad and JUMP pass it.
    GameManager::Instance()->StartMinigame(RunnerGameManager::kInputCheckLevel, "After_Run");
    RunnerInputCheck* check = shell->inputCheck.get();
    ASSERT_TRUE(FramesUntil([&] { return check->IsAwaitingInput(); }, 200));
    ASSERT_TRUE(
        FramesUntil([] { return MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
    // A phone shows the pad and JUMP, not keys: the held direction lit, then JUMP pressed.
    auto arrowsShown = [&] { return check->_arrowKeysImg->sprite.get(); };
    auto jumpShown = [&] { return check->_spaceBarImg->sprite.get(); };
    ASSERT_TRUE(check->TouchPictures());
    EXPECT_EQ(arrowsShown(), check->touchArrowSprites[0].get());
    EXPECT_EQ(jumpShown(), check->touchSpaceSprites[0].get());
    auto [px, py] = CentreOf(*pad);
    engine::Vector2 corners[4];
    engine::GetScreenCorners(*pad, corners);
    px -= (corners[2].x - corners[0].x) * 0.35f;  // the pad's left
    engine::Input::InjectTouch(3, engine::TouchPhase::Began, px, py);
    EXPECT_TRUE(FramesUntil([&] { return arrowsShown() == check->touchArrowSprites[2].get(); }, 4));
    for (int i = 0; i < 12; ++i) {
        engine::Input::InjectTouch(3, engine::TouchPhase::Stationary, px, py);
        Frames(1);
    }
    engine::Input::InjectTouch(3, engine::TouchPhase::Ended, px, py);
    Frames(2);
    EXPECT_TRUE(check->arrowKeysReady);
    EXPECT_TRUE(FramesUntil([&] { return arrowsShown() == check->touchArrowSprites[0].get(); }, 4));
    EXPECT_FALSE(shell->levelRunning());
    auto [jx5, jy5] = CentreOf(*jump);
    engine::Input::InjectTouch(4, engine::TouchPhase::Began, jx5, jy5);
    EXPECT_TRUE(FramesUntil([&] { return jumpShown() == check->touchSpaceSprites[1].get(); }, 4));
    engine::Input::InjectTouch(4, engine::TouchPhase::Ended, jx5, jy5);
    Frames(2);
    EXPECT_TRUE(check->spaceBarReady);
    ASSERT_TRUE(FramesUntil([&] { return shell->levelRunning(); }, 90));
    wonAndBackToTheStory();
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

}  // namespace
}  // namespace game
