// Rect layout and canvas scaling arithmetic.
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// One row of the placement table. Anchors are fractions of the parent rect, and size is added to
// the span between the anchors, so it is the full size only where both anchors coincide.
struct PlaceCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expectRect;      // relative to the pivot
    Vector2 expectPivot;  // in the parent's local space
};

// Needs no canvas or frame: PlaceRect works from the RectTransform's own fields and the parent
// rect passed in.
TEST(RectLayout, PlacesAnchorsPivotsAndSizes) {
    // Parent: 400 x 200 centred on its pivot.
    Rect parent{-200, -100, 400, 200};
    // Size is anchor span times parent size plus sizeDelta, and the rect starts at minus pivot
    // times size. For the inset row that is 400 - 20 by 200 - 40 = 380 x 160, starting at (-190,
    // -80). The pivot's place is found by interpolating between the anchors with the pivot
    // fraction, then adding the position: the bottom bar gets y = -100 + 8 = -92, and pivot (0, 1)
    // on a full stretch lands on the parent's top-left corner, (-200, 100).
    PlaceCase cases[] = {
        {"centred box",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0}},
        {"bottom-left anchor, pivot corner, offset",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {0, 0, 30, 40},
         {-190, -80}},
        {"top-right anchor, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {60, 60},
         {-60, -60, 60, 60},
         {195, 95}},
        {"stretch fills parent",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {-200, -100, 400, 200},
         {0, 0}},
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0}},
        {"horizontal stretch at bottom, pivot bottom",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 8},
         {0, 64},
         {-200, 0, 400, 64},
         {0, -92}},
        {"stretch with off-centre pivot",
         {0, 0},
         {1, 1},
         {0, 1},
         {0, 0},
         {0, 0},
         {0, -200, 400, 200},
         {-200, 100}},
    };
    for (const auto& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.pos;
        rt.sizeDelta = c.size;
        RectPlacement p = PlaceRect(rt, parent);
        EXPECT_EQ(p.rect, c.expectRect) << c.what;
        EXPECT_EQ(p.pivotInParent, c.expectPivot) << c.what;
    }
}

// The screen size is an argument of ComputeScale, so the scaler is tested without a canvas. Expand
// takes the smaller of the width and height ratios, e.g. 1600/1920 = 0.8333 against 1200/1080 =
// 1.1111. Shrink takes the larger, e.g. 2400/1920 = 1.25 against 1. A match of 0 follows the width
// and 1 the height.
TEST(CanvasScalerMath, ScalesForScreenSizes) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1920, 1080};
    struct Case {
        ScreenMatchMode mode;
        float match;
        float w, h;
        float expect;
    } cases[] = {
        {ScreenMatchMode::Expand, 0, 2400, 1080, 1.0f},
        {ScreenMatchMode::Expand, 0, 1600, 1200, 0.833333f},
        {ScreenMatchMode::Expand, 0, 3840, 2160, 2.0f},
        {ScreenMatchMode::Shrink, 0, 2400, 1080, 1.25f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, 2400, 1080, 1.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 0, 2400, 1080, 1.25f},
        // Half way between 2x (width) and 0.5x (height) in log space is 1x.
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, 3840, 540, 1.0f},
    };
    // The rows share one scaler, so each sets both the mode and the match value and nothing
    // carries over from the row before.
    for (const auto& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScale(c.w, c.h), c.expect, 1e-4f)
            << int(c.mode) << " " << c.w << "x" << c.h;
    }
    // In this mode the screen size and the reference resolution drop out: the small 100 x 100
    // screen still gives the fixed factor.
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScale(100, 100), 1.5f);
}

class CanvasLayoutTest : public UIFixture {};

