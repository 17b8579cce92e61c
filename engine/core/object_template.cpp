/*
 * Turns JSON text into a checked tree of nodes, builds live objects from such a tree, and copies
 * live objects. Parser fills the nodes and gathers errors, then looks up the file's references
 * once the whole tree is known; a file with errors yields no template. Building takes two passes:
 * BuildTree makes the detached objects and components, then Applier sets their fields, which may
 * refer to other objects of the same tree. Cloner works the same way, with maps from originals to
 * copies. The result is placed in the world only after the second pass.
 */
#include "engine/core/object_template.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"
#include "engine/services/resources.h"

namespace engine {
namespace {

// Templates and scenes are text of some kilobytes; a file far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 16 * kMiB;

}  // namespace

// One object as read from a file. Children are held by value, so assigning a node copies its whole
// subtree, which is how an included template lands in its includer.
struct ObjectTemplate::Node {
    struct FieldValue {
        FieldInfo field;
        std::any value;
    };
    struct ComponentEntry {
        const ComponentType* type = nullptr;
        bool enabled = true;
        int scopeUp = 0;     // levels up from the node to the root its references are relative to
        std::string source;  // file it came from, for messages
        std::vector<FieldValue> fields;
    };

    std::string name;
    bool active = true;
    Vector3 position;
    Vector3 scale{1, 1, 1};
    float rotation = 0;
    std::optional<RectTransform> rect;
    std::vector<ComponentEntry> components;
    std::vector<Node> children;
};

// Defaulted here, below Node, so the complete type is known where root_ is released.
ObjectTemplate::~ObjectTemplate() = default;

const std::string& ObjectTemplate::name() const {
    return root_->name;
}

namespace {

using Node = ObjectTemplate::Node;

// Templates being read right now, to refuse a template that includes itself.
thread_local std::set<std::string> loadingTemplates;

// A reference met while parsing, kept until the tree is complete because it may name an object
// further down the file. The two message strings are saved with it for CheckRefs.
struct RefCheck {
    std::string path;
    RefRequirement requirement;
    std::string context;  // "object ..., component ..., field ..."
    std::string jsonPath;
};

// Reads one file into nodes. It goes on after most errors to report several in one run, so the
// tree may be incomplete unless ok() holds. Use a new Parser for each file: refs_ and ok_ build up
// and are never reset.
class Parser : public FieldParseContext {
  public:
    Parser(std::string source, std::vector<std::string>* errors)
        : source_(std::move(source)), errors_(errors) {}

    void RequireRef(const std::string& path, const RefRequirement& requirement,
                    const JsonValue& where) override {
        refs_.push_back({path, requirement, context_, where.path()});
    }

    // errors_ may be null when the caller wants no messages; ok_ still turns false, so Finish
    // rejects the file either way.
    void Error(const std::string& context, const std::string& message) {
        ok_ = false;
        if (errors_)
            errors_->push_back(source_ + ": " + (context.empty() ? "" : context + ": ") + message);
    }
    void Error(const std::string& context, const JsonError& e) {
        std::string where = e.where().empty() ? "" : " (at " + e.where() + ")";
        Error(context, e.message() + where);
    }

