// RunnerLevelsDB: the level database (the levels the story, the final push and the editor
// start by id) and its storage: a readable JSON file in content ("Runner/RunnerLevelsDB.json")
// holding `latestDBID` and `levels` with the record's own field names (background materials as
// content paths). Loading checks every
// value (grid sizes equal rows x lanes, unique ids, values in range) and reports each problem
// with the level and the field; Savelevel writes the file back atomically when the database
// came from a file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/json.h"
#include "game/track/runner_level_data.h"

namespace game {

class RunnerLevelsDB {
  public:
    // Where the shipped database lives, relative to the content root.
    static constexpr const char* kContentPath = "Runner/RunnerLevelsDB.json";
    // Largest grid accepted from a file (a typo guard, not a gameplay limit).
    static constexpr int kMaxLanes = 64;
    static constexpr int kMaxRows = 100000;
    // Every tile is a live object updated each frame: lanes x rows beyond this make a level
    // that no device plays (the shipped levels have at most a few hundred tiles).
    static constexpr int kMaxTiles = 10000;
    static constexpr int kMaxTileType = 11;
    static constexpr int kMaxProjectileType = 3;

    int latestDBID = 0;
    std::vector<RunnerLevelData> levels;

    // The database's own entry (callers copy it before use); none for ids <= 0.
    RunnerLevelData* GetlevelByID(int id);
    const RunnerLevelData* GetlevelByID(int id) const;
    int GetlevelIndexByID(int id) const;
    int GetlevelIndexByName(const std::string& name) const;
    // Replace by id, else by name (keeping that entry's id), else add; writes the backing file
    // when there is one. Refused, with the reason in *reason and logged, when the level would
    // not load (the loader's own checks run first), when a level without an id ("save as
    // new") has a name already taken, or when the file cannot be written.
    bool Savelevel(RunnerLevelData& levelIn, std::string* reason = nullptr);
    // What keeps a level from loading (every problem, one per line), or nothing.
    static std::optional<std::string> ValidateLevel(const RunnerLevelData& level);
    // Appends a copy with a new id (levelIn learns it); false when no free id was found.
    bool AddNewlevel(RunnerLevelData& levelIn);
    void RepairLatestDBID();

    // Storage. Parse and Load collect every problem into *errors (one line each, naming the
    // source, the level and the field) and return nullopt when there was any.
    static std::optional<RunnerLevelsDB> Parse(std::string_view text, const std::string& source,
                                               std::vector<std::string>* errors);
    static std::optional<RunnerLevelsDB> Load(const std::filesystem::path& file,
                                              std::vector<std::string>* errors);
    // The shipped database under the resource store's root.
    static std::optional<RunnerLevelsDB> LoadFromContent(std::vector<std::string>* errors);
    // The shipped database, loaded on first use and kept for the run (the runner shell, the
    // final push and the editor share it). A file that does not load logs each problem as an
    // error and gives an empty database, so lookups find no level instead of crashing.
    static RunnerLevelsDB& Shipped();
    // One level object with the record's field names (the database's rules for one entry).
    // `where` prefixes every message ("levels[2] (\"name\")" or a file name).
    static std::optional<RunnerLevelData> ParseLevel(const engine::JsonValue& value,
                                                     const std::string& where,
                                                     std::vector<std::string>* errors);
    static std::optional<RunnerLevelData> ParseLevelText(std::string_view text,
                                                         const std::string& source,
                                                         std::vector<std::string>* errors);

    // The file's text: one member per line, grids one level row per line.
    std::string ToJson() const;
    static std::string LevelToJson(const RunnerLevelData& level, int indent = 0);
    // Writes ToJson() to file durably (engine::WriteFileAtomically), so readers never see a
    // partial file. False (with the file and the reason in `error`) when it could not.
    bool WriteFile(const std::filesystem::path& file, std::string& error) const;

    // The content path a background material was loaded from by this module ("" when it was
    // not), so that saving writes the same reference back.
    static std::string MaterialPath(const std::shared_ptr<engine::Material>& material);

    // The file Savelevel writes back to (set by Load; empty for a database built in memory).
    std::filesystem::path backingFile;

};

}  // namespace game
