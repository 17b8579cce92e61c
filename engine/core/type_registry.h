// The type registry: component types by name, each with its serialisable fields (a small
// reflection table, field name -> member), used to build objects from templates and scenes and
// to copy live objects. A component type registers once:
//
//   class Lamp : public Component {
//   public:
//       float brightness = 1;
//       Color tint;
//       Ref<Image> glow;
//       static void DescribeFields(ComponentTypeBuilder<Lamp>& f) {
//           f.Field("brightness", &Lamp::brightness).Field("tint", &Lamp::tint)
//            .Field("glow", &Lamp::glow);
//       }
//   };
//   RegisterComponent<Lamp>("Lamp");     // at start-up; also calls DescribeFields if present
//
// Field types: bool, int, float, double, std::string, Vector2, Vector3, Color, registered
// enums (by name, RegisterEnum), plain structs that describe their fields (StructBuilder),
// std::vector of any of these, Ref<GameObject> and Ref<T> of a
// component type ({"ref": "Body/Text"}, relative to the file's root), and std::shared_ptr<R> of
// any resource type with a Resources loader ({"asset": "PortableAssets/StageImages/Vent"}).
// Other types become serialisable by specialising FieldCodec.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/services/json.h"
#include "engine/services/resources.h"

namespace engine {

// What a reference must point at.
struct RefRequirement {
    std::string componentName;                    // "" for a plain object reference
    bool (*accepts)(const Component&) = nullptr;  // null for a plain object reference
};

// Given to field parsers while a file is read.
class FieldParseContext {
  public:
    virtual ~FieldParseContext() = default;
    // Records a reference, checked once the whole file is read.
    virtual void RequireRef(const std::string& path, const RefRequirement& requirement,
                            const JsonValue& where) = 0;
};

// Given to field appliers while an instance is built.
class FieldApplyContext {
  public:
    virtual ~FieldApplyContext() = default;
    // The object at a path relative to the root of the file the field came from.
    virtual GameObject* ResolveObject(const std::string& path) = 0;
    virtual void Error(const std::string& message) = 0;
};

// Given to field copiers while a live object is cloned: references into the cloned subtree
// map to the copy, others stay.
class FieldCloneContext {
  public:
    virtual ~FieldCloneContext() = default;
    virtual GameObject* Map(GameObject* original) = 0;
    virtual Component* Map(Component* original) = 0;
};

// The stored form of a reference field value.
struct TemplateRef {
    bool isNull = true;
    std::string path;
};

// FieldCodec<V>: how a field type is read from JSON (Parse -> Stored), written into a member
// (Apply) and copied between live objects (Copy). Specialise to add a type.
template <class V>
struct FieldCodec;

template <class V>
struct PlainCodec {
    using Stored = V;
    static void Apply(V& dst, const Stored& s, FieldApplyContext&) { dst = s; }
    static void Copy(V& dst, const V& src, FieldCloneContext&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static bool Parse(const JsonValue& v, FieldParseContext&) { return v.AsBool(); }
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
    static int Parse(const JsonValue& v, FieldParseContext&) { return v.AsInt(); }
};
template <>
struct FieldCodec<float> : PlainCodec<float> {
    static float Parse(const JsonValue& v, FieldParseContext&) { return v.AsFloat(); }
};
template <>
struct FieldCodec<double> : PlainCodec<double> {
    static double Parse(const JsonValue& v, FieldParseContext&) { return v.AsDouble(); }
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static std::string Parse(const JsonValue& v, FieldParseContext&) {
        return std::string(v.AsString());
    }
};
// [x, y]
template <>
struct FieldCodec<Vector2> : PlainCodec<Vector2> {
    static Vector2 Parse(const JsonValue& v, FieldParseContext&);
};
// [x, y, z] or [x, y] (z = 0)
template <>
struct FieldCodec<Vector3> : PlainCodec<Vector3> {
    static Vector3 Parse(const JsonValue& v, FieldParseContext&);
};
// [r, g, b], [r, g, b, a] (0 to 1), "#RRGGBB" or "#RRGGBBAA"
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static Color Parse(const JsonValue& v, FieldParseContext&);
};

// Enum names, registered once per enum type with RegisterEnum.
template <class E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> names;
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    EnumNames<E>::names = std::move(names);
}
// The registered name of a value, or "" when it has none.
template <class E>
std::string EnumName(E value) {
    for (auto& [n, v] : EnumNames<E>::names)
        if (v == value) return n;
    return "";
}