    // One object and its subtree. depth: levels below the file's root.
    void ParseObject(const JsonValue& v, Node& node, const std::string& parentPath, int depth) {
        std::string ctx = parentPath.empty() ? "object" : "object under \"" + parentPath + "\"";
        if (!v.IsObject()) {
            Error(ctx, "expected an object (at " + v.path() + ")");
            return;
        }
        try {
            // The template comes first wherever its key stands, because IncludeTemplate overwrites
            // the whole node; the other keys then change or add to what it brought. Without a name
            // key the object keeps the name of the template's root.
            if (auto tmpl = v.Find("template")) IncludeTemplate(*tmpl, node, ctx);
            if (auto name = v.Find("name"))
                node.name = std::string(name->AsString());
            else if (!v.Has("template"))
                throw v.Error("missing field 'name'");
        } catch (const JsonError& e) {
            Error(ctx, e);
            return;
        }
        std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        std::string objCtx = "object \"" + path + "\"";
        for (auto& [key, value] : v.Members()) {
            // Each key has its own try, so a bad value is reported and the remaining keys are
            // still read.
            try {
                if (key == "name" || key == "template") {
                } else if (key == "active") {
                    node.active = value.AsBool();
                } else if (key == "position") {
                    node.position = FieldCodec<Vector3>::Parse(value, *this);
                } else if (key == "scale") {
                    node.scale = value.IsNumber()
                                     ? Vector3{value.AsFloat(), value.AsFloat(), value.AsFloat()}
                                     : FieldCodec<Vector3>::Parse(value, *this);
                    // A two-part scale such as [2, 3] gives x and y only; z becomes 1 here, making
                    // (2, 3, 1). A single number 2 makes (2, 2, 2) instead.
                    if (!value.IsNumber() && value.size() == 2) node.scale.z = 1;
                } else if (key == "rotation") {
                    node.rotation = value.AsFloat();
                } else if (key == "rect") {
                    ParseRect(value, node);
                } else if (key == "components") {
                    // Components and children are appended, so those from an included template
                    // come first and keep their order.
                    if (!value.IsArray()) throw value.Error("expected an array of components");
                    for (auto& c : value.Items()) ParseComponent(c, node, path, depth);
                } else if (key == "children") {
                    if (!value.IsArray()) throw value.Error("expected an array of objects");
                    for (auto& c : value.Items()) {
                        // The child is parsed in place. The reference from back() stays valid
                        // through the recursion because deeper calls grow only the child's own
                        // vectors, not this one.
                        node.children.emplace_back();
                        ParseObject(c, node.children.back(), path, depth + 1);
                    }
                } else {
                    throw value.Error(
                        "unknown key '" + std::string(key) +
                        "' (an object has name, active, position, scale, rotation, rect, "
                        "components, children, template)");
                }
            } catch (const JsonError& e) {
                Error(objCtx, e);
            }
        }
    }

    // Replaces node with a copy of another template's root. Each copied component keeps its own
    // scopeUp and source, so its references still start from the included root and its messages
    // name its own file.
    void IncludeTemplate(const JsonValue& v, Node& node, const std::string& ctx) {
        std::string path(v.AsString());
        auto tmpl = ObjectTemplate::Load(path);
        if (!tmpl) throw v.Error("template \"" + path + "\" not found or not loadable");
        if (tmpl->isScene()) throw v.Error("\"" + path + "\" is a scene, not a template");
        (void)ctx;
        // The included template's own parse has already checked its references, so none are added
        // to refs_ here.
        node = tmpl->root();
    }

    void ParseRect(const JsonValue& v, Node& node) {
        if (!v.IsObject()) throw v.Error("expected an object");
        // Starts from the rect an included template brought, if there is one: giving only pivot
        // then changes the pivot and keeps the other values. Otherwise missing keys keep
        // RectTransform's defaults.
        RectTransform r = node.rect.value_or(RectTransform{});
        for (auto& [key, value] : v.Members()) {
            Vector2 vec = FieldCodec<Vector2>::Parse(value, *this);
            if (key == "anchorMin")
                r.anchorMin = vec;
            else if (key == "anchorMax")
                r.anchorMax = vec;
            else if (key == "pivot")
                r.pivot = vec;
            else if (key == "anchoredPosition")
                r.anchoredPosition = vec;
            else if (key == "sizeDelta")
                r.sizeDelta = vec;
            else
                throw value.Error("unknown key '" + std::string(key) +
                                  "' (a rect has anchorMin, anchorMax, pivot, anchoredPosition, "
                                  "sizeDelta)");
        }
        node.rect = r;
    }

