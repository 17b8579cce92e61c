// Hit testing through fade groups, masks and alpha, and pointer event delivery.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/fade_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class HitTestTest : public UIFixture {
  protected:
    // Screen 1920 x 1080, scale 1: canvas units are window pixels with y flipped.
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        back = Box("Back", canvas->gameObject(), {0, 0}, {400, 400});
        front = Box("Front", canvas->gameObject(), {0, 0}, {200, 200});
        StepFrames(1);
    }
    Graphic* TopAt(float x, float y) { return EventSystem::RaycastTop(ScreenPoint(x, y)); }
    GameObject* TopObjectAt(float x, float y) {
        Graphic* g = TopAt(x, y);
        return g ? g->gameObject() : nullptr;
    }

    Canvas* canvas = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
};

TEST_F(HitTestTest, TopmostGraphicInDrawOrder) {
    EXPECT_EQ(TopObjectAt(960, 540), front);
    EXPECT_EQ(TopObjectAt(960 + 150, 540), back);
    EXPECT_EQ(TopObjectAt(10, 10), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ScreenPoint(10, 10)));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(ScreenPoint(960, 540)));

    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopObjectAt(960, 540), back);
    front->GetComponent<Image>()->raycastTarget = true;
    front->SetActive(false);
    EXPECT_EQ(TopObjectAt(960, 540), back);
    front->SetActive(true);
    front->SetAsFirstSibling();
    EXPECT_EQ(TopObjectAt(960, 540), back);
}

TEST_F(HitTestTest, HigherSortingOrderCanvasIsHitFirst) {
    Canvas* over = MakeCanvas("Over", 5);
    GameObject* pop = Box("Popup", over->gameObject(), {0, 0}, {50, 50});
    Canvas* under = MakeCanvas("Under", -5);
    Box("Below", under->gameObject(), {0, 0}, {1000, 1000});
    StepFrames(1);
    EXPECT_EQ(TopObjectAt(960, 540), pop);
    over->sortingOrder = -10;
    auto hits = CanvasSystem::RaycastAll(ScreenPoint(960, 540));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0]->gameObject(), front);
    EXPECT_EQ(hits[3]->gameObject(), pop);
}

TEST_F(HitTestTest, FadeGroupsThatDoNotBlockPassHitsThrough) {
    auto* group = front->AddComponent<FadeGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(TopObjectAt(960, 540), back);

    // A child of the non-blocking group is not hit either...
    GameObject* inner = Box("Inner", front, {0, 0}, {20, 20});
    StepFrames(1);
    EXPECT_EQ(TopObjectAt(960, 540), back);
    // ...unless its own group ignores its parents.
    auto* own = inner->AddComponent<FadeGroup>();
    own->ignoreParentGroups = true;
    EXPECT_EQ(TopObjectAt(960, 540), inner);
    // Alpha 0 alone does not stop hits (invisible tap targets stay tappable).
    own->alpha = 0;
    EXPECT_EQ(TopObjectAt(960, 540), inner);
    // A disabled group has no effect.
    group->SetEnabled(false);
    own->SetEnabled(false);
    EXPECT_EQ(TopObjectAt(960, 540), inner);
}

TEST_F(HitTestTest, MasksClipHits) {
    back->AddComponent<RectMask>();
    // A child poking out of the 400 x 400 mask to the right.
    GameObject* wide = Node("Wide", back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {600, 20});
    wide->AddComponent<Image>();
    StepFrames(1);
    EXPECT_EQ(TopObjectAt(960 + 150, 540), wide);
    EXPECT_EQ(TopObjectAt(960 + 250, 540), nullptr);  // outside the mask
    // Masks nest: an inner mask narrows the outer one.
    // (Above Front, which is drawn over Back's children.)
    GameObject* inner = Box("InnerMask", back, {50, 150}, {100, 100}, false);
    inner->AddComponent<RectMask>();
    GameObject* deep = Box("Deep", inner, {0, 0}, {1000, 1000});
    StepFrames(1);
    EXPECT_EQ(TopObjectAt(960 + 90, 540 - 150), deep);
    EXPECT_EQ(TopObjectAt(960 + 110, 540 - 150), back);
    EXPECT_EQ(TopObjectAt(960 + 300, 540 - 150), nullptr);
}

TEST_F(HitTestTest, AlphaThresholdUsesTheSpriteAndPreserveAspectTheDrawnBox) {
    // A 2 x 1 sprite: left pixel opaque, right transparent.
    auto tex = std::make_shared<Texture>(2, 1, std::vector<Pixel>{{255, 255, 255, 255}, {}});
    auto* img = front->GetComponent<Image>();
    img->sprite = Sprite::Create(tex);
    img->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_EQ(TopObjectAt(960 - 50, 540), front);
    EXPECT_EQ(TopObjectAt(960 + 50, 540), back);
    // Preserving the 2:1 aspect in a 200 x 200 box leaves 200 x 100: the top strip misses.
    img->alphaHitTestMinimumThreshold = 0;
    img->preserveAspect = true;
    EXPECT_EQ(TopObjectAt(960 - 50, 540 - 70), back);
    EXPECT_EQ(TopObjectAt(960 - 50, 540 - 40), front);
}

class PointerEventsTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        a = Box("A", canvas->gameObject(), {-300, 0}, {200, 200});
        b = Box("B", canvas->gameObject(), {300, 0}, {200, 200});
        child = Box("AChild", a, {0, 0}, {50, 50});
        for (GameObject* o : {a, b, child}) o->AddComponent<EventLog>()->sink = &log;
        StepFrames(1);
    }
    // Window pixel positions of the boxes' centres.
    static constexpr float kAx = 960 - 300, kBx = 960 + 300, kY = 540;

    Canvas* canvas = nullptr;
    GameObject *a = nullptr, *b = nullptr, *child = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerEventsTest, ClickOnlyWhenReleasedOverThePressedObject) {
    Click(kBx, kY);
    EXPECT_EQ(log, (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click"}));
    log.clear();

    // Pressed on B, released over A: up goes to B, no click anywhere.
    MouseDown(kBx, kY);
    StepFrames(1);
    MouseMove(kAx + 80, kY);
    StepFrames(1);
    MouseUp(kAx + 80, kY);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:exit", "A:enter", "B:up"}));
}

TEST_F(PointerEventsTest, PressAndReleaseInOneFrame) {
    MouseMove(kBx, kY);
    MouseDown(kBx, kY);
    MouseUp(kBx, kY);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click"}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchy) {
    MouseMove(kAx + 80, kY);  // A, outside its child
    StepFrames(1);
    MouseMove(kAx, kY);  // into the child: A stays entered
    StepFrames(1);
    MouseMove(kBx, kY);  // leaves both
    StepFrames(1);
    MouseMove(10, 10);  // nothing
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "AChild:enter", "AChild:exit", "A:exit",
                                             "B:enter", "B:exit"}));
}

TEST_F(PointerEventsTest, TouchesArePointersOfTheirOwn) {
    Input::InjectTouch(0, TouchPhase::Began, kAx, kY);
    Input::InjectTouch(1, TouchPhase::Began, kBx, kY);
    StepFrames(1);
    Input::InjectTouch(1, TouchPhase::Ended, kBx, kY);
    StepFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, kAx, kY);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "AChild:enter", "AChild:down", "B:enter",
                                             "B:down", "B:up", "B:click", "B:exit", "AChild:up",
                                             "AChild:click", "AChild:exit", "A:exit"}));
}

TEST_F(PointerEventsTest, ButtonsHonourInteractableAndFadeGroups) {
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Click(kBx, kY);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Click(kBx, kY);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), button->disabledColor);

    button->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<FadeGroup>();
    group->interactable = false;
    Click(kBx, kY);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Click(kBx, kY);
    EXPECT_EQ(clicks, 2);

    // Blocking off input hides the button from the pointer entirely.
    group->blocksRaycasts = false;
    Click(kBx, kY);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, ButtonTintFollowsHoverAndPress) {
    auto* button = b->AddComponent<Button>();
    Image* img = b->GetComponent<Image>();
    MouseMove(kBx, kY);
    StepFrames(2);
    EXPECT_EQ(img->tint(), button->highlightedColor);
    MouseDown(kBx, kY);
    StepFrames(1);
    EXPECT_EQ(img->tint(), button->pressedColor);
    MouseUp(kBx, kY);
    MouseMove(10, 10);
    StepFrames(1);
    EXPECT_EQ(img->tint(), button->normalColor);
}

TEST_F(PointerEventsTest, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
    // A 200 x 200 viewport over a 200 x 600 content column holding a button at its top.
    GameObject* view = Box("View", canvas->gameObject(), {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    GameObject* content = Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    GameObject* item = Box("Item", content, {0, 200}, {200, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    StepFrames(1);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);

    // Window y 540 is the view's centre; the item sits at the top of the content (y 490).
    MouseMove(960, 480);
    MouseDown(960, 480);
    StepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        MouseMove(960, 480 - 20.0f * i);  // drag up by 100
        StepFrames(1);
    }
    MouseUp(960, 380);
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition.y, 100);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-4f);

    // Dragging far past the end is clamped at the bottom.
    MouseDown(960, 600);
    for (int i = 1; i <= 10; ++i) {
        StepFrames(1);
        MouseMove(960, 600 - 100.0f * i);
    }
    StepFrames(1);
    MouseUp(960, -400);
    StepFrames(1);
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition.y, 400);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);

    // A plain click on the button still works.
    scroll->SetNormalizedPosition({0, 1});
    StepFrames(1);
    Click(960, 490);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PointerEventsTest, HandlersMayDestroyWhatTheyAreOn) {
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        DestroyImmediate(b);
    });
    // Down, up and click in one frame, the click destroying the object under the pointer.
    MouseMove(kBx, kY);
    MouseDown(kBx, kY);
    MouseUp(kBx, kY);
    Input::InjectMouseWheel(0, 1);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    Click(kBx, kY);
    EXPECT_EQ(clicks, 1);
    // A handler that destroys the hovered object's parent on exit.
    child->GetComponent<EventLog>()->sink = nullptr;
    auto* trigger = child->AddComponent<EventTrigger>();
    trigger->onPointerExit.AddListener([&](PointerEventData&) { DestroyImmediate(a); });
    MouseMove(kAx, kY);
    StepFrames(1);
    MouseMove(10, 10);
    StepFrames(2);
    ASSERT_NE(FindObject("Canvas"), nullptr);
    EXPECT_EQ(FindObject("Canvas/B"), nullptr);
    EXPECT_EQ(FindObject("Canvas/A"), nullptr);
}

}  // namespace
}  // namespace engine::testing
