// The MS-NRBF encoder. It follows BinaryFormatter's walk so that its output has the same shape
// as files .NET writes: one counter numbers objects and libraries as they are met (an object met
// again still uses up a number, unless it is the one met just before), reference objects are
// queued and written breadth-first after the record that first referenced them, strings are
// written where first met, value types inline with negative ids.
#include "nrbf/writer.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

namespace nrbf {
namespace {

// Integers are copied as they lie in memory; the wire order is little-endian.
static_assert(std::endian::native == std::endian::little);

// Thrown from any depth of the nested write calls and turned by Write into an Error without an
// offset.
struct WriteFailure {
    std::string message;
};

// Order counts as well as names and types: a ClassWithId record carries bare values, which are
// matched by position to the metadata of an earlier object. Member values are not compared.
bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) {
            return false;
        }
    }
    return true;
}

// One instance encodes one graph: the counter and maps are not reset, and Run moves the output
// away. The maps and the queue hold addresses of the graph's objects, so the graph must stay alive
// and unchanged meanwhile.
class Encoder {
  public:
    std::vector<std::uint8_t> Run(const Graph& graph) {
        const Object* root = graph.root.AsObject();
        if (!root) Fail("the graph's root is " + graph.root.Describe() + ", not an object");
        bool isNew = false;
        // Met before anything else, so the root takes number 1.
        std::int32_t rootId = Meet(root, isNew);
        // Stream header: record type 0, root id, header id -1, then major version 1 and minor
        // version 0.
        U8(0);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        WriteRecord(*root, rootId);
        // WriteRecord can push more objects while the queue drains; taking from the front and
        // adding at the back gives the breadth-first order. The lookup with at() holds because
        // WriteValue passes an object to Meet before queueing it.
        while (!queue_.empty()) {
            const Object* next = queue_.front();
            queue_.pop_front();
            WriteRecord(*next, ids_.at(next));
        }
        U8(11);
        return std::move(out_);
    }

  private:
    [[noreturn]] static void Fail(std::string message) { throw WriteFailure{std::move(message)}; }

    void U8(std::uint8_t v) { out_.push_back(v); }
    template <class T>
    void Raw(T v) {
        // Copying through a byte array needs no alignment. I32(1) comes out as 01 00 00 00.
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.insert(out_.end(), b, b + sizeof(T));
    }
    void I32(std::int32_t v) { Raw(v); }
    void String(std::string_view s) {
        if (s.size() > 0x7FFFFFFFu) Fail("a string longer than 2^31 - 1 bytes");
        auto n = static_cast<std::uint32_t>(s.size());
        // The length in bytes goes out seven bits at a time, lowest group first, with the top bit
        // set while more follow. For 300, the low bits are 0x2C and n becomes 2, giving AC 02. An
        // empty string still needs its single 0 byte, hence do-while.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // The id counter, as BinaryFormatter keeps it.
    std::int32_t Meet(const void* object, bool& isNew) {
        if (object == previous_) {
            isNew = false;
            return previousId_;
        }
        // The number is taken before the lookup, and emplace leaves an existing entry alone, so a
        // repeat uses up a number but returns the old id. Meeting A, B, A gives 1, 2, 1 and the
        // next new object gets 4; meeting A, A gives 1, 1 and the next gets 2.
        std::int32_t number = counter_++;
        auto [it, inserted] = ids_.emplace(object, number);
        isNew = inserted;
        previous_ = object;
        previousId_ = it->second;
        return it->second;
    }
    // Draws on the same counter, so with the counter at 5 the struct gets -5 and the next object
    // 6. Nothing goes into ids_, and previous_ keeps the last object met by Meet.
    std::int32_t MeetValueType() { return -(counter_++); }

    // The library's id, writing its record first if this is its first use.
    std::int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        // The entry is inserted with a dummy id first because the address of its key is what
        // identifies the library to Meet. Map nodes do not move, so that address stays valid and
        // unique while the encoder lives.
        it = libraries_.emplace(name, 0).first;
        bool isNew = false;
        it->second = Meet(&it->first, isNew);
        U8(12);
        I32(it->second);
        String(name);
        return it->second;
    }