    void ParseComponent(const JsonValue& v, Node& node, const std::string& path, int depth) {
        std::string objCtx = "object \"" + path + "\"";
        if (!v.IsObject()) {
            Error(objCtx, "expected a component object (at " + v.path() + ")");
            return;
        }
        Node::ComponentEntry entry;
        // The file's root is depth levels up, so an object two levels down stores 2. Applier
        // counts back by this number, which still holds when the whole tree is included deep
        // inside another one.
        entry.scopeUp = depth;
        entry.source = source_;
        std::string typeName;
        try {
            typeName = std::string(v["type"].AsString());
        } catch (const JsonError& e) {
            Error(objCtx, e);
            return;
        }
        entry.type = TypeRegistry::Instance().Find(typeName);
        std::string compCtx = objCtx + ", component " + typeName;
        if (!entry.type) {
            Error(compCtx, "unknown component type \"" + typeName + "\" (at " + v.path() + ")");
            return;
        }
        for (auto& [key, value] : v.Members()) {
            if (key == "type") continue;
            std::string fieldCtx = compCtx + ", field \"" + std::string(key) + "\"";
            try {
                if (key == "enabled") {
                    entry.enabled = value.AsBool();
                    continue;
                }
                const FieldInfo* field = entry.type->FindField(key);
                if (!field) {
                    std::vector<std::string> known;
                    for (auto& f : entry.type->fields()) known.push_back(f.name);
                    throw value.Error("unknown field (" + typeName + " has: enabled" +
                                      (known.empty() ? "" : ", " + detail::JoinNames(known)) + ")");
                }
                // Set before the parse call, because RequireRef copies it into any reference the
                // field records.
                context_ = fieldCtx;
                entry.fields.push_back({*field, field->parse(value, *this)});
            } catch (const JsonError& e) {
                Error(fieldCtx, e);
            }
        }
        context_.clear();
        node.components.push_back(std::move(entry));
    }

    // References of this file, now that the whole tree is known.
    void CheckRefs(const Node& root, bool scene) {
        // Paths start at this file's root, the same object that scopeUp leads Applier to at build
        // time.
        for (auto& ref : refs_) {
            const Node* target = FindNode(root, ref.path);
            std::string where = " (at " + ref.jsonPath + ")";
            if (!target) {
                Error(ref.context, "missing reference: no object at \"" + ref.path + "\" " +
                                       (scene ? "in the scene" : "below the template's root") +
                                       where);
                continue;
            }
            if (!ref.requirement.accepts) continue;
            // No component of the tree exists yet at parse time, so the test runs on the prototype
            // of each registered type.
            bool found = false;
            for (auto& c : target->components)
                if (c.type && ref.requirement.accepts(c.type->prototype())) found = true;
            if (!found)
                Error(ref.context, "missing reference: the object at \"" + ref.path + "\" has no " +
                                       ref.requirement.componentName + where);
        }
    }

    // Keeps a stack of the nodes passed, as nodes have no parent pointer and ".." must step back:
    // "Body/../Text" pushes Body, pops it and pushes Text. Empty parts and "." stay put, so an
    // empty path gives the root; stepping above the root gives null.
    static const Node* FindNode(const Node& root, std::string_view path) {
        std::vector<const Node*> stack{&root};
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (stack.size() < 2) return nullptr;
                stack.pop_back();
                continue;
            }
            const Node* next = nullptr;
            for (auto& c : stack.back()->children)
                if (c.name == part) {
                    next = &c;
                    break;
                }
            if (!next) return nullptr;
            stack.push_back(next);
        }
        return stack.back();
    }

    bool ok() const { return ok_; }
    const std::string& source() const { return source_; }

  private:
    std::string source_;
    std::vector<std::string>* errors_;
    std::vector<RefCheck> refs_;
    std::string context_;
    bool ok_ = true;
};

// Applies stored field values to a built instance.
class Applier : public FieldApplyContext {
  public:
    // Looks below scope_, the root of the file the current component came from, so an included
    // template finds its own objects wherever it has been placed.
    GameObject* ResolveObject(const std::string& path) override {
        return scope_ ? scope_->Find(path) : nullptr;
    }
    void Error(const std::string& message) override { Log::Error(context_ + ": " + message); }

