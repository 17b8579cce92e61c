/*
 * Stores a level's tile and projectile grids as flat arrays and converts them to and from
 * LevelGrid views. The tile grid decides numRows and numLanes, and the projectile array is read
 * back with those same sizes, so both grids need one shape. Copying goes through the views, which
 * gives the copy arrays of exactly rows * lanes values. Single-cell reads and writes share one
 * index helper that rejects cells outside the array.
 */
#include "game/track/runner_level_data.h"

namespace game {

RunnerLevelData::RunnerLevelData(const RunnerLevelData& originalLevel) {
    name = originalLevel.name;
    databaseID = originalLevel.databaseID;
    numLanes = originalLevel.numLanes;
    numRows = originalLevel.numRows;
    speed = originalLevel.speed;
    ringsToWin = originalLevel.ringsToWin;
    // This also sets numRows and numLanes again from the view, where negative sizes have become 0.
    // A 3 by 3 level with only 7 stored tiles is copied with 9, the last two 0.
    SetTileData(originalLevel.TileData());
    _oneDprojectiles = To1DArray(originalLevel.ProjectileData());
    tileColor1 = originalLevel.tileColor1;
    tileColor2 = originalLevel.tileColor2;
    backgroundMaterial1 = originalLevel.backgroundMaterial1;
    backgroundMaterial2 = originalLevel.backgroundMaterial2;
}

RunnerLevelData& RunnerLevelData::operator=(const RunnerLevelData& other) {
    if (this != &other) {
        // The copy is completed before any member changes, so a failed allocation leaves this
        // level as it was.
        RunnerLevelData copy(other);
        name = std::move(copy.name);
        databaseID = copy.databaseID;
        numLanes = copy.numLanes;
        numRows = copy.numRows;
        speed = copy.speed;
        ringsToWin = copy.ringsToWin;
        backgroundMaterial1 = std::move(copy.backgroundMaterial1);
        backgroundMaterial2 = std::move(copy.backgroundMaterial2);
        tileColor1 = copy.tileColor1;
        tileColor2 = copy.tileColor2;
        _oneDtemplate = std::move(copy._oneDtemplate);
        _oneDprojectiles = std::move(copy._oneDprojectiles);
    }
    return *this;
}

LevelGrid RunnerLevelData::To2DArray(const std::vector<int>& oneDarray) const {
    LevelGrid grid(numRows, numLanes);
    // Stops at the shorter of the two: missing cells keep their 0 and surplus values are dropped.
    for (size_t i = 0; i < grid.values.size() && i < oneDarray.size(); ++i)
        grid.values[i] = oneDarray[i];
    return grid;
}

std::vector<int> RunnerLevelData::To1DArray(const LevelGrid& twoDarray) {
    return twoDarray.values;
}

LevelGrid RunnerLevelData::TileData() const {
    return To2DArray(_oneDtemplate);
}

void RunnerLevelData::SetTileData(const LevelGrid& grid) {
    numRows = grid.rows;
    numLanes = grid.lanes;
    _oneDtemplate = To1DArray(grid);
}

LevelGrid RunnerLevelData::ProjectileData() const {
    return To2DArray(_oneDprojectiles);
}

void RunnerLevelData::SetProjectileData(const LevelGrid& grid) {
    // A grid with another lane count reads back shifted: stored with 4 lanes and read with 3, cell
    // (1, 0) returns what was (0, 3).
    _oneDprojectiles = To1DArray(grid);
}

void RunnerLevelData::SetLevelData(const LevelGrid& tileDataIn, const LevelGrid& projectileDataIn) {
    SetTileData(tileDataIn);
    SetProjectileData(projectileDataIn);
}

namespace {
// The flat index of (row, lane), or -1 outside the grid.
long CellIndex(const std::vector<int>& values, int numLanes, int row, int lane) {
    // The lane needs its own check because a flat index would wrap: with 3 lanes, (0, 3) gives
    // index 3, which is cell (1, 0).
    if (row < 0 || lane < 0 || lane >= numLanes) return -1;
    size_t index = size_t(row) * size_t(numLanes) + size_t(lane);
    return index < values.size() ? long(index) : -1;
}
}  // namespace

void RunnerLevelData::SetTileValueAtIndex(int row, int lane, int val) {
    long i = CellIndex(_oneDtemplate, numLanes, row, lane);
    // Writes outside the grid are ignored; the array does not grow.
    if (i >= 0) _oneDtemplate[size_t(i)] = val;
}

void RunnerLevelData::SetProjectileValueAtIndex(int row, int lane, int val) {
    long i = CellIndex(_oneDprojectiles, numLanes, row, lane);
    if (i >= 0) _oneDprojectiles[size_t(i)] = val;
}

int RunnerLevelData::TileValueAt(int row, int lane) const {
    // The array may be longer than the grid, and the helper checks only its length. With 3 rows of
    // 3 lanes and 12 values, row 3 would otherwise be read.
    if (row >= numRows) return 0;
    long i = CellIndex(_oneDtemplate, numLanes, row, lane);
    return i >= 0 ? _oneDtemplate[size_t(i)] : 0;
}

int RunnerLevelData::ProjectileValueAt(int row, int lane) const {
    if (row >= numRows) return 0;
    long i = CellIndex(_oneDprojectiles, numLanes, row, lane);
    return i >= 0 ? _oneDprojectiles[size_t(i)] : 0;
}

}  // namespace game
