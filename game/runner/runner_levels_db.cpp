/*
 * Reads the level database from JSON, looks levels up, and writes it back. Loading goes through
 * Load, Parse and ParseLevel, where a LevelReader checks the fields and adds the problems it finds
 * to a shared error list; a single problem refuses the whole database. Savelevel first turns the
 * level into JSON and parses it back, then updates or adds an entry and rewrites the complete
 * file. Writer and reader must therefore agree on field names and ranges. A static table filled
 * while levels are read keeps the path of each loaded material, which writing needs to name it
 * again.
 */
#include "game/runner/runner_levels_db.h"

#include <cstdint>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "engine/services/atomic_write.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"
#include "engine/services/resources.h"
#include "engine/world/material.h"

namespace game {
namespace {

// The shipped database is well under a megabyte; a file far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 16 * engine::kMiB;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lookups and saving

RunnerLevelData* RunnerLevelsDB::GetlevelByID(int id) {
    // The result points into the levels vector, so a later AddNewlevel, which may reallocate it,
    // can leave the pointer dangling. Look the level up again after adding one.
    int index = GetlevelIndexByID(id);
    return index < 0 ? nullptr : &levels[size_t(index)];
}

const RunnerLevelData* RunnerLevelsDB::GetlevelByID(int id) const {
    int index = GetlevelIndexByID(id);
    return index < 0 ? nullptr : &levels[size_t(index)];
}

// Ids of 0 and below match nothing, because -1 marks a level that has no id yet and several
// entries may carry it. Without this early return, saving a new level could overwrite an unrelated
// entry that also holds -1.
int RunnerLevelsDB::GetlevelIndexByID(int id) const {
    if (id <= 0) return -1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].databaseID == id) return int(i);
    return -1;
}

// Names are compared exactly, including case, and the first match wins; nothing in Parse requires
// names to be unique.
int RunnerLevelsDB::GetlevelIndexByName(const std::string& name) const {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == name) return int(i);
    return -1;
}

std::optional<std::string> RunnerLevelsDB::ValidateLevel(const RunnerLevelData& level) {
    // The loader's own rules: the level as it would be written, read back. The materials are
    // left out (they are written as the content paths they were loaded from, or as none).
    RunnerLevelData checked(level);
    // Clearing the materials on the copy makes LevelToJson leave both fields out, so validation
    // neither loads content nor warns about a material without a path.
    checked.backgroundMaterial1 = checked.backgroundMaterial2 = nullptr;
    std::vector<std::string> errors;
    const std::string where =
        level.name.empty() ? std::string("level") : "level \"" + level.name + "\"";
    // A level passes only if it parses and leaves no message. A speed of 0, for example, is
    // written out without complaint but comes back as an error, since Float demands a value above
    // 0.
    if (ParseLevelText(LevelToJson(checked), where, &errors) && errors.empty())
        return std::nullopt;
    std::string all;
    // Joins the messages with line breaks between them, so the caller gets all the problems as one
    // text.
    for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
    return all.empty() ? where + ": does not load" : all;
}

