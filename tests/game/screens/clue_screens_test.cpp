// The screens on the shipped Main scene with the clue test story: the train map (toggling,
// room moves, the marker, Escape), each picture choice screen answered by one click with the
// picture's index, the credits reached by "MoveToScreen" and the notices screen.
#include <gtest/gtest.h>

#include "engine/platform/render_passes.h"

#include "engine/platform/image_compare.h"
#include "game/core/stage_fade.h"
#include "game/screens/choice_screens.h"
#include "game/screens/credits_screen.h"
#include "game/screens/map_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/title_screen.h"
#include "tests/game/inventory/clue_fixture.h"

namespace game::testing {
namespace {

class ClueScreensTest : public ClueFixture {
  protected:
    MapScreen& map() { return *MapScreen::Instance(); }
    engine::GameObject& Car(const std::string& room) {
        return *FindObject("Canvas/GameViewport/MapScreen/" + room);
    }
    // "MoveToEnvironment" messages heard, as "key|top".
    std::vector<std::string> moves;
    void ListenForMoves() {
        EventManager::StartListening(
            events::MoveToEnvironment, EventListener(this, &movesKey_, [this](EventMessage* m) {
                moves.push_back(MessageGet<std::string>(m, keys::DestinationKey).value_or("?") +
                                "|" +
                                (MessageGet<bool>(m, keys::GoToTopKnot).value_or(false) ? "1" : "0"));
            }));
    }

  private:
    static inline const char movesKey_ = 0;
};

TEST_F(ClueScreensTest, TheMapTogglesHoldsTheStoryAndACarMovesToItsRoom) {
    ListenForMoves();
    engine::GameObject& button = *FindObject("Canvas/GameViewport/HUD/MapButton");
    Click(button);
    EXPECT_TRUE(map().isOpen());
    EXPECT_FALSE(GameManager::Instance()->CanAdvanceStory());
    PressEscape();  // Escape closes it
    EXPECT_FALSE(map().isOpen());
    EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
    overlays.clear();
    EventManager::TriggerEvent(events::ToggleMap, EventMessage{{keys::value, false}});
    EXPECT_EQ(overlays, "-");  // closed again, and said so
    EXPECT_FALSE(map().isOpen());

    Click(button);
    // The stage fades to black first; the move follows the fade.
    float fade = 0;
    std::function<void()> faded;
    StageFade::fadeToBlack = [&](float duration, std::function<void()> done) {
        fade = duration;
        faded = std::move(done);
    };
    // A destination with blanks around it moves to the trimmed room.
    Car("lounge").GetComponent<ChangeEnvironmentButton>()->Destination = "  lounge ";
    Click(Car("lounge"));
    StageFade::fadeToBlack = nullptr;
    EXPECT_FALSE(map().isOpen());
    EXPECT_FLOAT_EQ(fade, 0.25f);
    EXPECT_TRUE(moves.empty());
    ASSERT_TRUE(faded);
    faded();
    EXPECT_EQ(moves, (std::vector<std::string>{"lounge|1"}));
    EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
}

// The real pause menu reads Escape as the back stack's fallback: the Escape that closes the map
// is the map's alone; the next one, with nothing open, pauses; the one after resumes.
TEST_F(ClueScreensTest, AnEscapeThatClosesTheMapDoesNotAlsoPause) {
    GameManager::SetEnvironmentNameSource([] { return std::string("Lounge"); });
    PauseScreen* pause = engine::FindObjectOfType<PauseScreen>();
    ASSERT_NE(pause, nullptr);
    Click(*FindObject("Canvas/GameViewport/HUD/MapButton"));
    ASSERT_TRUE(map().isOpen());
    PressEscape();
    EXPECT_FALSE(map().isOpen());
    Frames(10);
    EXPECT_FALSE(pause->isOpen());
    PressEscape();
    EXPECT_TRUE(pause->isOpen());
    Frames(10);  // past its fade in
    PressEscape();
    EXPECT_FALSE(pause->isOpen());
    GameManager::SetEnvironmentNameSource({});
}

TEST_F(ClueScreensTest, TheMarkerSitsOnTheCurrentRoomsCarAndGoldenScreenshot) {
    GameManager::SetEnvironmentNameSource([] { return std::string("Lounge"); });
    Click(*FindObject("Canvas/GameViewport/HUD/MapButton"));
    engine::GameObject* marker = FindObject("Canvas/GameViewport/MapScreen/Marker");
    ASSERT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->rectTransform()->anchoredPosition.x,
              Car("lounge").rectTransform()->anchoredPosition.x);
    Frames(2);
    auto shot = runner->renderer().ReadPixels();
    ASSERT_TRUE(shot);
    auto golden = engine::CompareWithGolden(
        *shot, std::string(NIGHTCAR_CLUES_GOLDENS) + "/map_854x480.png");
    EXPECT_TRUE(golden.matches) << golden.message;
    GameManager::SetEnvironmentNameSource({});
    Click(*FindObject("Canvas/GameViewport/MapScreen/Close"));
    EXPECT_FALSE(map().isOpen());
    Click(*FindObject("Canvas/GameViewport/HUD/MapButton"));  // no room: no marker
    EXPECT_FALSE(marker->activeSelf());
}

// One click on a picture answers the story with that picture's index; the next click, on the
// same spot, reaches the box beneath.
TEST_F(ClueScreensTest, EachPictureScreenAnswersWithThePicturesIndexInOneClick) {
    struct Case {
        std::string knot, picture, answer, after;
        bool finger = false;  // taps of a finger in place of mouse clicks
    } cases[] = {
        {"LineUp", "fenn", "Picked Fenn.", "The line-up is done."},
        {"Arcade", "StarRaid", "Played Star Raid.", "Game over.", true},
        {"Library", "Atlases", "Went to the atlases.", "Back to the door."},
    };
    auto press = [&](const Case& c, const engine::GameObject& object) {
        if (!c.finger) return Click(object);
        Frames(1);
        auto [x, y] = CentreOf(object);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, x, y);
        Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, x, y);
        Frames(3);
    };
    for (const Case& c : cases) {
        story()->GoToKnot(c.knot);
        Advance();  // the question
        engine::GameObject* picture = nullptr;
        ASSERT_TRUE(FramesUntil([&] {
            for (auto* screen : view().gameObject()->GetComponentsInChildren<BespokeChoiceScreen>())
                if (auto* items = screen->items.get())
                    if ((picture = items->Find(c.picture))) return true;
            return false;
        })) << c.knot;
        Frames(12);  // faded in
        press(c, *picture);
        EXPECT_EQ(ShownLine(), c.answer) << c.knot;
        // The answered screen lets a click through to the box: a mouse or a finger goes on.
        press(c, *picture);
        EXPECT_EQ(ShownLine(), c.after) << c.knot;
        EXPECT_FALSE(view().isShowingBespokeChoices) << c.knot;
        Frames(15);  // the screen fades out and is gone
        EXPECT_TRUE(view().gameObject()->GetComponentsInChildren<BespokeChoiceScreen>().empty())
            << c.knot;
        Advance();
    }
}

