// Material: named shader properties (floats, vectors, colours, textures) and a shader name, shared
// by the world renderers that use it. A renderer's material() is its own copy, made on first
// use, so per-object changes never reach the shared material or its other users.
//
// The world renderer reads only a few properties itself: "_Color" (tint), "_MainTex" (texture of
// quad renderers), "_MainTex_ST" (texture scale x, y and offset x, y, for tiled and scrolling
// backgrounds) and "_Blend" (0 normal, 1 additive). Every other property is kept for game code
// and content that sets or reads it.
//
// Material files (content/**.json, loaded as Material resources):
//   {"shader": "Sprites/Default",
//    "properties": {"_Color": "#FFC080", "_Speed": 2, "_MainTex": {"texture": "world-demo/Sky"},
//                   "_MainTex_ST": {"vector": [1, 1, 0, 0]}, "_Tint": {"color": [1, 0, 0, 1]}}}
// A number is a float, a "#RRGGBB[AA]" string or {"color": ...} a colour, {"vector": [x, y, z,
// w]} a vector (missing components 0), {"texture": "path"} a texture of the resource store.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"
#include "engine/platform/texture.h"

namespace engine {

class JsonValue;

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

class Material {
  public:
    using Value = std::variant<float, Vector4, Color, std::shared_ptr<Texture>>;

    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kBlend = "_Blend";

    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}
    // A copy of every property, named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);

    // Parses a material file's JSON; throws JsonError naming the property that is wrong.
    // Texture paths that do not load are errors too.
    static std::shared_ptr<Material> FromJson(const JsonValue& root);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // True when the property was set (with any type).
    bool HasProperty(std::string_view name) const;

    // Getters return the default when the property is missing or has another type.
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    void SetVector(std::string_view name, Vector4 value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetColor(std::string_view name, Color value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // Texture placement, kept in "<name>_ST" as (scale x, scale y, offset x, offset y).
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);

    // "_Color", "_MainTex" and its placement.
    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture(kMainTex, std::move(texture));
    }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }

    const std::map<std::string, Value, std::less<>>& properties() const { return properties_; }

  private:
    const Value* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);

    std::string name_;
    std::string shader_ = "Sprites/Default";
    std::map<std::string, Value, std::less<>> properties_;
};

}  // namespace engine
