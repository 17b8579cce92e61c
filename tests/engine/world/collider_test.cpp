// 2D colliders for mouse picks: inside, outside and edge points, transformed parents, the
// front-most pick, screen picks through cameras and mouse presses.
#include "engine/world/collider2d.h"

#include <gtest/gtest.h>

#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

class ColliderTest : public engine::testing::WorldFixture {
  protected:
    template <class C>
    C* Make(const std::string& name, Vector3 at = {}, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().localPosition = at;
        return o->AddComponent<C>();
    }
};

struct PointCase {
    Vector2 point;
    bool inside;
};

void ExpectPoints(const Collider2D& c, std::initializer_list<PointCase> cases) {
    for (const PointCase& p : cases)
        EXPECT_EQ(c.OverlapPoint(p.point), p.inside) << "at " << p.point.x << ", " << p.point.y;
}

}  // namespace

TEST_F(ColliderTest, BoxAndPolygonContainInsideAndEdgePoints) {
    auto* box = Make<BoxCollider2D>("Box", {10, 0, 0});
    box->size = {4, 2};
    box->offset = {1, 0};  // spans x 9 .. 13, y -1 .. 1
    ExpectPoints(*box, {{{11, 0}, true},
                        {{9, 1}, true},  // corner
                        {{13, 0.5f}, true},
                        {{8.99f, 0}, false},
                        {{11, 1.01f}, false},
                        {{7, 0}, false}});

    // A concave L: the notch at the top right is outside.
    auto* poly = Make<PolygonCollider2D>("L");
    poly->points = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    ExpectPoints(*poly, {{{1, 1}, true},
                         {{3, 1}, true},
                         {{1, 3}, true},
                         {{3, 3}, false},  // the notch
                         {{2, 3}, true},   // on the inner edge
                         {{3, 2}, true},   // on the inner edge
                         {{4, 0}, true},   // a vertex
                         {{0, 2}, true},   // the left edge at a vertex's height
                         {{-0.01f, 2}, false},
                         {{5, 1}, false},
                         {{1, 4.5f}, false}});
    // Reversed winding gives the same answers; fewer than three points hold nothing.
    std::reverse(poly->points.begin(), poly->points.end());
    ExpectPoints(*poly, {{{1, 1}, true}, {{3, 3}, false}, {{2, 3}, true}});
    poly->points = {{0, 0}, {4, 0}};
    ExpectPoints(*poly, {{{2, 0}, false}});
}

TEST_F(ColliderTest, FollowRotatedAndScaledParents) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {5, 5, 0};
    parent->transform().localRotation = 90;
    parent->transform().localScale = {2, 3, 1};
    // A unit box at (1, 0) in the parent: scaled to 2 x 3 around (7, 5) in unrotated terms,
    // then turned a quarter: centre (5, 7), 3 wide and 2 tall.
    auto* box = Make<BoxCollider2D>("Box", {1, 0, 0}, parent);
    ExpectPoints(*box, {{{5, 7}, true},
                        {{6.4f, 7.9f}, true},
                        {{6.5f, 8}, true},  // corner
                        {{6.6f, 7}, false},
                        {{5, 8.1f}, false},
                        {{7, 5}, false}});  // where it would be without the rotation

    // A triangle under a rotated, non-uniformly scaled chain with its own rotation.
    GameObject* arm = GameObject::Create("Arm", parent);
    arm->transform().localRotation = 45;
    arm->transform().localScale = {0.5f, 0.5f, 1};
    auto* tri = Make<PolygonCollider2D>("Tri", {}, arm);
    tri->points = {{0, 0}, {2, 0}, {0, 2}};
    for (Vector2 local : {Vector2{0.5f, 0.5f}, Vector2{1, 1}, Vector2{0, 1}, Vector2{1.2f, 1.2f},
                          Vector2{-0.1f, 0.5f}}) {
        Vector3 w = tri->transform().TransformPoint({local.x, local.y, 0});
        bool inside = local.x >= 0 && local.y >= 0 && local.x + local.y <= 2;
        EXPECT_EQ(tri->OverlapPoint({w.x, w.y}), inside) << local.x << ", " << local.y;
    }
}

TEST_F(ColliderTest, PolygonTakesTheSpriteOutlineAndPicksTheFrontCollider) {
    SpriteRenderer* back = AddSprite("Back", {0, 0, 5}, SolidSprite(10, 10, {}), 9);
    auto* backCollider = back->gameObject()->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(backCollider->points, (std::vector<Vector2>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
    SpriteRenderer* low = AddSprite("Low", {2, 0, 1}, SolidSprite(4, 4, {}), 0);
    auto* lowCollider = low->gameObject()->AddComponent<BoxCollider2D>();
    lowCollider->size = {4, 4};
    SpriteRenderer* high = AddSprite("High", {2, 0, 1}, SolidSprite(4, 4, {}), 3);
    auto* highCollider = high->gameObject()->AddComponent<PolygonCollider2D>();

    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), highCollider);  // same z, higher order
    EXPECT_EQ(Physics2D::OverlapPointAll({2, 0}),
              (std::vector<Collider2D*>{highCollider, lowCollider, backCollider}));
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), backCollider);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), lowCollider);
    lowCollider->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), backCollider);
}

TEST_F(ColliderTest, ScreenPointsPickThroughTheCameraUnderThem) {
    Camera* main = MakeCamera();
    Camera* inset = MakeCamera("Inset", {100, 0, -10});
    inset->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    inset->orthographicSize = 12;
    inset->depth = 1;
    auto* near = Make<BoxCollider2D>("Near", {-4, -4, 0});
    auto* far = Make<BoxCollider2D>("Far", {100, 0, 0});
    // Screen points are y-up: (28, 20) is world (-4, -4) through the main camera.
    EXPECT_EQ(Physics2D::PickAtScreenPoint({28.2f, 20.2f}), near);
    EXPECT_EQ(Physics2D::PickAtScreenPoint({48.2f, 36.2f}), far);  // the inset's centre
    EXPECT_EQ(Physics2D::PickAtScreenPoint({48.2f, 36.2f}, main), nullptr);
    inset->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::PickAtScreenPoint({48.2f, 36.2f}), nullptr);
    main->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics2D::ScreenToWorld({1, 1}));
    EXPECT_EQ(Physics2D::PickAtScreenPoint({28.2f, 20.2f}), nullptr);
}

TEST_F(ColliderTest, MousePressRunsTheFrontCollidersHandler) {
    MakeCamera();
    auto* back = Make<BoxCollider2D>("Back", {0, 0, 2});
    back->size = {10, 10};
    auto* front = Make<BoxCollider2D>("Front", {0, 0, 1});
    std::vector<std::string> pressed;
    back->onMouseDown = [&] { pressed.push_back("back"); };
    front->onMouseDown = [&] {
        pressed.push_back("front");
        Destroy(front->gameObject());  // a handler may remove its own object
    };
    // Window pixels from the top-left: (32, 24) is the world origin.
    Input::InjectMouseButton(0, true, 32.2f, 23.8f);
    StepFrames(1);
    Input::InjectMouseButton(0, false, 32.2f, 23.8f);
    StepFrames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"front"}));
    Input::InjectMouseButton(0, true, 32.2f, 23.8f);
    StepFrames(1);
    Input::InjectMouseButton(0, false, 32.2f, 23.8f);
    StepFrames(1);
    Input::InjectMouseButton(0, true, 60, 2);  // outside every collider
    StepFrames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"front", "back"}));
}