// The keyboard alone: number key N takes the Nth picture of a picture screen and the Nth car
// of the map.
TEST_F(ClueScreensTest, NumberKeysTakeAPictureAndACar) {
    story()->GoToKnot("LineUp");
    Advance();
    ASSERT_TRUE(FramesUntil([&] {
        return !view().gameObject()->GetComponentsInChildren<WhoDunnitScreen>().empty();
    }));
    Frames(12);
    Press(engine::Key::Num3);
    EXPECT_EQ(ShownLine(), "Picked Fenn.");
    Press(engine::Key::Num1);  // answered: no second pick
    Advance();
    EXPECT_EQ(ShownLine(), "The line-up is done.");

    ListenForMoves();
    StageFade::fadeToBlack = [](float, std::function<void()> done) { done(); };
    Click(*FindObject("Canvas/GameViewport/HUD/MapButton"));
    ASSERT_TRUE(map().isOpen());
    Press(engine::Key::Num3);
    StageFade::fadeToBlack = nullptr;
    EXPECT_FALSE(map().isOpen());
    EXPECT_EQ(moves, (std::vector<std::string>{"lounge|1"}));
}

TEST_F(ClueScreensTest, APictureClickWithNoChoicesPendingDoesNothing) {
    engine::GameObject* screen = InstantiateTemplate("PortableAssets/Templates/ArcadeScreen");
    auto* arcade = screen->GetComponent<ArcadeScreen>();
    int called = 0;
    arcade->SetOnClickAction([&] { ++called; });
    ASSERT_TRUE(story()->story()->currentChoices().empty());
    arcade->OnLineItemClicked(arcade->items->Find("Racer"));
    EXPECT_EQ(called, 0);
}

