// The inventory on the shipped Main scene with the clue test story: the screen mirrors the
// story's list (items without art included), a pick answers the story and releases it once,
// marked choices open the pick, the tutorial, Escape, and a golden screenshot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/image_compare.h"
#include "game/inventory/inventory_screen.h"
#include "tests/game/inventory/clue_fixture.h"

namespace game::testing {
namespace {

class InventoryTest : public ClueFixture {
  protected:
    InventoryScreen& screen() { return *InventoryScreen::Instance(); }
    InventoryButton& hudButton() {
        return *FindObject("Canvas/GameViewport/HUD/InventoryButton")->GetComponent<InventoryButton>();
    }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (auto& thumbnail : screen().currentItems)
            keys.push_back(thumbnail ? thumbnail->ItemKey() : "<gone>");
        return keys;
    }
    InventoryItemThumbnailView* Slot(const std::string& key) {
        for (auto& thumbnail : screen().currentItems)
            if (thumbnail && thumbnail->ItemKey() == key) return thumbnail.get();
        return nullptr;
    }
    engine::GameObject& ShowButton() { return *screen().showItemButton->gameObject(); }
};

TEST_F(InventoryTest, TheScreenAndTheHudButtonMirrorTheStorysList) {
    EXPECT_EQ(hudButton().canvasGroup()->alpha, 0);  // empty: hidden and not clickable
    EXPECT_FALSE(hudButton().canvasGroup()->interactable);
    story()->GoToKnot("GetThree");
    EXPECT_EQ(hudButton().canvasGroup()->alpha, 1);
    EXPECT_TRUE(hudButton().canvasGroup()->blocksRaycasts);

    Click(*hudButton().gameObject());  // browse from the HUD
    ASSERT_TRUE(screen().isOpen());
    EXPECT_TRUE(screen().closeButton->activeSelf());
    EXPECT_FALSE(ShowButton().activeSelf());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"amberbutton", "monocle", "pocketwatch", "", "",
                                                "", "", ""}));
    for (size_t i = 3; i < 8; ++i) {
        EXPECT_FALSE(screen().currentItems[i]->_button->interactable);
        EXPECT_FLOAT_EQ(screen().currentItems[i]->_thumbnailBorder->color.a, 0.2f);
    }
    EXPECT_EQ(screen().nameText->text, "Amber Button");  // the first item is selected
    // Its zoom override sizes the zoom backing to the picture.
    EXPECT_EQ(screen().zoomBacking->rectTransform()->sizeDelta, (engine::Vector2{960, 720}));
    Click(*Slot("monocle")->gameObject());
    EXPECT_EQ(screen().nameText->text, "Monocle");
    EXPECT_TRUE(Slot("monocle")->Selected());
    EXPECT_FALSE(Slot("amberbutton")->Selected());
    // The screen's close button stands where the on-screen pause button does: that one steps
    // aside while the screen is open.
    engine::GameObject* pause = MobileControls::Instance()->pauseButton();
    Frames(6);
    EXPECT_FALSE(pause->activeSelf());

    Click(*screen().closeButton);
    EXPECT_FALSE(screen().isOpen());
    EXPECT_EQ(overlays, "+-");
    Frames(6);
    EXPECT_TRUE(pause->activeSelf());

    // A removal shows on the next open; so does an item the content has no art for.
    story()->GoToKnot("LoseButton");
    story()->GoToKnot("GetMystery");
    Click(*hudButton().gameObject());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"monocle", "pocketwatch", "mysterybox", "", "",
                                                "", "", ""}));
    InventoryItemThumbnailView* mystery = Slot("mysterybox");
    ASSERT_NE(mystery, nullptr);
    EXPECT_TRUE(mystery->_button->interactable);
    EXPECT_EQ(mystery->_thumbnailImage->sprite, screen().fallbackThumbnail);
    const auto logged = warnings();
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "InventoryScreen: no inventory item for the story's \"mysterybox\"; it "
                         "is shown with the fallback picture"),
              1);
    Click(*mystery->gameObject());
    EXPECT_EQ(screen().nameText->text, "mysterybox");
    EXPECT_EQ(screen().zoomBacking->rectTransform()->sizeDelta, (engine::Vector2{800, 800}));
}

TEST_F(InventoryTest, APickAnswersTheStoryAndAWrongItemFollowsTheStorysOwnBranch) {
    struct Case {
        std::string item, line;
    } cases[] = {{"monocle", "Right, the monocle."}, {"amberbutton", "That proves nothing."}};
    story()->GoToKnot("GetThree");
    for (const Case& c : cases) {
        overlays.clear();
        story()->GoToKnot("ShowClue");
        Advance();
        ASSERT_TRUE(FramesUntil([&] { return screen().isOpen(); })) << c.item;
        EXPECT_FALSE(screen().closeButton->activeSelf());
        EXPECT_TRUE(ShowButton().activeSelf());
        PressEscape();  // a pick cannot be closed
        EXPECT_TRUE(screen().isOpen());
        Click(*Slot(c.item)->gameObject());
        Click(ShowButton());
        EXPECT_FALSE(screen().isOpen());
        EXPECT_EQ(Variable("INVENTORY_SELECTED_ITEM"), c.item);
        EXPECT_EQ(ShownLine(), c.line);
        EXPECT_EQ(overlays, "+-") << "held and released exactly once";
        EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
    }
}

