/*
 * Holds shader properties in a map from name to a variant value and reads them back by type.
 * Getters go through Find and setters through Set, which replaces both value and type, so the last
 * write decides which getter sees the property. FromJson fills a new material through the same
 * Set, and any error throws before that material is returned. Texture scale and offset share one
 * vector, so their setters read it, change half and write it back.
 */
#include "engine/world/material.h"

#include "engine/core/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/resources.h"

namespace engine {

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    // The property map is copied, but texture values are shared pointers, so both materials refer
    // to the same textures.
    auto copy = std::make_shared<Material>(source);
    copy->name_ = source.name_ + " (Instance)";
    return copy;
}

namespace {

// Colour strings never hold references; the field parser's context goes unused.
struct NoRefs : FieldParseContext {
    void RequireRef(const std::string&, const RefRequirement&, const JsonValue&) override {}
};

// The JSON type picks the variant's type. A bare string is read as a colour, so a texture path
// needs the object form.
Material::Value ParseProperty(const JsonValue& v) {
    if (v.IsNumber()) return v.AsFloat();
    if (v.IsString()) {
        NoRefs ctx;
        return FieldCodec<Color>::Parse(v, ctx);
    }
    // Exactly one member is required, so front() below exists and the kind is unambiguous.
    if (!v.IsObject() || v.size() != 1)
        throw v.Error(
            "expected a number, a colour string, or one of {\"color\": ...}, {\"vector\": [...]}, "
            "{\"texture\": \"path\"}");
    auto [kind, value] = v.Members().front();
    if (kind == "color") {
        NoRefs ctx;
        return FieldCodec<Color>::Parse(value, ctx);
    }
    if (kind == "vector") {
        // The size limit also keeps the loop below within the four floats of c.
        if (!value.IsArray() || value.size() > 4)
            throw value.Error("expected an array of up to 4 numbers");
        // Components left out stay 0: [2, 3] becomes (2, 3, 0, 0).
        float c[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < value.size(); ++i) c[i] = value.At(i).AsFloat();
        return Vector4{c[0], c[1], c[2], c[3]};
    }
    if (kind == "texture") {
        std::string path(value.AsString());
        // Loading here makes a bad path fail while the material is parsed, not later when it is
        // drawn.
        auto texture = Resources::Load<Texture>(path);
        if (!texture) throw value.Error("texture \"" + path + "\" not found");
        return texture;
    }
    throw v.Error("unknown property kind '" + std::string(kind) +
                  "' (expected color, vector or texture)");
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(const JsonValue& root) {
    // A file without "shader" keeps the default name set in the class, and one without
    // "properties" gives an empty map.
    auto m = std::make_shared<Material>();
    for (auto& [key, value] : root.Members()) {
        if (key == "shader") {
            m->shader_ = std::string(value.AsString());
        } else if (key == "properties") {
            for (auto& [name, prop] : value.Members()) m->Set(name, ParseProperty(prop));
        } else {
            throw value.Error("unknown field '" + std::string(key) +
                              "' (expected shader, properties)");
        }
    }
    return m;
}

const Material::Value* Material::Find(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

// Overwrites in place when the name exists, so a key string is built only for a new property.
void Material::Set(std::string_view name, Value value) {
    auto it = properties_.find(name);
    if (it == properties_.end())
        properties_.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Value* v = Find(name);
    // get_if gives null for another type and nothing is converted: after SetVector on a name,
    // GetFloat on it returns the fallback.
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}
void Material::SetFloat(std::string_view name, float value) {
    Set(name, value);
}

Vector4 Material::GetVector(std::string_view name, Vector4 fallback) const {
    const Value* v = Find(name);
    const Vector4* f = v ? std::get_if<Vector4>(v) : nullptr;
    return f ? *f : fallback;
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Set(name, value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Value* v = Find(name);
    const Color* f = v ? std::get_if<Color>(v) : nullptr;
    return f ? *f : fallback;
}
void Material::SetColor(std::string_view name, Color value) {
    Set(name, value);
}

// Null means missing, of another type, or stored as null; HasProperty tells a stored null from a
// missing property.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Value* v = Find(name);
    const auto* f = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
    return f ? *f : nullptr;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Set(name, std::move(texture));
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    // The fallback (1, 1, 0, 0) is an unscaled, unshifted texture. A stored (2, 3, 0.5, 0) gives
    // the offset (0.5, 0).
    Vector4 st = GetVector(std::string(name) + "_ST", {1, 1, 0, 0});
    return {st.z, st.w};
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    std::string key = std::string(name) + "_ST";
    // A missing or non-vector entry reads as the fallback, so setting only the offset also stores
    // a scale of 1, 1.
    Vector4 st = GetVector(key, {1, 1, 0, 0});
    SetVector(key, {st.x, st.y, offset.x, offset.y});
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = GetVector(std::string(name) + "_ST", {1, 1, 0, 0});
    return {st.x, st.y};
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    std::string key = std::string(name) + "_ST";
    // Reading first preserves the offset: scale (4, 4) over (1, 1, 0.25, 0) stores (4, 4, 0.25,
    // 0).
    Vector4 st = GetVector(key, {1, 1, 0, 0});
    SetVector(key, {scale.x, scale.y, st.z, st.w});
}

}  // namespace engine