// The letterboxed 1920 x 1080 viewport under expand scaling.
TEST_F(CanvasLayoutTest, ExpandKeepsTheReferenceAreaVisibleAndCentred) {
    // At 1600 x 1200 the canvas is 1600 / 0.8333 = 1920 units wide and 1440 high. The viewport
    // then covers 1600 x 900 pixels, and the 300 rows left over split into 150 below and 150
    // above.
    struct Case {
        int w, h;
        float scale;
        Vector2 canvasSize;
        Rect viewportPixels;  // bottom-left origin
    } cases[] = {
        {2400, 1080, 1.0f, {2400, 1080}, {240, 0, 1920, 1080}},
        {1600, 1200, 0.833333f, {1920, 1440}, {0, 150, 1600, 900}},
    };
    for (const auto& c : cases) {
        // The screen is resized before the canvas exists, so each case lays out a new canvas at
        // its final size.
        SetScreen(c.w, c.h);
        Canvas* canvas = MakeCanvas();
        GameObject* viewport = Box("GameViewport", canvas->gameObject(), {0, 0}, {1920, 1080});
        StepFrames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.05f);
        // Corner 0 is the bottom-left and corner 2 the top-right; together they fix the whole
        // unrotated box.
        Vector2 corners[4];
        ASSERT_TRUE(GetScreenCorners(*viewport, corners));
        EXPECT_NEAR(corners[0].x, c.viewportPixels.x, 0.05f);
        EXPECT_NEAR(corners[0].y, c.viewportPixels.y, 0.05f);
        EXPECT_NEAR(corners[2].x, c.viewportPixels.xMax(), 0.05f);
        EXPECT_NEAR(corners[2].y, c.viewportPixels.yMax(), 0.05f);
        // Removes this case's canvas at once, so that the next case has only its own.
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(CanvasLayoutTest, NestedNodesComposePositionsScalesAndRotations) {
    Canvas* canvas = MakeCanvas();  // 1920 x 1080 screen: scale 1
    // A panel at the bottom-left, 400 x 300, scaled 2 about its pivot (its centre).
    GameObject* panel =
        Node("Panel", canvas->gameObject(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {400, 300});
    // Scaling about the pivot keeps the centre at (300, 200) while the drawn size doubles to 800 x
    // 600.
    panel->transform().localScale = {2, 2, 1};
    // A child in the panel's top-right corner, pivot top-right, 50 x 50.
    GameObject* child = Node("Child", panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // A child rotated 90 degrees: its right edge points up.
    GameObject* turned =
        Node("Turned", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 10});
    // The angle is in degrees, counterclockwise with y up.
    turned->transform().localRotation = 90;
    StepFrames(1);

    // worldRect includes the scale: 300 - 400 and 200 - 300 put its lower left corner at (-100,
    // -100), partly off screen.
    EXPECT_EQ(panel->rectTransform()->worldRect, (Rect{-100, -100, 800, 600}));
    Vector2 c[4];
    ASSERT_TRUE(GetScreenCorners(*child, c));
    EXPECT_NEAR(c[2].x, 700, 1e-3f);  // panel top-right at 300 + 400
    EXPECT_NEAR(c[2].y, 500, 1e-3f);
    EXPECT_NEAR(c[0].x, 600, 1e-3f);  // 50 units scaled by 2
    EXPECT_NEAR(c[0].y, 400, 1e-3f);
    ASSERT_TRUE(GetScreenCorners(*turned, c));
    // The 100 x 10 box is drawn 200 x 20 after the panel's scale. Its bottom-right corner is (200,
    // -10) from the pivot, which a quarter turn takes to (10, 200).
    EXPECT_NEAR(c[3].x, 300 + 10, 1e-3f);  // bottom-right corner: up 200 from the centre
    EXPECT_NEAR(c[3].y, 200 + 200, 1e-3f);
    // The result is relative to the child's pivot, at (700, 500) on screen: an offset of -50
    // pixels is -25 units at scale 2.
    auto local = ScreenToLocal(*child, {650, 450});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, -25, 1e-3f);
    EXPECT_NEAR(local->y, -25, 1e-3f);
}

TEST_F(CanvasLayoutTest, VerticalGroupSizesAndPlacesChildren) {
    Canvas* canvas = MakeCanvas();
    GameObject* list = Box("List", canvas->gameObject(), {0, 0}, {300, 400}, false);
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the different values prove in the rects below.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    // With forced expansion off, the spare height goes by flexibleHeight: A has none and stays at
    // 50, while B takes all of it.
    group->childForceExpandHeight = false;
    group->childControlHeight = true;
    GameObject* a = Box("A", list, {0, 0}, {10, 10}, false);
    a->AddComponent<LayoutElement>()->preferredHeight = 50;
    GameObject* b = Box("B", list, {0, 0}, {10, 10}, false);
    auto* be = b->AddComponent<LayoutElement>();
    be->preferredHeight = 20;
    be->flexibleHeight = 1;  // takes the free height
    // Neither this child nor the hidden one may use up height or spacing. Two more gaps of 5 would
    // leave B 10 units shorter.
    GameObject* ignored = Box("Ignored", list, {0, 0}, {10, 10}, false);
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* hidden = Box("Hidden", list, {0, 0}, {10, 10}, false);
    hidden->SetActive(false);
    StepFrames(1);

    // Canvas space: the list's centre is the canvas centre (960, 540). Inner area: x from
    // -150 + 10 to 150 - 20, y from 200 - 30 down to -200 + 40 about that centre.
    EXPECT_EQ(a->rectTransform()->worldRect, (Rect{820, 660, 270, 50}));
    // B: 20 preferred + the free space (330 - 50 - 5 - 20 = 255).
    EXPECT_EQ(b->rectTransform()->worldRect, (Rect{820, 380, 270, 275}));
    // Left out of the layout, it keeps its own 10 x 10 box centred on the list.
    EXPECT_EQ(ignored->rectTransform()->worldRect, (Rect{955, 535, 10, 10}));
    // The second argument is the axis, 1 for vertical and 0 for horizontal. The children's
    // elements set only heights, so the width is the padding alone.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*list, 1), 30 + 50 + 5 + 20 + 40);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*list, 0), 10 + 0 + 20);
}

TEST_F(CanvasLayoutTest, HorizontalGroupAlignsWithoutExpandingAndShrinksTowardsMin) {
    Canvas* canvas = MakeCanvas();
    GameObject* row = Box("Row", canvas->gameObject(), {0, 0}, {400, 100}, false);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    // The boxes start at 1 x 1, so the sizes checked later must come from the group applying each
    // LayoutElement.
    auto addChild = [&](const char* n, float min, float pref) {
        GameObject* c = Box(n, row, {0, 0}, {1, 1}, false);
        auto* e = c->AddComponent<LayoutElement>();
        e->minWidth = min;
        e->preferredWidth = pref;
        e->preferredHeight = 40;
        return c;
    };
    GameObject* a = addChild("A", 50, 100);
    GameObject* b = addChild("B", 50, 150);
    StepFrames(1);
    // 100 + 10 + 150 = 260 wide, centred in 400: starts 130 left of the centre (960, 540);
    // height 40 centred.
    EXPECT_EQ(a->rectTransform()->worldRect, (Rect{830, 520, 100, 40}));
    EXPECT_EQ(b->rectTransform()->worldRect, (Rect{940, 520, 150, 40}));

    // Half way from the minimum total (110) to the preferred (260): each child half way.
    row->rectTransform()->sizeDelta.x = 185;
    // The weight is (185 - 110) / (260 - 110) = 0.5, giving A 50 + 25 = 75 and B 50 + 50 = 100;
    // with the gap of 10 they fill 185 exactly.
    StepFrames(1);
    EXPECT_FLOAT_EQ(a->rectTransform()->worldRect.width, 75);
    EXPECT_FLOAT_EQ(b->rectTransform()->worldRect.width, 100);
}

TEST_F(CanvasLayoutTest, ContentSizeFitterAndImmediateRebuild) {
    Canvas* canvas = MakeCanvas();
    GameObject* row =
        Node("Row", canvas->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 4;
    // The fitter takes the width that the group on the same object reports, so the row grows from
    // 0 as items arrive.
    row->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        GameObject* item = Box("Item", row, {0, 0}, {0, 0}, false);
        item->AddComponent<LayoutElement>()->preferredWidth = 100;
        // Read right after adding, as a grid of buttons does to decide on a new row.
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        // No frame is stepped in this loop, so the rebuild itself must have updated the rect. The
        // widths run 100, 204, 308, with a gap only between items.
        EXPECT_FLOAT_EQ(row->rectTransform()->rect.width, 100.0f * (i + 1) + 4.0f * i);
    }
}

TEST_F(CanvasLayoutTest, TextReportsItsPreferredSize) {
    Canvas* canvas = MakeCanvas();
    GameObject* o = Box("Label", canvas->gameObject(), {0, 0}, {10, 10}, false);
    auto* t = o->AddComponent<Text>();
    t->font = "Mono Plain";
    // The font has 2048 units to the em, so at this size one unit is 0.01 and the metrics come out
    // in whole hundredths.
    t->fontSize = 20.48f;
    t->text = "Ticket\nNo";
    // DejaVu Sans Mono at 20.48: advance 12.33, ascender 19.01, descender 4.83, line 23.84.
    EXPECT_NEAR(t->preferredWidth(), 6 * 12.33f, 1e-3);
    // The first line's ascender, one line advance and the last line's descender make 47.68. The
    // width above comes from the longer line, six equal advances, and the 10 x 10 box limits
    // neither.
    EXPECT_NEAR(t->preferredHeight(), 19.01f + 23.84f + 4.83f, 1e-3);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(*o, 0), 6 * 12.33f, 1e-3);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The camera canvas gets the higher sorting order, 100 against -5, so the last check can pass only
// if render mode outranks it.
TEST_F(CanvasLayoutTest, CameraCanvasCoversItsCameraViewportUnderOverlays) {
    GameObject* camObject = GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
    Canvas* canvas = MakeCanvas("CameraCanvas", 100);
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    GameObject* fill =
        Node("Fill", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    StepFrames(1);
    // 960 x 1080 pixels against 1920 x 1080 under expand: scale 0.5.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    Vector2 c[4];
    ASSERT_TRUE(GetScreenCorners(*fill, c));
    // Corners are in window pixels, not relative to the camera's viewport, hence the left edge at
    // 960.
    EXPECT_EQ(c[0], (Vector2{960, 0}));
    EXPECT_EQ(c[2], (Vector2{1920, 1080}));
    // This point is in the left half, outside the camera's viewport, so the stretched image must
    // not be hit there.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({480, 540}));
    EXPECT_EQ(EventSystem::RaycastTop({1440, 540}), fill->GetComponent<Image>());
    // An overlay canvas is above it whatever the sorting orders.
    Canvas* overlay = MakeCanvas("Overlay", -5);
    // Centred on (960, 540), the popup spans x from -40 to 1960 and so covers the point probed
    // before.
    GameObject* pop = Box("Popup", overlay->gameObject(), {0, 0}, {2000, 2000});
    StepFrames(1);
    EXPECT_EQ(EventSystem::RaycastTop({1440, 540})->gameObject(), pop);
}

}  // namespace
}  // namespace engine::testing
