/*
 * Holds the table of component types and reads JSON values into the stored form of their fields.
 * Registration goes through Add, which creates or reuses an entry, and the builder then fills it
 * with AddField. Lookups by name or by C++ type return null when nothing matches, while bad JSON
 * makes the parsers throw an error made from the offending value.
 */
#include "engine/core/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {
namespace detail {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out.empty() ? "(none registered)" : out;
}

std::string ShortTypeName(const std::type_info& info) {
    // The registered name wins, so messages use the name that files use; otherwise the demangled
    // C++ name is cut after its last "::".
    if (const ComponentType* type = TypeRegistry::Instance().Find(std::type_index(info)))
        return type->name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.name();
    // The demangler allocates its buffer with malloc, so it is released with free, which accepts
    // null after a failure.
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

TemplateRef ParseRef(const JsonValue& v, FieldParseContext& ctx, const RefRequirement& req) {
    if (v.IsNull()) return {};
    // Exactly one key is accepted, so a misspelt or extra key fails here instead of being dropped.
    if (!v.IsObject() || !v.Has("ref") || v.size() != 1)
        throw v.Error("expected a reference {\"ref\": \"path/of/object\"} or null");
    JsonValue ref = v["ref"];
    TemplateRef out{false, std::string(ref.AsString())};
    // The target may stand later in the file, so its existence cannot be tested yet.
    ctx.RequireRef(out.path, req, v);
    return out;
}

std::shared_ptr<void> ParseAsset(const JsonValue& v, ResourceType type) {
    if (v.IsNull()) return nullptr;
    if (!v.IsObject() || !v.Has("asset") || v.size() != 1)
        throw v.Error("expected an asset {\"asset\": \"path/without/extension\"} or null");
    std::string path(v["asset"].AsString());
    // Tested before Load to tell a type without a loader from a missing file.
    if (!Resources::HasLoader(type))
        throw v.Error("assets of type " + type.name() + " cannot be loaded (no loader registered)");
    auto asset = Resources::Load(path, type);
    if (!asset) throw v.Error("asset \"" + path + "\" of type " + type.name() + " not found");
    return asset;
}

}  // namespace detail

namespace {

std::vector<float> Numbers(const JsonValue& v, size_t minCount, size_t maxCount,
                           const char* expected) {
    // Both bounds are inclusive; this check is what lets callers index up to the minimum count
    // without testing.
    if (!v.IsArray() || v.size() < minCount || v.size() > maxCount) throw v.Error(expected);
    std::vector<float> out;
    for (auto& item : v.Items()) {
        if (!item.IsNumber()) throw v.Error(expected);
        out.push_back(item.AsFloat());
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Vector2 FieldCodec<Vector2>::Parse(const JsonValue& v, FieldParseContext&) {
    auto n = Numbers(v, 2, 2, "expected a vector [x, y]");
    return {n[0], n[1]};
}

Vector3 FieldCodec<Vector3>::Parse(const JsonValue& v, FieldParseContext&) {
    auto n = Numbers(v, 2, 3, "expected a vector [x, y, z] or [x, y]");
    return {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

Color FieldCodec<Color>::Parse(const JsonValue& v, FieldParseContext&) {
    const char* expected =
        "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (v.IsString()) {
        std::string_view s = v.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw v.Error(expected);
        float c[4] = {1, 1, 1, 1};
        // "#FF8000" has 7 characters, so i runs from 0 to 2 and gives 255/255, 128/255 and 0/255,
        // and alpha keeps its default 1. With 9 characters i reaches 3 and alpha is read too.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) throw v.Error(expected);
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    auto n = Numbers(v, 3, 4, expected);
    return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void ComponentType::AddField(FieldInfo field) {
    // A field of the same name is replaced in place, so a type can call Inherits and then redefine
    // an inherited field without creating a duplicate.
    for (auto& f : fields_)
        if (f.name == field.name) {
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

const Component& ComponentType::prototype() const {
    if (!prototype_) prototype_ = factory_();
    return *prototype_;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(std::string name, std::type_index type,
                                 std::function<std::unique_ptr<Component>()> factory) {
    auto it = byName_.find(name);
    // Same name and type: the entry keeps its address, so pointers to it stay valid, and its old
    // factory; the fields are cleared to be described anew.
    if (it != byName_.end() && it->second->type() == type) {
        it->second->ClearFields();
        return *it->second;
    }
    auto entry = std::unique_ptr<ComponentType>(new ComponentType(name, type, std::move(factory)));
    ComponentType& ref = *entry;
    // Loaded templates may still point at a replaced entry: keep it alive.
    if (it != byName_.end()) {
        // The old C++ type may since have been registered under another name, so its lookup is
        // removed only if it still leads to this entry.
        if (byType_[it->second->type()] == it->second.get()) byType_.erase(it->second->type());
        retired_.push_back(std::move(it->second));
    }
    byName_[name] = std::move(entry);
    byType_[type] = &ref;
    return ref;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    // byName_ is an ordered map, so the names come out sorted.
    std::vector<std::string> out;
    for (auto& [name, type] : byName_) out.push_back(name);
    return out;
}

}  // namespace engine
