/*
 * Turns resume points and slot histories into JSON text and back, and moves that text to and from
 * two files in the persistent data folder. Reading runs in stages: fetch the bytes, parse, check
 * the version, then build the result, with the first failure described in a shared error string.
 * The two disk readers, ReadResumePoint and ReadSlotHistories, pass a failed file to KeepAside and
 * return nothing or empty histories, so a caller doesn't see the parse error itself. Writing
 * builds the whole document in memory first and replaces the file through WriteFileAtomically.
 */
#include "game/persistence/playthrough_files.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/services/application.h"
#include "engine/services/atomic_write.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/save_json.h"

namespace game::playthrough_files {

namespace {

std::filesystem::path InDataFolder(const char* name) {
    return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

// Emits one array of objects, in playing order. ReadHistory looks up the same three member names,
// so a renamed key has to change in both, and files already on disk would still carry the old one.
void WriteHistory(const History& history, engine::JsonWriter& out) {
    out.BeginArray();
    for (const HistoryEntry& entry : history) {
        out.BeginObject();
        out.Member("speaker", entry.speaker);
        out.Member("text", entry.text);
        out.Key("choice").Bool(entry.choice);
        out.EndObject();
    }
    out.EndArray();
}

History ReadHistory(const engine::JsonValue& array) {
    History history;
    for (const engine::JsonValue& item : array.Items()) {
        HistoryEntry entry;
        entry.speaker = std::string(item["speaker"].AsString());
        entry.text = std::string(item["text"].AsString());
        entry.choice = item["choice"].AsBool();
        history.push_back(std::move(entry));
    }
    return history;
}

// The file's bytes; nullopt when it does not exist. Read errors go to error.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone counts as existing:
    // it goes on to fail at the open and is reported, instead of passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        // The empty string is a present value, which keeps this case apart from nullopt; callers
        // have to look at error before they use the bytes.
        return std::string();
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Signals a missing or non-numeric version by throwing, so it has to be called inside the try
// block of a parser, which turns the exception into error text.
int Version(const engine::JsonValue& root) {
    auto version = root.Find("version");
    if (!version || !version->IsNumber()) throw root.Error("no version number");
    return version->AsInt();
}

}  // namespace

std::filesystem::path ResumePath() { return InDataFolder(kResumeFileName); }
std::filesystem::path SlotHistoryPath() { return InDataFolder(kSlotHistoryFileName); }

std::string ResumePointToJson(const ResumePoint& point) {
    SaveDataList list;
    // DataList is an optional list and starts out unset; it has to be created before the single
    // record is pushed. ResumePointFromJson accepts exactly one record here.
    list.DataList.emplace();
    list.DataList->push_back(point.slot);
    engine::JsonWriter out(/*pretty=*/false);
    out.BeginObject();
    out.Key("version").Int(kResumeVersion);
    // The slot record in the save tool's JSON form, kept as one string.
    out.Member("slot", SaveDataListToJson(list));
    out.Key("history");
    WriteHistory(point.history, out);
    out.EndObject();
    return out.Take();
}

std::optional<ResumePoint> ResumePointFromJson(std::string_view json, std::string& error) {
    auto document = engine::JsonDocument::TryParse(json, kResumeFileName, error);
    if (!document) return std::nullopt;
    try {
        const engine::JsonValue root = document->root();
        const int version = Version(root);
        // Checked before any other member is read, so a document with another layout is refused by
        // its version and not by some confusing later error.
        if (version != kResumeVersion) {
            error = "version " + std::to_string(version) + " is not one this game reads (" +
                    std::to_string(kResumeVersion) + ")";
            return std::nullopt;
        }
        auto list = SaveDataListFromJson(root["slot"].AsString(), error);
        if (!list) {
            error = "slot: " + error;
            return std::nullopt;
        }
        // The order of the tests matters: the list must exist before its size is asked, and hold
        // one entry before front() is tested for being set. The dereference below relies on all
        // three.
        if (!list->DataList || list->DataList->size() != 1 || !list->DataList->front()) {
            error = "slot: not one save record";
            return std::nullopt;
        }
        ResumePoint point;
        point.slot = *list->DataList->front();
        point.history = ReadHistory(root["history"]);
        return point;
    } catch (const engine::JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}

bool WriteResumePoint(const ResumePoint& point, std::string& error) {
    return engine::WriteFileAtomically(ResumePath(), ResumePointToJson(point), &error);
}

void KeepAside(const std::filesystem::path& path, const std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::filesystem::path aside = SaveDataManager::KeptAsidePath(path, local);
    std::error_code ec;
    // A rename can replace an existing target, so a free name is searched first. Two files put
    // aside within the same second get the plain stamped name and then the same name with "-2".
    // Each round starts again from the stamped name, so suffixes don't pile up as "-2-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = SaveDataManager::KeptAsidePath(path, local);
        aside += "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec)
        engine::Log::Error(path.string() + " cannot be read (" + why + ") nor moved aside (" +
                           ec.message() + "); it is ignored");
    else
        engine::Log::Error(path.string() + " cannot be read (" + why + "); kept as " +
                           aside.string() + " and ignored");
}

std::optional<ResumePoint> ReadResumePoint() {
    const std::filesystem::path path = ResumePath();
    std::string error;
    auto bytes = ReadWhole(path, error);
    if (!bytes) return std::nullopt;
    std::optional<ResumePoint> point;
    // Parsing is skipped when the read already failed, so that KeepAside logs the read error and
    // not a complaint about empty text. After a successful move the path is free, and the next
    // call returns nullopt without logging.
    if (error.empty()) point = ResumePointFromJson(*bytes, error);
    if (!point) KeepAside(path, error);
    return point;
}

// Tells only that a regular file is there. Its content isn't parsed, so ReadResumePoint can still
// return nullopt after this returned true.
bool HasResumePoint() {
    std::error_code ec;
    return std::filesystem::is_regular_file(ResumePath(), ec);
}

// The error_code overload keeps a failed removal from throwing; a file that doesn't exist is no
// error at all.
void RemoveResumePoint() {
    std::error_code ec;
    std::filesystem::remove(ResumePath(), ec);
}

namespace {

// {"version":1,"slots":[[...],[...],[...]]}; nullopt for a missing file.
std::optional<std::vector<History>> ParseSlotHistories(std::string_view json, int slots,
                                                       std::string& error) {
    auto document = engine::JsonDocument::TryParse(json, kSlotHistoryFileName, error);
    if (!document) return std::nullopt;
    try {
        const engine::JsonValue root = document->root();
        const int version = Version(root);
        if (version != kSlotHistoryVersion) {
            error = "version " + std::to_string(version) + " is not one this game reads (" +
                    std::to_string(kSlotHistoryVersion) + ")";
            return std::nullopt;
        }
        std::vector<History> out(static_cast<size_t>(slots));
        const std::vector<engine::JsonValue> items = root["slots"].Items();
        // The result has exactly `slots` entries whatever the file holds. With slots = 3, a file
        // of two histories leaves the third empty, and a file of five has its last two ignored.
        for (size_t i = 0; i < items.size() && i < out.size(); ++i) out[i] = ReadHistory(items[i]);
        return out;
    } catch (const engine::JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::vector<History> ReadSlotHistories(int slots) {
    const std::filesystem::path path = SlotHistoryPath();
    std::string error;
    auto bytes = ReadWhole(path, error);
    if (!bytes) return std::vector<History>(size_t(slots));
    std::optional<std::vector<History>> histories;
    if (error.empty()) histories = ParseSlotHistories(*bytes, slots, error);
    if (!histories) {
        KeepAside(path, error);
        return std::vector<History>(size_t(slots));
    }
    return *histories;
}

bool WriteSlotHistory(int slot, int slots, const History& history, std::string& error) {
    // The file holds the histories of all slots together, so the others are read first and written
    // back unchanged around the new one. If the old file was unreadable, it has been put aside by
    // now and the other slots start empty.
    std::vector<History> all = ReadSlotHistories(slots);
    if (slot < 0 || size_t(slot) >= all.size()) {
        // Slots count from 0 in code and from 1 in the message: slot 3 of 3 is refused as "no slot
        // 4".
        error = "no slot " + std::to_string(slot + 1);
        return false;
    }
    all[size_t(slot)] = history;
    engine::JsonWriter out(/*pretty=*/false);
    out.BeginObject();
    out.Key("version").Int(kSlotHistoryVersion);
    out.Key("slots").BeginArray();
    for (const History& h : all) WriteHistory(h, out);
    out.EndArray();
    out.EndObject();
    return engine::WriteFileAtomically(SlotHistoryPath(), out.Take(), &error);
}

}  // namespace game::playthrough_files