// Tries three targets in order: the entry with the same id, then one with the same name, then a
// new entry. levelIn is not const because the second and third cases store the resulting id in it,
// so the caller's next save of that level finds its entry by id.
bool RunnerLevelsDB::Savelevel(RunnerLevelData& levelIn, std::string* reason) {
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("The level is not saved: " + why);
        if (reason) *reason = why;
        return false;
    };
    // Validation comes before any change to levels, so a level that would not load never reaches
    // memory or the file.
    if (auto invalid = ValidateLevel(levelIn)) return refuse(*invalid);
    int index = GetlevelIndexByID(levelIn.databaseID);
    if (index >= 0) {
        levels[size_t(index)] = RunnerLevelData(levelIn);
        engine::Log::Info("This level(" + std::to_string(levelIn.databaseID) +
                          ") is recognized by level DB and has been updated");
    } else if ((index = GetlevelIndexByName(levelIn.name)) >= 0) {
        RunnerLevelData& entry = levels[size_t(index)];
        // A new level never takes another's place: "save as new" needs a name of its own.
        if (levelIn.databaseID <= 0)
            return refuse("a level named \"" + levelIn.name + "\" already exists (id " +
                          std::to_string(entry.databaseID) + "); give the new level another name");
        // Overwriting by name keeps the entry's id, so nothing that refers to it is lost.
        levelIn.databaseID = entry.databaseID;
        // The id has to be copied into levelIn before this assignment, which replaces the whole
        // entry, its databaseID included.
        entry = RunnerLevelData(levelIn);
        engine::Log::Info("Found level in DB with the same name(" + levelIn.name +
                          ") and has been overwritten");
    } else if (!AddNewlevel(levelIn)) {
        return refuse("no free id was found in the database");
    }
    std::string error;
    // The entry in memory has already changed at this point, and a failed write does not undo it;
    // only the return value and reason tell the caller. Without a backingFile the database lives
    // in memory alone and the save counts as done.
    if (!backingFile.empty() && !WriteFile(backingFile, error)) return refuse(error);
    return true;
}

// Assigns the id to levelIn before copying it into levels, so the caller's level and the stored
// one agree. With latestDBID 3 and stored ids 1 to 7, the first try is 4, which is taken; the
// repair raises the counter to 7 and the level gets 8.
bool RunnerLevelsDB::AddNewlevel(RunnerLevelData& levelIn) {
    latestDBID += 1;
    if (GetlevelIndexByID(latestDBID) >= 0) {
        engine::Log::Warning(
            "A level with that ID already exists! Attempting to repair latestDBID");
        RepairLatestDBID();
        latestDBID += 1;
        if (GetlevelIndexByID(latestDBID) >= 0) {
            engine::Log::Error("Failed to add level to the database");
            return false;
        }
    }
    levelIn.databaseID = latestDBID;
    levels.emplace_back(levelIn);
    engine::Log::Info("level added to DB with id " + std::to_string(latestDBID));
    return true;
}

