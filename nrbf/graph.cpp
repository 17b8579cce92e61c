// Graph ownership, value access, type descriptions and the graph builders and lookups.
#include "nrbf/graph.h"

#include <algorithm>

namespace nrbf {

namespace detail {
// Holds the objects of one graph on the heap. Each object sits behind its own unique_ptr, so
// growth of the vector moves pointers only and addresses kept in Values stay valid.
class Store {
  public:
    template <class T, class... Args>
    T& New(Args&&... args) {
        // Plain new instead of make_unique, because the object constructors are private and
        // befriend only Store. The Store passes itself in, which lets an object create further
        // objects in the same graph later.
        auto* object = new T(this, std::forward<Args>(args)...);
        objects.emplace_back(object);
        return *object;
    }
    std::vector<std::unique_ptr<Object>> objects;
};
}  // namespace detail

std::string Error::ToString() const {
    // Errors without a stream position print the message alone; with offset 12 the text ends in "
    // (at byte 12)".
    if (offset == kNoOffset) return message;
    return message + " (at byte " + std::to_string(offset) + ")";
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    // Reached only for a value that is no enumerator, such as 4 cast from a raw byte.
    return "?";
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "?";
}

PrimitiveType TypeOf(const Primitive& value) {
    // Maps the variant index to the enum, in the order of the alternatives of Primitive. The index
    // is not the wire value: a float is alternative 9, while Single is 11 on the wire.
    static constexpr PrimitiveType kByIndex[] = {
        PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::Char,
        PrimitiveType::Decimal, PrimitiveType::Double,   PrimitiveType::Int16,
        PrimitiveType::Int32,   PrimitiveType::Int64,    PrimitiveType::SByte,
        PrimitiveType::Single,  PrimitiveType::TimeSpan, PrimitiveType::DateTime,
        PrimitiveType::UInt16,  PrimitiveType::UInt32,   PrimitiveType::UInt64,
    };
    // Checks the count only. Reordering the alternatives of Primitive without reordering this
    // table would still compile and give wrong types.
    static_assert(std::size(kByIndex) == std::variant_size_v<Primitive>);
    return kByIndex[value.index()];
}

namespace {

// The zero value of a type, used to pad list arrays. The C++ type of each literal selects the
// variant alternative, so the casts matter: a plain 0 for Byte would come back from TypeOf as
// Int32.
Primitive DefaultPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return false;
        case PrimitiveType::Byte:
            return std::uint8_t{0};
        case PrimitiveType::Char:
            return Char{};
        case PrimitiveType::Decimal:
            return Decimal{"0"};
        case PrimitiveType::Double:
            return 0.0;
        case PrimitiveType::Int16:
            return std::int16_t{0};
        case PrimitiveType::Int32:
            return std::int32_t{0};
        case PrimitiveType::Int64:
            return std::int64_t{0};
        case PrimitiveType::SByte:
            return std::int8_t{0};
        case PrimitiveType::Single:
            return 0.0f;
        case PrimitiveType::TimeSpan:
            return TimeSpan{};
        case PrimitiveType::DateTime:
            return DateTime{};
        case PrimitiveType::UInt16:
            return std::uint16_t{0};
        case PrimitiveType::UInt32:
            return std::uint32_t{0};
        case PrimitiveType::UInt64:
            return std::uint64_t{0};
    }
    return std::int32_t{0};
}

// The .NET full name of a type used as an array element or generic argument.
std::string ElementName(const TypeInfo& type) {
    switch (type.kind) {
        case BinaryType::Primitive:
            return "System." + std::string(PrimitiveTypeName(type.primitive));
        case BinaryType::String:
            return "System.String";
        case BinaryType::Object:
            return "System.Object";
        // Only the class name is returned; callers that need the library add it themselves.
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return type.className;
        case BinaryType::ObjectArray:
            return "System.Object[]";
        case BinaryType::StringArray:
            return "System.String[]";
        case BinaryType::PrimitiveArray:
            return "System." + std::string(PrimitiveTypeName(type.primitive)) + "[]";
    }
    return "?";
}

}  // namespace