namespace detail {
std::string JoinNames(const std::vector<std::string>& names);
}

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec<E> {
    static E Parse(const JsonValue& v, FieldParseContext&) {
        std::string_view name = v.AsString();
        std::vector<std::string> known;
        for (auto& [n, value] : EnumNames<E>::names) {
            if (n == name) return value;
            known.push_back(n);
        }
        throw v.Error("unknown value \"" + std::string(name) + "\", expected one of " +
                      detail::JoinNames(known));
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    using Item = FieldCodec<V>;
    using Stored = std::vector<typename Item::Stored>;
    static Stored Parse(const JsonValue& v, FieldParseContext& ctx) {
        if (!v.IsArray()) throw v.Error("expected an array");
        Stored out;
        for (auto& item : v.Items()) out.push_back(Item::Parse(item, ctx));
        return out;
    }
    static void Apply(std::vector<V>& dst, const Stored& s, FieldApplyContext& ctx) {
        dst.clear();
        dst.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Item::Apply(dst[i], s[i], ctx);
    }
    static void Copy(std::vector<V>& dst, const std::vector<V>& src, FieldCloneContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Item::Copy(dst[i], src[i], ctx);
    }
};

namespace detail {
TemplateRef ParseRef(const JsonValue& v, FieldParseContext& ctx, const RefRequirement& req);
std::string ShortTypeName(const std::type_info& info);
}  // namespace detail

template <>
struct FieldCodec<Ref<GameObject>> {
    using Stored = TemplateRef;
    static Stored Parse(const JsonValue& v, FieldParseContext& ctx) {
        return detail::ParseRef(v, ctx, {});
    }
    static void Apply(Ref<GameObject>& dst, const Stored& s, FieldApplyContext& ctx) {
        dst = s.isNull ? nullptr : ctx.ResolveObject(s.path);
    }
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, FieldCloneContext& ctx) {
        dst = src ? ctx.Map(src.get()) : nullptr;
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    using Stored = TemplateRef;
    static Stored Parse(const JsonValue& v, FieldParseContext& ctx) {
        RefRequirement req{detail::ShortTypeName(typeid(T)), [](const Component& c) {
                               return dynamic_cast<const T*>(&c) != nullptr;
                           }};
        return detail::ParseRef(v, ctx, req);
    }
    static void Apply(Ref<T>& dst, const Stored& s, FieldApplyContext& ctx) {
        dst = nullptr;
        if (s.isNull) return;
        GameObject* o = ctx.ResolveObject(s.path);
        T* t = o ? o->GetComponent<T>() : nullptr;
        if (!t)
            ctx.Error("reference \"" + s.path + "\" has no " + detail::ShortTypeName(typeid(T)));
        dst = t;
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, FieldCloneContext& ctx) {
        dst = src ? dynamic_cast<T*>(ctx.Map(static_cast<Component*>(src.get()))) : nullptr;
    }
};

// Resources, loaded when the file is read, so a missing asset is a load error.
namespace detail {
std::shared_ptr<void> ParseAsset(const JsonValue& v, ResourceType type);
}
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
    using Stored = std::shared_ptr<R>;
    static Stored Parse(const JsonValue& v, FieldParseContext&) {
        return std::static_pointer_cast<R>(detail::ParseAsset(v, ResourceType::Of<R>()));
    }
    static void Apply(std::shared_ptr<R>& dst, const Stored& s, FieldApplyContext&) { dst = s; }
    static void Copy(std::shared_ptr<R>& dst, const std::shared_ptr<R>& src, FieldCloneContext&) {
        dst = src;
    }
};

// Plain structs as field values (a list of named clips, a level record): a struct with
//   static void DescribeFields(StructBuilder<S>& f) { f.Field("name", &S::name)...; }
// is written as a JSON object of its fields; unknown keys are errors, missing ones keep the
// struct's defaults.
template <class S>
struct StructFieldInfo {
    std::string name;
    std::function<std::any(const JsonValue&, FieldParseContext&)> parse;
    std::function<void(S&, const std::any&, FieldApplyContext&)> apply;
    std::function<void(S&, const S&, FieldCloneContext&)> copy;
};

template <class S>
class StructBuilder {
  public:
    template <class V>
    StructBuilder& Field(std::string name, V S::*member) {
        using Codec = FieldCodec<V>;
        StructFieldInfo<S> f;
        f.name = std::move(name);
        f.parse = [](const JsonValue& v, FieldParseContext& ctx) -> std::any {
            return std::any(Codec::Parse(v, ctx));
        };
        f.apply = [member](S& s, const std::any& value, FieldApplyContext& ctx) {
            Codec::Apply(s.*member, std::any_cast<const typename Codec::Stored&>(value), ctx);
        };
        f.copy = [member](S& d, const S& src, FieldCloneContext& ctx) {
            Codec::Copy(d.*member, src.*member, ctx);
        };
        fields.push_back(std::move(f));
        return *this;
    }
    std::vector<StructFieldInfo<S>> fields;
};