// Only ever raises the counter. Lowering it to the highest id present could hand out again the id
// of a level that has since been removed.
void RunnerLevelsDB::RepairLatestDBID() {
    for (const RunnerLevelData& level : levels)
        if (level.databaseID > latestDBID) latestDBID = level.databaseID;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Collects the problems of one level; every message starts with where the level is.
class LevelReader {
  public:
    LevelReader(const engine::JsonValue& value, std::string where, std::vector<std::string>* errors)
        : value_(value), where_(std::move(where)), errors_(errors) {}

    // Returns nothing, so the readers below can report and leave in one statement with "return
    // Fail(...)". It also clears ok_, which makes ParseLevel discard the level even though reading
    // goes on to find further problems.
    void Fail(std::string_view field, const std::string& problem) {
        errors_->push_back(where_ + ": field \"" + std::string(field) + "\": " + problem);
        ok_ = false;
    }
    bool ok() const { return ok_; }

    // Reads an integer field into *out; missing keeps the default.
    void Int(std::string_view field, int* out, int min, int max) {
        auto v = value_.Find(field);
        if (!v) return;
        if (!v->IsNumber()) return Fail(field, "expected an integer, got " + TypeName(*v));
        double d = v->AsDouble();
        // Compares with the floor because JSON numbers arrive as doubles: 3.0 is accepted as 3,
        // while 2.5 is refused.
        if (d != std::floor(d)) return Fail(field, "expected an integer, got " + Text(d));
        // The range is tested on the double, before the conversion, because casting a double that
        // does not fit an int is undefined behaviour.
        if (d < min || d > max)
            return Fail(field, IntegerText(d) + " is out of range (" + std::to_string(min) +
                                   " to " + std::to_string(max) + ")");
        *out = int(d);
    }

    void Float(std::string_view field, float* out, double minExclusive) {
        auto v = value_.Find(field);
        if (!v) return;
        if (!v->IsNumber()) return Fail(field, "expected a number, got " + TypeName(*v));
        double d = v->AsDouble();
        // The lower bound is exclusive, so a minimum of 0 refuses 0 itself. The finite test comes
        // first because a NaN would pass both comparisons.
        if (!std::isfinite(d) || d <= minExclusive || d > 1e6)
            return Fail(field, Text(d) + " is out of range (above " + Text(minExclusive) + ")");
        *out = float(d);
    }

    void String(std::string_view field, std::string* out) {
        auto v = value_.Find(field);
        if (!v) return;
        if (!v->IsString()) return Fail(field, "expected a string, got " + TypeName(*v));
        *out = std::string(v->AsString());
    }

    void Colour(std::string_view field, engine::Color* out) {
        auto v = value_.Find(field);
        // An explicit null counts as a missing field, so the colour keeps its default.
        if (!v || v->IsNull()) return;
        if (!v->IsArray() || (v->size() != 3 && v->size() != 4))
            return Fail(field, "expected [r, g, b] or [r, g, b, a] with values 0 to 1");
        // Alpha starts at 1, so a colour of three components comes out opaque.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v->size(); ++i) {
            engine::JsonValue item = v->At(i);
            if (!item.IsNumber() || item.AsDouble() < 0 || item.AsDouble() > 1)
                return Fail(field,
                            "component " + std::to_string(i) + " must be a number from 0 to 1");
            c[i] = item.AsFloat();
        }
        *out = {c[0], c[1], c[2], c[3]};
    }

    // A grid of exactly `expected` integers from 0 to maxValue.
    void Grid(std::string_view field, std::vector<int>* out, size_t expected, int maxValue,
              bool required) {
        auto v = value_.Find(field);
        if (!v) {
            if (required) Fail(field, "missing");
            return;
        }
        if (!v->IsArray()) return Fail(field, "expected an array of integers, got " + TypeName(*v));
        // One pass over the array, without a value object per cell: indexing it element by
        // element walked it from the start each time, which made large levels load in time
        // quadratic in their cells.
        std::vector<double> numbers;
        // Reserving by the expected count is bounded, because ParseLevel calls this only after the
        // lanes, rows and their product have passed their limits.
        numbers.reserve(expected);
        const std::optional<size_t> notNumber = v->ReadNumbers(numbers);
        // If reading stopped at a value that is not a number, numbers does not cover the whole
        // array, so the length is taken from the items instead. A wrong length is then reported
        // ahead of a wrong value.
        const size_t count = notNumber ? v->Items().size() : numbers.size();
        if (count != expected)
            return Fail(field,
                        "has " + std::to_string(count) +
                            " values, expected numRows x numLanes = " + std::to_string(expected));
        // Turns the flat index into the row and lane a designer can find in the grid: with 3
        // lanes, entry 7 is row 2, lane 1, both counted from 0. It relies on SetLanes having been
        // called first.
        auto bad = [&](size_t i, const std::string& held) {
            Fail(field, "the cell at row " + std::to_string(i / lanes_) + ", lane " +
                            std::to_string(i % lanes_) + " (entry " + std::to_string(i) +
                            ") holds " + held + "; it must be an integer from 0 to " +
                            std::to_string(maxValue));
        };
        // Values are gathered aside and moved into *out only when every cell is valid, so a
        // refused grid leaves the level's own vector untouched.
        std::vector<int> values;
        values.reserve(expected);
        for (size_t i = 0; i < numbers.size(); ++i) {
            const double d = numbers[i];
            if (d != std::floor(d) || d < 0 || d > maxValue)
                return bad(i, d == std::floor(d) ? IntegerText(d) : Text(d));
            values.push_back(int(d));
        }
        // Comes after the loop so that a bad number read before the first non-number is the one
        // reported.
        if (notNumber) return bad(*notNumber, TypeName(v->At(*notNumber)));
        *out = std::move(values);
    }

    // Never stores 0, since the cell messages divide by this value.
    void SetLanes(int lanes) { lanes_ = lanes > 0 ? size_t(lanes) : 1; }

  private:
    static std::string TypeName(const engine::JsonValue& v) {
        return std::string(engine::JsonTypeName(v.type()));
    }
    static std::string Text(double d) { return engine::JsonWriter::FormatDouble(d); }
    // A whole number as an integer; one beyond long long's range (which a cast could not
    // hold) in exponent form.
    static std::string IntegerText(double d) {
        // The 1e18 limit lies below the largest long long, about 9.2e18, so the cast is always
        // defined.
        return std::fabs(d) < 1e18 ? std::to_string((long long)d) : Text(d);
    }

    // Held by reference: the JSON value must outlive the reader, which is why readers are made as
    // locals inside ParseLevel.
    const engine::JsonValue& value_;
    std::string where_;
    std::vector<std::string>* errors_;
    size_t lanes_ = 1;
    // Kept for this level alone. The error list may already hold messages about earlier levels, so
    // its size cannot tell whether this one is good.
    bool ok_ = true;
};

