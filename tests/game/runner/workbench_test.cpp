// The "RunnerWorkbench" scene as a designer meets it, on the real platform headless: the
// isometric preview built from the track's tiles, painted by a mouse click and by a tap on the
// cell under the pointer, and play mode, which runs the level being edited on the track (it
// never ends by itself here) and comes back to editing with the level as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/ui_probe.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/runner/runner_level_editor.h"
#include "game/track/player.h"
#include "game/track/tile.h"
#include "game/track/track_manager.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game {
namespace {

class WorkbenchTest : public testing::MainSceneFixture {
  protected:
    WorkbenchTest() { options.scene = "RunnerWorkbench"; }
    void SetUp() override {
        MainSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        editor = FindEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return editor->track() != nullptr; }, 60));
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        MainSceneFixture::TearDown();
    }
    static RunnerLevelEditor* FindEditor() {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto* e = root->GetComponent<RunnerLevelEditor>()) return e;
        return nullptr;
    }
    // Window pixels (top-left origin) where the preview shows a cell's tile: its world point
    // seen through the view's rectangle (the camera shows 2 x size units over its height).
    engine::Vector2 CellOnScreen(int row, int lane) {
        engine::GameObject* tile = editor->PreviewTile(row, lane);
        EXPECT_NE(tile, nullptr);
        // The screen fitting moves the canvas's content under its viewport node: search deep.
        std::function<engine::GameObject*(engine::GameObject*)> find =
            [&](engine::GameObject* o) -> engine::GameObject* {
            if (o->name() == "View" && o->GetComponent<engine::WorldView>()) return o;
            for (engine::GameObject* c : o->children())
                if (engine::GameObject* f = find(c)) return f;
            return nullptr;
        };
        engine::GameObject* view = find(editor->gameObject());
        EXPECT_NE(view, nullptr);
        if (!view || !tile) return {};
        engine::Vector2 c[4];
        EXPECT_TRUE(engine::GetScreenCorners(*view, c));
        engine::Camera* camera = view->GetComponent<engine::WorldView>()->camera.get();
        const float pixelsPerUnit = (c[1].y - c[0].y) / (2 * camera->orthographicSize);
        const engine::Vector3 w = tile->transform().position();
        const engine::Vector3 cam = camera->transform().position();
        const float x = (c[0].x + c[2].x) / 2 + (w.x - cam.x) * pixelsPerUnit;
        const float y = (c[0].y + c[2].y) / 2 + (w.y - cam.y) * pixelsPerUnit;
        return {x, float(options.height) - y};
    }
    TileType PreviewKind(int row, int lane) {
        engine::GameObject* o = editor->PreviewTile(row, lane);
        Tile* tile = o ? o->GetComponent<Tile>() : nullptr;
        return tile ? tile->GetTileType() : TileType(-1);
    }

    RunnerLevelEditor* editor = nullptr;
};