template <class S>
concept DescribedStruct = !std::is_base_of_v<Component, S> && requires(StructBuilder<S> & b) {
    S::DescribeFields(b);
};

template <DescribedStruct S>
struct FieldCodec<S> {
    using Stored = std::vector<std::pair<size_t, std::any>>;
    static const std::vector<StructFieldInfo<S>>& Fields() {
        static const std::vector<StructFieldInfo<S>> fields = [] {
            StructBuilder<S> b;
            S::DescribeFields(b);
            return std::move(b.fields);
        }();
        return fields;
    }
    static Stored Parse(const JsonValue& v, FieldParseContext& ctx) {
        if (!v.IsObject()) throw v.Error("expected an object");
        const auto& fields = Fields();
        Stored out;
        for (auto& [key, value] : v.Members()) {
            size_t i = 0;
            while (i < fields.size() && fields[i].name != key) ++i;
            if (i == fields.size()) {
                std::vector<std::string> known;
                for (auto& f : fields) known.push_back(f.name);
                throw value.Error("unknown field '" + std::string(key) + "' (expected " +
                                  detail::JoinNames(known) + ")");
            }
            out.emplace_back(i, fields[i].parse(value, ctx));
        }
        return out;
    }
    static void Apply(S& dst, const Stored& s, FieldApplyContext& ctx) {
        for (auto& [i, value] : s) Fields()[i].apply(dst, value, ctx);
    }
    static void Copy(S& dst, const S& src, FieldCloneContext& ctx) {
        for (auto& f : Fields()) f.copy(dst, src, ctx);
    }
};

struct FieldInfo {
    std::string name;
    std::function<std::any(const JsonValue&, FieldParseContext&)> parse;
    std::function<void(Component&, const std::any&, FieldApplyContext&)> apply;
    std::function<void(Component&, const Component&, FieldCloneContext&)> copy;
};

class ComponentType {
  public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> Create() const { return factory_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    // A default instance, never attached, for type checks of references.
    const Component& prototype() const;

    void AddField(FieldInfo field);
    void ClearFields() { fields_.clear(); }

  private:
    friend class TypeRegistry;
    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> factory)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    mutable std::unique_ptr<Component> prototype_;
};

template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    // A member of T or of one of its bases.
    template <class V, class Owner>
    ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the type or a base");
        using Codec = FieldCodec<V>;
        FieldInfo f;
        f.name = std::move(name);
        f.parse = [](const JsonValue& v, FieldParseContext& ctx) -> std::any {
            return std::any(Codec::Parse(v, ctx));
        };
        f.apply = [member](Component& c, const std::any& s, FieldApplyContext& ctx) {
            Codec::Apply(static_cast<T&>(c).*member,
                         std::any_cast<const typename Codec::Stored&>(s), ctx);
        };
        f.copy = [member](Component& d, const Component& s, FieldCloneContext& ctx) {
            Codec::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, ctx);
        };
        type_->AddField(std::move(f));
        return *this;
    }
    // Takes over every field registered for Base (register Base first).
    template <class Base>
    ComponentTypeBuilder& Inherits();

    ComponentType& type() const { return *type_; }

  private:
    ComponentType* type_;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // Registers T under name (again: its fields are described anew). Calls
    // T::DescribeFields(builder) when T declares it.
    template <class T>
    ComponentTypeBuilder<T> RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = Add(std::move(name), typeid(T),
                                  [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        ComponentTypeBuilder<T> builder(type);
        if constexpr (requires(ComponentTypeBuilder<T> & b) { T::DescribeFields(b); })
            T::DescribeFields(builder);
        return builder;
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    template <class T>
    const ComponentType* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<std::string> Names() const;

  private:
    ComponentType& Add(std::string name, std::type_index type,
                       std::function<std::unique_ptr<Component>()> factory);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
    std::vector<std::unique_ptr<ComponentType>> retired_;
};

template <class T>
ComponentTypeBuilder<T> RegisterComponent(std::string name) {
    return TypeRegistry::Instance().RegisterComponent<T>(std::move(name));
}

template <class T>
template <class Base>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherits() {
    static_assert(std::is_base_of_v<Base, T>);
    if (const ComponentType* base = TypeRegistry::Instance().Find<Base>())
        for (const FieldInfo& f : base->fields()) type_->AddField(f);
    return *this;
}

}  // namespace engine