// Materials loaded for levels, by the path they came from. Weak, so the table never keeps a
// material alive.
std::map<const engine::Material*, std::pair<std::weak_ptr<engine::Material>, std::string>>&
LoadedMaterials() {
    // Built on first use and shared by loading and MaterialPath. The raw pointer is only a lookup
    // key and is never dereferenced.
    static std::map<const engine::Material*,
                    std::pair<std::weak_ptr<engine::Material>, std::string>>
        table;
    return table;
}

std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
    auto material = engine::Resources::Load<engine::Material>(path);
    // Assigning replaces any old entry under the same address, which can be left over from a
    // material that has since been freed.
    if (material) LoadedMaterials()[material.get()] = {material, path};
    return material;
}

// Names that ParseLevel accepts; anything else is an error, so a misspelt field is not silently
// ignored. A new field must be added here, in ParseLevel and in LevelToJson together. If
// LevelToJson wrote a name absent from this list, ValidateLevel would refuse every level
// containing it.
constexpr std::string_view kLevelFields[] = {"name",
                                             "databaseID",
                                             "numLanes",
                                             "numRows",
                                             "speed",
                                             "ringsToWin",
                                             "tileColor1",
                                             "tileColor2",
                                             "_oneDtemplate",
                                             "_oneDprojectiles",
                                             "backgroundMaterial1",
                                             "backgroundMaterial2"};

// Adds the level's name to its position when it has one, giving for instance levels[2] ("Canyon"),
// so a message can be traced without counting entries.
std::string LevelWhere(const engine::JsonValue& value, const std::string& prefix) {
    if (value.IsObject()) {
        if (auto name = value.Find("name"); name && name->IsString())
            return prefix + " (\"" + std::string(name->AsString()) + "\")";
    }
    return prefix;
}

}  // namespace