TEST_F(ClueScreensTest, TheCreditsOpenFromTheStoryScrollAndReturnToTheTitle) {
    engine::RenderPasses::SetRenderer(nullptr);  // no pixel is read: frames are not drawn
    story()->GoToKnot("Credits");
    CreditsScreen* credits = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        credits = FindObject("Canvas/GameViewport/Screens")->GetComponentInChildren<CreditsScreen>();
        return credits != nullptr;
    }));
    Frames(1);
    engine::GameObject* column = credits->creditsRect.get();
    const auto sections = column->children();
    ASSERT_GE(sections.size(), 4u);
    EXPECT_EQ(sections[0]->name(), "PortedBy");
    EXPECT_EQ(sections[1]->name(), "PortSpacer");
    EXPECT_EQ(sections[2]->name(), "PortTestedBy");
    EXPECT_NE(CreditsScreen::FindText(sections[0], "BUILT BY"), nullptr);
    EXPECT_FALSE(sections[0]->Find("TwoColumns")->children()[1]->activeSelf());
    EXPECT_TRUE(sections[2]->Find("TwoColumns")->children()[1]->activeSelf());

    // Holding a tap scrolls two and a half times as fast.
    const float y0 = column->rectTransform()->anchoredPosition.y;
    Frames(3);
    const float slow = column->rectTransform()->anchoredPosition.y - y0;
    engine::Input::InjectKey(engine::Key::Space, true);
    Frames(3);  // the press has reached the emulated keys
    const float y1 = column->rectTransform()->anchoredPosition.y;
    Frames(3);
    const float fast = column->rectTransform()->anchoredPosition.y - y1;
    engine::Input::InjectKey(engine::Key::Space, false);
    EXPECT_NEAR(fast / slow, 2.5f, 0.01f);

    // Past its own height: once, the switch to the title is asked for 1.5 s later.
    column->rectTransform()->anchoredPosition.y = column->rectTransform()->rect.height + 1;
    Frames(2);
    EXPECT_FALSE(credits->creditsAnimating);
    Frames(50);  // 1.67 s at 30 fps
    EXPECT_TRUE(FramesUntil([] { return engine::FindObjectOfType<TitleScreen>() != nullptr; }))
        << "the title screen was asked for";
    EXPECT_EQ(engine::FindObjectOfType<CreditsScreen>(), nullptr);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

// Escape over the credits goes on to the title at once (and does not pause).
TEST_F(ClueScreensTest, EscapeSkipsTheCreditsToTheTitle) {
    engine::RenderPasses::SetRenderer(nullptr);  // no pixel is read: frames are not drawn
    GameManager::SetEnvironmentNameSource([] { return std::string("Lounge"); });
    story()->GoToKnot("Credits");
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<CreditsScreen>() != nullptr; }));
    Frames(2);
    PressEscape();
    EXPECT_FALSE(engine::FindObjectOfType<CreditsScreen>()->creditsAnimating);
    EXPECT_FALSE(engine::FindObjectOfType<PauseScreen>()->isOpen());
    EXPECT_TRUE(FramesUntil([] { return engine::FindObjectOfType<TitleScreen>() != nullptr; }, 90));
    GameManager::SetEnvironmentNameSource({});
}

TEST_F(ClueScreensTest, TheNoticesOpenOnTheirEventShowTheNoticesFileAndEscapeClosesThem) {
    int fallbacks = 0;
    BackStack::SetFallback([&] { ++fallbacks; });
    engine::GameObject* notices = FindObject("Canvas/GameViewport/NoticesScreen");
    EXPECT_FALSE(notices->activeSelf());
    EventManager::TriggerEvent(events::OpenOSS);
    ASSERT_TRUE(notices->activeSelf());
    const std::string& text =
        notices->GetComponent<OSSCopyrightScreen>()->noticesText->text;
    for (const char* name : {"SDL2", "FreeType", "HarfBuzz", "simdjson"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    PressEscape();
    EXPECT_FALSE(notices->activeSelf());
    EXPECT_EQ(fallbacks, 0);
}

}  // namespace
}  // namespace game::testing
