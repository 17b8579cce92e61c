// The local resource store: files under the content folder next to the executable (or, for an
// installed game, <prefix>/share/nightcar/content), addressed by
// path without extension ("PortableAssets/Music/casino") and by type. Paths match ignoring ASCII
// case through an index of the folder built once (so content behaves the same on case-sensitive
// and case-insensitive file systems). Each resource type registers one loader and the file
// extensions it reads; results are cached per type and path and shared.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Identifies a C++ resource type (one key per type, stable for the whole run).
class ResourceType {
  public:
    template <class T>
    static ResourceType Of() {
        return ResourceType(&Tag<T>::id, typeid(T));
    }

    // Short type name without namespaces, e.g. "TextAsset".
    std::string name() const;

    bool operator==(const ResourceType& other) const { return id_ == other.id_; }
    bool operator<(const ResourceType& other) const { return id_ < other.id_; }

  private:
    template <class T>
    struct Tag {
        static inline const char id = 0;
    };
    ResourceType(const void* id, const std::type_info& info) : id_(id), info_(&info) {}

    const void* id_;
    const std::type_info* info_;
};

// One file of the store, as handed to loaders.
struct ResourceFile {
    std::string path;            // relative to the root, as on disk, without extension
    std::string name;            // file stem: the resource's name
    std::string extension;       // lower case, with the dot: ".png"
    std::filesystem::path file;  // full path on disk

    // "PortableAssets/Templates/Vent.json": for messages and JSON source names.
    // The extension keeps its case on disk.
    std::string pathWithExtension() const { return path + file.extension().string(); }
};

// The built-in text resource: .json, .txt and .ink files.
class TextAsset {
  public:
    TextAsset(std::string name, std::string bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return name_; }
    // The content as UTF-8 text, without a leading byte-order mark.
    std::string_view text() const;
    // The file's bytes exactly.
    const std::string& bytes() const { return bytes_; }

  private:
    std::string name_;
    std::string bytes_;
};

class Resources {
  public:
    using AnyLoader = std::function<std::shared_ptr<void>(const ResourceFile&)>;

    // Root of the store; default SDL_GetBasePath() + "content". Setting it rebuilds the index
    // and clears the cache (tests and tools point it elsewhere).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Builds the index again from disk and clears the cache (content changed underneath).
    static void Rescan();
    // How often the index has been built since start-up (it is built once, on first use).
    static int IndexBuildCount();

    // Registers (or replaces) the loader of T. Extensions are matched ignoring case; when one
    // path has several files of T's extensions, the earlier extension in this list wins.
    // A loader returns nullptr when the file cannot be decoded (and logs why).
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const ResourceFile&)> loader) {
        RegisterLoader(ResourceType::Of<T>(), std::move(extensions),
                       [loader = std::move(loader)](const ResourceFile& file) {
                           return std::shared_ptr<void>(loader(file));
                       });
    }
    static void RegisterLoader(ResourceType type, std::vector<std::string> extensions,
                               AnyLoader loader);
    static bool HasLoader(ResourceType type);

    // The resource of T at path (no extension; '\' and '/' both separate; case ignored), or
    // nullptr when there is none. Missing paths are silent (callers log in their own words);
    // a file that exists but fails to load logs a warning naming it.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, ResourceType::Of<T>()));
    }
    // Every resource of T under folder and its subfolders, ordered by path (case ignored).
    // An empty folder means the whole store.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& any : LoadAll(folder, ResourceType::Of<T>()))
            out.push_back(std::static_pointer_cast<T>(any));
        return out;
    }
    template <class T>
    static bool Exists(std::string_view path) {
        return Exists(path, ResourceType::Of<T>());
    }

    static std::shared_ptr<void> Load(std::string_view path, ResourceType type);
    static std::vector<std::shared_ptr<void>> LoadAll(std::string_view folder, ResourceType type);
    // True when a file of one of type's extensions exists at path (does not load it).
    static bool Exists(std::string_view path, ResourceType type);
    // The file Load would read, without loading it.
    static std::optional<ResourceFile> Find(std::string_view path, ResourceType type);
    // The files LoadAll would read.
    static std::vector<ResourceFile> List(std::string_view folder, ResourceType type);

    // Drops cached results (the next Load reads the file again).
    static void ClearCache();

    // The lookup form of a path: ASCII lower case, '/' separators, no leading, trailing or
    // doubled separators.
    static std::string NormalizePath(std::string_view path);
};

}  // namespace engine