    // Must run before the first byte of the record that names the type: Library may write a whole
    // record of its own, which would otherwise land in the middle of that one.
    void TypeLibraries(const TypeInfo& type) {
        if (type.kind == BinaryType::Class) Library(type.library);
    }

    void AdditionalInfo(const TypeInfo& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                // Only looks the id up, relying on an earlier TypeLibraries call for the same
                // type.
                I32(libraries_.at(type.library));
                break;
            default:
                break;
        }
    }

    void WriteRecord(const Object& object, std::int32_t id) {
        switch (object.kind()) {
            case ObjectKind::String:
                U8(6);
                I32(id);
                String(static_cast<const StringObject&>(object).value);
                break;
            case ObjectKind::Class:
                WriteClass(static_cast<const ClassObject&>(object), id);
                break;
            case ObjectKind::Array:
                WriteArray(static_cast<const ArrayObject&>(object), id);
                break;
        }
    }

    // Serves both queued objects, with positive ids, and inline structs, with negative ones.
    // Either may supply the metadata that later records refer to, so the metadata id written below
    // can be negative.
    void WriteClass(const ClassObject& c, std::int32_t id) {
        if (!c.library.empty()) Library(c.library);
        auto key = std::make_pair(c.name, c.library);
        auto known = metas_.find(key);
        // Objects of one class may differ in layout within a graph. A differing one gets full
        // metadata again and replaces the entry, so layouts A, B, A write metadata three times.
        if (known != metas_.end() && SameLayout(*known->second.first, c)) {
            U8(1);
            I32(id);
            I32(known->second.second);
        } else {
            for (const Member& m : c.members) TypeLibraries(m.type);
            U8(c.library.empty() ? 4 : 5);
            I32(id);
            String(c.name);
            I32(static_cast<std::int32_t>(c.members.size()));
            // Three separate passes, because the format groups all names, then all type bytes,
            // then all additional type information, instead of interleaving them by member.
            for (const Member& m : c.members) String(m.name);
            for (const Member& m : c.members) U8(static_cast<std::uint8_t>(m.type.kind));
            for (const Member& m : c.members) AdditionalInfo(m.type);
            if (!c.library.empty()) I32(libraries_.at(c.library));
            // Registered before the member values are written, so an inline struct met among them
            // can already refer to this metadata.
            metas_[key] = {&c, id};
        }
        for (const Member& m : c.members) {
            WriteValue(m.type, m.value, [&] { return c.name + "." + m.name; });
        }
    }

    void WritePrimitive(PrimitiveType type, const nrbf::Primitive& value,
                        const std::function<std::string()>& where) {
        // An untagged value is read back by its declared type alone, so a different alternative
        // would shift everything after it in the stream.
        if (TypeOf(value) != type) {
            Fail(where() + ": declared " + std::string(PrimitiveTypeName(type)) + " but holds " +
                 std::string(PrimitiveTypeName(TypeOf(value))));
        }
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The last branch copies the value's memory whole, so a type whose memory is not
                // its wire form needs a branch of its own.
                if constexpr (std::is_same_v<T, bool>) {
                    U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, Char>) {
                    WriteChar(v.code, where);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    String(v.text);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    Raw(v.ticks);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    Raw(v.raw);
                } else {
                    Raw(v);
                }
            },
            value);
    }

    void WriteChar(char32_t c, const std::function<std::string()>& where) {
        // Surrogates and values above 0x10FFFF have no UTF-8 form. The branches below pick one to
        // four bytes by range: U+20AC falls in the third and becomes E2 82 AC.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) Fail(where() + ": invalid Char");
        if (c < 0x80) {
            U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // One member value or array item of declared type `type`; nulls are written by the caller
    // for arrays (to merge runs) and here for members.
    void WriteValue(const TypeInfo& type, const Value& value,
                    const std::function<std::string()>& where) {
        // Primitive slots hold the bare value without a record byte, so they are settled before
        // the null check: there is no way to write a null here.
        if (type.kind == BinaryType::Primitive) {
            const nrbf::Primitive* p = value.AsPrimitive();
            if (!p)
                Fail(where() + ": declared " + type.Describe() + " but holds " + value.Describe());
            WritePrimitive(type.primitive, *p, where);
            return;
        }
        auto mismatch = [&] {
            Fail(where() + ": declared " + type.Describe() + " but holds " + value.Describe());
        };
        if (value.IsNull()) {
            U8(10);
            return;
        }
        // A primitive in an Object slot is boxed: record byte 8, then its own type, since the
        // declared type does not tell it. No other remaining slot kind takes one.
        if (const nrbf::Primitive* p = value.AsPrimitive()) {
            if (type.kind != BinaryType::Object) mismatch();
            U8(8);
            U8(static_cast<std::uint8_t>(TypeOf(*p)));
            WritePrimitive(TypeOf(*p), *p, where);
            return;
        }
        const Object* object = value.AsObject();
        bool isArray = object->kind() == ObjectKind::Array;
        // Checks only the broad kind. Class names are not compared, and the two class kinds refuse
        // strings but let arrays through.
        switch (type.kind) {
            case BinaryType::String:
                if (object->kind() != ObjectKind::String) mismatch();
                break;
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray:
                if (!isArray) mismatch();
                break;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                if (object->kind() == ObjectKind::String) mismatch();
                break;
            default:
                break;
        }
        // A value type in an Object slot skips this branch and is numbered, queued and referenced
        // like any other object; in a class slot it is written in place.
        if (object->kind() == ObjectKind::Class && type.kind != BinaryType::Object) {
            const auto& c = static_cast<const ClassObject&>(*object);
            if (c.isValueType) {
                WriteInline(c, where);
                return;
            }
        }
        bool isNew = false;
        std::int32_t id = Meet(object, isNew);
        if (object->kind() == ObjectKind::String) {
            if (isNew) {
                WriteRecord(*object, id);
                return;
            }
        } else if (isNew) {
            // Only the first meeting queues an object, so cycles end and shared objects are
            // written once; the reference below may precede its target. The path is built now
            // because the callback refers to locals that are gone when the array's turn comes.
            queue_.push_back(object);
            if (object->kind() == ObjectKind::Array) arrayPaths_[object] = where();
        }
        U8(9);
        I32(id);
    }

    void WriteInline(const ClassObject& c, const std::function<std::string()>& where) {
        // inline_ is the stack of structs being written. Structs do not pass through ids_ here, so
        // without this check one that contains itself would recurse until the depth limit.
        for (const ClassObject* open : inline_) {
            if (open == &c) Fail(where() + ": value type " + c.name + " contains itself");
        }
        if (inline_.size() >= 64) Fail(where() + ": value types nested deeper than 64");
        inline_.push_back(&c);
        WriteClass(c, MeetValueType());
        inline_.pop_back();
    }

    // Takes the shortest form: one byte for a single null, two for 2 to 255, five from 256 up.
    // Callers pass at least 1.
    void NullRun(std::size_t n) {
        if (n == 1) {
            U8(10);
        } else if (n < 256) {
            U8(13);
            U8(static_cast<std::uint8_t>(n));
        } else {
            U8(14);
            I32(static_cast<std::int32_t>(n));
        }
    }

    void WriteArray(const ArrayObject& a, std::int32_t id) {
        std::uint64_t total = 1;
        for (std::int32_t n : a.lengths) {
            auto d = static_cast<std::uint64_t>(n < 0 ? 0 : n);
            // Saturates instead of wrapping, so an overflowing product cannot happen to equal the
            // item count. Lengths of 2 and 3 give 6; negative ones count as 0 here and are refused
            // below.
            total = d != 0 && total > UINT64_MAX / d ? UINT64_MAX : total * d;
        }
        auto name = [&] {
            auto path = arrayPaths_.find(&a);
            return (path != arrayPaths_.end() ? path->second : "the root") + " (" +
                   a.MemberType().Describe() + ")";
        };
        if (a.lengths.empty()) Fail(name() + ": no dimensions");
        for (std::int32_t n : a.lengths) {
            if (n < 0) Fail(name() + ": negative length");
        }
        if (total != a.items.size()) {
            Fail(name() + ": lengths give " + std::to_string(total) + " items but it holds " +
                 std::to_string(a.items.size()));
        }
        if (a.items.size() > 0x7FFFFFFFu) Fail(name() + ": more than 2^31 - 1 items");
        if (!a.lowerBounds.empty() && a.lowerBounds.size() != a.lengths.size()) {
            Fail(name() + ": lower bounds do not match the rank");
        }
        bool zeroBased = true;
        for (std::int32_t b : a.lowerBounds) zeroBased = zeroBased && b == 0;
        // The short array records store just one length, with no rank, shape or lower bounds, so
        // anything else needs the general record 7.
        bool single = a.rank() == 1 && zeroBased && a.shape == ArrayShape::Single;
        auto length = static_cast<std::int32_t>(a.items.size());
        // Follows the array's form, not the record chosen: a plain one-dimensional array of a
        // class type uses record 7 and still merges its nulls.
        bool mergeNulls = single;
        if (single && a.itemType.kind == BinaryType::Primitive) {
            U8(15);
            I32(id);
            I32(length);
            U8(static_cast<std::uint8_t>(a.itemType.primitive));
        } else if (single && a.itemType.kind == BinaryType::String) {
            U8(17);
            I32(id);
            I32(length);
        } else if (single && a.itemType.kind == BinaryType::Object) {
            U8(16);
            I32(id);
            I32(length);
        } else {
            TypeLibraries(a.itemType);
            U8(7);
            I32(id);
            // In the wire numbering the shapes with lower bounds sit three above the plain ones,
            // so ArrayShape's numeric values must follow that numbering.
            U8(static_cast<std::uint8_t>(static_cast<int>(a.shape) + (zeroBased ? 0 : 3)));
            I32(a.rank());
            for (std::int32_t n : a.lengths) I32(n);
            if (!zeroBased) {
                for (std::int32_t b : a.lowerBounds) I32(b);
            }
            U8(static_cast<std::uint8_t>(a.itemType.kind));
            AdditionalInfo(a.itemType);
        }
        std::size_t nulls = 0;
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            const Value& item = a.items[i];
            if (item.IsNull() && a.itemType.kind != BinaryType::Primitive) {
                if (!mergeNulls) {
                    U8(10);
                } else {
                    ++nulls;
                }
                continue;
            }
            // A pending run goes out before the next value, keeping positions right: null, null,
            // null, x becomes 13, 3, then x. The check after the loop writes trailing nulls.
            if (nulls) NullRun(nulls), nulls = 0;
            WriteValue(a.itemType, item, [&] { return name() + "[" + std::to_string(i) + "]"; });
        }
        if (nulls) NullRun(nulls);
    }

    std::vector<std::uint8_t> out_;
    std::int32_t counter_ = 1;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    // Keyed by address, both of graph objects and of the key strings in libraries_.
    std::unordered_map<const void*, std::int32_t> ids_;
    std::map<std::string, std::int32_t> libraries_;
    // Class name and library, mapped to the object last written with full metadata and its id.
    std::map<std::pair<std::string, std::string>, std::pair<const ClassObject*, std::int32_t>>
        metas_;
    std::deque<const Object*> queue_;
    std::unordered_map<const Object*, std::string> arrayPaths_;  // where each array is held
    std::vector<const ClassObject*> inline_;
};

}  // namespace

// Only WriteFailure becomes an Error; other exceptions, such as std::bad_alloc, reach the caller.
Result<std::vector<std::uint8_t>> Write(const Graph& graph) {
    try {
        Encoder encoder;
        return encoder.Run(graph);
    } catch (const WriteFailure& f) {
        return Error{f.message};
    }
}

}  // namespace nrbf
