// The numeric helpers, isometric placement and the level record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "game/track/runner_level_data.h"
#include "game/track/isometric_object.h"
#include "game/track/math_utils.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Each result is outMin plus the covered fraction of the input range times the output range. For
// 7.5 in 5 to 12 that is 12 + 2.5 / 7 * 10 = 15.571. Inputs outside the range extrapolate: 19 lies
// two ranges along and gives 32, and -10 in -18 to -12 gives 8 / 6 = 1.333.
TEST(MathUtils, MapIsLinearAndUnclamped) {
    struct Case {
        float value, inMin, inMax, outMin, outMax, expected;
    };
    for (const Case& c : {Case{7.5f, 5, 12, 12, 22, 15.5714283f}, Case{5, 5, 12, 12, 22, 12},
                          Case{12, 5, 12, 12, 22, 22}, Case{19, 5, 12, 12, 22, 32},
                          Case{-10, -18, -12, 0, 1, 1.3333333f}, Case{0, 0, 1, 0.25f, 0.5f, 0.25f}})
        EXPECT_NEAR(MathUtils::Map(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.expected,
                    1e-5f)
            << c.value;
}

TEST(MathUtils, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    for (const Case& c :
         {Case{7.5f, 8}, Case{2.5f, 2}, Case{0.5f, 0}, Case{-0.5f, 0}, Case{-1.5f, -2},
          Case{15.5714f, 16}, Case{7.4999f, 7}, Case{-2.6f, -3}, Case{12, 12},
          // Beyond int's range the ends are held; NaN counts as 0.
          Case{1.5e31f, std::numeric_limits<int>::max()},
          Case{-1e20f, std::numeric_limits<int>::min()}, Case{std::nanf(""), 0}})
        EXPECT_EQ(MathUtils::RoundHalfToEven(c.value), c.expected) << c.value;
}

TEST(MathUtils, CurvesInterpolateAndHoldAtTheEnds) {
    // Points are (time, value) pairs in time order. A quarter of the way in, the curve is halfway
    // up its first segment, so it reads 0.5; times past either end take the end point's value.
    std::vector<engine::Vector2> bounce{{0, 0}, {0.5f, 1}, {1, 0}};
    EXPECT_FLOAT_EQ(MathUtils::EvaluateCurve(bounce, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtils::EvaluateCurve(bounce, 0.5f), 1);
    EXPECT_FLOAT_EQ(MathUtils::EvaluateCurve(bounce, 1.5f), 0);
    EXPECT_FLOAT_EQ(MathUtils::EvaluateCurve(bounce, -1), 0);
    // An empty curve has no end point to hold, so it evaluates to 0.
    EXPECT_FLOAT_EQ(MathUtils::EvaluateCurve({}, 0.5f), 0);
}

class Isometric : public engine::testing::EngineFixture {};

TEST_F(Isometric, SetPosProjectsAndWritesDepth) {
    auto* object = engine::GameObject::Create("Thing");
    auto* iso = object->AddComponent<IsometricObject>();
    iso->SetPos({0, 0});
    EXPECT_EQ(object->transform().localPosition, (engine::Vector3{0, 0, 1}));
    // The projection is x' = y - x and y' = (x + y) / 2, so {-1, 0} lands at (1, -0.5) and {-2,
    // -18} at (-16, -10). Depth is (y' + 14.08) / 14.08, which is why the origin gets a z of
    // exactly 1.
    iso->SetPos({-1, 0});
    EXPECT_FLOAT_EQ(object->transform().localPosition.x, 1);
    EXPECT_FLOAT_EQ(object->transform().localPosition.y, -0.5f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.z, (-0.5f + 14.08f) / 14.08f);
    // Move adds to the stored grid position, so the step of -2 turns {-1, 0} into {-1, -2}.
    iso->Move({0, -2});
    EXPECT_EQ(iso->IsoPosition(), (engine::Vector2{-1, -2}));
    EXPECT_EQ(IsometricObject::CartesianToIso({-2, -18}), (engine::Vector2{-16, -10}));
}

TEST_F(Isometric, UnitSquareIncludesItsEdges) {
    auto* iso = engine::GameObject::Create("Thing")->AddComponent<IsometricObject>();
    iso->SetPos({-1, -18});
    // The unit square reaches half a unit from its centre on both axes, edges included: from
    // centre -1, x = -0.5 is still inside and -0.49 is not.
    EXPECT_TRUE(iso->PointOverlapsUnit({-0.5f, -17.5f}));
    EXPECT_TRUE(iso->PointOverlapsUnit({-1.5f, -18.5f}));
    EXPECT_FALSE(iso->PointOverlapsUnit({-0.49f, -18}));
    EXPECT_FALSE(iso->PointOverlapsUnit({-1, -17.49f}));
    iso->CartesianRect.extents = {0.5f, 0.5f, 0.5f};
    // Extents are half sizes, so boxes centred at x = -1 and x = 0 just touch at -0.5, and
    // touching counts as intersecting. Moving the second centre to 0.1 opens a gap of 0.1.
    EXPECT_TRUE(iso->IntersetctsExtents({{0, -18, 0}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(iso->IntersetctsExtents({{0.1f, -18, 0}, {0.5f, 0.5f, 0.5f}}));
}

TEST(RunnerLevelData, DefaultsAreAThreeByThreeRingLevel) {
    RunnerLevelData level;
    EXPECT_EQ(level.databaseID, -1);
    EXPECT_EQ(level.TileData().values, (std::vector<int>{2, 2, 2, 0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(level.ProjectileData().values, std::vector<int>(9, 0));
    EXPECT_NEAR(level.tileColor1.r, 0.6705883f, 1e-6f);
    EXPECT_NEAR(level.tileColor2.b, 0.09411766f, 1e-6f);
}

TEST(RunnerLevelData, CopiesAreIndependentAndShapedByTheSizes) {
    RunnerLevelData original;
    LevelGrid tiles(2, 4);
    tiles.at(1, 3) = 5;
    LevelGrid shots(2, 4);
    shots.at(0, 1) = 2;
    original.SetLevelData(tiles, shots);
    original.name = "two rows";
    original.speed = 6;
    EXPECT_EQ(original.numRows, 2);
    EXPECT_EQ(original.numLanes, 4);
    EXPECT_EQ(original._oneDtemplate[7], 5) << "row-major: row 1, lane 3 at 1 * 4 + 3";

    RunnerLevelData copy(original);
    // These writes go to cells the original left at 0, so a grid shared between the two would show
    // up below as a changed original.
    copy.SetTileValueAtIndex(0, 0, 9);
    copy.SetProjectileValueAtIndex(1, 2, 3);
    EXPECT_EQ(original._oneDtemplate[0], 0);
    EXPECT_EQ(original._oneDprojectiles[6], 0);
    EXPECT_EQ(copy.TileValueAt(0, 0), 9);
    EXPECT_EQ(copy.ProjectileValueAt(1, 2), 3);
    EXPECT_EQ(copy.ProjectileValueAt(0, 1), 2);
    EXPECT_EQ(copy.name, "two rows");

    // A projectile array that does not fit the shape is reshaped by the copy: the default nine
    // zeros on a 2 x 4 level become eight.
    RunnerLevelData unfitted;
    // Replacing the tiles alone changes the shape but leaves the projectile array at its old
    // length, which is the mismatch the copy has to repair.
    unfitted.SetTileData(LevelGrid(2, 4));
    RunnerLevelData reshaped(unfitted);
    EXPECT_EQ(reshaped._oneDprojectiles.size(), 8u);
    // Cells outside the grid read 0 and writes there are ignored.
    reshaped.SetTileValueAtIndex(5, 0, 4);
    // Lane 4 is one past the end of row 0. Checking only the flat index would let this through, as
    // 0 * 4 + 4 is the cell of row 1, lane 0; the all-zero check below shows that lanes are
    // bounded on their own.
    reshaped.SetTileValueAtIndex(0, 4, 4);
    EXPECT_EQ(reshaped.TileValueAt(5, 0), 0);
    EXPECT_EQ(reshaped.TileValueAt(-1, 0), 0);
    EXPECT_EQ(reshaped._oneDtemplate, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace game
