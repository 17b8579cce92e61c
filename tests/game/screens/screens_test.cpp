// The frame screens in the Main scene: the pause menu freezing time and audio, the settings
// controls storing, announcing and applying their keys, the settings screen's tabs and display
// list, and the name entry's classification of typed names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/application.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/screens/frame_components.h"
#include "game/screens/name_entry_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/settings_screen.h"
#include "game/screens/title_screen.h"
#include "tests/game/persistence/test_files.h"
#include "tests/game/support/title_skip.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Loads the Main scene, gets past its title and calls the pause, settings and move components
// directly while the clock is stepped by hand. Their effects are read from shared static state
// such as PlayerPrefs, Time, AudioManager and GameManager, and from a list filled by a
// PlayerPrefUpdated listener. SetUp therefore redirects the stored settings before the scene
// loads, and TearDown puts the overrides back for the next test. StartUpTest begins at the splash
// scene instead, while the name entry and frame component tests build their objects without a
// scene.
class ScreensTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The path has to change before the reload, and both before the scene loads, so that the
        // controls start from the scratch folder's settings.
        engine::Application::SetPersistentDataPath(data_.path().string());
        engine::PlayerPrefs::Reload();
        engine::RegisterUITypes();
        RegisterGameTypes();
        // The lambda reads room_ at each call, so a test changes the room by assigning the string.
        // It captures the fixture, which is why TearDown replaces it.
        GameManager::SetEnvironmentNameSource([this] { return room_; });
        ASSERT_TRUE(LoadScene("Main")) << ::testing::PrintToString(errors());
        ASSERT_TRUE(testing::SkipTitleToOpening([&] { StepFrames(1); }));
        StepFrames(2);
        // Listening starts after the scene has settled, so announcements_ holds nothing from
        // start-up.
        EventManager::StartListening(events::PlayerPrefUpdated, announced_);
    }
    void TearDown() override {
        // The listener's callback captures this fixture, so it must be unregistered before the
        // fixture is destroyed.
        EventManager::StopListening(events::PlayerPrefUpdated, announced_);
        GameManager::SetEnvironmentNameSource({});
        engine::Application::SetMobileOverride(std::nullopt);
        engine::Screen::SetDisplayOverride(std::nullopt);
        engine::Time::SetTimeScale(1);
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
        // This follows the engine fixture's own teardown, and the reload follows the path change,
        // so the values set by this test do not stay in memory for the next one.
        engine::Application::SetPersistentDataPath("");
        engine::PlayerPrefs::Reload();
    }
    // Returns the first component of the type whose object has this exact name, or nullptr when
    // there is none.
    template <class T>
    T* Find(const std::string& objectName) {
        for (T* c : engine::FindObjectsOfType<T>(true))
            if (c->gameObject()->name() == objectName) return c;
        return nullptr;
    }
    // The result is dereferenced unchecked, so this needs a scene with a PauseScreen on an object
    // named PauseMenu.
    PauseScreen& Pause() { return *Find<PauseScreen>("PauseMenu"); }
    SettingsScreen& Settings() { return *SettingsScreen::Instance(); }

    persistence_test::ScratchDir data_;
    std::string room_ = "SleeperCorridor";
    std::vector<std::string> announcements_;
    // Keeps the key of each announcement in order. A message without a key is recorded as "?", so
    // it still breaks an exact comparison of the list.
    EventListener announced_{this, &announcements_, [this](EventMessage* m) {
                                 announcements_.push_back(
                                     MessageGet<std::string>(m, keys::PlayerPrefKey).value_or("?"));
                             }};
};

