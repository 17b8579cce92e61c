// The level database: the shipped file, validation of bad files, the id rules of saving and
// adding (with their log lines), and the atomic write-back.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "engine/world/material.h"
#include "game/runner/runner_levels_db.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// A running engine: level files name materials, which its resource loaders read.
class LevelsDB : public engine::testing::EngineFixture {};

// Puts each message on its own line, so a test can search them all at once or print them on
// failure.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

// The smallest level the tests can save: the speed is 5 because the database refuses 0, and
// ringsToWin keeps its default. An id of -1 marks a level not yet added.
RunnerLevelData Named(const std::string& name, int id = -1) {
    RunnerLevelData level;
    level.name = name;
    level.databaseID = id;
    level.speed = 5;
    return level;
}

// A scratch folder per test, removed afterwards.
class ScratchDir {
  public:
    // The name comes from the running test and the process id, so tests in parallel processes do
    // not collide. Two of these in one test would share a folder, and the first one destroyed
    // would delete it.
    ScratchDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("levels_db_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // Takes the error instead of throwing, since an exception must not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

TEST_F(LevelsDB, TheShippedDatabaseHoldsTheTestLevelAndTheStoryLevels) {
    std::vector<std::string> errors;
    auto db = RunnerLevelsDB::LoadFromContent(&errors);
    ASSERT_TRUE(db) << Joined(errors);
    for (int id : {1, 5, 17}) {
        const RunnerLevelData* level = db->GetlevelByID(id);
        ASSERT_NE(level, nullptr) << "level " << id;
        EXPECT_GT(level->speed, 0);
        EXPECT_GT(level->ringsToWin, 0);
    }
    // Level 1 is the track's built-in test level, cell for cell.
    RunnerLevelData builtIn = TrackManager::GetLevelData();
    // Refers into the database rather than copying, so db must outlive it.
    const RunnerLevelData& first = *db->GetlevelByID(1);
    EXPECT_EQ(first.name, builtIn.name);
    EXPECT_EQ(first.TileData(), builtIn.TileData());
    EXPECT_EQ(first.ProjectileData(), builtIn.ProjectileData());
    EXPECT_EQ(first.speed, builtIn.speed);
    EXPECT_EQ(first.ringsToWin, builtIn.ringsToWin);
    EXPECT_EQ(first.tileColor1, builtIn.tileColor1);
    EXPECT_EQ(first.tileColor2, builtIn.tileColor2);
    // The shared copy is the same database, loaded once.
    EXPECT_EQ(&RunnerLevelsDB::Shipped(), &RunnerLevelsDB::Shipped());
    EXPECT_EQ(RunnerLevelsDB::Shipped().levels.size(), db->levels.size());
    // Writing it out gives the file back byte for byte (the file is in the writer's layout).
    std::string text;
    std::string error;
    ASSERT_TRUE(engine::ReadFileText(db->backingFile, text, error)) << error;
    // An edit by hand that loads correctly still fails here if its spacing or number format
    // differs from the writer's.
    EXPECT_EQ(db->ToJson(), text);
}

// The cases each break one rule in otherwise valid text and look for the message that names the
// place.
TEST_F(LevelsDB, BadFilesNameTheLevelAndTheField) {
    // One level of the case's file: "%" is replaced by the members given.
    const std::string good = R"("name": "L", "databaseID": 1, "numLanes": 3, "numRows": 2,
        "speed": 5, "ringsToWin": 1)";
    // Six cells, for 2 rows of 3 lanes. A cell's entry is row x numLanes + lane, so the 2 at entry
    // 1 is row 0, lane 1.
    const std::string grids = R"("_oneDtemplate": [0, 2, 0, 0, 0, 0],
        "_oneDprojectiles": [0, 0, 0, 0, 0, 0])";
    // Joins the text as it is, so the caller supplies the commas between members.
    auto level = [&](const std::string& members) {
        return R"({"latestDBID": 3, "levels": [{)" + members + "}]}";
    };
    struct Case {
        std::string text;
        // Searched for as a substring of the errors, so it may stop short of the full message.
        std::string expected;
    };
    // The start shared by errors in the first level: the file name given to Parse, the level's
    // index and name, then the field.
    const std::string at = "db.json: levels[0] (\"L\"): field ";
    // Entry 4 with 3 lanes is row 1, lane 1, since 4 = 1 x 3 + 1. Tile kinds run from 0 to 11 and
    // projectiles from 0 to 3, so 12 and 4 are the first values beyond. 1e23 fits no integer type,
    // so its range has to be judged before any conversion. A second ringsToWin counts as given
    // twice because the shared members already hold one.
    const Case cases[] = {
        {R"({"latestDBID": 3, "levels": [{"name": "L", "databaseID": 1, "numLanes": 3,
            "numRows": 3, "speed": 5, "ringsToWin": 1, )" +
             grids + "}]}",
         at + "\"_oneDtemplate\": has 6 values, expected numRows x numLanes = 9"},
        {level(good + R"(, "_oneDtemplate": [0, 2, 0, 0, 0, 0],
            "_oneDprojectiles": [0, 0, 0, 0])"),
         at + "\"_oneDprojectiles\": has 4 values, expected numRows x numLanes = 6"},
        {level(good + R"(, "_oneDtemplate": [0, 2, 0, 0, 12, 0],
            "_oneDprojectiles": [0, 0, 0, 0, 0, 0])"),
         at + "\"_oneDtemplate\": the cell at row 1, lane 1 (entry 4) holds 12; it must be an "
                "integer from 0 to 11"},
        {level(good + R"(, "_oneDtemplate": [0, 2, 0, 0, 0, 0],
            "_oneDprojectiles": [0, 0, 0, 0, 0, 4])"),
         at + "\"_oneDprojectiles\": the cell at row 1, lane 2 (entry 5) holds 4; it must be an "
                "integer from 0 to 3"},
        {level(good + R"(, "_oneDtemplate": [0, 2, 0, 0, 0.5, 0],
            "_oneDprojectiles": [0, 0, 0, 0, 0, 0])"),
         at + "\"_oneDtemplate\": the cell at row 1, lane 1 (entry 4) holds 0.5;"},
        {level(R"("name": "L", "databaseID": 1, "numLanes": 0, "numRows": 2, "speed": 5, )" +
               grids),
         at + "\"numLanes\": 0 is out of range (1 to 64)"},
        {level(R"("name": "L", "databaseID": 1, "numLanes": 3, "speed": 5, )" + grids),
         at + "\"numRows\": missing"},
        {level(R"("name": "L", "databaseID": 1, "numLanes": 3, "numRows": 2, "speed": 0, )" +
               grids),
         at + "\"speed\": 0.0 is out of range (above 0.0)"},
        {level(R"("name": "L", "databaseID": 1, "numLanes": 3, "numRows": 2, "speed": "fast", )" +
               grids),
         at + "\"speed\": expected a number, got a string"},
        {level(R"("name": "L", "databaseID": 1, "numLanes": 3, "numRows": 2, "speed": 5,
                 "ringsToWin": -2, )" +
               grids),
         at + "\"ringsToWin\": -2 is out of range"},
        {level(R"("name": "L", "databaseID": 1, "numLanes": 3, "numRows": 1e23, "speed": 5, )" +
               grids),
         at + "\"numRows\": 1e+23 is out of range (1 to 100000)"},
        {level(good + R"(, "ringsToWin": 2, )" + grids), at + "\"ringsToWin\": given twice"},
        {level(R"("name": "L", "databaseID": 0, "numLanes": 3, "numRows": 2, "speed": 5, )" +
               grids),
         at + "\"databaseID\": 0 is not an id"},
        {level(good + R"(, "tileColor1": [1, 0.5], )" + grids),
         at + "\"tileColor1\": expected [r, g, b] or [r, g, b, a]"},
        {level(good + R"(, "tileColor2": [1, 0.5, 2], )" + grids),
         at + "\"tileColor2\": component 2 must be a number from 0 to 1"},
        {level(good + R"(, "sped": 5, )" + grids), at + "\"sped\": unknown field"},
        {level(good + R"(, "backgroundMaterial1": "Sky", )" + grids),
         at + "\"backgroundMaterial1\": no material \"Sky\" in the content"},
        {level(good + R"(, "backgroundMaterial2": 3, )" + grids),
         at + "\"backgroundMaterial2\": expected a material path or null"},
        {R"({"latestDBID": 3, "levels": [{)" + good + ", " + grids + "}, {" + good + ", " + grids +
             "}]}",
         "db.json: levels[1] (\"L\"): field \"databaseID\": 1 is already used by an earlier level"},
        {R"({"latestDBID": -1, "levels": []})",
         "db.json: field \"latestDBID\": must be an integer"},
        {R"({"latestDBID": 1})", "db.json: field \"levels\": missing"},
        {R"({"latestDBID": 1, "levels": [], "extra": 1})", "db.json: unknown field \"extra\""},
        {R"({"latestDBID": 1, "levels": [7]})", "db.json: levels[0]: expected a level object"},
        {R"({"latestDBID": 1, "levels": [)", "db.json:1:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto db = RunnerLevelsDB::Parse(c.text, "db.json", &errors);
        // A single bad field rejects the whole file; no partly loaded database comes back.
        EXPECT_FALSE(db) << c.expected;
        ASSERT_FALSE(errors.empty()) << c.expected;
        EXPECT_NE(Joined(errors).find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot: " << Joined(errors);
    }
    // Several problems are all reported, one line each.
    std::vector<std::string> errors;
    // Four faults in one level: a negative speed, a fractional ringsToWin, and grids of 1 and 0
    // values where 2 x 3 = 6 are needed.
    EXPECT_FALSE(RunnerLevelsDB::Parse(
        level(R"("name": "L", "databaseID": 1, "numLanes": 3, "numRows": 2, "speed": -1,
              "ringsToWin": 1.5, "_oneDtemplate": [1], "_oneDprojectiles": [])"),
        "db.json", &errors));
    // The exact count shows that parsing goes on after the first problem and adds no follow-up
    // errors for the same field.
    EXPECT_EQ(errors.size(), 4u) << Joined(errors);
    // Two levels that were never added (-1) may coexist; a good file loads.
    errors.clear();
    // The first level gives -1 outright and the second leaves databaseID out; both count as not
    // yet added, so they do not clash. Neither gives ringsToWin, which is optional.
    auto db = RunnerLevelsDB::Parse(
        R"({"latestDBID": 3, "levels": [{"name": "A", "databaseID": -1, "numLanes": 3,
            "numRows": 2, "speed": 5, )" +
            grids + R"(}, {"name": "B", "numLanes": 3,
            "numRows": 2, "speed": 2.5, )" +
            grids + "}]}",
        "db.json", &errors);
    ASSERT_TRUE(db) << Joined(errors);
    EXPECT_EQ(db->levels.size(), 2u);
    EXPECT_EQ(db->levels[1].databaseID, -1);
    // The 2 at entry 1 of the grid, found again by row and lane.
    EXPECT_EQ(db->levels[1].TileValueAt(0, 1), 2);
    // The counter is taken from the file even though no level here has an id.
    EXPECT_EQ(db->latestDBID, 3);
}

