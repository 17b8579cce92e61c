/*
 * Holds one runner level's settings and two flat cell arrays, tiles and projectiles, both indexed
 * by row * numLanes + lane. Whole grids pass through To1DArray and To2DArray, and the tile grid is
 * the one that sets numRows and numLanes. Single cells go through Cell, which answers a position
 * outside the array with null, so such writes are ignored and such reads give 0.
 */
#include "game/runner/runner_level_data.h"

namespace game {

RunnerLevelData::RunnerLevelData(const RunnerLevelData& originalLevel) {
    name = originalLevel.name;
    databaseID = originalLevel.databaseID;
    numLanes = originalLevel.numLanes;
    numRows = originalLevel.numRows;
    speed = originalLevel.speed;
    ringsToWin = originalLevel.ringsToWin;
    SetTileData(originalLevel.TileData());
    _oneDprojectiles = To1DArray(originalLevel.ProjectileData());
    tileColor1 = originalLevel.tileColor1;
    tileColor2 = originalLevel.tileColor2;
    backgroundMaterial1 = originalLevel.backgroundMaterial1;
    backgroundMaterial2 = originalLevel.backgroundMaterial2;
}

// The copy is built in a local first and moved over afterwards, so an allocation that throws while
// copying leaves this level unchanged.
RunnerLevelData& RunnerLevelData::operator=(const RunnerLevelData& other) {
    if (this != &other) {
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
    _oneDprojectiles = To1DArray(grid);
}

// Both grids must have the same shape: the projectile grid is stored as bare values, and the tile
// grid alone sets the rows and lanes they are read back with.
void RunnerLevelData::SetLevelData(const LevelGrid& tileDataIn, const LevelGrid& projectileDataIn) {
    SetTileData(tileDataIn);
    SetProjectileData(projectileDataIn);
}

namespace {
// A lane past the end is refused because its index would fall in the next row: with 5 lanes, row 1
// lane 5 would give 10, which is row 2 lane 0.
int* Cell(std::vector<int>& values, int numLanes, int row, int lane) {
    if (row < 0 || lane < 0 || lane >= numLanes) return nullptr;
    size_t index = size_t(row) * size_t(numLanes) + size_t(lane);
    return index < values.size() ? &values[index] : nullptr;
}
}  // namespace

void RunnerLevelData::SetTileValueAtIndex(int row, int lane, int val) {
    if (int* cell = Cell(_oneDtemplate, numLanes, row, lane)) *cell = val;
}

void RunnerLevelData::SetProjectileValueAtIndex(int row, int lane, int val) {
    if (int* cell = Cell(_oneDprojectiles, numLanes, row, lane)) *cell = val;
}

// The row is checked against numRows too, so values stored past the last row read as 0. The
// const_cast serves a read; nothing is written through it.
int RunnerLevelData::TileValueAt(int row, int lane) const {
    if (row < 0 || row >= numRows) return 0;
    int* cell = Cell(const_cast<std::vector<int>&>(_oneDtemplate), numLanes, row, lane);
    return cell ? *cell : 0;
}

int RunnerLevelData::ProjectileValueAt(int row, int lane) const {
    if (row < 0 || row >= numRows) return 0;
    int* cell = Cell(const_cast<std::vector<int>&>(_oneDprojectiles), numLanes, row, lane);
    return cell ? *cell : 0;
}

}  // namespace game