TEST_F(ScreensTest, PauseFreezesTimeAndAudioAndResumesThem) {
    PauseScreen& pause = Pause();
    EXPECT_FALSE(pause.canvasGroup->interactable);
    EXPECT_EQ(pause.canvasGroup->alpha, 0.0f);
    pause.Open();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioManager::paused());
    EXPECT_TRUE(GameManager::Instance()->isAScreenActive());
    EXPECT_FALSE(GameManager::Instance()->CanAdvanceStory());
    // The fade runs on real time while the game's clock stands still.
    const float gameTime = engine::Time::time();
    StepSeconds(0.2f);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(pause.canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(pause.isTransitioning);

    pause.Close();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioManager::paused());
    EXPECT_FALSE(GameManager::Instance()->isAScreenActive());
    StepSeconds(0.3f);
    EXPECT_EQ(pause.canvasGroup->alpha, 0.0f);
    // The same reading that stood still during the pause has to grow once the menu is closed.
    EXPECT_GT(engine::Time::time(), gameTime);

    // Closing during the final push, outside a conversation, runs at the assist speed.
    engine::PlayerPrefs::SetFloat("MinigameSpeed", 0.5f);
    // Close picks the time scale from the room: in SleeperCorridor it went back to 1 above, and
    // here it takes the stored MinigameSpeed of 0.5.
    room_ = "Final_Push";
    GameManager::Instance()->EndConversation("");
    pause.Open();
    pause.Close();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // A pause menu does not open over another screen.
    engine::Time::SetTimeScale(1);
    // No second screen is really opened; the message alone marks one as active.
    EventManager::TriggerEvent(events::ScreenOverlayUpdate,
                               EventMessage{{keys::isScreenActive, true}});
    // Lets the fade of the last Close run out, so the zero alpha checked below can only mean that
    // Open was refused.
    StepSeconds(0.3f);
    pause.Open();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(pause.canvasGroup->alpha, 0.0f);
}

TEST_F(ScreensTest, ALoadedSaveClosesThePauseMenuAndChildScreensAreCounted) {
    PauseScreen& pause = Pause();
    pause.Open();
    StepSeconds(0.2f);
    Settings().Open();
    EXPECT_TRUE(pause.activeChild);
    Settings().Close();
    EXPECT_FALSE(pause.activeChild);
    // The event alone closes the menu, with no call to Close. Time and interactability are checked
    // with no frame stepped in between, so both must change at once.
    EventManager::TriggerEvent(events::LoadedSaveState);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause.canvasGroup->interactable);
}

TEST_F(ScreensTest, ControlsStoreAnnounceAndApplyTheirKeys) {
    Settings().Open();
    Settings().SwitchTab(SettingsScreen::NavigationTabType::GraphicsAudio);
    StepFrames(1);
    auto* music = Find<SettingsSlider>("Track");
    ASSERT_NE(music, nullptr);
    // The object name is a general one, so the key confirms that the right slider was found before
    // its value is tested.
    ASSERT_EQ(music->playerPrefKey, "MusicVolume");
    EXPECT_EQ(music->slider()->value(), 1.0f);  // the default, never written
    music->slider()->SetValue(0.3f);
    // The fallback of 1 differs from the 0.3 just set, so a value that was never stored would fail
    // here.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume", 1), 0.3f);
    // Comparing the whole list proves that one change sends one announcement, and that opening the
    // screen and switching tabs sent none.
    EXPECT_EQ(announcements_, std::vector<std::string>{"MusicVolume"});
    EXPECT_FLOAT_EQ(AudioManager::Instance()->musicVolume(), 0.3f);

    Settings().SwitchTab(SettingsScreen::NavigationTabType::General);
    StepFrames(1);
    auto* textAnimation = Find<SettingsToggle>("Box");
    ASSERT_NE(textAnimation, nullptr);
    ASSERT_EQ(textAnimation->playerPrefKey, "TextAnimation");
    EXPECT_TRUE(textAnimation->toggle()->isOn);
    textAnimation->toggle()->SetIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TextAnimation", 1), 0);
    EXPECT_FALSE(DialogView::Instance()->textAnimationEnabled);

    // Stored for the next run.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Drops the values held in memory, so the two reads below come from what Save wrote.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume", 1), 0.3f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TextAnimation", 1), 0);
}