TEST_F(LevelsDB, LookupsIgnoreIdsBelowOne) {
    RunnerLevelsDB db;
    // Filled directly, because saving would assign new ids and could not leave these in place.
    db.levels = {Named("unsaved", -1), Named("zero", 0), Named("first", 1), Named("first", 2)};
    // An entry with this id exists and still must not be found; otherwise a level not yet added
    // would match another one in the same state.
    EXPECT_EQ(db.GetlevelByID(-1), nullptr);
    EXPECT_EQ(db.GetlevelByID(0), nullptr);
    EXPECT_EQ(db.GetlevelIndexByID(0), -1);
    // The result is a position in the list, not an id: id 2 sits at index 3.
    EXPECT_EQ(db.GetlevelIndexByID(2), 3);
    EXPECT_EQ(db.GetlevelByID(7), nullptr);
    // Two entries have this name, at indexes 2 and 3; the first one wins.
    EXPECT_EQ(db.GetlevelIndexByName("first"), 2);
    // Names are compared with case, and -1 means not found.
    EXPECT_EQ(db.GetlevelIndexByName("First"), -1);
}

// Follows one database through the routes a save can take. The steps build on each other: the ids
// given early on decide the later matches and the last id.
TEST_F(LevelsDB, SavingUpdatesByIdThenByNameElseAddsWithANewId) {
    engine::LogCapture logs;
    RunnerLevelsDB db;
    RunnerLevelData a = Named("alpha");
    // The level has no id and its name is new, so it is added. The counter goes from 0 to 1 and
    // the id is written back into the caller's record.
    db.Savelevel(a);
    EXPECT_EQ(a.databaseID, 1);  // the caller's record learns its id
    EXPECT_EQ(db.latestDBID, 1);
    EXPECT_TRUE(logs.Contains("level added to DB with id 1"));

    RunnerLevelData b = Named("beta");
    db.Savelevel(b);
    EXPECT_EQ(b.databaseID, 2);

    // By id: the entry is replaced by a copy.
    a.speed = 9;
    // The new name matches no entry, so a search by name would add a third level. The size staying
    // at 2 shows that the id is tried first.
    a.name = "alpha renamed";
    db.Savelevel(a);
    EXPECT_EQ(db.levels.size(), 2u);
    EXPECT_EQ(db.GetlevelByID(1)->speed, 9);
    EXPECT_TRUE(logs.Contains("This level(1) is recognized by level DB and has been updated"));
    // Changes the caller's record after the save, to show that the stored entry does not follow
    // it.
    a.speed = 1;
    EXPECT_EQ(db.GetlevelByID(1)->speed, 9);  // a copy, not the caller's record

    // "Save as new" (id -1) under a name already taken is refused; the entry stays.
    RunnerLevelData again = Named("beta");
    // Differs from the stored 0, so the checks below can tell whether the entry was overwritten.
    again.ringsToWin = 4;
    std::string reason;
    EXPECT_FALSE(db.Savelevel(again, &reason));
    EXPECT_EQ(reason, "a level named \"beta\" already exists (id 2); give the new level another name");
    // The refused level must leave the entry's data and id as they were.
    EXPECT_EQ(db.levels[1].ringsToWin, 0);
    EXPECT_EQ(db.levels[1].databaseID, 2);
    // Drops the earlier lines, so the check for warnings at the end covers only the saves from
    // here on.
    logs.Clear();
    // By name with an id the database does not know: overwritten, the entry's id kept.
    again.databaseID = 40;
    EXPECT_TRUE(db.Savelevel(again));
    EXPECT_EQ(db.levels.size(), 2u);
    EXPECT_EQ(db.levels[1].ringsToWin, 4);
    EXPECT_EQ(db.levels[1].databaseID, 2);
    // The caller's record takes the entry's id, so its next save matches by id.
    EXPECT_EQ(again.databaseID, 2);
    EXPECT_TRUE(
        logs.Contains("Found level in DB with the same name(beta) and has been overwritten"));

    // Ids are never reused, even though id 2 is free again.
    RunnerLevelData c = Named("gamma");
    db.Savelevel(c);
    // The counter stood at 2 and the unknown id 40 did not raise it, so the next id is 3, not 41.
    EXPECT_EQ(c.databaseID, 3);
    EXPECT_TRUE(logs.Contains("level added to DB with id 3"));
    EXPECT_TRUE(logs.texts(engine::LogLevel::Warning).empty());
}

