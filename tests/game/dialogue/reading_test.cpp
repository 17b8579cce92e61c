// The reading aids on the shipped Main scene: skip over seen lines (it stops at new text and at
// choices), auto-advance and what pauses it, every reading setting applied live through the
// settings screen's own controls, and the seen-lines file (versioned, a damaged one kept
// aside). Each test has its own data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/services/application.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/core/settings_keys.h"
#include "game/dialogue/dialog_view.h"
#include "game/dialogue/reading_aids.h"
#include "game/dialogue/seen_lines.h"
#include "game/dialogue/text_animators.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_input.h"
#include "game/screens/pause_screen.h"
#include "game/screens/settings_screen.h"
#include "game/stage/stage_character.h"
#include "game/story/story_manager.h"
#include "tests/game/support/title_skip.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 64.0f;

// A fresh data folder, removed afterwards.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() /
               ("nightcar-reading-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

void UseDataFolder(const std::filesystem::path& path) {
    engine::Application::SetPersistentDataPath(path.string());
    engine::PlayerPrefs::Reload();
    SeenLines::Instance().Reset();
}

class ReadingTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseDataFolder(data_.path);
        engine::RegisterUITypes();
        RegisterGameTypes();
        MobileInput::ResetForTests();
        ASSERT_TRUE(LoadScene("Main")) << ::testing::PrintToString(errors());
        ASSERT_TRUE(testing::SkipTitleToOpening([&] { StepFrames(1, kDt); }));
        ASSERT_TRUE(StepUntil([&] { return view() && view()->gameObject()->activeInHierarchy(); },
                              60, kDt));
    }
    void TearDown() override {
        MobileInput::ResetForTests();
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
        SeenLines::Instance().Reset();
        engine::Application::SetPersistentDataPath("");
        engine::PlayerPrefs::Reload();
    }
    DialogView* view() { return DialogView::Instance(); }
    ReadingModes* modes() { return ReadingModes::Instance(); }
    DialogReadingStyle* style() { return view()->gameObject()->GetComponent<DialogReadingStyle>(); }
    bool LineReady() {
        return view()->CanContinueNow() && !view()->textAnimating;
    }
    // Reads on as a player would: a tap whenever the line is whole, until `lines` distinct
    // lines have been shown (their texts in order) or the story offers choices.
    std::vector<std::string> Read(int lines) {
        std::vector<std::string> shown;
        for (int frame = 0; frame < 6000 && int(shown.size()) < lines; ++frame) {
            if (shown.empty() || shown.back() != view()->currentDialog)
                if (!view()->currentDialog.empty()) shown.push_back(view()->currentDialog);
            if (int(shown.size()) >= lines) break;
            if (!view()->fullscreenSkipButton->gameObject()->activeSelf()) break;  // choices
            if (LineReady()) view()->OnClickContinue();
            StepFrames(1, kDt);
        }
        return shown;
    }
    // Steps while skipping, collecting the lines shown; stops when skipping ends.
    std::vector<std::string> SkipAll(int maxFrames = 6000) {
        std::vector<std::string> shown;
        for (int frame = 0; frame < maxFrames && modes()->skipping; ++frame) {
            if (!view()->currentDialog.empty() &&
                (shown.empty() || shown.back() != view()->currentDialog))
                shown.push_back(view()->currentDialog);
            StepFrames(1, kDt);
        }
        if (!view()->currentDialog.empty() &&
            (shown.empty() || shown.back() != view()->currentDialog))
            shown.push_back(view()->currentDialog);
        return shown;
    }
    template <class T>
    T* Control(const std::string& key) {
        for (T* control : engine::FindObjectsOfType<T>(true))
            if (control->playerPrefKey == key) return control;
        return nullptr;
    }

    DataFolder data_;
};