    // Walks nodes and objects side by side and matches them by index, so components and children
    // must stand in the node's order, as BuildTree leaves them. ancestors runs from the outermost
    // root down to object, which must be its last element.
    void Apply(const Node& node, GameObject& object, std::vector<GameObject*>& ancestors) {
        auto comps = object.components();
        for (size_t i = 0; i < node.components.size() && i < comps.size(); ++i) {
            const auto& entry = node.components[i];
            int up = entry.scopeUp;
            // Say a template sits two levels below the outer root. For its direct child, ancestors
            // has four entries, and scopeUp 1 gives index 4 - 1 - 1 = 2, the included template's
            // root.
            scope_ = up < int(ancestors.size()) ? ancestors[ancestors.size() - 1 - size_t(up)]
                                                : ancestors.front();
            for (auto& fv : entry.fields) {
                context_ = entry.source + ": object \"" + object.path() + "\", component " +
                           entry.type->name() + ", field \"" + fv.field.name + "\"";
                // A failing field is logged and the others are still applied; the instance is
                // delivered all the same.
                try {
                    fv.field.apply(*comps[i], fv.value, *this);
                } catch (const std::exception& e) {
                    Error(e.what());
                }
            }
        }
        for (size_t i = 0; i < node.children.size(); ++i) {
            ancestors.push_back(object.GetChild(int(i)));
            Apply(node.children[i], *object.GetChild(int(i)), ancestors);
            ancestors.pop_back();
        }
    }

  private:
    GameObject* scope_ = nullptr;
    std::string context_;
};

// Builds the objects and components of node (no lifecycle yet: the tree is detached).
std::unique_ptr<GameObject> BuildTree(World& world, const Node& node) {
    auto object = world.NewDetached(node.name);
    object->SetActive(node.active);
    Transform& t = object->transform();
    t.localPosition = node.position;
    t.localScale = node.scale;
    t.localRotation = node.rotation;
    if (node.rect) object->AddRectTransform() = *node.rect;
    for (auto& entry : node.components) {
        // Created in entry order, because Applier pairs components with entries by position.
        Component* c = object->AddComponent(entry.type->Create());
        // Set while the tree is still detached, so a component that starts disabled is not enabled
        // first.
        c->SetEnabled(entry.enabled);
    }
    for (auto& child : node.children) world.Attach(BuildTree(world, child), object.get());
    return object;
}

std::shared_ptr<ObjectTemplate> Finish(Parser& parser, std::unique_ptr<Node> root, bool scene,
                                       const std::string& source);

}  // namespace

// Checks nothing itself; Finish calls it only after the parser has reported no error.
struct TemplateFactory {
    static std::shared_ptr<ObjectTemplate> Make(std::unique_ptr<Node> root, bool scene,
                                                std::string source) {
        auto t = std::shared_ptr<ObjectTemplate>(new ObjectTemplate());
        t->root_ = std::move(root);
        t->isScene_ = scene;
        t->source_ = std::move(source);
        return t;
    }
};

namespace {
std::shared_ptr<ObjectTemplate> Finish(Parser& parser, std::unique_ptr<Node> root, bool scene,
                                       const std::string& source) {
    // References are looked up only in a tree that parsed without errors, or one broken object
    // would also show up as missing references. CheckRefs can itself fail, hence the second test.
    if (parser.ok()) parser.CheckRefs(*root, scene);
    if (!parser.ok()) return nullptr;
    return TemplateFactory::Make(std::move(root), scene, source);
}
}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view json, std::string sourceName,
                                                      std::vector<std::string>* errors) {
    Parser parser(sourceName, errors);
    std::string parseError;
    auto doc = JsonDocument::TryParse(json, sourceName, parseError);
    if (!doc) {
        if (errors) errors->push_back(parseError);
        return nullptr;
    }
    auto root = std::make_unique<Node>();
    parser.ParseObject(doc->root(), *root, "", 0);
    return Finish(parser, std::move(root), false, sourceName);
}

