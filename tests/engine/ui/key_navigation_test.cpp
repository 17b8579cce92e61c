// Keyboard navigation over a small grid of buttons in an opted-in screen: spatial arrows, Tab
// order, Enter, disabled buttons, the pointer hiding the selection, and which screen the keys
// reach.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/fade_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A full-screen menu (opted in) holding a 3 x 2 grid of buttons:
//   A B C
//   D E F
// and, outside the menu, a HUD button the keys must never reach.
class KeyNavigationTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        hud = AddButton("HUD", canvas->gameObject(), {-800, 450});
        menu = Node("Menu", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        menu->AddComponent<KeyNavigationScope>();
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i)
            AddButton(names[i], menu, {-300.0f + 300.0f * float(i % 3), i < 3 ? 100.0f : -100.0f});
        StepFrames(1);
    }

    Button* AddButton(const std::string& name, GameObject* parent, Vector2 pos) {
        auto* b = Box(name, parent, pos, {200, 120})->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        buttons[name] = b;
        return b;
    }

    void Tap(Key key, bool shift = false) {
        if (shift) Input::InjectKey(Key::LeftShift, true);
        Input::InjectKey(key, true);
        StepFrames(1);
        Input::InjectKey(key, false);
        if (shift) Input::InjectKey(Key::LeftShift, false);
        StepFrames(1);
    }
    std::string Selected() const {
        Selectable* s = KeyNavigation::selected();
        return s ? s->gameObject()->name() : "";
    }

    Canvas* canvas = nullptr;
    GameObject* menu = nullptr;
    Button* hud = nullptr;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(KeyNavigationTest, ArrowsMoveToTheNearestButtonThatWayAndTabStepsInReadingOrder) {
    struct Case {
        std::vector<Key> keys;
        std::string expected;
    };
    const Key L = Key::Left, R = Key::Right, U = Key::Up, D = Key::Down, T = Key::Tab;
    const std::vector<Case> cases = {
        {{}, ""},    // nothing until the first navigation key
        {{R}, "A"},  // the first key only shows the selection
        {{D}, "A"},
        {{R, R}, "B"},
        {{R, R, D}, "E"},
        {{R, D, R, R}, "F"},
        {{R, R, R, R, R}, "C"},  // stays at the edge
        {{R, L, U}, "A"},
        {{R, D, D, U}, "A"},
        {{T}, "A"},
        {{T, T, T, T}, "D"},           // after the top row, the next row
        {{T, T, T, T, T, T, T}, "A"},  // wraps
    };
    for (const Case& c : cases) {
        KeyNavigation::Clear();
        for (Key k : c.keys) Tap(k);
        EXPECT_EQ(Selected(), c.expected) << "after " << c.keys.size() << " keys";
    }
    KeyNavigation::Clear();
    Tap(Key::Tab, true);
    EXPECT_EQ(Selected(), "F") << "Shift+Tab starts from the end";
    Tap(Key::Tab, true);
    EXPECT_EQ(Selected(), "E");
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(KeyNavigationTest, TheSelectionShowsHighlightedAndEnterPressesIt) {
    Tap(Key::Return);
    EXPECT_TRUE(clicks.empty()) << "Enter with nothing selected does nothing";
    Tap(Key::Right);
    Tap(Key::Right);
    Button* b = buttons["B"];
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->highlightedColor);
    EXPECT_EQ(buttons["A"]->GetComponent<Image>()->tint(), b->normalColor);
    Tap(Key::Return);
    Tap(Key::KeypadEnter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"}));
    Tap(Key::Space);
    EXPECT_EQ(clicks.size(), 2u) << "Space is not a menu key";
}

TEST_F(KeyNavigationTest, DisabledButtonsAreSkipped) {
    buttons["B"]->interactable = false;
    auto* group = buttons["E"]->gameObject()->AddComponent<FadeGroup>();
    group->interactable = false;
    StepFrames(1);
    Tap(Key::Right);
    Tap(Key::Right);
    EXPECT_EQ(Selected(), "C");
    Tap(Key::Tab);
    EXPECT_EQ(Selected(), "D");
    Tap(Key::Tab);
    EXPECT_EQ(Selected(), "F");

    // A button that turns disabled while selected (a chosen tab) hands the selection to the
    // nearest one still enabled.
    buttons["F"]->interactable = false;
    Tap(Key::Return);
    EXPECT_EQ(Selected(), "C");
    EXPECT_TRUE(clicks.empty()) << "Enter meant for F presses nothing else";
    Tap(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"C"}));
}

