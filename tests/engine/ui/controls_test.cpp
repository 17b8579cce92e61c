// Input field editing, toggles, sliders, dropdowns and the UI tweens.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Builds a 400 by 60 input field centred at (960, 540), with a text label and a placeholder, and
// records the field's events in vectors. Tests act through injected clicks, text and keys, then
// compare the field's state with what was recorded. Focus has to come before typing, because an
// unfocused field ignores text.
class InputFieldTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        GameObject* box = Box("Name", canvas->gameObject(), {0, 0}, {400, 60});
        // Anchors stretch the label over the box, and the -20 makes it 20 units narrower, 10 on
        // each side. Its left edge is therefore 960 - 200 + 10 = 770, which ClickPlacesTheCaret
        // relies on.
        GameObject* label = Node("Text", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        text = label->AddComponent<Text>();
        // Equal character widths let a test work out a caret position from a pixel offset.
        text->font = "Mono Plain";  // DejaVu Sans Mono: 1233 / 2048 em per character
        text->fontSize = 32;
        text->alignment = TextAnchor::MiddleLeft;
        GameObject* hint = Node("Placeholder", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        placeholder = hint->AddComponent<Text>();
        placeholder->text = "Your name";
        field = box->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        StepFrames(1);
    }
    // A failed assertion leaves this helper but not the test that called it.
    void Focus() {
        Click(960, 540);
        ASSERT_TRUE(field->isFocused());
    }
    // The whole string arrives in one frame, so it makes one change event, not one per character.
    void Type(const std::string& s) {
        Input::InjectText(s);
        StepFrames(1);
    }
    // Down and up fall in separate frames, so pressing the same key twice in a row gives two
    // distinct presses.
    void Press(Key k) {
        Input::InjectKey(k, true);
        StepFrames(1);
        Input::InjectKey(k, false);
        StepFrames(1);
    }

    Text* text = nullptr;
    Text* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, submitted, ended;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaret) {
    EXPECT_TRUE(placeholder->enabled());
    Focus();
    EXPECT_TRUE(Input::textInputActive());  // the on-screen keyboard on touch devices
    Type("Mira");
    EXPECT_EQ(field->text(), "Mira");
    EXPECT_EQ(text->text, "Mira");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(field->caretPosition(), 4);
    // Two steps left put the caret at 2, between "Mi" and "ra".
    Press(Key::Left);
    Press(Key::Left);
    Type("é");  // two bytes, one character
    EXPECT_EQ(field->text(), "Miéra");
    // The caret counts characters, not bytes: it moves from 2 to 3 although the inserted letter
    // takes two bytes.
    EXPECT_EQ(field->caretPosition(), 3);
    // Backspace removes the accented letter before the caret, giving "Mira" with the caret at 2.
    // Delete then removes the "r" after it, giving "Mia".
    Press(Key::Backspace);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "Mia");
    Press(Key::Home);
    Type(">");
    Press(Key::End);
    Type("<");
    EXPECT_EQ(field->text(), ">Mia<");
    // Caret moves add no entries; each edit adds one, holding the full text after it.
    EXPECT_EQ(changes, (std::vector<std::string>{"Mira", "Miéra", "Mira", "Mia", ">Mia", ">Mia<"}));
}

TEST_F(InputFieldTest, SelectionIsReplacedAndDeleted) {
    Focus();
    Type("night train");
    // Shift stays down through the loop, so the anchor stays at 11 while the caret moves back five
    // characters to 6, selecting "train".
    Input::InjectKey(Key::LeftShift, true);
    for (int i = 0; i < 5; ++i) {
        Input::InjectKey(Key::Left, true);
        StepFrames(1);
        // No frame is stepped here, so the release is handled in the same frame as the next press,
        // which must still count as a new one.
        Input::InjectKey(Key::Left, false);
    }
    Input::InjectKey(Key::LeftShift, false);
    StepFrames(1);
    EXPECT_EQ(field->selectionAnchor(), 11);
    EXPECT_EQ(field->caretPosition(), 6);
    Type("bus");
    EXPECT_EQ(field->text(), "night bus");
    // Ctrl goes down before A so that the pair is read as select all, and the single Backspace
    // below empties the field.
    Input::InjectKey(Key::LeftCtrl, true);
    Input::InjectKey(Key::A, true);
    StepFrames(1);
    Input::InjectKey(Key::A, false);
    Input::InjectKey(Key::LeftCtrl, false);
    StepFrames(1);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "");
    // The placeholder returns as soon as the text is empty, not just when the field loses focus.
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, CharacterLimitCutsTypedAndSetText) {
    field->characterLimit = 5;
    Focus();
    Type("abcdefgh");
    // Text that is too long is cut to the room left rather than refused: five of the eight
    // characters fit. With the field full, the next character adds nothing.
    EXPECT_EQ(field->text(), "abcde");
    Type("x");
    EXPECT_EQ(field->text(), "abcde");
    field->SetText("0123456789");
    EXPECT_EQ(field->text(), "01234");
    EXPECT_EQ(field->caretPosition(), 5);
}

TEST_F(InputFieldTest, EnterSubmitsAndClickingElsewhereEndsEditing) {
    Focus();
    Type("Ada");
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ada"}));
    // Submitting also ends the edit, so both events fire once with the same text.
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
    Type("ignored");
    EXPECT_EQ(field->text(), "Ada");

    Focus();
    Click(10, 10);  // empty space
    EXPECT_FALSE(field->isFocused());
    // Clicking away ends the edit a second time without submitting, so the two counts differ.
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, ClickPlacesTheCaret) {
    field->SetTextWithoutNotify("abcdef");
    StepFrames(1);
    // Text starts at the label's left edge (960 - 190); 19.27 units per character at size 32.
    Click(960 - 190 + 32 * 1233 / 2048.0f * 2 + 3, 540);
    // Two characters are about 38.5 units wide, and the extra 3 puts the click just past that
    // boundary, well short of the middle of the third character. The field was not focused
    // beforehand, so this one click has to set the caret too.
    EXPECT_EQ(field->caretPosition(), 2);
}

