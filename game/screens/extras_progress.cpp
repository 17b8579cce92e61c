/*
 * Keeps a lasting record of the pictures seen and the music heard, and fills it from game events.
 * ExtrasTracker turns the name in an event into a registry key and marks it; a new key goes into
 * the cached record, and the whole record is then written out. Lookups and marks go through
 * Current, which loads the file on first use and again when its path changes. Read tries to rename
 * a file it cannot load, so that the next write does not replace it.
 */
#include "game/screens/extras_progress.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/services/application.h"
#include "engine/services/atomic_write.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "game/assets/portable_assets.h"
#include "game/core/events.h"
#include "game/persistence/save_data_manager.h"

namespace game {
namespace {

// localtime_r fills the caller's own struct, whereas localtime hands out shared static storage.
std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// {"version": 1, "seen": [...], "heard": [...]}; false with the reason otherwise.
bool Parse(const std::string& text, const std::string& source, std::set<std::string>& seen,
           std::set<std::string>& heard, std::string& error) {
    // A JsonError can come after some keys were inserted, so on false the two sets may be part
    // filled and the caller has to clear them.
    try {
        engine::JsonDocument doc = engine::JsonDocument::Parse(text, source);
        engine::JsonValue root = doc.root();
        const int version = root["version"].AsInt();
        // Checked before the lists are read, so a file of another version adds no keys and is
        // handled by Read like an unreadable one.
        if (version != ExtrasProgress::kVersion) {
            error = "version " + std::to_string(version) + ", this game reads version " +
                    std::to_string(ExtrasProgress::kVersion);
            return false;
        }
        for (const engine::JsonValue& item : root["seen"].Items())
            seen.insert(std::string(item.AsString()));
        for (const engine::JsonValue& item : root["heard"].Items())
            heard.insert(std::string(item.AsString()));
        return true;
    } catch (const engine::JsonError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

std::string ExtrasProgress::PictureKey(std::string_view shownKey) {
    return PortableAssets::NormalizeKey(shownKey);
}

std::string ExtrasProgress::MusicKey(std::string_view musicKey) {
    std::string key = PortableAssets::NormalizeKey(musicKey);
    // A key that already has the folder is kept as it is, so the prefix is never doubled.
    return key.starts_with("music/") ? key : "music/" + key;
}

std::filesystem::path ExtrasProgress::FilePath() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / kFileName;
}

ExtrasProgress::Record ExtrasProgress::Read(const std::filesystem::path& file) {
    Record record;
    record.file = file;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present. A missing
    // file is the normal first run and gives an empty record without a log entry.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return record;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    if (!in)
        error = "it cannot be opened";
    else if (Parse(bytes.str(), file.string(), record.seen, record.heard, error))
        return record;
    record.seen.clear();
    record.heard.clear();
    std::filesystem::path aside = SaveDataManager::KeptAsidePath(file, LocalNow());
    // A rename can replace an existing file, so a free name is sought first: the plain one, then
    // "-2", then "-3". The path is rebuilt on each round, or the suffixes would pile up as "-2-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = SaveDataManager::KeptAsidePath(file, LocalNow());
        aside += "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec)
        engine::Log::Error("Extras file " + file.string() + " cannot be read (" + error +
                           ") and cannot be moved aside (" + ec.message() +
                           "); the extras start empty");
    else
        engine::Log::Error("Extras file " + file.string() + " cannot be read (" + error +
                           "); kept as " + aside.string() + ", the extras start empty");
    return record;
}

// The reference points into record_, so use it at once: a changed path or ResetForTests ends its
// meaning.
ExtrasProgress::Record& ExtrasProgress::Current() {
    const std::filesystem::path file = FilePath();
    if (!record_ || record_->file != file) record_ = Read(file);
    return *record_;
}

// The sets are ordered, so the same keys give the same text whatever order they were met in. The
// member names must match those Parse reads.
std::string ExtrasProgress::Serialize() {
    const Record& record = Current();
    engine::JsonWriter w(true, 2);
    w.BeginObject().Member("version", kVersion);
    w.Key("seen").BeginArray();
    for (const std::string& key : record.seen) w.String(key);
    w.EndArray().Key("heard").BeginArray();
    for (const std::string& key : record.heard) w.String(key);
    w.EndArray().EndObject();
    return w.str() + "\n";
}

// A failure is only logged. The key stays in memory, and the next new key writes the full record
// again.
void ExtrasProgress::Write() {
    std::string error;
    if (!engine::WriteFileAtomically(Current().file, Serialize(), &error))
        engine::Log::Error("Cannot write the extras file: " + error);
}

bool ExtrasProgress::IsSeen(const std::string& key) { return Current().seen.contains(key); }
bool ExtrasProgress::IsHeard(const std::string& key) { return Current().heard.contains(key); }

bool ExtrasProgress::MarkSeen(const std::string& key) {
    // insert tells whether the key was absent, so a repeat returns here without touching the disk.
    if (key.empty() || !Current().seen.insert(key).second) return false;
    Write();
    return true;
}

bool ExtrasProgress::MarkHeard(const std::string& key) {
    if (key.empty() || !Current().heard.insert(key).second) return false;
    Write();
    return true;
}

void ExtrasProgress::ResetForTests() { record_.reset(); }

void ExtrasTracker::OnEnable() {
    EventManager::StartListening(events::PictureShown,
                                 EventListener::Of<&ExtrasTracker::OnPictureShown>(this));
    EventManager::StartListening(events::MusicStarted,
                                 EventListener::Of<&ExtrasTracker::OnMusicStarted>(this));
}

void ExtrasTracker::OnDisable() {
    // Stopping builds the listener again from the same method and object, so these pairs must
    // match the ones in OnEnable.
    EventManager::StopListening(events::PictureShown,
                                EventListener::Of<&ExtrasTracker::OnPictureShown>(this));
    EventManager::StopListening(events::MusicStarted,
                                EventListener::Of<&ExtrasTracker::OnMusicStarted>(this));
}

void ExtrasTracker::OnPictureShown(EventMessage* message) {
    if (auto key = MessageGet<std::string>(message, keys::name))
        ExtrasProgress::MarkSeen(ExtrasProgress::PictureKey(*key));
}

void ExtrasTracker::OnMusicStarted(EventMessage* message) {
    if (auto key = MessageGet<std::string>(message, keys::name))
        ExtrasProgress::MarkHeard(ExtrasProgress::MusicKey(*key));
}

}  // namespace game