TEST_F(ScreensTest, TheSpeedStepperAndTheAssistLabel) {
    Settings().Open();
    Settings().SwitchTab(SettingsScreen::NavigationTabType::Assist);
    StepFrames(1);
    // The button of the current tab is the one that cannot be pressed, and the content objects
    // switch along with it.
    EXPECT_FALSE(Settings().buttonAssistTab->interactable);
    EXPECT_TRUE(Settings().buttonGeneralTab->interactable);
    EXPECT_TRUE(Settings().assistContent->activeSelf());
    EXPECT_FALSE(Settings().generalContent->activeSelf());
    auto* speed = Find<SettingsPercentageIncrementer>("Speed");
    auto* label = Find<AssistModeActiveToggle>("Assist Mode");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->tabText->text, "Assist Mode");
    EXPECT_EQ(speed->displayText->text, "100%");
    EXPECT_EQ(speed->displayText->color, speed->textColorInactive);
    EXPECT_FALSE(speed->btnMore->interactable);
    // One step is ten points, so 100% becomes 90%. Anything below full speed counts as assistance,
    // which changes the text colour and marks the tab label as active.
    speed->Decrement();
    EXPECT_EQ(speed->displayText->text, "90%");
    EXPECT_EQ(speed->displayText->color, speed->textColorActive);
    EXPECT_TRUE(speed->btnMore->interactable);
    EXPECT_EQ(label->tabText->text, "Assist Mode\n<size=70%>ACTIVE</size>");
    // Four of these calls go from 90% through 80, 70 and 60 to 50%; the last two meet the lower
    // limit and change nothing.
    for (int i = 0; i < 6; ++i) speed->Decrement();
    EXPECT_FLOAT_EQ(speed->percentage, 0.5f);
    EXPECT_EQ(speed->displayText->text, "50%");
    EXPECT_FALSE(speed->btnLess->interactable);
    // Five steps lead from 50% back to 100%, where the label loses its ACTIVE line.
    for (int i = 0; i < 5; ++i) speed->Increment();
    EXPECT_EQ(label->tabText->text, "Assist Mode");

    // Another key leaves the label alone; the rings multiplier turns it on and off.
    engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 0.9f);
    // The multiplier is already stored as 0.9 at this point, yet the label keeps its text until
    // its own key is announced.
    AnnouncePlayerPref("MusicVolume");
    EXPECT_EQ(label->tabText->text, "Assist Mode");
    AnnouncePlayerPref("MinigameRingsRequired");
    EXPECT_EQ(label->tabText->text, "Assist Mode\n<size=70%>ACTIVE</size>");
    engine::PlayerPrefs::SetFloat("MinigameRingsRequired", 1);
    AnnouncePlayerPref("MinigameRingsRequired");
    EXPECT_EQ(label->tabText->text, "Assist Mode");
}

TEST_F(ScreensTest, TheResolutionListOffersSixteenByNineAtTheCurrentRate) {
    engine::DisplayOverride display;
    display.modes = {{1280, 1024, 60}, {1920, 1080, 60}, {1920, 1080, 50}};
    display.current = {2560, 1440, 60};
    display.name = "Desk";
    engine::Screen::SetDisplayOverride(display);
    // Set by hand so that the screen's upper limit agrees with the display that was just
    // overridden.
    Settings().maxResolution = display.current;
    Settings().RebuildDropdownOptions();
    // 1280x1024 is dropped for its shape and 1920x1080 at 50 Hz for its rate. 1024x576, 1280x720
    // and 2560x1440 are offered although the mode list lacks them, and the order is not by size:
    // the listed mode comes first.
    EXPECT_EQ(Settings().resolutionDropdown->options,
              (std::vector<std::string>{"1920x1080 60 Hz", "1024x576 60 Hz", "1280x720 60 Hz",
                                        "2560x1440 60 Hz"}));
    engine::Application::SetMobileOverride(true);
    // A rebuild replaces the earlier options instead of adding to them, so a single entry is left
    // on mobile.
    Settings().RebuildDropdownOptions();
    EXPECT_EQ(Settings().resolutionDropdown->options, std::vector<std::string>{"Native"});
}

