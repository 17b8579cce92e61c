// RunnerLevelEditor: the designers' workbench ("RunnerWorkbench" scene). It shows the picked
// level of the level database as a grid of cells (one per tile, coloured by kind, projectiles
// marked), paints the picked kind into a cell on a click or tap (with Left Shift held: the picked
// projectile), resizes the grid from the keyboard (W/S rows, D/A lanes, never below 3), picks
// kinds with Q/E, levels with the picker buttons, and edits name, speed and ring target. Saving
// goes through the database's Savelevel, which refuses a level the loader would refuse (the reason
// is shown) and writes the file atomically.
//
// The controls are built in code on the editor's own canvas; a cell is a button, so the mouse
// and touches both paint.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/runner/runner_levels_db.h"
#include "game/track/projectile.h"
#include "game/track/runner_level_data.h"

namespace game {

class RunnerLevelEditor : public engine::Component {
  public:
    static constexpr int kMinRows = 3;
    static constexpr int kMinLanes = 3;
    // Rows of the grid shown at once; the arrow buttons and keys scroll through the rest.
    static constexpr int kVisibleRows = 14;

    // The database file to edit ("" = the shipped one in the content folder).
    std::string databaseFile;

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerLevelEditor>& f);

    // Operations of the editor's controls.
    void LevelSelectDropdownChanged(int index);
    void TileDropdownChanged(int type);
    // What a click on a cell does: paint the picked kind (or, with shift, the projectile).
    void ClickCell(int row, int lane, bool shift = false);
    void ResizeLevel(int newRows, int newLanes);
    bool SaveLevel();
    bool SaveLevelAsNew();
    void SetName(const std::string& name);
    void SetSpeed(const std::string& text);
    void SetRingsToWin(const std::string& text);
    void Scroll(int rows);

    // Read-outs.
    RunnerLevelsDB& levelsDB() { return db_; }
    const RunnerLevelData& levelData() const { return levelData_; }
    int selectedTileType() const { return selectedTileType_; }
    int dropdownIndex() const { return dropdownIndex_; }
    bool canSave() const;
    const std::string& status() const { return status_; }
    // The cell's button at a shown row and lane (null when not shown).
    engine::Button* CellButton(int row, int lane) const;
    // "Est time: ..." and the other read-outs, as shown.
    std::string TimeEstimateText() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void BuildUI();
    void BuildGrid();
    void UpdateUI();
    void SetStatus(const std::string& text);
    void PopulateLevelSelect();

    RunnerLevelsDB db_;
    RunnerLevelData levelData_;
    int selectedTileType_ = 0;
    ProjectileType selectedProjectileType_ = ProjectileType::BouncingBall;
    int dropdownIndex_ = 0;
    int firstRow_ = 0;
    std::string status_;

    engine::Ref<engine::GameObject> gridRoot_;
    std::vector<engine::Ref<engine::Button>> cells_;  // kVisibleRows x lanes, bottom row first
    engine::Ref<engine::Text> levelLabel_, kindLabel_, dbIdText_, rowsText_, timeEstText_,
        statusText_;
    engine::Ref<engine::InputField> nameField_, speedField_, ringsField_;
    engine::Ref<engine::Button> saveBtn_, saveAsNewBtn_;
};

}  // namespace game
