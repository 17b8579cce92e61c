// The opening played end to end as a player plays it: the Main scene boots headless through the
// platform runner with the game's own start-up steps, and mouse clicks and Space presses go in
// through the engine's input (so through MobileControls and MobileInput) on a fixed clock. Checks
// what the dialogue box shows line by line, the choices taken by clicking their buttons, the
// log lines of the commands the opening runs, and a golden screenshot of a spoken line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/image_compare.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/log.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/dialogue/dialog_view.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/story/story_manager.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// A small phone screen: the canvas scales by 4/9, so most edges fall between pixels.
constexpr int kWidth = 854, kHeight = 480;

class OpeningTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MobileInput::ResetForTests();
        engine::PlatformOptions o;
        o.headless = true;
        o.fixedDt = 1.0 / 30;  // a fixed clock; a slow device's frame rate keeps the run short
        o.windowWidth = kWidth;
        o.windowHeight = kHeight;
        o.mobile = mobile;  // `nightcar --mobile`: a touch device, no mouse
        std::string error;
        runner = engine::PlatformRunner::Create(o, error, &engine());
        ASSERT_TRUE(runner) << error;
        // The executable's start-up steps.
        engine::RegisterUITypes();
        RegisterGameTypes();
        PortableAssetsDispatcher::Bootstrap();
        MobileControls::Bootstrap();
        engine::RenderPasses::SetRenderer(&runner->renderer());
        ASSERT_TRUE(LoadScene("Main")) << ::testing::PrintToString(errors());
    }
    void TearDown() override {
        engine::RenderPasses::SetRenderer(nullptr);
        runner.reset();
        MobileInput::ResetForTests();
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->StepFrame();
    }
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            runner->StepFrame();
            if (condition()) return true;
        }
        return false;
    }
    DialogView& view() { return *DialogView::Instance(); }

    // The centre of an object's laid-out rect, in window pixels from the top-left.
    static std::pair<float, float> CentreOf(const engine::GameObject& object) {
        engine::Vector2 c[4];
        EXPECT_TRUE(engine::GetScreenCorners(object, c)) << object.name();
        return {(c[0].x + c[2].x) / 2, float(kHeight) - (c[0].y + c[2].y) / 2};
    }
    // The mouse moves there, presses for two frames and releases. MobileControls passes what
    // it saw on to MobileInput one frame later, so two frames after the release it has landed.
    void Click(const engine::GameObject& object) {
        auto [x, y] = CentreOf(object);
        engine::Input::InjectMouseMove(x, y);
        engine::Input::InjectMouseButton(0, true, x, y);
        Frames(2);
        engine::Input::InjectMouseButton(0, false, x, y);
        Frames(2);
    }
    void PressSpace() {
        engine::Input::InjectKey(engine::Key::Space, true);
        Frames(2);
        engine::Input::InjectKey(engine::Key::Space, false);
        Frames(2);
    }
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
        const int y = kHeight - 1 - int(c[0].y + height * 0.15f);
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

    bool mobile = false;
    std::unique_ptr<engine::PlatformRunner> runner;
};

class OpeningOnAPhoneTest : public OpeningTest {
  protected:
    void SetUp() override {
        mobile = true;
        OpeningTest::SetUp();
    }
};