// A scene is stored as a nameless root node whose children are its top-level objects, so it shares
// the template's node type, checks and build steps.
std::shared_ptr<ObjectTemplate> ObjectTemplate::ParseScene(std::string_view json,
                                                           std::string sourceName,
                                                           std::vector<std::string>* errors) {
    Parser parser(sourceName, errors);
    std::string parseError;
    auto doc = JsonDocument::TryParse(json, sourceName, parseError);
    if (!doc) {
        if (errors) errors->push_back(parseError);
        return nullptr;
    }
    auto root = std::make_unique<Node>();
    JsonValue top = doc->root();
    try {
        if (!top.IsObject()) throw top.Error("expected a scene object {\"objects\": [...]}");
        for (auto& [key, value] : top.Members()) {
            if (key != "objects")
                throw value.Error("unknown key '" + std::string(key) + "' (a scene has objects)");
        }
        JsonValue objects = top["objects"];
        if (!objects.IsArray()) throw objects.Error("expected an array of objects");
        for (auto& o : objects.Items()) {
            root->children.emplace_back();
            // Depth 1 because the nameless root is level 0: references start there and can reach
            // every top-level object.
            parser.ParseObject(o, root->children.back(), "", 1);
        }
    } catch (const JsonError& e) {
        // Shape errors go through the parser so that ok_ turns false and Finish refuses the scene.
        parser.Error("", e);
    }
    return Finish(parser, std::move(root), true, sourceName);
}

// Goes straight to the file instead of through Resources, with kMaxFileBytes as the size limit.
std::shared_ptr<ObjectTemplate> ObjectTemplate::ParseFile(const std::filesystem::path& file,
                                                          std::vector<std::string>* errors) {
    std::string text;
    FileReadError failure;
    if (!ReadOutsideFile(file, kMaxFileBytes, &text, &failure)) {
        if (errors) errors->push_back(failure.message());
        return nullptr;
    }
    return Parse(text, file.string(), errors);
}

// Marks the path as loading while Resources reads it. Parsing an included template comes back
// here, so if a includes b and b includes a, the inner call for a finds its key in the set and
// returns null, and IncludeTemplate reports that as an error in b.
std::shared_ptr<ObjectTemplate> ObjectTemplate::Load(std::string_view resourcePath) {
    if (!Resources::HasLoader(ResourceType::Of<ObjectTemplate>())) RegisterResourceLoader();
    std::string key = Resources::NormalizePath(resourcePath);
    if (loadingTemplates.contains(key)) {
        Log::Error("Template \"" + std::string(resourcePath) + "\" includes itself");
        return nullptr;
    }
    loadingTemplates.insert(key);
    auto t = Resources::Load<ObjectTemplate>(resourcePath);
    // Erased so that the same template can be loaded again later or included twice side by side;
    // only nesting is refused.
    loadingTemplates.erase(key);
    return t;
}

void ObjectTemplate::RegisterResourceLoader() {
    Resources::RegisterLoader<ObjectTemplate>(
        {".json"}, [](const ResourceFile& file) -> std::shared_ptr<ObjectTemplate> {
            std::string text, error;
            std::string source = "content/" + file.path + file.extension;
            if (!ReadFileText(file.file, text, error)) {
                Log::Error(source + ": " + error);
                return nullptr;
            }
            // The loader is not handed an error list by its caller, so it collects the messages
            // and logs them itself.
            std::vector<std::string> errors;
            auto t = Parse(text, source, &errors);
            for (auto& e : errors) Log::Error(e);
            return t;
        });
}

GameObject* Instantiate(const ObjectTemplate& tmpl, GameObject* parent) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Cannot instantiate " + tmpl.source() + ": no engine is running");
        return nullptr;
    }
    if (tmpl.isScene()) {
        Log::Error("Cannot instantiate " + tmpl.source() + ": it is a scene (load it instead)");
        return nullptr;
    }
    // Fields are applied before Attach, while the tree is outside any scene: the objects its
    // references name exist by then, and components hold their values before their hooks first
    // run.
    auto root = BuildTree(*world, tmpl.root());
    Applier applier;
    std::vector<GameObject*> ancestors{root.get()};
    applier.Apply(tmpl.root(), *root, ancestors);
    return world->Attach(std::move(root), parent);
}