// ---- TypeInfo

TypeInfo TypeInfo::Of(PrimitiveType type) {
    // Fields that do not apply to a kind keep their defaults in all these factories. The defaulted
    // operator== compares every field, so a stray className or primitive would make two equal
    // types differ.
    TypeInfo t;
    t.kind = BinaryType::Primitive;
    t.primitive = type;
    return t;
}
TypeInfo TypeInfo::String() {
    TypeInfo t;
    t.kind = BinaryType::String;
    return t;
}
TypeInfo TypeInfo::Object() {
    // Object is the default kind, so a default-constructed TypeInfo is already the right answer.
    return TypeInfo();
}
TypeInfo TypeInfo::SystemClass(std::string name) {
    TypeInfo t;
    t.kind = BinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}
TypeInfo TypeInfo::Class(std::string name, std::string library) {
    TypeInfo t;
    t.kind = BinaryType::Class;
    t.className = std::move(name);
    t.library = std::move(library);
    return t;
}
TypeInfo TypeInfo::ObjectArray() {
    TypeInfo t;
    t.kind = BinaryType::ObjectArray;
    return t;
}
TypeInfo TypeInfo::StringArray() {
    TypeInfo t;
    t.kind = BinaryType::StringArray;
    return t;
}
TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type) {
    TypeInfo t;
    t.kind = BinaryType::PrimitiveArray;
    t.primitive = type;
    return t;
}

