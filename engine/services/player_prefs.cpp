/*
 * Keeps all settings in one map in memory and moves them to and from a JSON file as a whole. Reads
 * and changes first pass through Loaded(), which loads the file on first use or when the data
 * folder's path has changed. Changes only mark the state dirty; Save writes the complete map to
 * the path it was loaded from. A load that fails leaves the map empty and, unless the file was
 * missing or could be moved aside, blocks saving until the next load.
 */
#include "engine/services/player_prefs.h"

#include <cmath>
#include <map>
#include <system_error>
#include <variant>

#include "engine/services/application.h"
#include "engine/services/atomic_write.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// File sections, one per value type.
constexpr std::string_view kIntSection = "int";
constexpr std::string_view kFloatSection = "float";
constexpr std::string_view kStringSection = "string";

// The state of the latest load attempt. loadedFrom and loaded are set even when that attempt
// failed, and loadedFrom is also where Save writes.
struct PrefsState {
    Values values;
    fs::path loadedFrom;
    bool loaded = false;
    // Cleared by a load or a successful Save. A failed Save leaves it set, so the changes still
    // count as unsaved.
    bool dirty = false;
    // Set when an unreadable file could not be moved aside: writing would destroy it.
    bool savingBlocked = false;
};

// Gives the state without loading anything, for callers that must not touch the file or must not
// lose unsaved values.
PrefsState& Prefs() {
    static PrefsState state;
    return state;
}

// A settings file is a few kilobytes; anything near this is not one.
constexpr std::uintmax_t kMaxFileBytes = 1 * kMiB;

// Parses the file's values; false with a reason when it is not a prefs file we can trust.
bool ParseValues(const fs::path& path, const std::string& text, Values& out, std::string& reason) {
    // An error can come after some values are already in out, so the caller passes a scratch map
    // and drops it on false.
    try {
        JsonDocument doc = JsonDocument::Parse(text, path.string());
        JsonValue root = doc.root();
        if (!root.IsObject()) throw root.Error("expected an object");
        // A missing section is simply skipped. All three fill the same map in turn, so a key
        // present under both "int" and "float" ends up with the float.
        if (auto section = root.Find(kIntSection))
            for (auto& [key, value] : section->Members()) out[std::string(key)] = value.AsInt();
        if (auto section = root.Find(kFloatSection))
            for (auto& [key, value] : section->Members())
                out[std::string(key)] = value.AsFloat();
        if (auto section = root.Find(kStringSection))
            for (auto& [key, value] : section->Members())
                out[std::string(key)] = std::string(value.AsString());
    } catch (const JsonError& e) {
        // The message names the file already; keep only what is wrong where.
        reason = e.where().empty() ? e.message() : e.where() + ": " + e.message();
        return false;
    }
    return true;
}

// Moves a damaged file to the first free name, so earlier copies survive: with .corrupt-1 and
// .corrupt-2 present it becomes .corrupt-3. The rename also frees the original name for the next
// Save.
void KeepAside(PrefsState& s, const fs::path& path, const std::string& reason) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        // If the check itself fails, exists returns false and the loop ends; the rename below then
        // reports the trouble.
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) {
        s.savingBlocked = true;
        Log::Error("PlayerPrefs: cannot read " + path.string() + " (" + reason +
                   ") and cannot move it aside (" + ec.message() +
                   "); settings will not be saved this run");
        return;
    }
    Log::Warning("PlayerPrefs: cannot read " + path.string() + " (" + reason + "); kept it as " +
                 aside.filename().string() + " and starting with defaults");
}