TEST_F(ReadingTest, SkipGoesThroughSeenLinesAndStopsAtTheFirstUnseenOne) {
    const std::vector<std::string> firstPass = Read(6);
    ASSERT_EQ(firstPass.size(), 6u);
    // On an unseen line skip does not start.
    ASSERT_TRUE(StepUntil([&] { return LineReady(); }, 600, kDt));
    modes()->SetSkipping(true);
    StepFrames(1, kDt);
    EXPECT_FALSE(modes()->skipping);
    EXPECT_EQ(view()->currentDialog, firstPass.back());

    // The same conversation again: the six lines go by and skip stops at the seventh.
    StoryManager::Instance()->GoToKnot("Opening");
    ASSERT_TRUE(StepUntil([&] { return view()->currentDialog == firstPass[0]; }, 600, kDt));
    modes()->SetSkipping(true);
    const std::vector<std::string> skipped = SkipAll();
    EXPECT_FALSE(modes()->skipping);
    ASSERT_EQ(skipped.size(), 7u) << ::testing::PrintToString(skipped);
    for (size_t i = 0; i < firstPass.size(); ++i) EXPECT_EQ(skipped[i], firstPass[i]);
    EXPECT_FALSE(modes()->currentLineSeen);

    // The record is its own versioned file beside the settings, written when the app goes to
    // the background (it may be killed there without another frame); no save file is made.
    engine::Application::EnteringBackground();
    std::ifstream in(data_.path / SeenLines::kFileName);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.rfind("{\"version\":1,\"lines\":[", 0), 0u) << text;
    for (const std::string& name : data_.Files()) EXPECT_NE(name, "SaveData.data");
}

TEST_F(ReadingTest, SkipStopsAtChoicesWhenEveryLineBeforeThemWasSeen) {
    StoryManager* story = StoryManager::Instance();
    story->GoToKnot("cabin_nine");
    Read(1000);  // up to the grid of four choices
    ASSERT_EQ(story->story()->currentChoices().size(), 4u);
    story->GoToKnot("cabin_nine");
    StepFrames(1, kDt);
    modes()->SetSkipping(true);
    SkipAll();
    EXPECT_FALSE(modes()->skipping);
    StepFrames(2, kDt);
    EXPECT_EQ(story->story()->currentChoices().size(), 4u);
    EXPECT_FALSE(view()->fullscreenSkipButton->gameObject()->activeSelf());
}

TEST_F(ReadingTest, AutoAdvanceWaitsTheDelayAndPausesForHoldsAndThePauseMenu) {
    engine::PlayerPrefs::SetFloat(settings::AutoAdvanceDelay, 1.0f);
    // The on-screen toggle is the player's switch; the stored setting follows it.
    modes()->autoToggle->SetIsOn(true);
    EXPECT_TRUE(modes()->autoAdvance);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(settings::AutoAdvance, 0), 1);
    EXPECT_FLOAT_EQ(modes()->autoAdvanceDelay, 1.0f);

    ASSERT_TRUE(StepUntil([&] { return LineReady(); }, 1200, kDt));
    std::string line = view()->currentDialog;
    StepSeconds(0.9f, kDt);
    EXPECT_EQ(view()->currentDialog, line);
    StepSeconds(0.2f, kDt);
    EXPECT_NE(view()->currentDialog, line);

    // A hold keeps the finished line up however long it lasts.
    ASSERT_TRUE(StepUntil([&] { return LineReady(); }, 1200, kDt));
    line = view()->currentDialog;
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, true}});
    StepSeconds(3, kDt);
    EXPECT_EQ(view()->currentDialog, line);
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, false}});
    // The delay starts again after the hold.
    StepSeconds(0.9f, kDt);
    EXPECT_EQ(view()->currentDialog, line);
    // The paused game (time scale 0) stands still too.
    engine::Time::SetTimeScale(0);
    StepSeconds(3, kDt);
    EXPECT_EQ(view()->currentDialog, line);
    engine::Time::SetTimeScale(1);
    StepSeconds(0.2f, kDt);
    EXPECT_NE(view()->currentDialog, line);

    // Switched off, the line waits for the player.
    modes()->autoToggle->SetIsOn(false);
    ASSERT_TRUE(StepUntil([&] { return LineReady(); }, 1200, kDt));
    line = view()->currentDialog;
    StepSeconds(4, kDt);
    EXPECT_EQ(view()->currentDialog, line);
}