// The keyboard alone: a number key selects that item, Left and Right step, Enter shows it.
TEST_F(InventoryTest, TheKeyboardSelectsAndShowsAnItem) {
    story()->GoToKnot("GetThree");
    story()->GoToKnot("ShowClue");
    Advance();
    ASSERT_TRUE(FramesUntil([&] { return screen().isOpen(); }));
    Press(engine::Key::Num3);
    EXPECT_TRUE(Slot("pocketwatch")->Selected());
    Press(engine::Key::Left);
    EXPECT_TRUE(Slot("monocle")->Selected());
    Press(engine::Key::Num9);  // no ninth item: the selection stays
    EXPECT_TRUE(Slot("monocle")->Selected());
    Press(engine::Key::Return);
    EXPECT_FALSE(screen().isOpen());
    EXPECT_EQ(Variable("INVENTORY_SELECTED_ITEM"), "monocle");
    EXPECT_EQ(ShownLine(), "Right, the monocle.");
}

// A number key takes that choice of the list; a marked one opens the pick first.
TEST_F(InventoryTest, NumberKeysTakeTheListsChoices) {
    story()->GoToKnot("GetThree");
    auto choicesShown = [&](size_t n) {
        return FramesUntil([&] {
            return view().choicesRoot->GetComponentsInChildren<DialogChoiceButton>().size() == n;
        });
    };
    story()->GoToKnot("MarkedChoice");
    Advance();
    ASSERT_TRUE(choicesShown(2));
    Frames(10);
    Press(engine::Key::Num3);  // no third choice
    EXPECT_EQ(story()->story()->currentChoices().size(), 2u);
    Press(engine::Key::Num2);
    EXPECT_EQ(ShownLine(), "You walk on.");

    story()->GoToKnot("MarkedChoice");  // the marked choice is left
    Advance();
    ASSERT_TRUE(choicesShown(1));
    Frames(10);
    Press(engine::Key::Num1);
    ASSERT_TRUE(screen().isOpen());
    Press(engine::Key::Num2);  // in the pick: the second item
    EXPECT_TRUE(Slot("monocle")->Selected());
    EXPECT_EQ(story()->story()->currentChoices().size(), 1u);
    Press(engine::Key::Return);
    EXPECT_EQ(ShownLine(), "Not that.");
}

TEST_F(InventoryTest, APickWithAnEmptyInventoryAnswersWithNoItem) {
    story()->GoToKnot("ShowClue");
    Advance();
    ASSERT_TRUE(FramesUntil([&] { return screen().isOpen(); }));
    EXPECT_EQ(screen().nameText->text, "");
    Click(ShowButton());
    EXPECT_FALSE(screen().isOpen());
    EXPECT_EQ(Variable("INVENTORY_SELECTED_ITEM"), "");
    EXPECT_EQ(ShownLine(), "That proves nothing.");
}

TEST_F(InventoryTest, AMarkedChoiceOpensThePickAndIsTakenWithTheShownItem) {
    story()->GoToKnot("GetThree");
    story()->GoToKnot("MarkedChoice");
    Advance();
    std::vector<DialogChoiceButton*> buttons;
    ASSERT_TRUE(FramesUntil([&] {
        buttons = view().choicesRoot->GetComponentsInChildren<DialogChoiceButton>();
        return buttons.size() == 2;
    }));
    EXPECT_EQ(buttons[0]->_text->text, "Show the conductor a clue");
    Click(*buttons[0]->gameObject());
    ASSERT_TRUE(screen().isOpen());
    EXPECT_EQ(story()->story()->currentChoices().size(), 2u);  // not taken yet
    Click(*Slot("pocketwatch")->gameObject());
    Click(ShowButton());
    EXPECT_EQ(ShownLine(), "The watch stopped at 2:17.");
}

TEST_F(InventoryTest, TheTutorialHoldsTheLineUntilTheInventoryIsClosedWithEscape) {
    int fallbacks = 0;
    BackStack::SetFallback([&] { ++fallbacks; });
    story()->GoToKnot("GetButton");
    story()->GoToKnot("Tutorial");
    engine::GameObject* ping = FindObject("Canvas/GameViewport/HUD/InventoryButton/Ping");
    EXPECT_TRUE(ping->activeSelf());
    EXPECT_EQ(ShownLine(), "Open your bag.");
    EXPECT_TRUE(screen().inventoryTutorial);
    Advance();  // a tap does not take the line away
    EXPECT_EQ(ShownLine(), "Open your bag.");

    Click(*hudButton().gameObject());
    ASSERT_TRUE(screen().isOpen());
    EXPECT_FALSE(ping->activeSelf());
    EXPECT_TRUE(screen().zoomTutorialPing->activeSelf());
    Click(*screen().itemCloseup->gameObject());  // the zoom view
    EXPECT_TRUE(screen().zoomRoot->activeSelf());
    PressEscape();  // closes the zoom first
    EXPECT_FALSE(screen().zoomRoot->activeSelf());
    EXPECT_TRUE(screen().isOpen());
    PressEscape();  // then the screen, which ends the tutorial
    EXPECT_FALSE(screen().isOpen());
    EXPECT_EQ(fallbacks, 0) << "an Escape that closes a screen is consumed";
    EXPECT_FALSE(screen().inventoryTutorial);
    EXPECT_EQ(ShownLine(), "Tutorial over.");
    PressEscape();
    EXPECT_EQ(fallbacks, 1);
}

TEST_F(InventoryTest, GoldenScreenshot) {
    story()->GoToKnot("GetThree");
    story()->GoToKnot("GetMystery");
    Click(*hudButton().gameObject());
    Click(*Slot("pocketwatch")->gameObject());
    Frames(2);
    auto shot = runner->renderer().ReadPixels();
    ASSERT_TRUE(shot);
    auto golden = engine::CompareWithGolden(
        *shot, std::string(NIGHTCAR_CLUES_GOLDENS) + "/inventory_854x480.png");
    EXPECT_TRUE(golden.matches) << golden.message;
}

}  // namespace
}  // namespace game::testing