TEST_F(KeyNavigationTest, TheMouseOrATouchHidesTheSelection) {
    Tap(Key::Right);
    Tap(Key::Right);
    ASSERT_EQ(Selected(), "B");
    MouseMove(100, 100);
    StepFrames(1);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(buttons["B"]->GetComponent<Image>()->tint(), buttons["B"]->normalColor);
    Tap(Key::Return);
    EXPECT_TRUE(clicks.empty());
    // The next key starts over.
    Tap(Key::Down);
    EXPECT_EQ(Selected(), "A");

    Input::InjectTouch(0, TouchPhase::Began, 100, 100);
    StepFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, 100, 100);
    StepFrames(1);
    EXPECT_EQ(Selected(), "");
    // A still mouse keeps it.
    Tap(Key::Down);
    StepFrames(3);
    EXPECT_EQ(Selected(), "A");
}

TEST_F(KeyNavigationTest, KeysReachOnlyTheTopmostOpenScreen) {
    // Without an open scope the keys do nothing (gameplay keeps its arrows).
    menu->GetComponent<KeyNavigationScope>()->SetEnabled(false);
    Tap(Key::Right);
    Tap(Key::Return);
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(clicks.empty());
    menu->GetComponent<KeyNavigationScope>()->SetEnabled(true);

    // A dialog opened over the menu (a dim covering the screen, one button) takes the keys.
    Tap(Key::Right);
    ASSERT_EQ(Selected(), "A");
    GameObject* dialog = Node("Dialog", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    dialog->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    auto* group = dialog->AddComponent<FadeGroup>();
    dialog->AddComponent<KeyNavigationScope>();
    AddButton("OK", dialog, {0, -300});
    StepFrames(1);
    Tap(Key::Down);
    EXPECT_EQ(Selected(), "OK") << "the covered menu's selection hid; the dialog's first shows";
    Tap(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"OK"}));

    // Closed the way screens close (a group taking no input), the menu below is back.
    group->interactable = false;
    group->blocksRaycasts = false;
    group->alpha = 0;
    StepFrames(1);
    Tap(Key::Tab);
    EXPECT_EQ(Selected(), "A");
    for (int i = 0; i < 8; ++i) Tap(Key::Tab);
    EXPECT_NE(Selected(), "HUD") << "a button outside the screen is never reached";
}

TEST_F(KeyNavigationTest, AFocusedInputFieldKeepsItsKeysAndTabLeavesIt) {
    GameObject* box = Box("Field", menu, {0, 300}, {400, 80});
    GameObject* label = Box("Text", box, {}, {380, 70}, false);
    auto* text = label->AddComponent<Text>();
    auto* field = box->AddComponent<InputField>();
    field->textComponent = text;
    StepFrames(1);
    field->ActivateInputField();
    Input::InjectText("ab");
    StepFrames(1);
    Tap(Key::Left);
    Tap(Key::Return);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(field->caretPosition(), 1) << "Left moved the caret, not a selection";
    EXPECT_TRUE(clicks.empty());

    field->ActivateInputField();
    StepFrames(1);
    Tap(Key::Tab);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Selected(), "A") << "Tab goes on from the field (first in reading order)";
    // Enter on a selected field starts editing it again.
    Tap(Key::Tab, true);
    ASSERT_EQ(Selected(), "Field");
    Tap(Key::Return);
    EXPECT_TRUE(field->isFocused());
}

TEST_F(KeyNavigationTest, EnterFlipsAToggleAndArrowsAlongASliderStepIt) {
    auto* toggle = Box("Toggle", menu, {-300, -300}, {200, 80})->AddComponent<Toggle>();
    auto* slider = Box("Slider", menu, {300, -300}, {400, 40})->AddComponent<Slider>();
    slider->wholeNumbers = true;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->SetValue(5, false);
    StepFrames(1);
    Tap(Key::Tab, true);
    ASSERT_EQ(Selected(), "Slider");
    Tap(Key::Right);
    Tap(Key::Right);
    Tap(Key::Left);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_EQ(Selected(), "Slider") << "arrows along the slider stay on it";
    Tap(Key::Left);
    Tap(Key::Left);
    Tap(Key::Up);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(Selected(), "F") << "across the slider the arrows move on";
    Tap(Key::Tab);
    ASSERT_EQ(Selected(), "Toggle") << "the row below the grid follows F";
    Tap(Key::Return);
    EXPECT_TRUE(toggle->isOn);
}

}  // namespace
}  // namespace engine::testing
