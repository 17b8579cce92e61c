// The generic object graph of an MS-NRBF stream: class instances, arrays and strings owned by a
// Graph, values that refer to them, the type descriptions the wire format carries, and helpers
// to build a graph (classes with typed members, List<T>, arrays, strings, nulls) and to read one
// (typed member lookup that reports a missing member or a wrong type).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "nrbf/result.h"

namespace nrbf {

// Wire values of PrimitiveTypeEnumeration (4 is unused by the format).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Wire values of BinaryTypeEnumeration: how a member or array item is declared.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The .NET name of a primitive ("Int32", "Single", ...), and of a binary type.
std::string_view PrimitiveTypeName(PrimitiveType type);
std::string_view BinaryTypeName(BinaryType type);

// Primitive payloads that need their own type to stay distinct inside Primitive.
struct Char {
    char32_t code = 0;  // a Unicode scalar value
    bool operator==(const Char&) const = default;
};
struct Decimal {
    std::string text;  // invariant text, e.g. "-123.45"
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;  // 100 ns units
    bool operator==(const TimeSpan&) const = default;
};
struct DateTime {
    std::uint64_t raw = 0;  // low 62 bits: ticks since 0001-01-01; top 2 bits: kind
    std::uint64_t ticks() const { return raw & 0x3FFFFFFFFFFFFFFFull; }
    int kind() const { return static_cast<int>(raw >> 62); }  // 0 unspecified, 1 UTC, 2 local
    bool operator==(const DateTime&) const = default;
};

// A primitive value; the C++ type of the alternative decides its PrimitiveType:
// bool Boolean, uint8_t Byte, Char, Decimal, double Double, int16_t Int16, int32_t Int32,
// int64_t Int64, int8_t SByte, float Single, TimeSpan, DateTime, uint16_t UInt16,
// uint32_t UInt32, uint64_t UInt64.
using Primitive = std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t,
                               std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                               std::uint16_t, std::uint32_t, std::uint64_t>;
PrimitiveType TypeOf(const Primitive& value);

// The declared type of a member or of an array's items, as the wire format describes it.
// Libraries are named by their assembly name; an empty library is the system library (mscorlib).
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string className;                           // SystemClass and Class only
    std::string library;                             // Class only

    static TypeInfo Of(PrimitiveType type);
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo SystemClass(std::string name);
    static TypeInfo Class(std::string name, std::string library);
    static TypeInfo ObjectArray();
    static TypeInfo StringArray();
    static TypeInfo PrimitiveArray(PrimitiveType type);

    // Human-readable form for messages and dumps: "Int32", "String", "Class SaveData", ...
    std::string Describe() const;
    bool operator==(const TypeInfo&) const = default;
};

// The full display name of the system library, used inside generic type names.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

class Object;
class StringObject;
namespace detail {
class Store;  // owns the objects of one graph
}
class ClassObject;
class ArrayObject;

// One value: null, a primitive, or a reference to an object of the graph (a string, a class
// instance or an array). Values do not own objects; the Graph does.
class Value {
  public:
    Value() = default;  // null
    Value(Primitive primitive) : v_(std::move(primitive)) {}
    // A reference to an object; a null pointer gives null. (A template, so that an integer
    // zero is an Int32 and not a null pointer.)
    template <class T>
    requires std::is_base_of_v<Object, T> Value(T* object)
        : v_(Ref(const_cast<std::remove_const_t<T>*>(object))) {}
    template <class T>
    requires std::is_base_of_v<Object, T> Value(T& object) : Value(&object) {}
    static Value Null() { return Value(); }

    bool IsNull() const { return v_.index() == 0; }
    const Primitive* AsPrimitive() const { return std::get_if<1>(&v_); }
    Object* AsObject() const;
    StringObject* AsString() const;
    ClassObject* AsClass() const;
    ArrayObject* AsArray() const;

    // "null", "Int32", "String", "class SaveData", "array", for messages.
    std::string Describe() const;

  private:
    using Storage = std::variant<std::monostate, Primitive, Object*>;
    static Storage Ref(Object* object) {
        if (object) return Storage(std::in_place_index<2>, object);
        return Storage();
    }
    Storage v_;
};

enum class ObjectKind : std::uint8_t { String, Class, Array };

// A node of the graph. Identity matters: two values referring to one object are written as one
// record and a reference.
class Object {
  public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectKind kind() const { return kind_; }
    // The id the object had in the stream it was read from (0 for objects built in code). Ids
    // carry no meaning beyond one stream; the writer numbers objects afresh.
    std::int32_t id = 0;

  protected:
    Object(ObjectKind kind, detail::Store* store) : store_(store), kind_(kind) {}
    detail::Store* store_;  // where builders create new objects (strings)

  private:
    ObjectKind kind_;
};

class StringObject final : public Object {
  public:
    std::string value;  // UTF-8

  private:
    friend class detail::Store;
    StringObject(detail::Store* store, std::string text)
        : Object(ObjectKind::String, store), value(std::move(text)) {}
};

struct Member {
    std::string name;
    TypeInfo type;
    Value value;
};

class ClassObject final : public Object {
  public:
    std::string name;     // .NET full name, nested types joined with "+"
    std::string library;  // assembly name; empty for the system library
    // A value type (struct): written inline where it is used, with a negative id, never
    // referenced. The reader sets it for inline class records with a negative id.
    bool isValueType = false;
    std::vector<Member> members;

    const Member* Find(std::string_view memberName) const;
    Member* Find(std::string_view memberName);