// Tries to save levels that break a loading rule into a database tied to a real file, then loads
// that file afresh after each attempt.
TEST_F(LevelsDB, ALevelTheLoaderWouldRefuseIsNeverWritten) {
    ScratchDir dir;
    const std::filesystem::path file = dir.path() / "db.json";
    {
        // Creates the starting file with one good level. Its scope ends before the load, so the
        // database under test comes from disk alone.
        RunnerLevelsDB fresh;
        RunnerLevelData first = Named("kept");
        ASSERT_TRUE(fresh.Savelevel(first));
        std::string error;
        ASSERT_TRUE(fresh.WriteFile(file, error)) << error;
    }
    std::vector<std::string> errors;
    // Loading ties the database to this file, so a successful save would write to it.
    auto db = RunnerLevelsDB::Load(file, &errors);
    ASSERT_TRUE(db) << Joined(errors);
    struct Case {
        const char* what;
        // Breaks one rule in an otherwise good level.
        std::function<void(RunnerLevelData&)> spoil;
        const char* reason;
    } cases[] = {
        {"speed 0", [](RunnerLevelData& l) { l.speed = 0; }, "\"speed\""},
        {"too many lanes",
         [](RunnerLevelData& l) {
             // One lane more than the class allows, taken from its constant so the case follows a
             // changed limit. Both grids get the same size, so their shapes agree and the lane
             // count is the only fault.
             LevelGrid wide(3, RunnerLevelsDB::kMaxLanes + 1);
             l.SetLevelData(wide, wide);
         },
         "\"numLanes\""},
        {"a tile kind out of range", [](RunnerLevelData& l) { l.SetTileValueAtIndex(0, 0, 12); },
         "row 0, lane 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name and no id, so apart from the fault the level would be added.
        RunnerLevelData level = Named("spoilt");
        c.spoil(level);
        std::string reason;
        EXPECT_FALSE(db->Savelevel(level, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // The file still loads, with the level it had.
        auto reread = RunnerLevelsDB::Load(file, &errors);
        ASSERT_TRUE(reread) << Joined(errors);
        // Still the one level: nothing of the refused one reached the disk.
        ASSERT_EQ(reread->levels.size(), 1u);
        EXPECT_EQ(reread->levels[0].name, "kept");
    }
}

TEST_F(LevelsDB, AddingRepairsAStaleLatestIdOnceAndGivesUpOnASecondClash) {
    engine::LogCapture logs;
    RunnerLevelsDB db;
    db.levels = {Named("one", 1), Named("five", 5)};
    // Behind the ids in use, as if the counter had been lost: the first id it offers, 1, is
    // already taken.
    db.latestDBID = 0;
    RunnerLevelData level = Named("new");
    EXPECT_TRUE(db.AddNewlevel(level));
    // 1 is taken: repaired to 5, then 6.
    EXPECT_EQ(level.databaseID, 6);
    EXPECT_EQ(db.latestDBID, 6);
    // Comparing the whole list shows that exactly one repair was tried.
    EXPECT_EQ(logs.texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "A level with that ID already exists! Attempting to repair latestDBID"});
    EXPECT_TRUE(logs.Contains("level added to DB with id 6"));

    // Repair never lowers the counter.
    db.latestDBID = 40;
    // The largest id in the list is now 6, and the counter must stay at 40.
    db.RepairLatestDBID();
    EXPECT_EQ(db.latestDBID, 40);

    // A counter behind a run of taken ids jumps past the largest one.
    RunnerLevelsDB behind;
    behind.levels = {Named("x", 2), Named("y", 3), Named("z", 9)};
    // The first candidate is 2, which is taken. The repair moves the counter to the largest id, 9,
    // and the next is 10; stepping one at a time would have stopped at the free id 4.
    behind.latestDBID = 1;
    RunnerLevelData next = Named("next");
    EXPECT_TRUE(behind.AddNewlevel(next));
    EXPECT_EQ(next.databaseID, 10);
    EXPECT_EQ(behind.levels.back().databaseID, 10);
    // Both additions succeeded after their repair, so neither may log an error.
    EXPECT_TRUE(logs.texts(engine::LogLevel::Error).empty());
}

// Covers the full round trip through the disk, then two writes that must fail without harming the
// file.
TEST_F(LevelsDB, SaveWritesTheBackingFileAtomically) {
    ScratchDir dir;
    std::filesystem::path file = dir.path() / "RunnerLevelsDB.json";
    {
        RunnerLevelsDB fresh;
        std::string error;
        // An empty database is valid on disk, with its counter at 0 and no levels.
        ASSERT_TRUE(fresh.WriteFile(file, error)) << error;
    }
    std::vector<std::string> errors;
    auto db = RunnerLevelsDB::Load(file, &errors);
    ASSERT_TRUE(db) << Joined(errors);
    EXPECT_EQ(db->latestDBID, 0);
    EXPECT_TRUE(db->levels.empty());

    // Starts after the loading above, so the single warning expected below can come only from the
    // steps that follow.
    engine::LogCapture logs;
    RunnerLevelData level = Named("painted");
    // 4 rows by 5 lanes. The unequal sides make a mix-up of rows and lanes visible.
    LevelGrid tiles(4, 5), shots(4, 5);
    // The last cell of the grid, holding the highest tile kind; the projectile grid below gets its
    // highest kind, 3.
    tiles.at(3, 4) = 11;
    tiles.at(0, 2) = 10;
    shots.at(2, 1) = 3;
    level.SetLevelData(tiles, shots);
    // These fractions are exact in binary, so they can be compared for equality after passing
    // through text.
    level.tileColor1 = {0.25f, 0.5f, 0.75f, 1};
    const std::string sky = "PortableAssets/Runner/bg_night_material";
    // Parses a small database just to get a material from the loader, since that one can be traced
    // back to its content path when it is saved.
    auto withSky = RunnerLevelsDB::Parse(
        R"({"latestDBID": 1, "levels": [{"name": "S", "databaseID": 1, "numLanes": 3,
            "numRows": 1, "speed": 1, "_oneDtemplate": [0, 0, 0], "_oneDprojectiles": [0, 0, 0],
            "backgroundMaterial1": ")" +
            sky + R"("}]})",
        "sky.json", &errors);
    ASSERT_TRUE(withSky) << Joined(errors);
    level.backgroundMaterial1 = withSky->levels[0].backgroundMaterial1;
    // Must be set, or the comparison after the reload could match null with null.
    ASSERT_TRUE(level.backgroundMaterial1);
    // A material made by code has no file to point to: saved as none, with a warning.
    level.backgroundMaterial2 = std::make_shared<engine::Material>();
    db->Savelevel(level);
    // One warning, for the material made in code; the one with a path is saved without any.
    EXPECT_EQ(logs.texts(engine::LogLevel::Warning).size(), 1u);

    // The file on disk now holds the level, and nothing else is left in the folder.
    auto reread = RunnerLevelsDB::Load(file, &errors);
    ASSERT_TRUE(reread) << Joined(errors);
    ASSERT_EQ(reread->levels.size(), 1u);
    const RunnerLevelData& back = reread->levels[0];
    // The counter went from 0 to 1 with the added level and was saved along with it.
    EXPECT_EQ(reread->latestDBID, 1);
    EXPECT_EQ(back.databaseID, 1);
    EXPECT_EQ(back.name, "painted");
    EXPECT_EQ(back.TileData(), tiles);
    EXPECT_EQ(back.ProjectileData(), shots);
    EXPECT_EQ(back.tileColor1, level.tileColor1);
    // Compares pointers, so the loader has to hand out the same object for the same path, not an
    // equal copy.
    EXPECT_EQ(back.backgroundMaterial1, level.backgroundMaterial1);  // the store's shared copy
    EXPECT_EQ(RunnerLevelsDB::MaterialPath(back.backgroundMaterial1), sky);
    EXPECT_EQ(back.backgroundMaterial2, nullptr);
    EXPECT_EQ(back.speed, 5);
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);

    // A write that cannot happen leaves the old file whole and says why.
    std::string error;
    RunnerLevelsDB other;
    // The parent folder does not exist, and the write must fail rather than create it.
    EXPECT_FALSE(other.WriteFile(dir.path() / "missing" / "db.json", error));
    // The message has to include the path, here recognized by the folder's name.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // Replacing a folder fails at the rename; the temporary file does not stay behind.
    std::filesystem::create_directories(dir.path() / "folder" / "inner");
    // A file cannot be renamed over a folder, so this fails at the last step, after the temporary
    // file has been written.
    EXPECT_FALSE(other.WriteFile(dir.path() / "folder", error));
    EXPECT_NE(error.find("cannot write the level database"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot replace the file"), std::string::npos) << error;
    files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // the database and the folder
    // The failed writes went to other paths in the same folder; the first file must still load
    // with its one level.
    auto unchanged = RunnerLevelsDB::Load(file, &errors);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->levels.size(), 1u);
}

}  // namespace
}  // namespace game