// Supplies just a canvas; each test builds its own control on it. Positions are offsets from the
// canvas centre, which is (960, 540) in pointer coordinates.
class ControlsTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    GameObject* box = Box("Toggle", canvas->gameObject(), {0, 0}, {50, 50});
    // The mark covers the middle of the box, so the clicks below land over the child, and the
    // toggle on its parent must still react.
    GameObject* mark = Box("Check", box, {0, 0}, {30, 30});
    auto* toggle = box->AddComponent<Toggle>();
    toggle->graphicWhenOn = mark->GetComponent<Image>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    StepFrames(1);
    // The toggle starts off and hides its mark without having been clicked.
    EXPECT_FALSE(mark->GetComponent<Image>()->enabled());
    Click(960, 540);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(mark->GetComponent<Image>()->enabled());
    Click(960, 540);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFill) {
    GameObject* track = Box("Slider", canvas->gameObject(), {0, 0}, {400, 20});
    // Both x anchors start at 0 and the size offset is 0, so the fill has no width until the
    // slider moves anchorMax.x.
    GameObject* fill = Node("Fill", track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Keeps the growing fill from taking pointer hits meant for the track.
    fill->AddComponent<Image>()->raycastTarget = false;
    auto* slider = track->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    StepFrames(1);
    // The track spans x 760 to 1160, so 860 is (860 - 760) / 400 = 0.25 of the way, or 2.5 on a
    // range of 0 to 10.
    MouseMove(960 - 100, 540);  // a quarter along
    MouseDown(960 - 100, 540);
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds to the nearest whole
    for (float x : {900.f, 1000.f, 1200.f, 1400.f}) {
        // At y 560 the pointer is below the track, which ends at 550, and the last two x values
        // lie beyond its right edge. The drag must go on regardless.
        MouseMove(x, 560);
        StepFrames(1);
    }
    MouseUp(1400, 560);
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);  // clamped
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(fill->rectTransform()->worldRect.width, 400);
    EXPECT_EQ(seen.back(), 10);
    // False suppresses the event: the value becomes 5, but the last one recorded is still 10.
    slider->SetNormalizedValue(0.5f, false);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_EQ(seen.back(), 10);
}

TEST_F(ControlsTest, DropdownOpensChoosesAndClosesOnOutsideClick) {
    GameObject* box = Box("Dropdown", canvas->gameObject(), {0, 0}, {300, 40});
    GameObject* caption = Node("Label", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* dropdown = box->AddComponent<Dropdown>();
    dropdown->options = {"Windowed", "Full screen", "Borderless"};
    dropdown->captionText = caption->AddComponent<Text>();
    dropdown->itemHeight = 40;
    std::vector<int> seen;
    dropdown->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    StepFrames(1);
    // The caption shows the first option before anything is chosen.
    EXPECT_EQ(dropdown->captionText->text, "Windowed");

    Click(960, 540);
    ASSERT_TRUE(dropdown->isExpanded());
    // Items hang below the box: the second is 40 + 20 below its centre.
    Click(960, 540 + 20 + 40 + 20);
    // The click was at y 620. The box ends at 560, the first item covers 560 to 600 and the second
    // 600 to 640, so index 1 is chosen.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "Full screen");
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(dropdown->isExpanded());

    Click(960, 540);
    ASSERT_TRUE(dropdown->isExpanded());
    Click(100, 100);
    EXPECT_FALSE(dropdown->isExpanded());
    // An outside click closes the list and keeps the earlier choice.
    EXPECT_EQ(dropdown->value(), 1);
}

TEST_F(ControlsTest, TweensDriveUIValuesAndStopWithTheirObject) {
    GameObject* panel = Box("Panel", canvas->gameObject(), {0, 0}, {100, 100});
    auto* group = panel->AddComponent<FadeGroup>();
    auto* image = panel->GetComponent<Image>();
    // Four tweens with different targets run side by side on one panel, all linear so that half
    // time means half way.
    DoFade(group, 0, 0.5f).SetEase(Ease::Linear);
    DoColor(image, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    DoAnchorPosX(panel, 200, 0.5f).SetEase(Ease::Linear);
    DoScale(panel, 2.0f, 0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25f);
    // Halfway values have a tolerance because stepped time need not fall exactly on 0.25 s. The
    // end values below need none, since 0.75 s is well past the 0.5 s duration.
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(image->color.g, 0.5f, 0.05f);
    EXPECT_NEAR(panel->rectTransform()->anchoredPosition.x, 100, 10);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.x, 200);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 2);
    EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(*panel), 0);

    // A UI object's local move shifts its anchored position (the layout keeps it).
    DoLocalMoveY(panel, panel->transform().localPosition.y + 50, 0.2f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.y, 50);

    // Both tweens last 1 s and have barely begun when the panel is destroyed. The 1.2 s wait runs
    // past their planned end, so a late write to the panel would happen within it.
    DoFade(group, 1, 1);
    DoAnchorPosY(panel, -100, 1);
    StepFrames(2);
    Destroy(panel);
    StepSeconds(1.2f);  // nothing touches the destroyed object
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::testing