// Goes on after most problems so that one run reports as many as possible, and returns a level
// only if none was found. A level without an id is accepted here; uniqueness of ids is checked by
// Parse, which sees all the levels.
std::optional<RunnerLevelData> RunnerLevelsDB::ParseLevel(const engine::JsonValue& value,
                                                          const std::string& where,
                                                          std::vector<std::string>* errors) {
    if (!value.IsObject()) {
        errors->push_back(where + ": expected a level object, got " +
                          std::string(engine::JsonTypeName(value.type())));
        return std::nullopt;
    }
    LevelReader r(value, where, errors);
    std::set<std::string_view> seen;
    for (auto& [key, item] : value.Members()) {
        bool known = false;
        for (std::string_view f : kLevelFields) known = known || key == f;
        if (!known) r.Fail(key, "unknown field");
        // insert reports false for a key already present, which catches a field written twice in
        // the same object.
        if (!seen.insert(key).second) r.Fail(key, "given twice");
    }
    RunnerLevelData level;
    r.String("name", &level.name);
    r.Int("databaseID", &level.databaseID, -1, 1 << 30);
    if (level.databaseID == 0) r.Fail("databaseID", "0 is not an id (ids are 1 and up, or -1)");
    // Counts only the errors about the two sizes. Using r.ok() instead would skip the grid checks
    // whenever an unrelated field, such as the name, was wrong.
    size_t errorsBeforeSize = errors->size();
    for (const char* f : {"numLanes", "numRows"})
        if (!value.Has(f)) r.Fail(f, "missing");
    r.Int("numLanes", &level.numLanes, 1, kMaxLanes);
    r.Int("numRows", &level.numRows, 1, kMaxRows);
    bool sizesOk = errors->size() == errorsBeforeSize;
    // Multiplies in 64 bits, so the product cannot overflow before it is compared with the limit.
    if (sizesOk && std::int64_t(level.numLanes) * level.numRows > kMaxTiles) {
        r.Fail("numRows", std::to_string(level.numLanes) + " lanes x " +
                              std::to_string(level.numRows) + " rows is more than " +
                              std::to_string(kMaxTiles) + " tiles");
        sizesOk = false;
    }
    // Must come before the Grid calls, whose messages split an entry number into row and lane.
    r.SetLanes(level.numLanes);
    if (!value.Has("speed")) r.Fail("speed", "missing");
    r.Float("speed", &level.speed, 0);
    r.Int("ringsToWin", &level.ringsToWin, 0, 1 << 30);
    r.Colour("tileColor1", &level.tileColor1);
    r.Colour("tileColor2", &level.tileColor2);
    // Each field name is paired with the address of its slot, so the loop stores the loaded
    // material directly in the level.
    for (auto [f, slot] : {std::pair{"backgroundMaterial1", &level.backgroundMaterial1},
                           std::pair{"backgroundMaterial2", &level.backgroundMaterial2}}) {
        auto v = value.Find(f);
        if (!v || v->IsNull()) continue;
        if (!v->IsString()) {
            r.Fail(f, "expected a material path or null");
        } else if (!(*slot = LoadMaterial(std::string(v->AsString())))) {
            r.Fail(f, "no material \"" + std::string(v->AsString()) + "\" in the content");
        }
    }
    // With sizes missing or out of range there is no expected cell count, and comparing the grids
    // with one would only add misleading messages.
    if (sizesOk) {
        size_t cells = size_t(level.numRows) * size_t(level.numLanes);
        r.Grid("_oneDtemplate", &level._oneDtemplate, cells, kMaxTileType, true);
        r.Grid("_oneDprojectiles", &level._oneDprojectiles, cells, kMaxProjectileType, true);
    }
    if (!r.ok()) return std::nullopt;
    return level;
}

std::optional<RunnerLevelData> RunnerLevelsDB::ParseLevelText(std::string_view text,
                                                              const std::string& source,
                                                              std::vector<std::string>* errors) {
    std::string error;
    auto doc = engine::JsonDocument::TryParse(text, source, error);
    if (!doc) {
        errors->push_back(error);
        return std::nullopt;
    }
    // The root belongs to doc, which ends with this function; the returned level holds its own
    // copies of strings and grids and does not depend on it.
    return ParseLevel(doc->root(), LevelWhere(doc->root(), source + ": level"), errors);
}