// Every reading setting, changed through the settings screen's own control while a line is up,
// shows on the box in the next frame, and going back to the default restores the box.
TEST_F(ReadingTest, ReadingSettingsApplyLiveAndReturnToTheBoxAsItWas) {
    ASSERT_TRUE(StepUntil([&] { return LineReady(); }, 1200, kDt));
    engine::GameObject* panel = style()->panel.get();
    engine::Text* text = view()->mainText.get();
    DialogTextAnimator* animator = view()->textAnimator.get();
    engine::GameObject* nameTag = view()->nameTagRoot.get();
    engine::GameObject* toggles = modes()->autoToggle->gameObject()->parent();
    const float panelHeight = panel->rectTransform()->sizeDelta.y;
    const float nameTagY = nameTag->rectTransform()->anchoredPosition.y;
    const float togglesY = toggles->rectTransform()->anchoredPosition.y;
    const float fontSize = text->fontSize;
    const std::string font = text->font;
    const engine::Color panelColor = style()->panelImage->color;
    const float letterDelay = animator->letterDelay;
    const engine::Vector3 startOffset = animator->startOffset;
    ASSERT_NE(startOffset.y, 0);

    struct Case {
        const char* key;
        int step;  // stepper: steps from the default; toggle: 1 on
        std::function<void()> expectChanged;
    };
    const Case cases[] = {
        {"TextSize", 2,
         [&] {
             EXPECT_FLOAT_EQ(panel->rectTransform()->sizeDelta.y, panelHeight * 1.4f);
             EXPECT_FLOAT_EQ(text->fontSize, fontSize * 1.4f);
             // What stands on the panel rises with its top edge.
             EXPECT_FLOAT_EQ(nameTag->rectTransform()->anchoredPosition.y,
                             nameTagY + panelHeight * 0.4f);
             EXPECT_FLOAT_EQ(toggles->rectTransform()->anchoredPosition.y,
                             togglesY + panelHeight * 0.4f);
         }},
        {"TextSize", 1,
         [&] { EXPECT_FLOAT_EQ(panel->rectTransform()->sizeDelta.y, panelHeight * 1.2f); }},
        {"TextSpeed", -1, [&] { EXPECT_FLOAT_EQ(animator->letterDelay, letterDelay * 1.8f); }},
        {"TextSpeed", 1, [&] { EXPECT_FLOAT_EQ(animator->letterDelay, letterDelay * 0.45f); }},
        {"TextSpeed", 2, [&] { EXPECT_FALSE(view()->textAnimationEnabled); }},
        {"HighContrastDialog", 1,
         [&] {
             EXPECT_EQ(style()->panelImage->color.a, 1);
             EXPECT_EQ(style()->panelImage->color.r, 0);
             EXPECT_EQ(text->color.r, 1);
         }},
        {"DyslexiaFont", 1,
         [&] {
             EXPECT_EQ(text->font, "OpenDyslexic");
             EXPECT_EQ(view()->nameTagText->font, "OpenDyslexic");
         }},
        {"ReducedMotion", 1,
         [&] {
             EXPECT_EQ(animator->startOffset.y, 0);
             EXPECT_FLOAT_EQ(settings::FadeDuration(1), 0.25f);
         }},
        {"AutoAdvance", 1,
         [&] {
             EXPECT_TRUE(modes()->autoAdvance);
             EXPECT_TRUE(modes()->autoToggle->isOn);
         }},
        {"AutoAdvanceDelay", 2, [&] { EXPECT_FLOAT_EQ(modes()->autoAdvanceDelay, 3.0f); }},
    };
    auto expectDefaults = [&] {
        EXPECT_FLOAT_EQ(panel->rectTransform()->sizeDelta.y, panelHeight);
        EXPECT_FLOAT_EQ(nameTag->rectTransform()->anchoredPosition.y, nameTagY);
        EXPECT_FLOAT_EQ(text->fontSize, fontSize);
        EXPECT_EQ(text->font, font);
        EXPECT_EQ(style()->panelImage->color.a, panelColor.a);
        EXPECT_FLOAT_EQ(animator->letterDelay, letterDelay);
        EXPECT_EQ(animator->startOffset.y, startOffset.y);
        EXPECT_TRUE(view()->textAnimationEnabled);
        EXPECT_FALSE(modes()->autoAdvance);
        EXPECT_FLOAT_EQ(modes()->autoAdvanceDelay, 1.5f);
        EXPECT_FLOAT_EQ(settings::FadeDuration(1), 1.0f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " by " + std::to_string(c.step));
        if (auto* stepper = Control<SettingsOptionStepper>(c.key)) {
            stepper->StepBy(c.step);
            StepFrames(1, kDt);
            c.expectChanged();
            stepper->StepBy(-c.step);
        } else {
            SettingsToggle* toggle = Control<SettingsToggle>(c.key);
            ASSERT_NE(toggle, nullptr) << "no control for " << c.key;
            toggle->toggle()->SetIsOn(true);
            StepFrames(1, kDt);
            c.expectChanged();
            toggle->toggle()->SetIsOn(false);
        }
        StepFrames(1, kDt);
        expectDefaults();
    }
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

// The keyboard: A and S switch auto and skip over a line; in the settings, the arrows pick a
// row and change it, and the box follows at once.
TEST_F(ReadingTest, KeysSwitchAutoAndSkipAndDriveTheReadingSettings) {
    // The real keyboard as the platform's input step reads it, one frame down, one up.
    auto frame = [&] {
        engine::Input::Update(1920, 1080);
        StepFrames(1, kDt);
    };
    auto press = [&](engine::Key key) {
        engine::Input::InjectKey(key, true);
        frame();
        engine::Input::InjectKey(key, false);
        frame();
    };
    ASSERT_TRUE(StepUntil([&] { return LineReady(); }, 1200, kDt));
    press(engine::Key::A);
    EXPECT_TRUE(modes()->autoAdvance);
    EXPECT_TRUE(modes()->autoToggle->isOn);
    press(engine::Key::A);
    EXPECT_FALSE(modes()->autoAdvance);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(settings::AutoAdvance, 1), 0);
    // Skip starts and, on this unseen line, ends at once.
    engine::Input::InjectKey(engine::Key::S, true);
    frame();
    EXPECT_FALSE(modes()->skipping);
    EXPECT_FALSE(modes()->skipToggle->isOn);
    engine::Input::InjectKey(engine::Key::S, false);
    frame();

    // The settings and the pause menu are driven by the keyboard's menu navigation: Tab walks
    // the open screen's controls, Return presses the one selected.
    auto tabTo = [&](const engine::Selectable* target) {
        for (int i = 0; i < 40 && engine::KeyNavigation::selected() != target; ++i)
            press(engine::Key::Tab);
        return engine::KeyNavigation::selected() == target;
    };
    SettingsScreen* settingsScreen = engine::FindObjectOfType<SettingsScreen>(true);
    ASSERT_NE(settingsScreen, nullptr);
    settingsScreen->Open();
    settingsScreen->SwitchTab(SettingsScreen::NavigationTabType::General);
    StepFrames(1, kDt);
    const float height = style()->panel->rectTransform()->sizeDelta.y;
    SettingsOptionStepper* textSize = nullptr;
    SettingsToggle* highContrast = nullptr;
    for (auto* stepper : settingsScreen->gameObject()->GetComponentsInChildren<SettingsOptionStepper>())
        if (stepper->playerPrefKey == settings::TextSize) textSize = stepper;
    for (auto* toggle : settingsScreen->gameObject()->GetComponentsInChildren<SettingsToggle>())
        if (toggle->playerPrefKey == settings::HighContrastDialog) highContrast = toggle;
    ASSERT_TRUE(textSize && highContrast);
    ASSERT_TRUE(tabTo(textSize->btnMore.get()));
    press(engine::Key::Return);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(settings::TextSize, 0), 1);
    EXPECT_FLOAT_EQ(style()->panel->rectTransform()->sizeDelta.y, height * 1.2f);
    ASSERT_TRUE(tabTo(highContrast->toggle()));
    press(engine::Key::Return);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(settings::HighContrastDialog, 0), 1);
    ASSERT_TRUE(tabTo(textSize->btnLess.get()));
    press(engine::Key::Return);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(settings::TextSize, 1), 0);
    EXPECT_FLOAT_EQ(style()->panel->rectTransform()->sizeDelta.y, height);
    settingsScreen->Close();

    // The pause menu (Escape) too: Resume picked and pressed by keys closes it.
    PauseScreen* pause = engine::FindObjectOfType<PauseScreen>(true);
    ASSERT_NE(pause, nullptr);
    press(engine::Key::Escape);
    ASSERT_TRUE(StepUntil(
        [&] { return pause->canvasGroup->interactable && !pause->isTransitioning; }, 120, kDt));
    engine::Selectable* resume = nullptr;
    for (auto* button : pause->gameObject()->GetComponentsInChildren<engine::Button>())
        if (button->gameObject()->name() == "Resume") resume = button;
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(tabTo(resume));
    press(engine::Key::Return);
    EXPECT_TRUE(StepUntil([&] { return !pause->isOpen(); }, 120, kDt));
}

