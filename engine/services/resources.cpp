/*
 * Finds files under a content folder by type and extensionless path, and loads them through the
 * loader registered for the type. A walk of the folder builds an index of normalised paths on
 * first use, and again on SetRoot or Rescan. A lookup normalises its path, finds the index entry
 * and picks a file by the loader's order of extensions. Loaded results are shared through a cache
 * keyed by type and normalised path. Rebuilding the index empties that cache but keeps the
 * registered loaders.
 */
#include "engine/services/resources.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "engine/services/json.h"
#include "engine/services/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Independent of the locale. Bytes outside A-Z pass unchanged, so UTF-8 sequences stay intact, but
// accented letters still differ by case.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

// Brings "PNG", "png" and ".Png" all to ".png", the form the index stores. An empty extension
// stays empty and matches files that have none.
std::string NormalizeExtension(std::string_view ext) {
    std::string out = Lower(ext);
    if (!out.empty() && out[0] != '.') out.insert(out.begin(), '.');
    return out;
}

// The order of extensions is the order of preference used by Pick.
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::AnyLoader load;
};

// rootChosen and indexed are separate from construction, so loaders can be registered before any
// folder is looked at. Pointers that Pick returns lead into index and die when it is rebuilt.
struct ResourceState {
    fs::path root;
    bool rootChosen = false;
    bool indexed = false;
    int buildCount = 0;
    // Normalised path without extension -> the files there, one per extension.
    std::map<std::string, std::vector<ResourceFile>> index;
    std::map<ResourceType, LoaderEntry> loaders;
    // The type is part of the key, so one path can be cached as two different types. Only
    // successful loads are stored.
    std::map<std::pair<ResourceType, std::string>, std::shared_ptr<void>> cache;

    // Puts the text loader in place before any other call can reach the state. Its extensions
    // bypass RegisterLoader and so must be written in normalised form. With both notes.json and
    // notes.txt present, the .json file wins.
    ResourceState() {
        loaders[ResourceType::Of<TextAsset>()] = {
            {".json", ".txt", ".ink"}, [](const ResourceFile& file) -> std::shared_ptr<void> {
                std::string bytes;
                std::string error;
                if (!ReadFileText(file.file, bytes, error)) {
                    Log::Warning("Resources: cannot read " + file.file.string() + ": " + error);
                    return nullptr;
                }
                return std::make_shared<TextAsset>(file.name, std::move(bytes));
            }};
    }
};

// Gives the state without scanning the disk; callers that need the index use Indexed().
ResourceState& Store() {
    static ResourceState state;
    return state;
}

fs::path DefaultRoot() {
    // SDL hands over an allocated string, which is copied into a path and then released with
    // SDL_free.
    char* base = SDL_GetBasePath();
    if (!base) {
        Log::Warning(std::string("Resources: cannot find the executable's folder (") +
                     SDL_GetError() + "); using ./content");
        return fs::path("content");
    }
    const fs::path exe(base);
    SDL_free(base);
    // Beside the executable (the build tree, a portable copy), else where an install puts it:
    // <prefix>/bin/nightcar reads <prefix>/share/nightcar/content.
    fs::path beside = exe / "content";
    // The ".." is resolved in the text alone: /opt/game/bin/ leads to
    // /opt/game/share/nightcar/content.
    fs::path installed = (exe / ".." / "share" / "nightcar" / "content").lexically_normal();
    std::error_code ec;
    // When neither folder exists the one beside the executable is returned, and the warning in
    // BuildIndex then names it.
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed;
    return beside;
}

