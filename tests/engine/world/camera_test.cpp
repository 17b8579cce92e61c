// Camera conversions between world, viewport and screen points, on a chosen screen size.
#include <gtest/gtest.h>

#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

// Checks the camera's conversions between world, viewport and screen points, then its viewport
// rectangle, the ordering of several cameras and loading from JSON. The conversion tests first fix
// the screen size, since the width of the view comes from the shape of the viewport while
// orthographicSize sets half its height. Screen points are in pixels with y going up.
class CameraTest : public engine::testing::WorldFixture {};

// Compares with a tolerance, as the conversions round. The z is compared too, because it carries
// the distance from the camera.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ConvertsBetweenWorldAndScreenAroundItsPosition) {
    Screen::SetResolution(200, 100, FullScreenMode::Windowed);
    Camera* camera = MakeCamera("Camera", {10, 5, -10});
    camera->orthographicSize = 5;  // 10 units tall, 20 wide: 10 pixels per unit
    EXPECT_FLOAT_EQ(camera->aspect(), 2);
    // The camera at (10, 5) sees 10 units to each side and 5 up and down, so the view starts at
    // (0, 0).
    EXPECT_EQ(camera->worldRect(), (Rect{0, 0, 20, 10}));
    ExpectNear(camera->WorldToScreenPoint({10, 5, 0}), {100, 50, 10});
    // The z is measured from the camera at -10, so world z 2 gives 12.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 2}), {0, 0, 12});
    ExpectNear(camera->WorldToScreenPoint({20, 10, 0}), {200, 100, 10});
    // 50 pixels right of the centre is 5 units, 10 + 5 = 15; 25 below it is 2.5 units, 5 - 2.5 =
    // 2.5. Distance 10 leads back to z = 0.
    ExpectNear(camera->ScreenToWorldPoint({150, 25, 10}), {15, 2.5f, 0});
    ExpectNear(camera->WorldToViewportPoint({15, 7.5f, 0}), {0.75f, 0.75f, 10});
    ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.5f, 10}), {5, 5, 0});
    // Both points lie outside the view: the conversions must not clamp.
    for (Vector3 p : {Vector3{3.25f, -7, 1}, Vector3{-40, 12.5f, -3}})
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);

    // The view follows the screen's shape: a square screen sees 10 x 10 units.
    Screen::SetResolution(100, 100, FullScreenMode::Windowed);
    // The height stays 10 and the width drops to 10, so the left edge moves to 10 - 5 = 5.
    EXPECT_EQ(camera->worldRect(), (Rect{5, 0, 10, 10}));
    ExpectNear(camera->WorldToScreenPoint({5, 0, 0}), {0, 0, 10});
}

TEST_F(CameraTest, ViewportRectanglePlacesAndShapesTheView) {
    Screen::SetResolution(200, 100, FullScreenMode::Windowed);
    Camera* camera = MakeCamera("Camera", {0, 0, 0});
    camera->orthographicSize = 5;
    camera->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the top-right quarter: 100 x 50 pixels
    EXPECT_EQ(camera->pixelRect(), (PixelRect{100, 50, 100, 50}));
    EXPECT_EQ(camera->worldRect(), (Rect{-10, -5, 20, 10}));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {150, 75, 0});
    ExpectNear(camera->WorldToScreenPoint({-10, -5, 0}), {100, 50, 0});
    ExpectNear(camera->ScreenToWorldPoint({200, 100, 0}), {10, 5, 0});
    // Viewport fractions count within the camera's own rectangle, not the screen: (5 + 10) / 20 =
    // 0.75.
    ExpectNear(camera->WorldToViewportPoint({5, 0, 0}), {0.75f, 0.5f, 0});

    // A viewport reaching past the screen is cut at its edge.
    camera->rect = {0.75f, -0.5f, 0.5f, 1};
    // Across, 150 to 250 is cut at 200, leaving 50. Upwards, -50 to 50 is cut at 0, leaving 50.
    EXPECT_EQ(camera->pixelRect(), (PixelRect{150, 0, 50, 50}));
    camera->rect = {0.2f, 0.2f, 0, 0.5f};
    EXPECT_EQ(camera->pixelRect().width, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1);  // degenerate viewports do not divide by zero
}

TEST_F(CameraTest, MainIsTheLowestDepthAndAllCamerasDrawInDepthOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    Camera* c = MakeCamera("C");
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    EXPECT_EQ(Camera::main(), b);
    // A and C share depth 2 and keep the order in which they were made.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    b->gameObject()->SetActive(false);
    // An inactive camera drops out of both lookups, and of the two left at equal depth the first
    // one made is main.
    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, c}));
}

TEST_F(CameraTest, LoadsFromATemplate) {
    GameObject* o = InstantiateJson(R"({"name": "Cam", "position": [1, 2, -10],
        "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#FF0000",
                        "rect": [0, 0, 0.5, 1], "depth": 4, "clearFlags": "Nothing"}]})");
    ASSERT_TRUE(o);
    Camera* camera = o->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->orthographicSize, 3);
    // A colour written without alpha digits is opaque.
    EXPECT_EQ(camera->backgroundColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(camera->rect, (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(camera->depth, 4);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Nothing);

    std::vector<std::string> errors;
    // Three numbers are too few for a rect, so the whole template is refused.
    EXPECT_FALSE(ObjectTemplate::Parse(
        R"({"name": "Cam", "components": [{"type": "Camera", "rect": [0, 0, 1]}]})", "bad.json",
        &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("expected [x, y, width, height]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("rect"), std::string::npos) << errors[0];
}