// Reduced motion: a character sent to another place stands there in the next frame; without
// it, the character glides there over several frames.
TEST_F(ReadingTest, ReducedMotionPutsCharactersInPlaceWithoutAGlide) {
    StageCharacter* character = nullptr;
    for (int frame = 0; frame < 3000 && !character; ++frame) {
        for (StageCharacter* c : engine::FindObjectsOfType<StageCharacter>())
            if (c->isActiveOnStage && !c->isWaiting() && !c->isExiting()) character = c;
        if (LineReady()) view()->OnClickContinue();
        StepFrames(1, kDt);
    }
    ASSERT_NE(character, nullptr) << "no character came on stage";
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        engine::PlayerPrefs::SetInt(settings::ReducedMotion, reduced ? 1 : 0);
        EventManager::TriggerEvent(events::PlayerPrefUpdated,
                                   EventMessage{{keys::PlayerPrefKey, std::string("ReducedMotion")}});
        const float target = character->anchoredPosition().x + 300;
        character->SetTargetX(target);
        StepFrames(1, kDt);
        if (reduced)
            EXPECT_NEAR(character->anchoredPosition().x, target, 0.1f);
        else
            EXPECT_LT(character->anchoredPosition().x, target - 50);
        StepSeconds(4, kDt);
        EXPECT_NEAR(character->anchoredPosition().x, target, 1.0f);
    }
}