// Cached results go together with the index, since they may come from files of the old root or
// from old contents.
void BuildIndex(ResourceState& s) {
    s.index.clear();
    s.cache.clear();
    // Set before the folder is checked, so a missing folder warns once instead of on every lookup.
    // Only SetRoot or Rescan tries again.
    s.indexed = true;
    ++s.buildCount;
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        Log::Warning("Resources: content folder " + s.root.string() + " not found");
        return;
    }
    auto options = fs::directory_options::follow_directory_symlink |
                   fs::directory_options::skip_permission_denied;
    fs::recursive_directory_iterator it(s.root, options, ec), end;
    // increment(ec) reports a failure through ec instead of throwing. The walk then stops, and the
    // files found so far remain usable.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::string fileName = file.filename().string();
        // Skipping a hidden folder's own entry is not enough: the iterator would still descend
        // into it, so recursion is switched off as well.
        if (!fileName.empty() && fileName[0] == '.') {
            // Hidden files and folders (editor and system litter) are not content.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // Music/Casino.OGG yields the extension ".ogg", the name "Casino", the path "Music/Casino"
        // and the key "music/casino". Only the last extension is cut, so a.b.json is named "a.b".
        fs::path relative = file.lexically_relative(s.root);
        ResourceFile entry;
        entry.extension = Lower(relative.extension().string());
        entry.name = relative.stem().string();
        entry.path = (relative.parent_path() / entry.name).generic_string();
        entry.file = file;
        s.index[Resources::NormalizePath(entry.path)].push_back(std::move(entry));
    }
    if (ec) Log::Warning("Resources: error while listing " + s.root.string() + ": " + ec.message());

    for (auto& [key, files] : s.index) {
        // Sorting by extension puts files that clash next to each other for the loop below.
        // Sorting by path within that makes the survivor independent of the order in which the
        // disk lists them.
        std::sort(files.begin(), files.end(), [](const ResourceFile& a, const ResourceFile& b) {
            return a.extension != b.extension ? a.extension < b.extension : a.path < b.path;
        });
        // On a case-sensitive file system two files may differ only in case; keep the first.
        for (size_t k = 1; k < files.size();) {
            if (files[k].extension == files[k - 1].extension) {
                Log::Warning("Resources: '" + files[k - 1].pathWithExtension() + "' and '" +
                             files[k].pathWithExtension() +
                             "' differ only in case; using the first");
                // k stays put, because the next file has moved into this slot and must be compared
                // with the same survivor.
                files.erase(files.begin() + long(k));
            } else {
                ++k;
            }
        }
    }
}

// The default root is worked out only when first needed, so a SetRoot made earlier avoids the
// search for it.
ResourceState& Indexed() {
    ResourceState& s = Store();
    if (!s.rootChosen) {
        s.root = DefaultRoot();
        s.rootChosen = true;
    }
    if (!s.indexed) BuildIndex(s);
    return s;
}

// The file of one of the loader's extensions at an index entry, by extension preference.
const ResourceFile* Pick(const std::vector<ResourceFile>& files, const LoaderEntry& loader) {
    // The loader's list is the outer loop, so its order beats the alphabetical order of files:
    // with {".png", ".jpg"}, a.png is chosen although a.jpg comes first in the index.
    for (const std::string& ext : loader.extensions)
        for (const ResourceFile& f : files)
            if (f.extension == ext) return &f;
    return nullptr;
}

// Serves the cache first and calls the loader only on a miss. A failure is not cached, so the next
// request tries the file again and logs again.
std::shared_ptr<void> LoadFile(ResourceState& s, const std::string& key, const ResourceFile& file,
                               ResourceType type, const LoaderEntry& loader) {
    auto cacheKey = std::make_pair(type, key);
    auto cached = s.cache.find(cacheKey);
    if (cached != s.cache.end()) return cached->second;
    std::shared_ptr<void> result;
    // A standard exception from a loader becomes a warning and a null result, so one bad file does
    // not stop LoadAll.
    try {
        result = loader.load(file);
    } catch (const std::exception& e) {
        Log::Warning("Resources: " + file.file.string() + ": " + e.what());
        result = nullptr;
    }
    if (!result) {
        Log::Warning("Resources: could not load '" + file.pathWithExtension() + "' as " +
                     type.name());
        return nullptr;
    }
    // The cache holds a share of its own, so a result stays alive here after its callers drop
    // theirs.
    s.cache[cacheKey] = result;
    return result;
}

}  // namespace

