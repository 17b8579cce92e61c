// Object templates: an object tree with its components and field values, read from JSON
// (format in docs/templates.md), from which Instantiate builds live copies. Scenes use the same
// object format. Every content mistake (unknown component or field, wrong value type, missing
// reference or asset) is a load error naming the file, the object path and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class ObjectTemplate {
  public:
    struct Node;
    ~ObjectTemplate();

    // A template file: one root object. Returns nullptr when there is any error; each error
    // is appended to *errors (when given) as one line naming file, object path and field.
    static std::shared_ptr<ObjectTemplate> Parse(std::string_view json, std::string sourceName,
                                                 std::vector<std::string>* errors);
    static std::shared_ptr<ObjectTemplate> ParseFile(const std::filesystem::path& file,
                                                     std::vector<std::string>* errors);
    // A scene file: {"objects": [ ... root objects ... ]}.
    static std::shared_ptr<ObjectTemplate> ParseScene(std::string_view json, std::string sourceName,
                                                      std::vector<std::string>* errors);
    // Through the resource store by path without extension ("PortableAssets/Templates/Room"),
    // cached there; errors are logged. nullptr when missing or broken.
    static std::shared_ptr<ObjectTemplate> Load(std::string_view resourcePath);
    // Makes ObjectTemplate a resource type (.json) of the store; the Engine does this.
    static void RegisterResourceLoader();

    const std::string& source() const { return source_; }
    // The root object's name ("" for scenes).
    const std::string& name() const;
    bool isScene() const { return isScene_; }
    const Node& root() const { return *root_; }

  private:
    friend struct TemplateFactory;
    ObjectTemplate() = default;

    std::string source_;
    bool isScene_ = false;
    std::unique_ptr<Node> root_;
};

// Builds a live copy of the template under parent (null: a root of the active scene), sets
// every field, then activates it (Awake and OnEnable down the tree, in hierarchy order). Start
// runs in the next frame. A reference that cannot be resolved is logged and left empty.
GameObject* Instantiate(const ObjectTemplate& tmpl, GameObject* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<ObjectTemplate>& tmpl, GameObject* parent = nullptr);
// A copy of a live object and its subtree: name, active flags, transforms, and every
// registered field of every registered component (references into the copied subtree point
// into the copy). Components of unregistered types are skipped with a logged error.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// The same, returning the copy's counterpart of the component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        GameObject* parent = nullptr) {
    const GameObject* source = original.gameObject();
    if (!source) return nullptr;
    int index = source->IndexOfComponent(&original);
    GameObject* copy = Instantiate(*source, parent);
    if (!copy || index < 0) return nullptr;
    auto comps = copy->components();
    return index < int(comps.size()) ? dynamic_cast<T*>(comps[index]) : nullptr;
}

}  // namespace engine