// Every field is reset before the file is read, so each early return leaves a usable empty store.
// Setting loaded up front also keeps a bad file from being read and logged again on every access.
// Unsaved values are discarded.
void LoadFrom(PrefsState& s, const fs::path& path) {
    s.values.clear();
    s.loadedFrom = path;
    s.loaded = true;
    s.dirty = false;
    s.savingBlocked = false;
    std::string text;
    FileReadError failure;
    if (!ReadOutsideFile(path, kMaxFileBytes, &text, &failure)) {
        // Saving stays allowed here, unlike for the other kinds.
        if (failure.kind == FileReadError::Kind::NotFound) return;  // first run: all defaults
        // Not a file we may touch (a FIFO, a device, something huge) or one we cannot read now:
        // leave it exactly where it is, and do not write over it either.
        s.savingBlocked = true;
        Log::Error("PlayerPrefs: cannot read " + failure.message() +
                   "; starting with defaults, settings will not be saved this run");
        return;
    }
    // Filled separately, so a file that is damaged halfway contributes none of its values.
    Values values;
    std::string reason;
    if (ParseValues(path, text, values, reason)) {
        s.values = std::move(values);
    } else {
        KeepAside(s, path, reason);
    }
}

// The path is compared on every call. When it has changed, the load replaces the whole map, so
// unsaved values must be saved before the next get or set.
PrefsState& Loaded() {
    PrefsState& s = Prefs();
    fs::path path = PlayerPrefs::FilePath();
    if (!s.loaded || s.loadedFrom != path) LoadFrom(s, path);
    return s;
}

// Walks the map once per type. A variant holds one alternative, so each key lands in exactly one
// section, and the map's order keeps the keys sorted. With a = 1 and b = 2.5f, a goes under "int",
// b under "float", and "string" is written as an empty object.
std::string Serialize(const Values& values) {
    JsonWriter w(true);
    w.BeginObject();
    w.Key(kIntSection).BeginObject();
    for (auto& [key, value] : values)
        if (auto* v = std::get_if<int>(&value)) w.Member(key, *v);
    w.EndObject();
    w.Key(kFloatSection).BeginObject();
    for (auto& [key, value] : values)
        if (auto* v = std::get_if<float>(&value)) w.Member(key, *v);
    w.EndObject();
    w.Key(kStringSection).BeginObject();
    for (auto& [key, value] : values)
        if (auto* v = std::get_if<std::string>(&value)) w.Member(key, std::string_view(*v));
    w.EndObject();
    w.EndObject();
    std::string text = w.Take();
    text += '\n';
    return text;
}

// Null means either no such key or a value of another type. The pointer leads into the map and is
// good only until that entry changes or the store reloads, so the getters copy from it at once.
template <class T>
const T* Lookup(std::string_view key) {
    PrefsState& s = Loaded();
    // The map's std::less<> allows a search by string_view without building a std::string.
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces the whole variant, so the type may change with the value. The store becomes dirty even
// when the new value equals the old one.
void Store(std::string_view key, Value value) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

}  // namespace

// No conversion between types: after SetFloat("x", 2.0f), GetInt("x", 7) returns 7.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Lookup<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Lookup<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Lookup<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // The file could not hold it; keep the previous value.
        Log::Warning("PlayerPrefs: ignored a value for '" + std::string(key) +
                     "' that is not a finite number");
        return;
    }
    Store(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Loaded().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    // Nothing changed, so the store must not become dirty.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    // Unsaved values go to the file they were loaded from, even if the data folder moved since.
    PrefsState& s = Prefs();
    // With unsaved changes Loaded() is skipped, because a changed path would make it reload and
    // wipe the very values to be written. Otherwise it brings the store to the current path first.
    if (!(s.loaded && s.dirty)) Loaded();
    if (s.savingBlocked) {
        Log::Error("PlayerPrefs: not saving over " + s.loadedFrom.string() +
                   ", which could not be read or moved aside");
        return false;
    }
    std::string error;
    // Runs even when nothing is dirty, so an explicit Save writes the file each time.
    if (!WriteFileAtomically(s.loadedFrom, Serialize(s.values), &error)) {
        Log::Error("PlayerPrefs: cannot save " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

bool PlayerPrefs::HasUnsavedChanges() {
    // Asks Prefs() rather than Loaded(), so the question never causes a load.
    PrefsState& s = Prefs();
    return s.loaded && s.dirty;
}

// Loads even if the path is unchanged, which also lifts a block on saving once the file can be
// read.
void PlayerPrefs::Reload() {
    LoadFrom(Prefs(), FilePath());
}

fs::path PlayerPrefs::FilePath() {
    return fs::path(Application::persistentDataPath()) / "prefs.json";
}

}  // namespace engine