// Short text for messages, without the "System." prefix that ElementName adds and without the
// library. Classes of the same name from two libraries read alike, so compare TypeInfo values
// rather than this text.
std::string TypeInfo::Describe() const {
    switch (kind) {
        case BinaryType::Primitive:
            return std::string(PrimitiveTypeName(primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass " + className;
        case BinaryType::Class:
            return "Class " + className;
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(PrimitiveTypeName(primitive)) + "[]";
    }
    return "?";
}

// ---- Value

Object* Value::AsObject() const {
    // Index 2 is the Object* alternative. Ref stores a null pointer as the empty state, so a
    // pointer found here is not null, and a null result means the value is null or a primitive.
    auto* p = std::get_if<2>(&v_);
    return p ? *p : nullptr;
}
StringObject* Value::AsString() const {
    Object* o = AsObject();
    // The kind tag is set once by each final class's constructor and has no setter, so it is
    // enough to justify the static_cast.
    return o && o->kind() == ObjectKind::String ? static_cast<StringObject*>(o) : nullptr;
}
ClassObject* Value::AsClass() const {
    Object* o = AsObject();
    return o && o->kind() == ObjectKind::Class ? static_cast<ClassObject*>(o) : nullptr;
}
ArrayObject* Value::AsArray() const {
    Object* o = AsObject();
    return o && o->kind() == ObjectKind::Array ? static_cast<ArrayObject*>(o) : nullptr;
}

std::string Value::Describe() const {
    if (IsNull()) return "null";
    if (const Primitive* p = AsPrimitive()) return std::string(PrimitiveTypeName(TypeOf(*p)));
    if (AsString()) return "String";
    if (const ClassObject* c = AsClass()) return "class " + c->name;
    // Null, primitives, strings and classes are ruled out above, so only an array is left. A new
    // ObjectKind would need its own test before this line, since AsArray would return null for it.
    return "array " + AsArray()->MemberType().Describe();
}

// ---- ClassObject

const Member* ClassObject::Find(std::string_view memberName) const {
    // Linear search that returns the first match. Add does not reject duplicates, so a later
    // member of the same name is not found here. The pointer goes into the members vector and is
    // invalidated when adding a member reallocates it.
    for (const Member& m : members) {
        if (m.name == memberName) return &m;
    }
    return nullptr;
}
Member* ClassObject::Find(std::string_view memberName) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because this object is not const here.
    return const_cast<Member*>(std::as_const(*this).Find(memberName));
}

// The other Add functions end up here. The declared type is not checked against the value, so a
// direct caller must pass a matching pair.
ClassObject& ClassObject::Add(std::string memberName, TypeInfo type, Value value) {
    members.push_back(Member{std::move(memberName), std::move(type), std::move(value)});
    return *this;
}
ClassObject& ClassObject::AddPrimitive(std::string memberName, Primitive value) {
    // The type has to be read before the next line moves the value away.
    TypeInfo type = TypeInfo::Of(TypeOf(value));
    return Add(std::move(memberName), std::move(type), Value(std::move(value)));
}
ClassObject& ClassObject::AddBool(std::string memberName, bool value) {
    return AddPrimitive(std::move(memberName), value);
}
ClassObject& ClassObject::AddInt32(std::string memberName, std::int32_t value) {
    return AddPrimitive(std::move(memberName), value);
}
ClassObject& ClassObject::AddSingle(std::string memberName, float value) {
    return AddPrimitive(std::move(memberName), value);
}
ClassObject& ClassObject::AddDouble(std::string memberName, double value) {
    return AddPrimitive(std::move(memberName), value);
}
ClassObject& ClassObject::AddString(std::string memberName, std::optional<std::string_view> value) {
    // Creates a new string object in this object's graph on each call, even for equal text. To
    // have two members share one string, pass the same StringObject to the other overload.
    StringObject* s = value ? &store_->New<StringObject>(std::string(*value)) : nullptr;
    return AddString(std::move(memberName), s);
}
ClassObject& ClassObject::AddString(std::string memberName, StringObject* value) {
    return Add(std::move(memberName), TypeInfo::String(), Value(value));
}
ClassObject& ClassObject::AddObject(std::string memberName, Object* value, TypeInfo declaredType) {
    // The declared type survives only for a null value; otherwise the object decides. A class
    // "SaveData" with library "Game" passed with declared type Object is recorded as Class
    // SaveData. The type is taken at the time of the call, so set the object's name, library,
    // itemType and lowerBounds first.
    TypeInfo type = std::move(declaredType);
    Value v(value);
    if (const ClassObject* c = v.AsClass()) {
        type = c->library.empty() ? TypeInfo::SystemClass(c->name)
                                  : TypeInfo::Class(c->name, c->library);
    } else if (const ArrayObject* a = v.AsArray()) {
        type = a->MemberType();
    } else if (v.AsString()) {
        type = TypeInfo::String();
    }
    return Add(std::move(memberName), std::move(type), std::move(v));
}
ClassObject& ClassObject::AddNull(std::string memberName, TypeInfo declaredType) {
    return Add(std::move(memberName), std::move(declaredType), Value());
}

Result<const Member*> ClassObject::Require(std::string_view memberName) const {
    // A successful result holds a non-null pointer. A member that exists but holds null succeeds
    // here, and the getters decide what null means to them.
    if (const Member* m = Find(memberName)) return m;
    return Error{name + ": no member \"" + std::string(memberName) + "\""};
}

namespace {

Error WrongType(const ClassObject& owner, const Member& m, std::string_view expected) {
    // Gives text such as "SaveData.level: expected Int32, found Single".
    return Error{owner.name + "." + m.name + ": expected " + std::string(expected) + ", found " +
                 m.value.Describe()};
}

// Shared body of the typed getters. It takes the result of Require so that a missing member's
// error passes through unchanged.
template <class T>
Result<T> GetTyped(const ClassObject& owner, const Result<const Member*>& m,
                   std::string_view expected) {
    if (!m) return m.error();
    if (const Primitive* p = (*m)->value.AsPrimitive()) {
        // The stored alternative must be exactly T, with no numeric conversion: a Byte 5 read
        // through GetInt32 is an error. Null and object values also end in WrongType.
        if (const T* v = std::get_if<T>(p)) return *v;
    }
    return WrongType(owner, **m, expected);
}

}  // namespace

Result<bool> ClassObject::GetBool(std::string_view memberName) const {
    return GetTyped<bool>(*this, Require(memberName), "Boolean");
}
Result<std::int32_t> ClassObject::GetInt32(std::string_view memberName) const {
    return GetTyped<std::int32_t>(*this, Require(memberName), "Int32");
}
Result<float> ClassObject::GetSingle(std::string_view memberName) const {
    return GetTyped<float>(*this, Require(memberName), "Single");
}
Result<double> ClassObject::GetDouble(std::string_view memberName) const {
    return GetTyped<double>(*this, Require(memberName), "Double");
}
Result<Primitive> ClassObject::GetPrimitive(std::string_view memberName) const {
    auto m = Require(memberName);
    if (!m) return m.error();
    // Null is an error here, unlike in the string, class and array getters, because a null Value
    // holds no primitive.
    if (const Primitive* p = (*m)->value.AsPrimitive()) return *p;
    return WrongType(*this, **m, "a primitive");
}
Result<std::optional<std::string>> ClassObject::GetString(std::string_view memberName) const {
    auto s = GetStringObject(memberName);
    if (!s) return s.error();
    // Three outcomes stay apart: an error for a missing or wrongly typed member, nullopt for null,
    // and the text, which may be empty.
    if (!*s) return std::optional<std::string>();
    return std::optional<std::string>((*s)->value);
}
Result<const StringObject*> ClassObject::GetStringObject(std::string_view memberName) const {
    auto m = Require(memberName);
    if (!m) return m.error();
    const Value& v = (*m)->value;
    // Null counts as success and carries a null pointer. Callers must test both the Result and the
    // pointer before using it; GetClass and GetArray work the same way.
    if (v.IsNull()) return static_cast<const StringObject*>(nullptr);
    if (const StringObject* s = v.AsString()) return s;
    return WrongType(*this, **m, "String");
}
Result<const ClassObject*> ClassObject::GetClass(std::string_view memberName) const {
    auto m = Require(memberName);
    if (!m) return m.error();
    const Value& v = (*m)->value;
    if (v.IsNull()) return static_cast<const ClassObject*>(nullptr);
    if (const ClassObject* c = v.AsClass()) return c;
    return WrongType(*this, **m, "a class instance");
}
Result<const ArrayObject*> ClassObject::GetArray(std::string_view memberName) const {
    auto m = Require(memberName);
    if (!m) return m.error();
    const Value& v = (*m)->value;
    if (v.IsNull()) return static_cast<const ArrayObject*>(nullptr);
    if (const ArrayObject* a = v.AsArray()) return a;
    return WrongType(*this, **m, "an array");
}
Result<Value> ClassObject::Get(std::string_view memberName) const {
    auto m = Require(memberName);
    if (!m) return m.error();
    // Returns the value with no type check. For an object this copies the reference, so changes
    // made through it show up in the graph.
    return (*m)->value;
}

// ---- ArrayObject

TypeInfo ArrayObject::MemberType() const {
    // all_of is true for an empty range, so an array without lower bounds counts as zero-based.
    bool zeroBased =
        std::all_of(lowerBounds.begin(), lowerBounds.end(), [](std::int32_t b) { return b == 0; });
    bool simple = rank() == 1 && zeroBased;
    if (simple) {
        switch (itemType.kind) {
            case BinaryType::Primitive:
                // Decimal, TimeSpan and DateTime are structs to .NET, not primitives, so their
                // arrays are declared by name.
                if (itemType.primitive != PrimitiveType::Decimal &&
                    itemType.primitive != PrimitiveType::TimeSpan &&
                    itemType.primitive != PrimitiveType::DateTime) {
                    return TypeInfo::PrimitiveArray(itemType.primitive);
                }
                break;
            case BinaryType::String:
                return TypeInfo::StringArray();
            case BinaryType::Object:
                return TypeInfo::ObjectArray();
            // Class items and arrays of arrays have no short form and are named below, as are the
            // three primitives excluded above.
            default:
                break;
        }
    }
    std::string suffix;
    if (rank() <= 1) {
        suffix = simple ? "[]" : "[*]";
    } else {
        // One comma fewer than the rank: rank 2 gives "[,]" and rank 3 gives "[,,]". A rank 1
        // array with a non-zero lower bound took "[*]" above.
        suffix = "[" + std::string(static_cast<std::size_t>(rank() - 1), ',') + "]";
    }
    std::string name = ElementName(itemType) + suffix;
    // Only Class items carry a library, and the array type has to keep it. Everything else becomes
    // a system class: a rank 2 Int32 array is SystemClass "System.Int32[,]", a plain Decimal array
    // "System.Decimal[]".
    if (itemType.kind == BinaryType::Class) return TypeInfo::Class(name, itemType.library);
    return TypeInfo::SystemClass(name);
}

ArrayObject& ArrayObject::Append(Value value) {
    items.push_back(std::move(value));
    // Keeps the length equal to the item count for one dimension. With more dimensions the new
    // item does not say which length should grow, so the lengths stay as the caller set them.
    if (lengths.size() == 1) lengths[0] = static_cast<std::int32_t>(items.size());
    return *this;
}
ArrayObject& ArrayObject::AppendString(std::optional<std::string_view> value) {
    if (!value) return AppendNull();
    return Append(Value(&store_->New<StringObject>(std::string(*value))));
}

namespace {
Error BadItem(const ArrayObject& a, std::size_t index, std::string_view expected) {
    std::string what = a.MemberType().Describe() + "[" + std::to_string(index) + "]";
    // The range test comes first because the second message reads items[index]. Range failures do
    // not use `expected`, which is why callers pass an empty string for them. Example:
    // "String[][5]: out of range (3 items)".
    if (index >= a.items.size()) {
        return Error{what + ": out of range (" + std::to_string(a.items.size()) + " items)"};
    }
    return Error{what + ": expected " + std::string(expected) + ", found " +
                 a.items[index].Describe()};
}
}  // namespace

Result<const ClassObject*> ArrayObject::GetClass(std::size_t index) const {
    // The index is a flat position in the row-major items, whatever the rank and lower bounds: in
    // a 2 by 3 array, row 1 column 2 is index 5.
    if (index >= items.size()) return BadItem(*this, index, "");
    const Value& v = items[index];
    if (v.IsNull()) return static_cast<const ClassObject*>(nullptr);
    if (const ClassObject* c = v.AsClass()) return c;
    return BadItem(*this, index, "a class instance");
}
Result<std::optional<std::string>> ArrayObject::GetString(std::size_t index) const {
    if (index >= items.size()) return BadItem(*this, index, "");
    const Value& v = items[index];
    if (v.IsNull()) return std::optional<std::string>();
    if (const StringObject* s = v.AsString()) return std::optional<std::string>(s->value);
    return BadItem(*this, index, "String");
}

// ---- Graph

Graph::Graph() : store_(std::make_unique<detail::Store>()) {}
// The destructor and the moves are defined here because unique_ptr needs the complete Store to
// delete it, and the header only declares that class.
Graph::~Graph() = default;
// Moving hands over the pointer to the Store, which itself stays put, so the store pointers inside
// the objects remain valid. The moved-from graph has no Store and must be assigned a new graph
// before its New functions or objects() are used.
Graph::Graph(Graph&&) noexcept = default;
Graph& Graph::operator=(Graph&&) noexcept = default;

StringObject& Graph::NewString(std::string value) {
    return store_->New<StringObject>(std::move(value));
}
ClassObject& Graph::NewClass(std::string name, std::string library) {
    return store_->New<ClassObject>(std::move(name), std::move(library));
}
ClassObject& Graph::NewStruct(std::string name, std::string library) {
    ClassObject& c = NewClass(std::move(name), std::move(library));
    c.isValueType = true;
    return c;
}
ArrayObject& Graph::NewArray(TypeInfo itemType, std::vector<std::int32_t> lengths,
                             ArrayShape shape) {
    // No items are created, even for non-zero lengths: lengths {2, 3} oblige the caller to add 6
    // items. The lower bounds stay empty, meaning zero-based.
    ArrayObject& a = store_->New<ArrayObject>();
    a.itemType = std::move(itemType);
    a.lengths = std::move(lengths);
    a.shape = shape;
    return a;
}

ClassObject& Graph::NewList(const TypeInfo& itemType, std::span<const Value> items,
                            std::optional<std::int32_t> capacity, std::int32_t version) {
    auto size = static_cast<std::int32_t>(items.size());
    std::int32_t cap = 0;
    if (capacity) {
        // A requested capacity below the item count is raised to it, so no item is dropped.
        cap = std::max(*capacity, size);
    } else if (size > 0) {
        // Five items give 4, then 8. An empty list keeps capacity 0.
        cap = 4;
        while (cap < size) cap *= 2;
    }
    ArrayObject& array = NewArray(itemType);
    array.items.assign(items.begin(), items.end());
    // Slots past the size are null by default, but an array of primitives cannot hold null, so
    // those get a typed zero. Five Int32 items with capacity 8 are followed by three zeros.
    Value filler;
    if (itemType.kind == BinaryType::Primitive)
        filler = Value(DefaultPrimitive(itemType.primitive));
    array.items.resize(static_cast<std::size_t>(cap), filler);
    // The items were filled directly rather than through Append, so the length has to be set by
    // hand. It is the capacity, not the number of used items.
    array.lengths = {cap};

    // The array was created first, so it comes before the list in objects().
    ClassObject& list = NewClass(ListClassName(itemType));
    list.Add("_items", array.MemberType(), Value(&array));
    list.AddInt32("_size", size);
    list.AddInt32("_version", version);
    return list;
}

std::span<const std::unique_ptr<Object>> Graph::objects() const {
    // A view of the Store's vector. Creating another object may reallocate that vector, so do not
    // hold the span while building.
    return store_->objects;
}

// ---- List<T>

std::string AssemblyQualifiedName(const TypeInfo& type) {
    // Only Class names its own library; all other kinds, arrays of system types included, are
    // attributed to the system library.
    if (type.kind == BinaryType::Class) return type.className + ", " + type.library;
    return ElementName(type) + ", " + std::string(kSystemLibrary);
}

std::string ListClassName(const TypeInfo& itemType) {
    // The outer brackets enclose the argument list and the inner ones this single argument, whose
    // assembly-qualified name contains commas of its own.
    return "System.Collections.Generic.List`1[[" + AssemblyQualifiedName(itemType) + "]]";
}

bool IsListClass(const ClassObject& object) {
    // Matches the name up to the opening bracket, so any item type passes. The empty library keeps
    // out a class of the same name from another assembly.
    return object.library.empty() && object.name.starts_with("System.Collections.Generic.List`1[");
}

Result<std::vector<Value>> ListItems(const ClassObject& list) {
    if (!IsListClass(list)) return Error{list.name + ": not a System.Collections.Generic.List`1"};
    auto array = list.GetArray("_items");
    if (!array) return array.error();
    auto size = list.GetInt32("_size");
    if (!size) return size.error();
    // A null _items counts as having no slots, so it is accepted only together with _size 0.
    std::size_t available = *array ? (*array)->items.size() : 0;
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // number.
    if (*size < 0 || static_cast<std::size_t>(*size) > available) {
        return Error{list.name + "._size: " + std::to_string(*size) + " outside the " +
                     std::to_string(available) + " items of _items"};
    }
    // Must come before the dereference below, because the array pointer may be null when the size
    // is 0.
    if (*size == 0) return std::vector<Value>();
    const auto& items = (*array)->items;
    // Leaves out the spare capacity: with 8 slots and _size 5, the first five values are returned.
    // The values are copied, but the objects they refer to still belong to the graph.
    return std::vector<Value>(items.begin(), items.begin() + *size);
}

}  // namespace nrbf