TEST_F(OpeningTest, ClicksAndSpaceThroughTheOpeningWithAListAndAGridChoice) {
    Frames(1);  // the story starts with the scene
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
    EXPECT_GE(engine::AudioMixer::ActiveSoundCount(audio->sfxSource->voice()), 1);
    Click(*view().gameObject());  // anywhere on screen continues

    ASSERT_TRUE(NextLine());
    ExpectShown("Train", train + "NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.</font>");
    EXPECT_TRUE(LineIsMonospaced());
    PressSpace();

    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline", "Ticket, please. Oh, you're the one in cabin nine.");
    EXPECT_FALSE(LineIsMonospaced());
    PressSpace();

    // A spoken line revealed to its end without a skip, as the golden screenshot shows it.
    ASSERT_TRUE(NextLine(/*skip=*/false));
    ExpectShown("Wren", "That's me. Is something the matter?", /*portrait=*/true);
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
    PressSpace();
    // "Hold(0.5)": taps are off until the story goes on by itself.
    Frames(2);
    EXPECT_FALSE(view().clickInputEnabled());
    ASSERT_TRUE(NextLine());
    ExpectShown("",
                "A brass luggage tag hangs from the handle of cabin nine. The name on it has "
                "been scratched away.");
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
    Click(*list[1]->gameObject());
    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline", "Only the porter, Bram, turning down the beds at ten.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Ottoline", "I'd best finish my round. Ring if you need anything.");
    PressSpace();

    // "FadeOutHUD(0.3)" comes with the next line.
    engine::FadeGroup* hud = GameManager::Instance()->HUD.get();
    ASSERT_TRUE(NextLine());
    ExpectShown("", "She moves off down the corridor, humming something out of tune.");
    EXPECT_TRUE(FramesUntil([&] { return hud->alpha == 0; }, 30));
    PressSpace();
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
    Click(*grid[1]->gameObject());
    EXPECT_FALSE(view().isShowingBespokeChoices);
    ASSERT_TRUE(NextLine());
    ExpectShown("", "Two fingertips have drawn a circle in the fog on the glass.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Wren", "Whoever was meant to be here... they were here.", true);
    PressSpace();
    // Half a second later the tension track takes over, fading in.
    EXPECT_TRUE(FramesUntil([&] { return audio->GetState() == "Diningcarlockdown"; }, 30));
    EXPECT_TRUE(FramesUntil([&] { return audio->musicSource->clip()->name() == "Diningcarlockdown"; }, 5));
    EXPECT_LT(audio->musicSource->volume(), 0.5f);

    // A list again after "UnloadTooManyChoices"; the marker is not shown.
    list = ChoicesUnder(*view().choicesRoot, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(view().tooManyChoicesView->gameObject()->activeInHierarchy());
    EXPECT_EQ(list[0]->_text->text, "Look under the bunk");
    Click(*list[1]->gameObject());
    ASSERT_TRUE(NextLine());
    ExpectShown("", "You decide the puzzle can wait until daylight.");
    PressSpace();
    ASSERT_TRUE(NextLine());
    ExpectShown("Train", train + "VELLMOOR JUNCTION IN FOUR HOURS. SLEEP WELL.</font>");
    PressSpace();

    // "EndConversation()" closes the box; the music fades out over 2 s.
    Frames(2);
    EXPECT_FALSE(view().gameObject()->activeSelf());
    EXPECT_EQ(audio->GetState(), std::nullopt);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_TRUE(FramesUntil([&] { return !audio->musicSource->isPlaying(); }, 70));
    const std::string success = "<<<< Execution success!";
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{
                                "Attempting to execute >>>>TestLog(opening)\n",
                                "TestLog printing with: opening",
                                success,
                                "Attempting to execute >>>>PlayMusic(Library1)\n",
                                success,
                                "Attempting to execute >>>>PlaySFX(Trainwhistle)\n",
                                success,
                                "Attempting to execute >>>>PlayStorySFX(Ticketpunch)\n",
                                success,
                                "Attempting to execute >>>>Hold(0.5)\n",
                                success,
                                "Attempting to execute >>>>FadeOutHUD(0.3)\n",
                                success,
                                "Attempting to execute >>>>PlaySFX(Lockopen)\n",
                                success,
                                "Attempting to execute >>>>FadeInHUD(0.3)\n",
                                success,
                                "Attempting to execute >>>>PrepareTooManyChoices\n",
                                success,
                                "Attempting to execute >>>>UnloadTooManyChoices\n",
                                success,
                                "Attempting to execute >>>>PlayMusic(Diningcarlockdown, 0.5, 2)\n",
                                success,
                                "Attempting to execute >>>>StopMusic(2)\n",
                                success,
                                "Attempting to execute >>>>EndConversation()\n",
                                "End conversation",
                                success,
                            }));
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(OpeningOnAPhoneTest, TapsAloneAdvanceTheOpeningAndTakeAChoice) {
    Frames(1);
    StoryManager::Instance()->SetVariable(StoryManager::kPlayerNameVariable,
                                          ink::Value(std::string("Wren")));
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

}  // namespace
}  // namespace game