GameObject* Instantiate(const std::shared_ptr<ObjectTemplate>& tmpl, GameObject* parent) {
    if (!tmpl) {
        Log::Error("Cannot instantiate a missing template");
        return nullptr;
    }
    return Instantiate(*tmpl, parent);
}

namespace detail {

// Needs a current World. The roots are first gathered under a detached holder so that references
// between them resolve: a top-level component has scopeUp 1 and ancestors {holder, object}, giving
// index 2 - 1 - 1 = 0, the holder. Then the roots move to the scene together.
void BuildSceneObjects(const ObjectTemplate& tmpl, Scene& scene) {
    World& world = *World::Current();
    auto holder = world.NewDetached("");
    for (auto& child : tmpl.root().children) world.Attach(BuildTree(world, child), holder.get());
    Applier applier;
    std::vector<GameObject*> ancestors{holder.get()};
    applier.Apply(tmpl.root(), *holder, ancestors);
    world.AddRoots(world.TakeChildren(*holder), scene);
}

}  // namespace detail

namespace {

// Copies a live tree in two steps: Copy makes the objects and components and records each pair,
// then CopyFields fills the fields, which may point at objects copied later. Use one Cloner per
// copy, as its maps keep growing.
class Cloner : public FieldCloneContext {
  public:
    // A reference into the copied tree turns into the matching copy; a target outside it has no
    // entry and is kept, so copy and original share it. Null is never a key and comes back as
    // null.
    GameObject* Map(GameObject* original) override {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }
    Component* Map(Component* original) override {
        auto it = components_.find(original);
        return it == components_.end() ? original : it->second;
    }

    std::unique_ptr<GameObject> Copy(World& world, const GameObject& src) {
        auto object = world.NewDetached(src.name());
        // The const is dropped only to get a key that matches the pointers passed to Map; the
        // source is not written through it.
        objects_[const_cast<GameObject*>(&src)] = object.get();
        object->SetActive(src.activeSelf());
        Transform& t = object->transform();
        t.localPosition = src.transform().localPosition;
        t.localScale = src.transform().localScale;
        t.localRotation = src.transform().localRotation;
        if (src.rectTransform()) object->AddRectTransform() = *src.rectTransform();
        for (Component* c : src.components()) {
            // typeid on the dereferenced pointer gives the component's real class, not Component,
            // so the copy is created as the same type.
            const ComponentType* type = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
            if (!type) {
                Log::Error("Copy of \"" + src.path() +
                           "\" skips a component of unregistered type " +
                           detail::ShortTypeName(typeid(*c)));
                // The skipped component enters neither components_ nor pairs_, so CopyFields
                // leaves it out and Map returns the original for it.
                continue;
            }
            Component* copy = object->AddComponent(type->Create());
            copy->SetEnabled(c->enabled());
            components_[c] = copy;
            pairs_.push_back({type, c, copy});
        }
        for (GameObject* child : src.children()) world.Attach(Copy(world, *child), object.get());
        return object;
    }

    // Must run after the outermost Copy has returned, since Map leaves a reference unchanged when
    // its target is not recorded yet.
    void CopyFields() {
        for (auto& p : pairs_)
            for (auto& f : p.type->fields()) f.copy(*p.copy, *p.original, *this);
    }

  private:
    struct Pair {
        const ComponentType* type;
        Component* original;
        Component* copy;
    };
    std::map<GameObject*, GameObject*> objects_;
    std::map<Component*, Component*> components_;
    std::vector<Pair> pairs_;
};

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    World* world = World::Current();
    if (!world) return nullptr;
    Cloner cloner;
    // Copy, CopyFields and Attach must keep this order, so that the copy enters the world with its
    // fields filled.
    auto root = cloner.Copy(*world, original);
    cloner.CopyFields();
    return world->Attach(std::move(root), parent);
}

}  // namespace engine