std::optional<RunnerLevelsDB> RunnerLevelsDB::Parse(std::string_view text,
                                                    const std::string& source,
                                                    std::vector<std::string>* errors) {
    std::string error;
    auto doc = engine::JsonDocument::TryParse(text, source, error);
    if (!doc) {
        errors->push_back(error);
        return std::nullopt;
    }
    // The caller's list may already contain messages, so success is judged by whether it has
    // grown, not by whether it is empty.
    size_t errorsBefore = errors->size();
    engine::JsonValue root = doc->root();
    if (!root.IsObject()) {
        errors->push_back(source + ": expected an object with \"latestDBID\" and \"levels\"");
        return std::nullopt;
    }
    RunnerLevelsDB db;
    for (auto& [key, item] : root.Members())
        if (key != "latestDBID" && key != "levels")
            errors->push_back(source + ": unknown field \"" + std::string(key) +
                              "\" (expected \"latestDBID\" and \"levels\")");
    auto latest = root.Find("latestDBID");
    // The order of the tests matters: a missing or non-numeric value must be ruled out before
    // AsDouble is used. A counter lower than the highest id is accepted, because AddNewlevel
    // repairs it when the ids collide.
    if (!latest || !latest->IsNumber() || latest->AsDouble() != std::floor(latest->AsDouble()) ||
        latest->AsDouble() < 0 || latest->AsDouble() > (1 << 30)) {
        errors->push_back(source + ": field \"latestDBID\": " +
                          (latest ? "must be an integer, 0 or more" : "missing"));
    } else {
        db.latestDBID = latest->AsInt();
    }
    auto levels = root.Find("levels");
    if (!levels || !levels->IsArray()) {
        errors->push_back(
            source + ": field \"levels\": " + (levels ? "expected an array of levels" : "missing"));
        // Stops here because there are no levels to walk; the other problems found above only add
        // a message and let reading continue.
        return std::nullopt;
    }
    std::set<int> ids;
    const std::vector<engine::JsonValue> levelItems = levels->Items();
    for (size_t i = 0; i < levelItems.size(); ++i) {
        const engine::JsonValue& item = levelItems[i];
        std::string where = LevelWhere(item, source + ": levels[" + std::to_string(i) + "]");
        auto level = ParseLevel(item, where, errors);
        // Skipping is enough, since ParseLevel has added its messages and the final size check
        // refuses the database.
        if (!level) continue;
        // Only positive ids must be unique; any number of levels may carry -1. An id is recorded
        // only for a level that parsed.
        if (level->databaseID > 0 && !ids.insert(level->databaseID).second) {
            errors->push_back(where +
                              ": field \"databaseID\": " + std::to_string(level->databaseID) +
                              " is already used by an earlier level");
        }
        db.levels.push_back(std::move(*level));
    }
    // All or nothing: a partly read database is never returned, since a later save would write it
    // back without the levels that failed.
    if (errors->size() != errorsBefore) return std::nullopt;
    return db;
}

std::optional<RunnerLevelsDB> RunnerLevelsDB::Load(const std::filesystem::path& file,
                                                   std::vector<std::string>* errors) {
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(file, kMaxFileBytes, &text, &failure)) {
        errors->push_back(file.string() + ": cannot read file: " + failure.reason);
        return std::nullopt;
    }
    auto db = Parse(text, file.string(), errors);
    // Remembers where the database came from, so Savelevel writes back to the same file. A
    // database made by Parse alone is not given one.
    if (db) db->backingFile = file;
    return db;
}

std::optional<RunnerLevelsDB> RunnerLevelsDB::LoadFromContent(std::vector<std::string>* errors) {
    return Load(engine::Resources::Root() / kContentPath, errors);
}

// Returns an empty path for no material and for one that was not loaded through LoadMaterial.
std::string RunnerLevelsDB::MaterialPath(const std::shared_ptr<engine::Material>& material) {
    if (!material) return "";
    auto it = LoadedMaterials().find(material.get());
    // The address alone proves nothing, as a new material can occupy the memory of a freed one.
    // The expired weak pointer then locks to null, differs from the material asked about, and the
    // stale path is not used.
    if (it == LoadedMaterials().end() || it->second.first.lock() != material) return "";
    return it->second.second;
}

