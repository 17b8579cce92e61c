// UI components built from scene files: fields, enums and references by name, and load errors
// that name the field.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Builds UI from scene JSON and by hand, and checks what arrives in the components. The first two
// tests load a scene and then look at the fields or at the logged errors. The last builds a scroll
// view in code and feeds it injected mouse input, with a frame stepped after each change because
// the fixture polls input once per frame.
class UITemplateTest : public UIFixture {};

TEST_F(UITemplateTest, SceneFieldsReachTheComponents) {
    ASSERT_TRUE(LoadSceneJson("Menu", R"({"objects": [
      {"name": "Canvas", "rect": {},
       "components": [{"type": "Canvas", "sortingOrder": 7},
                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                       "referenceResolution": [1920, 1080], "screenMatchMode": "MatchWidthOrHeight",
                       "matchWidthOrHeight": 1}],
       "children": [
         {"name": "List", "rect": {"sizeDelta": [300, 300]},
          "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6,
                          "childAlignment": "LowerRight", "childControlWidth": false}]},
         {"name": "Check", "rect": {},
          "components": [{"type": "Image", "imageType": "Sliced", "alphaHitTestMinimumThreshold": 0.5},
                         {"type": "Toggle", "isOn": true, "graphicWhenOn": {"ref": "Canvas/Check"},
                          "pressedColor": "#102030FF"}]}
       ]}]})"))
        << ::testing::PrintToString(errors());
    StepFrames(1);
    auto* canvas = FindObject("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 7);
    auto* group = FindObject("Canvas/List")->GetComponent<VerticalLayoutGroup>();
    // The four numbers are left, right, top, bottom, the order that the error text in the next
    // test spells out.
    EXPECT_EQ(group->padding, (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(group->childAlignment, TextAnchor::LowerRight);
    EXPECT_FALSE(group->childControlWidth);
    auto* toggle = FindObject("Canvas/Check")->GetComponent<Toggle>();
    auto* image = FindObject("Canvas/Check")->GetComponent<Image>();
    EXPECT_TRUE(toggle->isOn);
    // The scene names only an object, here the toggle's own, and the reference resolves to the
    // Image on it.
    EXPECT_EQ(toggle->graphicWhenOn.get(), image);
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_NEAR(toggle->pressedColor.b, 0x30 / 255.0f, 1e-6f);
}

TEST_F(UITemplateTest, BadValuesNameTheirField) {
    EXPECT_FALSE(LoadSceneJson("Bad", R"({"objects": [
      {"name": "Canvas", "rect": {},
       "components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2]},
                      {"type": "CanvasScaler", "screenMatchMode": "Stretch"}]}]})"));
    // One load reports both mistakes, so the first bad field does not hide the second.
    std::string all = ::testing::PrintToString(errors());
    EXPECT_NE(all.find("padding"), std::string::npos) << all;
    EXPECT_NE(all.find("expected [left, right, top, bottom]"), std::string::npos) << all;
    EXPECT_NE(all.find("screenMatchMode"), std::string::npos) << all;
    EXPECT_NE(all.find("Expand"), std::string::npos) << all;  // the valid names are listed
}

TEST_F(UITemplateTest, WheelScrollsAndReleasedDragsCoastToAStop) {
    Canvas* canvas = MakeCanvas();
    GameObject* view = Box("View", canvas->gameObject(), {0, 0}, {200, 200});
    // Stretched across the view's top edge with its pivot at the top, so y = 0 shows the start.
    // Content 1000 tall in a view of 200 can scroll up by 800.
    GameObject* content = Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    StepFrames(1);
    MouseMove(960, 540);
    Input::InjectMouseWheel(0, -2);  // towards the user: the content moves up
    StepFrames(1);
    // Two notches move the content 40 units, 20 for each.
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition.y, 40);

    MouseDown(960, 540);
    StepFrames(1);
    for (int i = 1; i <= 4; ++i) {
        // Window y grows downwards, so going from 540 to 420 drags the content up. Stepping a
        // frame for each move spreads the drag over time, which gives the release a speed.
        MouseMove(960, 540 - 30.0f * i);
        StepFrames(1);
    }
    MouseUp(960, 420);
    StepFrames(1);
    float released = content->rectTransform()->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0);
    StepSeconds(0.5f);
    float coasted = content->rectTransform()->anchoredPosition.y;
    EXPECT_GT(coasted, released);
    StepSeconds(10);
    // An exact comparison: the speed has to end at zero and not just become small.
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
    EXPECT_LE(content->rectTransform()->anchoredPosition.y, 800);  // clamped at the end
}

}  // namespace
}  // namespace engine::testing