// The search for "::" stops at the first '<', so engine::Holder<engine::TextAsset> becomes
// Holder<engine::TextAsset>. If demangling fails, the raw type name is used instead.
std::string ResourceType::name() const {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info_->name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : info_->name();
    // The buffer comes from malloc, and full already has its own copy. Freeing null does nothing,
    // so a failure needs no branch.
    std::free(demangled);
    // Drop namespaces, but not those inside template arguments.
    size_t cut = full.substr(0, full.find('<')).rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::string_view TextAsset::text() const {
    std::string_view t = bytes_;
    // Only the view is shortened; bytes_ keeps the mark. The view is valid only while this asset
    // lives.
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    return t;
}

void Resources::SetRoot(fs::path root) {
    ResourceState& s = Store();
    s.root = std::move(root);
    s.rootChosen = true;
    BuildIndex(s);
}

const fs::path& Resources::Root() {
    return Indexed().root;
}

// Chooses the root itself instead of calling Indexed(), which could build the index just before it
// is built again below.
void Resources::Rescan() {
    ResourceState& s = Store();
    if (!s.rootChosen) {
        s.root = DefaultRoot();
        s.rootChosen = true;
    }
    BuildIndex(s);
}

int Resources::IndexBuildCount() {
    return Store().buildCount;
}

// Needs no new scan, because the index lists files of every extension, whether or not a loader
// reads them.
void Resources::RegisterLoader(ResourceType type, std::vector<std::string> extensions,
                               AnyLoader loader) {
    ResourceState& s = Store();
    for (std::string& ext : extensions) ext = NormalizeExtension(ext);
    s.loaders[type] = {std::move(extensions), std::move(loader)};
    // Results of a replaced loader must not be served any more.
    std::erase_if(s.cache, [&](const auto& item) { return item.first.first == type; });
}

bool Resources::HasLoader(ResourceType type) {
    return Store().loaders.count(type) > 0;
}

// A type without a loader gives an empty result silently, whereas Load logs an error. The file is
// returned as a copy, so it outlives a rebuild of the index.
std::optional<ResourceFile> Resources::Find(std::string_view path, ResourceType type) {
    ResourceState& s = Indexed();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) return std::nullopt;
    auto files = s.index.find(NormalizePath(path));
    if (files == s.index.end()) return std::nullopt;
    const ResourceFile* file = Pick(files->second, loader->second);
    if (!file) return std::nullopt;
    return *file;
}

bool Resources::Exists(std::string_view path, ResourceType type) {
    return Find(path, type).has_value();
}

std::shared_ptr<void> Resources::Load(std::string_view path, ResourceType type) {
    ResourceState& s = Indexed();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("Resources: no loader registered for " + type.name() + " (loading '" +
                   std::string(path) + "')");
        return nullptr;
    }
    // The normalised key also serves the cache, so "Music/Casino" and "music\casino" share one
    // result.
    std::string key = NormalizePath(path);
    auto files = s.index.find(key);
    if (files == s.index.end()) return nullptr;
    const ResourceFile* file = Pick(files->second, loader->second);
    if (!file) return nullptr;
    return LoadFile(s, key, *file, type, loader->second);
}

std::vector<ResourceFile> Resources::List(std::string_view folder, ResourceType type) {
    ResourceState& s = Indexed();
    std::vector<ResourceFile> out;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) return out;
    std::string prefix = NormalizePath(folder);
    // The slash keeps "ui" from matching "uikit/button". An empty prefix stays empty and matches
    // every key.
    if (!prefix.empty()) prefix += '/';
    // Keys are sorted, so those sharing the prefix form one run that starts at lower_bound, and
    // the first mismatch ends it.
    for (auto it = s.index.lower_bound(prefix);
         it != s.index.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        if (const ResourceFile* file = Pick(it->second, loader->second)) out.push_back(*file);
    }
    return out;
}

std::vector<std::shared_ptr<void>> Resources::LoadAll(std::string_view folder, ResourceType type) {
    std::vector<std::shared_ptr<void>> out;
    ResourceState& s = Indexed();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("Resources: no loader registered for " + type.name() + " (loading all under '" +
                   std::string(folder) + "')");
        return out;
    }
    // List returns copies, so no pointer into the index is held while the loaders run.
    for (const ResourceFile& file : List(folder, type)) {
        // Files that fail to load are left out, so the result can be shorter than the list.
        if (auto result = LoadFile(s, NormalizePath(file.path), file, type, loader->second))
            out.push_back(std::move(result));
    }
    return out;
}

void Resources::ClearCache() {
    // Callers keep the results they hold. The index is untouched, so files added since the last
    // scan still need Rescan.
    Store().cache.clear();
}

// Splits at either separator and drops empty and "." segments, so "/UI\./Icons//Coin" becomes
// "ui/icons/coin". A ".." is kept as an ordinary segment, not resolved.
std::string Resources::NormalizePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    size_t start = 0;
    // start can equal the size after a trailing separator; that last segment is empty and adds
    // nothing.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            for (char c : segment) out += LowerAscii(c);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace engine