// The shipped start: the splash scene opens the game scene, whose story opens the title.
class StartUpTest : public engine::testing::EngineFixture {
  protected:
    void TearDown() override {
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(StartUpTest, TheSplashOpensTheGameOnItsTitleScreen) {
    engine::RegisterUITypes();
    RegisterGameTypes();
    ASSERT_TRUE(LoadScene("Splash")) << ::testing::PrintToString(errors());
    // Long enough for the splash to finish and hand over to Main; the title comes from the story
    // afterwards and is waited for separately.
    StepSeconds(4.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    EXPECT_TRUE(StepUntil([] { return engine::FindObjectOfType<TitleScreen>() != nullptr; }));
    // The story must hold while the title is up, or its lines would run on behind it.
    EXPECT_TRUE(GameManager::Instance()->isStoryProgressionPaused());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST(NameEntryTest, TypedNamesAreAnsweredAsTheStoryExpects) {
    using R = NameEntryScreen::InputResponse;
    // A bare component is enough, because the cases depend only on its default name lists.
    NameEntryScreen screen;
    struct Case {
        const char* typed;
        R expected;
    };
    const Case cases[] = {
        {"Wren", R::ValidName},
        {"  Ottoline  ", R::ExistingCharacter},
        {"OTTO LINE", R::ExistingCharacter},     // blanks and case do not hide a cast name
        {"Madame Vesna", R::ValidName},          // a reserved name with a blank never matches
        {"Cassia", R::ExistingCharacter},        // "ass" counts only as the whole name
        {"Bass", R::ValidName},
        {"ass", R::Inappropriate},
        {"sh1t", R::Inappropriate},
        {"b@stard", R::Inappropriate},
        {"c0ck", R::Inappropriate},
        {"$1u+", R::Inappropriate},
        {"f u c k", R::Inappropriate},           // split by blanks
        {"Mr\tBitch", R::Inappropriate},         // any white space is removed first
    };
    // Classify removes white space and ignores case before it compares, so "  Ottoline  " and
    // "OTTO LINE" both end up as "ottoline". For the same reason a reserved entry that contains a
    // blank can never equal the cleaned text.
    for (const Case& c : cases) EXPECT_EQ(screen.Classify(c.typed), c.expected) << c.typed;
    // A reserved name that is also inappropriate is answered as inappropriate.
    screen.existingCharacters.push_back("arsene");
    // With the added entry both answers would fit this name, so the result shows which check takes
    // precedence.
    EXPECT_EQ(screen.Classify("Arsene"), R::Inappropriate);
}

// Some entries must equal the whole text and others may sit anywhere in it: "tit" matches but
// "title" does not, while "xcumsx" is caught inside other letters. A look-alike can stand for more
// than one letter: in "h1t1er" the first 1 is read as i and the second as l. Blanks are skipped
// here too, but case is not folded, so callers must pass lower case.
TEST(NameEntryTest, ProfanityFilterMatchesWholeNamesWordsAnywhereAndLookAlikes) {
    struct Case {
        const char* text;
        bool inappropriate;
    };
    const Case cases[] = {
        {"@ss", true},      {"asss", false},   {"tit", true},      {"title", false},
        {"cum", true},      {"cums", true},    {"cum$", false},  // "5" in the list is a plain s
        {"scumbag", false}, {"xcumsx", true},  {"p1ss", true},     {"pi$$", true},
        {"s1u+", true},     {"sl", false},     {"3", false},       {"", false},
        {"big shit", true}, {"a s s", true},   {"my bi+ch", true}, {"bitc", false},
        {"Shit", false},  // the caller lowers the case first
        {"h1t1er", true},   {"hitlex", false}, {"prickly", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameEntryScreen::IsInappropriate(c.text), c.inappropriate) << c.text;
}

TEST(FrameComponentsTest, GlowSizesAndTheImageCycle) {
    // The longer side does not decide the size: 50 by 400 gives the small glow, although a width
    // of 400 gives the large one below.
    EXPECT_EQ(HoverEffect::GlowSizeFor({50, 400}), 6.0f);
    EXPECT_EQ(HoverEffect::GlowSizeFor({400, 500}), 18.0f);
    EXPECT_EQ(HoverEffect::GlowSizeFor({200, 200}), 12.0f);
    CycleScreenAssets cycle;
    // Three empty entries will do, since the test follows the index and not the pictures.
    cycle.screenAssets.resize(3);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // The index moves on before it is read, so the first value is 1; after 2, the last of
        // three, it wraps to 0.
        cycle.UpdateImage();
        shown.push_back(cycle.currIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(ScreensTest, AMoveToAScreenOfSpacesDoesNothing) {
    auto* move = engine::GameObject::Create("Mover")->AddComponent<MoveToScreenButton>();
    move->DestinationScreen = "   ";
    move->TriggerMove();
    // Gives a screen load time to arrive, so the empty root below is not just a check made too
    // early.
    StepFrames(3);
    EXPECT_TRUE(GameManager::Instance()->asyncScreensRoot->children().empty());
    // The same button works once it has a real name, which shows that the blank destination was
    // what stopped the first move.
    move->DestinationScreen = "TitleScreen";
    move->TriggerMove();
    EXPECT_TRUE(StepUntil([] { return engine::FindObjectOfType<TitleScreen>() != nullptr; }));
}

}  // namespace
}  // namespace game