// The seen-lines file: a round trip, and each kind of damage kept aside under a time-stamped
// name with an error naming it, the record starting empty and written fresh afterwards.
TEST(SeenLinesFile, RoundTripsAndKeepsADamagedFileAside) {
    engine::LogCapture logs;
    DataFolder data;
    UseDataFolder(data.path);
    SeenLines& seen = SeenLines::Instance();
    const auto a = SeenLines::Key("Opening", "Mara", "Tickets, please.");
    EXPECT_NE(a, SeenLines::Key("Opening", "Mara", "Tickets, please!"));
    EXPECT_NE(a, SeenLines::Key("Opening.platform", "Mara", "Tickets, please."));
    EXPECT_NE(a, SeenLines::Key("Opening", "", "Mara Tickets, please."));
    EXPECT_TRUE(seen.Mark(a));
    EXPECT_FALSE(seen.Mark(a));
    ASSERT_TRUE(seen.Flush());
    seen.Reset();
    EXPECT_TRUE(seen.Contains(a));
    EXPECT_EQ(seen.size(), 1u);

    const char* damaged[] = {
        "not json at all",
        R"({"version":2,"lines":[]})",
        R"({"version":1})",
        R"({"version":1,"lines":["xyz"]})",
        R"({"version":1,"lines":[12]})",
        "[1,2,3]",
    };
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        std::ofstream(data.path / SeenLines::kFileName) << content;
        logs.Clear();
        seen.Reset();
        EXPECT_FALSE(seen.Contains(a));
        EXPECT_EQ(seen.size(), 0u);
        ASSERT_EQ(logs.texts(engine::LogLevel::Error).size(), 1u);
        const std::string error = logs.texts(engine::LogLevel::Error)[0];
        EXPECT_NE(error.find("kept aside as"), std::string::npos) << error;
        std::vector<std::string> files = data.Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("SeenLines.json.unreadable-", 0), 0u) << files[0];
        EXPECT_EQ(files[0].size(), std::string("SeenLines.json.unreadable-YYYYMMDD-HHMMSS").size());
        EXPECT_NE(error.find(files[0]), std::string::npos) << error;
        // The kept-aside file is as it was; the next write makes a fresh record.
        seen.Mark(a);
        ASSERT_TRUE(seen.Flush());
        EXPECT_EQ(data.Files().size(), 2u);
    }

    // Damaged twice within a second: both kept, the second under a numbered name.
    std::filesystem::remove_all(data.path);
    std::filesystem::create_directories(data.path);
    for (int i = 0; i < 2; ++i) {
        std::ofstream(data.path / SeenLines::kFileName) << "damaged " << i;
        seen.Reset();
        EXPECT_EQ(seen.size(), 0u);
    }
    EXPECT_EQ(data.Files().size(), 2u);

    // A folder where the file should be is left alone and never written over.
    std::filesystem::remove_all(data.path);
    std::filesystem::create_directories(data.path / SeenLines::kFileName);
    logs.Clear();
    seen.Reset();
    seen.Mark(a);
    EXPECT_TRUE(seen.Flush());
    EXPECT_TRUE(std::filesystem::is_directory(data.path / SeenLines::kFileName));
    EXPECT_EQ(logs.texts(engine::LogLevel::Error).size(), 1u);

    seen.Reset();
    engine::Application::SetPersistentDataPath("");
}

}  // namespace
}  // namespace game