    // Building: each call appends one member and returns *this for chaining.
    ClassObject& Add(std::string memberName, TypeInfo type, Value value);
    ClassObject& AddPrimitive(std::string memberName, Primitive value);
    ClassObject& AddBool(std::string memberName, bool value);
    ClassObject& AddInt32(std::string memberName, std::int32_t value);
    ClassObject& AddSingle(std::string memberName, float value);
    ClassObject& AddDouble(std::string memberName, double value);
    // A string member holding a new string object, or null for nullopt.
    ClassObject& AddString(std::string memberName, std::optional<std::string_view> value);
    // A string member holding an existing string object (shared by identity), or null.
    ClassObject& AddString(std::string memberName, StringObject* value);
    // A member holding a class instance or an array. The member's wire type is taken from the
    // object (its class name and library, or the array's type); a null member takes
    // `declaredType`.
    ClassObject& AddObject(std::string memberName, Object* value, TypeInfo declaredType);
    ClassObject& AddNull(std::string memberName, TypeInfo declaredType);

    // Reading: each looks the member up by name and checks its value's type. A missing member
    // or a value of another type is an Error naming the class, the member and both types.
    Result<bool> GetBool(std::string_view memberName) const;
    Result<std::int32_t> GetInt32(std::string_view memberName) const;
    Result<float> GetSingle(std::string_view memberName) const;
    Result<double> GetDouble(std::string_view memberName) const;
    Result<Primitive> GetPrimitive(std::string_view memberName) const;
    // nullopt for a null member.
    Result<std::optional<std::string>> GetString(std::string_view memberName) const;
    Result<const StringObject*> GetStringObject(std::string_view memberName) const;  // may be null
    Result<const ClassObject*> GetClass(std::string_view memberName) const;          // may be null
    Result<const ArrayObject*> GetArray(std::string_view memberName) const;          // may be null
    Result<Value> Get(std::string_view memberName) const;

  private:
    friend class detail::Store;
    ClassObject(detail::Store* store, std::string className, std::string libraryName)
        : Object(ObjectKind::Class, store),
          name(std::move(className)),
          library(std::move(libraryName)) {}
    Result<const Member*> Require(std::string_view memberName) const;
};

// BinaryArrayTypeEnumeration without the Offset variants: those are the same shapes with
// non-zero lower bounds.
enum class ArrayShape : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

class ArrayObject final : public Object {
  public:
    ArrayShape shape = ArrayShape::Single;
    std::vector<std::int32_t> lengths;      // one per dimension; rank = lengths.size()
    std::vector<std::int32_t> lowerBounds;  // empty, or one per dimension
    TypeInfo itemType;
    // Row-major (last index fastest), as many as the product of the lengths.
    std::vector<Value> items;

    int rank() const { return static_cast<int>(lengths.size()); }
    // The wire type of a member that holds this array: StringArray, ObjectArray,
    // PrimitiveArray for one-dimensional zero-based arrays of those (but not of Decimal,
    // TimeSpan, DateTime, which .NET treats as structs); otherwise Class "T[]" (with T's
    // library) or SystemClass "T[]" / "T[,]" / "T[*]".
    TypeInfo MemberType() const;

    // Building: appends an item and grows lengths[0] of a one-dimensional array.
    ArrayObject& Append(Value value);
    ArrayObject& AppendString(std::optional<std::string_view> value);  // new string, or null
    ArrayObject& AppendNull() { return Append(Value()); }

    // Reading: the item at `index`, checked; an Error names the array and the index.
    Result<const ClassObject*> GetClass(std::size_t index) const;  // may be null
    Result<std::optional<std::string>> GetString(std::size_t index) const;

  private:
    friend class detail::Store;
    ArrayObject(detail::Store* store) : Object(ObjectKind::Array, store) {}
};

// Owns every object of one graph. Objects stay at their address for the graph's lifetime (also
// when the Graph is moved), so values may refer to them freely, including in cycles.
class Graph {
  public:
    Graph();
    ~Graph();
    Graph(Graph&&) noexcept;
    Graph& operator=(Graph&&) noexcept;

    // The object the stream's header names (usually a class instance).
    Value root;
    // After Read: the bytes consumed, up to and including MessageEnd.
    std::size_t streamLength = 0;

    StringObject& NewString(std::string value);
    ClassObject& NewClass(std::string name, std::string library = {});
    ClassObject& NewStruct(std::string name, std::string library = {});  // isValueType
    // A one-dimensional zero-based array (grown by Append), or with explicit lengths for
    // multi-dimensional arrays (items then filled by the caller, row-major).
    ArrayObject& NewArray(TypeInfo itemType, std::vector<std::int32_t> lengths = {0},
                          ArrayShape shape = ArrayShape::Single);
    // A System.Collections.Generic.List`1 of `itemType` holding `items`, laid out as .NET does:
    // members _items (an array whose length is the capacity; the slots past the size are null,
    // or the type's default for primitives), _size, _version. Without a capacity, the one a list built by Add calls would have (0 when
    // empty, else 4 doubled until it fits).
    ClassObject& NewList(const TypeInfo& itemType, std::span<const Value> items,
                         std::optional<std::int32_t> capacity = std::nullopt,
                         std::int32_t version = 0);

    // Every object, in creation order (for a read graph: the order of the records).
    std::span<const std::unique_ptr<Object>> objects() const;

  private:
    std::unique_ptr<detail::Store> store_;
};

// The .NET name of List<T> for an item type, e.g.
// "System.Collections.Generic.List`1[[SaveData, Assembly-CSharp, Version=...]]".
std::string ListClassName(const TypeInfo& itemType);
// The assembly-qualified name of a type as it appears inside generic type names.
std::string AssemblyQualifiedName(const TypeInfo& type);
bool IsListClass(const ClassObject& object);

// The first _size items of a List<T> instance. An Error if it is not a list, _items is not an
// array, or _size is out of range.
Result<std::vector<Value>> ListItems(const ClassObject& list);

}  // namespace nrbf
