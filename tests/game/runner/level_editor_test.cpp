// The level editor on a scratch copy of the shipped database: a cell painted by a click on its
// button, saved, and found again when the database file is loaded afresh; a level the loader
// would refuse is refused with its reason and the file is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/services/resources.h"
#include "engine/ui/ui_types.h"
#include "game/flow/game_types.h"
#include "game/runner/runner_level_editor.h"
#include "game/runner/runner_levels_db.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class LevelEditorTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
        dir = std::filesystem::temp_directory_path() /
              ("nightcar-editor-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = dir / "RunnerLevelsDB.json";
        std::filesystem::copy_file(engine::Resources::Root() / RunnerLevelsDB::kContentPath, file);
        engine::GameObject* object = InstantiateJson(
            R"({"name": "Editor", "components": [{"type": "RunnerLevelEditor", "databaseFile": ")" +
            file.string() + R"("}]})");
        ASSERT_NE(object, nullptr);
        editor = object->GetComponent<RunnerLevelEditor>();
        StepFrames(2);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        EngineFixture::TearDown();
    }
    std::string FileText() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir, file;
    RunnerLevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, APaintedCellIsSavedAndFoundAgainAfterAReload) {
    ASSERT_FALSE(editor->levelsDB().levels.empty());
    editor->LevelSelectDropdownChanged(1);
    const int id = editor->levelData().databaseID;
    const std::string name = editor->levelData().name;
    EXPECT_EQ(editor->levelData().TileValueAt(2, 1), editor->levelsDB().levels[1].TileValueAt(2, 1));
    editor->TileDropdownChanged(3);  // spikes
    engine::Button* cell = editor->CellButton(2, 1);
    ASSERT_NE(cell, nullptr);
    cell->Press();
    EXPECT_EQ(editor->levelData().TileValueAt(2, 1), 3);
    // Shift-painting twice leaves one projectile; painting a kind keeps it.
    editor->ClickCell(4, 0, /*shift=*/true);
    editor->ClickCell(4, 0, /*shift=*/true);
    editor->TileDropdownChanged(1);
    editor->ClickCell(4, 0);
    EXPECT_EQ(editor->levelData().ProjectileValueAt(4, 0), 1);
    EXPECT_EQ(editor->levelData().TileValueAt(4, 0), 1);
    ASSERT_TRUE(editor->SaveLevel()) << editor->status();

    std::vector<std::string> errors;
    auto reread = RunnerLevelsDB::Load(file, &errors);
    ASSERT_TRUE(reread) << ::testing::PrintToString(errors);
    const RunnerLevelData* saved = reread->GetlevelByID(id);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->name, name);
    EXPECT_EQ(saved->TileValueAt(2, 1), 3);
    EXPECT_EQ(saved->ProjectileValueAt(4, 0), 1);
    EXPECT_EQ(reread->levels.size(), editor->levelsDB().levels.size());
}

TEST_F(LevelEditorTest, AnInvalidLevelIsRefusedWithItsReasonAndNothingIsWritten) {
    const std::string before = FileText();
    editor->LevelSelectDropdownChanged(0);
    editor->SetSpeed("0");
    EXPECT_FALSE(editor->canSave());
    EXPECT_EQ(editor->TimeEstimateText(), "Est time: inf");
    EXPECT_FALSE(editor->SaveLevel());
    EXPECT_NE(editor->status().find("Not saved"), std::string::npos);
    EXPECT_NE(editor->status().find("\"speed\""), std::string::npos) << editor->status();
    // "Save as new" under a name already taken.
    editor->SetSpeed("5");
    EXPECT_FALSE(editor->SaveLevelAsNew());
    EXPECT_NE(editor->status().find("already exists"), std::string::npos) << editor->status();
    EXPECT_EQ(editor->levelData().databaseID, 1);  // the record keeps its id
    EXPECT_EQ(FileText(), before);
    // Resizing stops at three rows and lanes; a cut lane comes back empty.
    editor->ResizeLevel(1, 1);
    EXPECT_EQ(editor->levelData().numRows, 3);
    EXPECT_EQ(editor->levelData().numLanes, 3);
    editor->ResizeLevel(3, 4);
    EXPECT_EQ(editor->levelData().TileValueAt(0, 3), 0);
}

}  // namespace
}  // namespace game
