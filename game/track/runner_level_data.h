// RunnerLevelData: one run of the track minigame as a plain record: size, speed, ring target,
// colours, background materials and two grids of the same shape (tile kinds, projectile kinds),
// stored flat and row-major (row r, lane L at r * numLanes + L). Users work on private copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Material;
}

namespace game {

// A [rows, lanes] view of a level grid.
struct LevelGrid {
    int rows = 0;
    int lanes = 0;
    std::vector<int> values;  // row-major, rows * lanes

    LevelGrid() = default;
    LevelGrid(int rowCount, int laneCount)
        : rows(rowCount < 0 ? 0 : rowCount),
          lanes(laneCount < 0 ? 0 : laneCount),
          values(size_t(rows) * size_t(lanes), 0) {}
    int& at(int row, int lane) { return values[size_t(row) * size_t(lanes) + size_t(lane)]; }
    int at(int row, int lane) const { return values[size_t(row) * size_t(lanes) + size_t(lane)]; }
    bool operator==(const LevelGrid&) const = default;
};

class RunnerLevelData {
  public:
    std::string name;
    int databaseID = -1;
    int numLanes = 3;
    int numRows = 3;
    float speed = 0;
    int ringsToWin = 0;
    std::shared_ptr<engine::Material> backgroundMaterial1;
    std::shared_ptr<engine::Material> backgroundMaterial2;
    engine::Color tileColor1{171 / 255.0f, 134 / 255.0f, 60 / 255.0f, 1};
    engine::Color tileColor2{106 / 255.0f, 79 / 255.0f, 24 / 255.0f, 1};
    std::vector<int> _oneDtemplate{2, 2, 2, 0, 0, 0, 2, 2, 2};
    std::vector<int> _oneDprojectiles = std::vector<int>(9, 0);

    RunnerLevelData() = default;
    // Starts from the defaults and copies the given level: fields, fresh grids (shaped by its
    // numRows and numLanes), colours, and the same material references.
    RunnerLevelData(const RunnerLevelData& originalLevel);
    RunnerLevelData& operator=(const RunnerLevelData& other);

    // The tile grid as [numRows, numLanes]; cells missing from a short array read 0.
    LevelGrid TileData() const;
    // Sizes come from the grid; the flat array becomes the grid row by row.
    void SetTileData(const LevelGrid& grid);
    LevelGrid ProjectileData() const;
    // The flat array becomes the grid; the sizes are not changed.
    void SetProjectileData(const LevelGrid& grid);

    void SetLevelData(const LevelGrid& tileDataIn, const LevelGrid& projectileDataIn);
    void SetTileValueAtIndex(int row, int lane, int val);
    void SetProjectileValueAtIndex(int row, int lane, int val);

    // The tile kind at (row, lane), or 0 outside the grid.
    int TileValueAt(int row, int lane) const;
    int ProjectileValueAt(int row, int lane) const;

    LevelGrid To2DArray(const std::vector<int>& oneDarray) const;
    static std::vector<int> To1DArray(const LevelGrid& twoDarray);
};

}  // namespace game
