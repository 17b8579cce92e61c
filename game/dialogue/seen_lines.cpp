/*
 * Keeps a set of 64-bit line keys in memory and mirrors it to a JSON file in the data folder.
 * Lookups and marks pass through EnsureLoaded, which reads the file once per folder, so callers
 * need no loading step. A new mark only sets dirty_; Flush, called directly or through FlushIfDue,
 * later writes the whole set as Serialize builds it, in the form Parse accepts. While
 * writeRefused_ is set, the record lives in memory alone and the file on disk stays untouched.
 */
#include "game/dialogue/seen_lines.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/services/application.h"
#include "engine/services/atomic_write.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"

namespace game {

namespace {

// Caps what a load may read. A key takes at least 19 bytes in the list (16 digits, two quotes, a
// comma), so this leaves room for about 3.5 million keys.
constexpr std::uintmax_t kMaxFileBytes = 64 * engine::kMiB;

// FNV-1a: xor the byte in, then multiply. The hash is carried in h, so successive calls chain as
// if their bytes were one string. Reading bytes as unsigned char keeps values above 127 from being
// sign-extended.
void Fnv(std::uint64_t& h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

}  // namespace

SeenLines& SeenLines::Instance() {
    static SeenLines record;
    return record;
}

// The keys are stored on disk, so a change to the constants, the order of the parts or the
// separators makes every saved line count as new.
std::uint64_t SeenLines::Key(std::string_view path, std::string_view speaker,
                             std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    Fnv(h, path);
    // The separator keeps the boundary between parts in the hash: without it, "ab" + "c" and "a" +
    // "bc" would give the same key.
    Fnv(h, std::string_view("\n", 1));
    Fnv(h, speaker);
    Fnv(h, std::string_view("\n", 1));
    Fnv(h, text);
    return h;
}

std::filesystem::path SeenLines::FilePath() const {
    return std::filesystem::path(engine::Application::persistentDataPath()) / kFileName;
}

std::filesystem::path SeenLines::KeptAsidePath(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::filesystem::path aside = file;
    aside += std::string(".unreadable-") + stamp;
    // Two damaged files within a second: the second gets a number, never replacing the first.
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. If the
    // status cannot be read, exists gives false and the loop ends.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += std::string(".unreadable-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

bool SeenLines::Parse(std::string_view text, std::unordered_set<std::uint64_t>& out,
                      std::string& error) {
    auto doc = engine::JsonDocument::TryParse(text, kFileName, error);
    if (!doc) return false;
    try {
        const engine::JsonValue root = doc->root();
        if (!root.IsObject()) {
            error = std::string(kFileName) + ": not a seen-lines record (no object)";
            return false;
        }
        // A record without a version reads as 0 and is refused like any other mismatch.
        const int version = root.GetInt("version", 0);
        if (version != kVersion) {
            error = std::string(kFileName) + ": version " + std::to_string(version) +
                    " is not " + std::to_string(kVersion);
            return false;
        }
        auto lines = root.Find("lines");
        if (!lines || !lines->IsArray()) {
            error = std::string(kFileName) + ": no \"lines\" list";
            return false;
        }
        // Filled apart from out, so a failure halfway through the list leaves the caller's set as
        // it was.
        std::unordered_set<std::uint64_t> read;
        for (const engine::JsonValue& item : lines->Items()) {
            const std::string_view hex = item.AsString();
            std::uint64_t key = 0;
            bool ok = hex.size() == 16;
            for (char c : hex) {
                // Lower-case hex only, highest digit first: a tail of "1f" adds up as 1 * 16 + 15
                // = 31. A bad character counts as 0 in the sum, which does not matter because ok
                // is already false.
                int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (digit < 0) ok = false;
                key = key * 16 + std::uint64_t(std::max(digit, 0));
            }
            // One bad entry refuses the whole file, so that EnsureLoaded keeps it aside instead of
            // a later write dropping the entry.
            if (!ok) {
                error = std::string(kFileName) + ": \"" + std::string(hex) +
                        "\" in \"lines\" is not a line key";
                return false;
            }
            read.insert(key);
        }
        out = std::move(read);
        return true;
    } catch (const engine::JsonError& e) {
        error = e.what();
        return false;
    }
}

std::string SeenLines::Serialize() const {
    // Sorted, so the file does not churn between writes of the same record.
    std::vector<std::uint64_t> keys(lines_.begin(), lines_.end());
    std::sort(keys.begin(), keys.end());
    engine::JsonWriter out;
    out.BeginObject().Member("version", kVersion).Key("lines").BeginArray();
    // 16 digits and the terminating null. The zero padding matters, since Parse takes only
    // full-length keys: 255 is written as "00000000000000ff".
    char hex[17];
    for (std::uint64_t key : keys) {
        std::snprintf(hex, sizeof hex, "%016" PRIx64, key);
        out.String(hex);
    }
    out.EndArray().EndObject();
    return out.Take() + "\n";
}

void SeenLines::EnsureLoaded() {
    const std::string folder = engine::Application::persistentDataPath();
    if (loaded_ && loadedFrom_ == folder) return;
    // A new data folder: what was marked for the old one goes there first.
    if (loaded_ && dirty_) Flush();
    // Set before the file is read, so a load that fails is not tried again on each call. The flush
    // above has to come before loadedFrom_ changes, because Flush writes to that folder.
    loaded_ = true;
    loadedFrom_ = folder;
    lines_.clear();
    dirty_ = false;
    writeRefused_ = false;
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    std::string text;
    engine::FileReadError readError;
    if (!engine::ReadOutsideFile(path, kMaxFileBytes, &text, &readError)) {
        // Not a file we may read (a folder, a FIFO, too large): left alone, never written over.
        engine::Log::Error("Seen lines: " + readError.message() +
                           "; skipping starts from no seen lines and nothing is saved there");
        writeRefused_ = true;
        return;
    }
    std::string error;
    if (Parse(text, lines_, error)) return;
    lines_.clear();
    const std::filesystem::path aside = KeptAsidePath(path);
    // Moving the file away frees its name, so the next Flush can write a new record without
    // destroying the old content.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("Seen lines: " + error + "; could not keep it aside as " +
                           aside.string() + " (" + ec.message() +
                           "); skipping starts from no seen lines and nothing is saved there");
        // The unreadable file still holds the name here, and a write would replace it.
        writeRefused_ = true;
        return;
    }
    engine::Log::Error("Seen lines: " + path.string() + " is unreadable (" + error +
                       "); kept aside as " + aside.string() + ", starting from no seen lines");
}

bool SeenLines::Contains(std::uint64_t key) {
    EnsureLoaded();
    return lines_.contains(key);
}

bool SeenLines::Mark(std::uint64_t key) {
    EnsureLoaded();
    const bool added = lines_.insert(key).second;
    // A line already in the set leaves dirty_ alone, so replaying seen text causes no write.
    dirty_ = dirty_ || added;
    return added;
}

size_t SeenLines::size() {
    EnsureLoaded();
    return lines_.size();
}

// True also covers having nothing to write and a refused file, so it does not prove that a file
// exists.
bool SeenLines::Flush() {
    if (!loaded_ || !dirty_ || writeRefused_) return true;
    std::string error;
    // Uses loadedFrom_ and not FilePath(), since the data folder may have changed after the record
    // was loaded.
    if (!engine::WriteFileAtomically(std::filesystem::path(loadedFrom_) / kFileName, Serialize(),
                                     &error)) {
        engine::Log::Error("Seen lines: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

// The time is noted before the write, so a failed one waits a full interval before the next try.
// With the last at 10, a call at 14.9 does nothing and one at 15 writes.
void SeenLines::FlushIfDue(double now) {
    if (!dirty_ || now - lastFlush_ < kFlushInterval) return;
    lastFlush_ = now;
    Flush();
}

// Marks not yet flushed are lost.
void SeenLines::Reset() {
    lines_.clear();
    loadedFrom_.clear();
    loaded_ = false;
    dirty_ = false;
    writeRefused_ = false;
    lastFlush_ = 0;
}

}  // namespace game