// Loads once, on the first call, and gives every caller the same mutable object, so a level saved
// through one is seen by the others. If loading fails, the errors are logged and the database is
// empty.
RunnerLevelsDB& RunnerLevelsDB::Shipped() {
    static RunnerLevelsDB shipped = [] {
        std::vector<std::string> errors;
        auto db = LoadFromContent(&errors);
        for (const std::string& e : errors) engine::Log::Error(e);
        return db ? std::move(*db) : RunnerLevelsDB{};
    }();
    return shipped;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// n must not be negative, because the conversion to size_t would turn it into an enormous length.
std::string Pad(int n) {
    return std::string(size_t(n), ' ');
}

std::string ColourText(const engine::Color& c) {
    using engine::JsonWriter;
    return "[" + JsonWriter::FormatFloat(c.r) + ", " + JsonWriter::FormatFloat(c.g) + ", " +
           JsonWriter::FormatFloat(c.b) + ", " + JsonWriter::FormatFloat(c.a) + "]";
}

// A grid with one level row per line.
std::string GridText(const std::vector<int>& values, int lanes, int indent) {
    if (values.empty()) return "[]";
    std::string out = "[\n";
    // With no lanes all values go on a single line, which also keeps the remainders below from
    // dividing by zero.
    size_t perLine = lanes > 0 ? size_t(lanes) : values.size();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i % perLine == 0) out += Pad(indent + 2);
        out += std::to_string(values[i]);
        // No comma follows the last value, as JSON forbids it. With 3 lanes and 6 values, the
        // comma after the third ends the line and the others are followed by a space.
        if (i + 1 < values.size()) out += (i + 1) % perLine == 0 ? ",\n" : ", ";
    }
    return out + "\n" + Pad(indent) + "]";
}

}  // namespace

// Starts with its own indentation but ends without a line break, so ToJson can place the comma
// between levels. It checks nothing itself; ValidateLevel does that by reading the result back.
std::string RunnerLevelsDB::LevelToJson(const RunnerLevelData& level, int indent) {
    using engine::JsonWriter;
    std::string in = Pad(indent + 2);
    std::string out = Pad(indent) + "{\n";
    out += in + "\"name\": " + JsonWriter::Quote(level.name) + ",\n";
    out += in + "\"databaseID\": " + std::to_string(level.databaseID) + ",\n";
    out += in + "\"numLanes\": " + std::to_string(level.numLanes) + ",\n";
    out += in + "\"numRows\": " + std::to_string(level.numRows) + ",\n";
    out += in + "\"speed\": " + JsonWriter::FormatFloat(level.speed) + ",\n";
    out += in + "\"ringsToWin\": " + std::to_string(level.ringsToWin) + ",\n";
    out += in + "\"tileColor1\": " + ColourText(level.tileColor1) + ",\n";
    out += in + "\"tileColor2\": " + ColourText(level.tileColor2) + ",\n";
    for (auto [field, material] : {std::pair{"backgroundMaterial1", &level.backgroundMaterial1},
                                   std::pair{"backgroundMaterial2", &level.backgroundMaterial2}}) {
        // A material left out here reads back as none, because ParseLevel treats both fields as
        // optional.
        if (!*material) continue;
        std::string path = MaterialPath(*material);
        if (path.empty()) {
            engine::Log::Warning("level \"" + level.name + "\": " + field + " (" +
                                 (*material)->name() +
                                 ") did not come from a content file and is saved as none");
            continue;
        }
        out += in + "\"" + field + "\": " + JsonWriter::Quote(path) + ",\n";
    }
    out += in + "\"_oneDtemplate\": " + GridText(level._oneDtemplate, level.numLanes, indent + 2) +
           ",\n";
    // This field is always written and always last, so each optional line above can end in a comma
    // without leaving one before the closing brace.
    out += in +
           "\"_oneDprojectiles\": " + GridText(level._oneDprojectiles, level.numLanes, indent + 2) +
           "\n";
    return out + Pad(indent) + "}";
}

std::string RunnerLevelsDB::ToJson() const {
    std::string out = "{\n  \"latestDBID\": " + std::to_string(latestDBID) + ",\n  \"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i)
        out += (i ? ",\n" : "\n") + LevelToJson(levels[i], 4);
    // An empty database closes the bracket on the same line, giving "levels": [].
    out += levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Writes the whole database, not just the level that changed, and sets error only on failure.
bool RunnerLevelsDB::WriteFile(const std::filesystem::path& file, std::string& error) const {
    std::string failure;
    if (engine::WriteFileAtomically(file, ToJson(), &failure)) return true;
    error = "cannot write the level database " + failure;
    return false;
}

}  // namespace game