TEST_F(WorkbenchTest, TheIsometricPreviewIsPaintedByAClickAndByATapOnTheCellUnderIt) {
    editor->LevelSelectDropdownChanged(1);
    editor->SetIsoView(true);
    Frames(2);
    ASSERT_TRUE(editor->isoView());
    const RunnerLevelData& level = editor->levelData();
    // Every cell of every row has its tile, of the level's kind (gaps as gaps).
    for (int row = 0; row < level.numRows; ++row)
        for (int lane = 0; lane < level.numLanes; ++lane)
            ASSERT_EQ(PreviewKind(row, lane), TileType(level.TileValueAt(row, lane)))
                << row << ", " << lane;

    struct Paint {
        const char* how;
        int row, lane, kind;
    } paints[] = {{"click", 2, 0, int(TileType::SpikeFloor)},
                  {"click", 5, 2, int(TileType::Spring)},
                  {"tap", 3, 1, int(TileType::Ring)},
                  {"tap", 8, 2, int(TileType::SpikeFloor)}};
    for (const Paint& p : paints) {
        SCOPED_TRACE(std::string(p.how) + " " + std::to_string(p.row) + "," +
                     std::to_string(p.lane));
        editor->TileDropdownChanged(p.kind);
        ASSERT_NE(editor->KindPreview(), nullptr);  // the picked kind in the corner
        EXPECT_EQ(editor->KindPreview()->GetComponent<Tile>()->GetTileType(), TileType(p.kind));
        const engine::Vector2 at = CellOnScreen(p.row, p.lane);
        if (std::string(p.how) == "click") {
            engine::Input::InjectMouseMove(at.x, at.y);
            engine::Input::InjectMouseButton(0, true, at.x, at.y);
            Frames(2);
            engine::Input::InjectMouseButton(0, false, at.x, at.y);
        } else {
            engine::Input::InjectTouch(1, engine::TouchPhase::Began, at.x, at.y);
            Frames(2);
            engine::Input::InjectTouch(1, engine::TouchPhase::Ended, at.x, at.y);
        }
        Frames(3);
        EXPECT_EQ(editor->levelData().TileValueAt(p.row, p.lane), p.kind);
        EXPECT_EQ(PreviewKind(p.row, p.lane), TileType(p.kind));  // the preview follows
    }
    // The size buttons answer taps too, and the preview follows.
    const int rows = editor->levelData().numRows;
    std::string why;
    auto addRow = engine::UiProbe::FindPressable("+ Row (W)", why);
    ASSERT_TRUE(addRow) << why;
    const float bx = addRow->x + addRow->width / 2, by = addRow->y + addRow->height / 2;
    engine::Input::InjectTouch(2, engine::TouchPhase::Began, bx, by);
    Frames(2);
    engine::Input::InjectTouch(2, engine::TouchPhase::Ended, bx, by);
    Frames(3);
    EXPECT_EQ(editor->levelData().numRows, rows + 1);
    EXPECT_NE(editor->PreviewTile(rows, 0), nullptr);
    // Outside the level (below row 0) nothing is painted.
    EXPECT_FALSE(editor->CellAtScreenPoint({-50, -50}));
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(WorkbenchTest, PlayModeRunsTheEditedLevelPastItsEndAndEditComesBack) {
    int finished = 0;
    EventListener listener(this, nullptr, [&](EventMessage*) { ++finished; });
    EventManager::StartListening(events::MinigameFinished, listener);
    editor->LevelSelectDropdownChanged(0);
    editor->ResizeLevel(6, 3);  // a level of about a second
    editor->TileDropdownChanged(int(TileType::Ring));
    editor->ClickCell(1, 1);
    const RunnerLevelData edited = editor->levelData();

    TrackManager* track = editor->track();
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->gameObject()->activeSelf());  // out of view while editing
    editor->SetEditMode(false);
    ASSERT_FALSE(editor->editMode());
    EXPECT_TRUE(track->gameObject()->activeSelf());
    EXPECT_EQ(track->levelData().numRows, 6);
    EXPECT_EQ(track->levelData().TileValueAt(1, 1), int(TileType::Ring));
    // The pad and JUMP show with the track, for touch screens.
    EXPECT_TRUE(
        FramesUntil([] { return MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
    // Well past the level's last row and the length of an end sequence: the track runs on and
    // reports nothing.
    const float end = float(edited.numRows) / edited.speed;
    ASSERT_TRUE(FramesUntil([&] { return track->levelClock() > end + 4; }, 400));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(track->hasLevel());

    // Tab comes back to editing with the level as it was being edited.
    engine::Input::InjectKey(engine::Key::Tab, true);
    Frames(2);
    engine::Input::InjectKey(engine::Key::Tab, false);
    ASSERT_TRUE(FramesUntil([&] { return editor->editMode(); }, 4));
    EXPECT_FALSE(track->gameObject()->activeSelf());
    EXPECT_EQ(editor->levelData().numRows, edited.numRows);
    EXPECT_EQ(editor->levelData().TileValueAt(1, 1), int(TileType::Ring));
    EXPECT_TRUE(
        FramesUntil([] { return !MobileControls::Instance()->gameplayGroup()->activeSelf(); }, 10));
    EventManager::StopListening(events::MinigameFinished, listener);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

}  // namespace
}  // namespace game
