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
//
// Two more views share the area right of the controls, both drawn through the editor's own
// camera into a WorldView: the isometric preview (every row built from the track's own tile
// templates, as the track would show them; a press paints the cell under the pointer, found by
// inverting the isometric projection, so one path serves mouse and touch) and play mode (the
// level being edited running on a real track, which never ends a level in this scene; the
// on-screen pad and JUMP show with it on touch screens; "Edit" comes back with the level as
// it was being edited).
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
#include "engine/ui/world_view.h"
#include "engine/world/camera.h"
#include "game/runner/runner_levels_db.h"
#include "game/track/projectile.h"
#include "game/track/runner_level_data.h"

namespace engine {
class ObjectTemplate;
}

namespace game {

class TrackManager;

class RunnerLevelEditor : public engine::Component {
  public:
    static constexpr int kMinRows = 3;
    static constexpr int kMinLanes = 3;
    // Rows of the grid shown at once; the arrow buttons and keys scroll through the rest.
    static constexpr int kVisibleRows = 14;
    // Where the isometric preview is built, away from the play track at the origin.
    static constexpr engine::Vector3 kPreviewOrigin{0, 400, 0};
    // Half the height of the preview's view, in track units.
    static constexpr float kPreviewSize = 8;
    // Preview scrolling with the arrow keys, track units per second (with Shift: fast).
    static constexpr float kScrollSpeed = 8, kScrollSpeedFast = 50;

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
    // Edit mode on: the controls and the grid or preview; off: play mode (refused, with the
    // reason in the status line, while the track is still loading).
    void SetEditMode(bool on);
    // The isometric preview in place of the flat grid (refused until the track has loaded:
    // its tile templates build the preview).
    void SetIsoView(bool on);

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
    bool editMode() const { return editMode_; }
    bool isoView() const { return isoView_; }
    // The play track (null until loaded) and the preview's tile for a cell (null when absent).
    TrackManager* track() const;
    engine::GameObject* PreviewTile(int row, int lane) const;
    // The picked kind's tile shown in the preview's corner (null until the track has loaded).
    engine::GameObject* KindPreview() const { return kindPreview_.get(); }
    // The cell (row, lane) under a screen point in the isometric preview, if any.
    std::optional<std::pair<int, int>> CellAtScreenPoint(engine::Vector2 screenPoint) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildUI();
    void BuildGrid();
    void BuildPreview();
    void ClearPreview();
    void BuildKindPreview();
    void PlaceCamera();
    void ApplyViews();
    void TrackLoaded(const std::shared_ptr<engine::ObjectTemplate>& result, bool failed);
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

    bool editMode_ = true;
    bool isoView_ = false;
    bool trackLoading_ = false;
    // Rows scrolled in the preview (fractional: the arrow keys move it smoothly).
    float previewScroll_ = 0;
    engine::Ref<engine::GameObject> editorUI_, gameUI_;
    engine::Ref<engine::Text> editButtonLabel_, viewButtonLabel_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::WorldView> view_;
    engine::Ref<engine::GameObject> previewRoot_, kindPreview_;
    std::vector<engine::Ref<engine::GameObject>> previewTiles_;  // rows x lanes
    engine::Ref<engine::GameObject> runnerGameRoot_;
    engine::Ref<TrackManager> runnerGameTrack_;
};

}  // namespace game
