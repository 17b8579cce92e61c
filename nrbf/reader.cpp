// The MS-NRBF decoder. Records are parsed in one forward pass; references (which may point
// forwards) are collected as fix-ups and resolved once MessageEnd is reached. Every field read
// is bounds-checked, every count is checked against the bytes left before anything is sized by
// it, and the decoded graph is charged against a memory budget, so hostile input ends in an
// Error rather than a crash, a huge allocation or an endless loop.
#include "nrbf/reader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>

namespace nrbf {
namespace {

// Integers are copied as they lie in memory; the wire order is little-endian.
static_assert(std::endian::native == std::endian::little);

// The values are the record type bytes of the wire format, so they must not be renumbered.
// RecordName uses the same numbers as table indexes.
enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Gives a name for error messages, whatever the byte. The table is indexed by the record number,
// so its order must follow Record; 21 and 22 lie beyond the table and are named separately, though
// the decoder does not accept them.
std::string RecordName(std::uint8_t type) {
    static constexpr const char* kNames[] = {
        "SerializationHeaderRecord",
        "ClassWithId",
        "SystemClassWithMembers",
        "ClassWithMembers",
        "SystemClassWithMembersAndTypes",
        "ClassWithMembersAndTypes",
        "BinaryObjectString",
        "BinaryArray",
        "MemberPrimitiveTyped",
        "MemberReference",
        "ObjectNull",
        "MessageEnd",
        "BinaryLibrary",
        "ObjectNullMultiple256",
        "ObjectNullMultiple",
        "ArraySinglePrimitive",
        "ArraySingleObject",
        "ArraySingleString",
    };
    if (type < std::size(kNames)) return kNames[type];
    if (type == 21) return "MethodCall";
    if (type == 22) return "MethodReturn";
    return "unknown record type " + std::to_string(type);
}

// Thrown inside the decoder only; Read turns it into an Error.
struct ReadFailure {
    std::string message;
    std::size_t offset;
};

// Smallest encoded size of one raw primitive value, used to bound counts by the bytes left.
std::size_t MinSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        default:
            return 8;
    }
}

// 4 is a gap in the numbering of primitive types. PrimitiveTypeField calls this before its cast,
// so a PrimitiveType read from the stream is in range.
bool ValidPrimitive(std::uint8_t v) {
    return v >= 1 && v <= 16 && v != 4;
}

// Where a decoded value goes; references are patched through it after the whole stream is read.
struct Slot {
    Object* holder;  // a ClassObject (members) or ArrayObject (items)
    std::size_t index;
    Value& get() const {
        if (holder->kind() == ObjectKind::Class) {
            return static_cast<ClassObject*>(holder)->members[index].value;
        }
        return static_cast<ArrayObject*>(holder)->items[index];
    }
};

// A reference still to be patched. `offset` is where its record began, so that a failure found
// after the whole stream is read can still point at the culprit.
struct Fixup {
    Slot slot;
    std::int32_t id;
    std::size_t offset;
    bool mustBeString;
};

// The layout of a class, stored under the object id of the record that spelled it out, so that
// later ClassWithId records can reuse it. memberNames and memberTypes run in parallel and have
// equal length.
struct ClassMeta {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
};

// What one value record decoded to: a value, a pending reference, or a run of nulls.
struct Decoded {
    Value value;
    std::int32_t reference = 0;
    std::size_t referenceOffset = 0;
    bool isNullRun = false;  // one of the two null-run records, standing for nullRun items
    std::uint32_t nullRun = 0;
};

// Holds the state of one decoding run. pos_ moves only forward, and each read checks the bytes
// left before it advances. Objects are created in graph_ as their records are met, objects_ finds
// them by id, and fixups_ waits for Resolve. bytes_ and options_ are borrowed and must outlive the
// decoder.
class Decoder {
  public:
    Decoder(std::span<const std::uint8_t> bytes, const ReadOptions& options)
        : bytes_(bytes), options_(options) {}

    // Reads the header, then top-level records up to MessageEnd, and only then resolves
    // references, since one may name an object defined later. Bytes after MessageEnd are not read;
    // streamLength tells the caller where the stream stopped.
    Graph Run() {
        ReadHeader();
        while (true) {
            std::size_t at = pos_;
            std::uint8_t type = U8("record type");
            if (type == kMessageEnd) break;
            if (type == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // Null means that the type defines no object. A bare ObjectNull or MemberReference
            // ends up here, as it has no member or item to fill at this level.
            if (!ReadObjectRecord(type, at, 0)) {
                Fail(RecordName(type) + " cannot stand at the top level of the stream", at);
            }
        }
        graph_.streamLength = pos_;
        Resolve();
        return std::move(graph_);
    }

  private:
    [[noreturn]] void Fail(std::string message, std::size_t at) {
        throw ReadFailure{std::move(message), at};
    }

    // The subtraction cannot wrap, because pos_ never passes the end: Raw calls Need first and
    // String compares its length with this value.
    std::size_t Left() const { return bytes_.size() - pos_; }

    // The member or array item being decoded, for messages: "SaveData.SaveTime",
    // "array 4[2]".
    struct Where {
        // Borrowed pointers, so whoever sets where_ must restore the former value before the
        // strings go away. ReadClass and ReadItems both do so after each value.
        const std::string* owner = nullptr;
        const std::string* member = nullptr;  // null for an array item
        std::size_t index = 0;
    };
    std::string WhereText() const {
        if (!where_.owner) return {};
        if (where_.member) return *where_.owner + "." + *where_.member;
        return *where_.owner + "[" + std::to_string(where_.index) + "]";
    }

    // `what` with the class record whose header is being read, or else the value being read.
    std::string Qualify(const char* what) const {
        // header_ wins over where_ because a class nested in a member still has the outer member
        // in where_ while its own metadata is being read.
        if (!header_.empty()) return std::string(what) + " in " + header_;
        std::string where = WhereText();
        return where.empty() ? std::string(what) : std::string(what) + " of " + where;
    }

    void Need(std::size_t n, const char* what) {
        if (Left() < n) {
            Fail("truncated: " + Qualify(what) + " needs " + std::to_string(n) + " bytes, " +
                     std::to_string(Left()) + " left",
                 pos_);
        }
    }

    template <class T>
    T Raw(const char* what) {
        Need(sizeof(T), what);
        T v;
        // memcpy is used because a field may start at any byte, and reading through a cast pointer
        // could be misaligned.
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    std::uint8_t U8(const char* what) { return Raw<std::uint8_t>(what); }
    std::int32_t I32(const char* what) { return Raw<std::int32_t>(what); }

    // Reads a signed 32-bit count and rejects negative ones, so callers can cast the result to an
    // unsigned size without getting a huge number.
    std::int32_t Count(const char* what) {
        std::size_t at = pos_;
        std::int32_t n = I32(what);
        if (n < 0) Fail(Qualify(what) + " is negative (" + std::to_string(n) + ")", at);
        return n;
    }

    // Adds to the running total and fails once it passes the budget. Callers charge before they
    // allocate, or the limit would come too late. The total is never lowered, so temporary strings
    // count as well.
    void Charge(std::size_t bytes) {
        used_ += bytes;
        if (used_ > options_.maxGraphBytes) {
            Fail("decoded graph exceeds the memory budget of " +
                     std::to_string(options_.maxGraphBytes) + " bytes",
                 pos_);
        }
    }

    // Reads a string whose length comes first, seven bits per byte with the lowest bits first and
    // the top bit marking that more follow. The bytes AC 02 give 0x2C + (2 << 7) = 300. The text
    // is copied as raw bytes and is not checked to be valid UTF-8.
    std::string String(const char* what) {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = U8(what);
            if (i == 4 && (b & 0x80)) {
                Fail(Qualify(what) + ": length prefix longer than 5 bytes", at);
            }
            // The fifth byte is shifted by 28, so only its lowest three bits fit below 2^31. Any
            // of the bits in 0x78 would take the length past that or be lost in the shift.
            if (i == 4 && (b & 0x78)) {
                Fail(Qualify(what) + ": length prefix above 2^31 - 1", at);
            }
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > Left()) {
            Fail(Qualify(what) + ": length " + std::to_string(length) + " runs past the end (" +
                     std::to_string(Left()) + " bytes left)",
                 at);
        }
        // Charged only after the length is known to fit in the stream, and before the copy is
        // made.
        Charge(length);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    void ReadHeader() {
        std::uint8_t type = U8("header");
        if (type != kHeader) {
            Fail("not an MS-NRBF stream: first record is " + RecordName(type) +
                     ", expected SerializationHeaderRecord",
                 0);
        }
        rootOffset_ = pos_;
        rootId_ = I32("header RootId");
        // HeaderId and the minor version are read just to move past them. All four integers must
        // be consumed, or the next record would start at the wrong byte.
        I32("header HeaderId");
        std::size_t at = pos_;
        std::int32_t major = I32("header MajorVersion");
        I32("header MinorVersion");
        if (major != 1) Fail("unsupported major version " + std::to_string(major), at);
    }

    void ReadLibrary() {
        std::size_t at = pos_;
        std::int32_t id = I32("BinaryLibrary LibraryId");
        std::string name = String("BinaryLibrary LibraryName");
        // emplace leaves an existing entry alone and reports it, so a second definition fails
        // instead of changing what earlier records meant. Library ids have their own table and do
        // not clash with object ids.
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail("library id " + std::to_string(id) + " defined twice", at);
        }
    }

    // Libraries must be defined before use, unlike objects: there is no fix-up for them. `at` is
    // the position of the id field, taken by the caller before reading it.
    const std::string& Library(std::size_t at, std::int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            Fail("library id " + std::to_string(id) + " is not defined before its use", at);
        }
        return it->second;
    }

    // Registers an object under its id, which may be negative but not 0. 0 is also how the JSON
    // writer recognises an object without an id. Duplicates fail, so a reference has one possible
    // target.
    void Define(Object& object, std::int32_t id, std::size_t at) {
        if (id == 0) Fail("object id 0 is not valid", at);
        if (!objects_.emplace(id, &object).second) {
            Fail("object id " + std::to_string(id) + " defined twice", at);
        }
        object.id = id;
    }

    PrimitiveType PrimitiveTypeField(const char* what) {
        std::size_t at = pos_;
        std::uint8_t v = U8(what);
        if (!ValidPrimitive(v)) {
            Fail(Qualify(what) + ": invalid primitive type " + std::to_string(v), at);
        }
        return static_cast<PrimitiveType>(v);
    }

    BinaryType BinaryTypeField(const char* what) {
        std::size_t at = pos_;
        std::uint8_t v = U8(what);
        // The check comes before the cast because later switches on BinaryType assume one of the
        // eight values 0 to 7.
        if (v > 7) Fail(Qualify(what) + ": invalid binary type " + std::to_string(v), at);
        return static_cast<BinaryType>(v);
    }

    // The AdditionalInfo that follows a binary type, completing `type`.
    void AdditionalInfo(TypeInfo& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = PrimitiveTypeField("primitive type");
                break;
            case BinaryType::SystemClass:
                type.className = String("class type name");
                break;
            case BinaryType::Class: {
                type.className = String("class type name");
                // The position is saved first so that an unknown library is reported at the id
                // field and not after it.
                std::size_t at = pos_;
                type.library = Library(at, I32("class type LibraryId"));
                break;
            }
            default:
                break;
        }
        // The library name is copied from the table for a mere 4-byte id. Without this charge a
        // short stream could name one long library many times and grow far beyond its own size.
        Charge(type.className.size() + type.library.size());
    }

    Primitive ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: {
                std::size_t at = pos_;
                std::uint8_t b = U8("Boolean");
                // Any other byte is an error and not taken as true, so a misread stream is noticed
                // early.
                if (b > 1) Fail("Boolean value " + std::to_string(b) + " is not 0 or 1", at);
                return b == 1;
            }
            case PrimitiveType::Byte:
                return Raw<std::uint8_t>("Byte");
            case PrimitiveType::SByte:
                return Raw<std::int8_t>("SByte");
            case PrimitiveType::Int16:
                return Raw<std::int16_t>("Int16");
            case PrimitiveType::UInt16:
                return Raw<std::uint16_t>("UInt16");
            case PrimitiveType::Int32:
                return Raw<std::int32_t>("Int32");
            case PrimitiveType::UInt32:
                return Raw<std::uint32_t>("UInt32");
            case PrimitiveType::Int64:
                return Raw<std::int64_t>("Int64");
            case PrimitiveType::UInt64:
                return Raw<std::uint64_t>("UInt64");
            case PrimitiveType::Single:
                return Raw<float>("Single");
            case PrimitiveType::Double:
                return Raw<double>("Double");
            case PrimitiveType::TimeSpan:
                return TimeSpan{Raw<std::int64_t>("TimeSpan")};
            case PrimitiveType::DateTime:
                return DateTime{Raw<std::uint64_t>("DateTime")};
            case PrimitiveType::Decimal: {
                Decimal d{String("Decimal")};
                // The digits were charged by String already; this adds the object that holds them.
                Charge(sizeof(Decimal));
                return d;
            }
            case PrimitiveType::Char:
                return ReadChar();
        }
        Fail("invalid primitive type", pos_);
    }

    // Decodes one UTF-8 character straight from the stream, with the same shortest-form and
    // surrogate checks as the JSON side. Here bad bytes fail the read instead of turning into
    // U+FFFD, since after a wrong length the following fields would be out of step.
    Char ReadChar() {
        std::size_t at = pos_;
        std::uint8_t b0 = U8("Char");
        int extra = 0;
        char32_t code = 0;
        if (b0 < 0x80) {
            code = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, code = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, code = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, code = b0 & 0x07;
        } else {
            Fail("Char: invalid UTF-8 lead byte", at);
        }
        for (int i = 0; i < extra; ++i) {
            std::uint8_t b = U8("Char");
            if ((b & 0xC0) != 0x80) Fail("Char: invalid UTF-8 sequence", at);
            code = (code << 6) | (b & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            Fail("Char: invalid UTF-8 sequence", at);
        }
        return Char{code};
    }

    // Reads a record that defines an object (class, array or string) and returns it, or null
    // when `type` is not such a record. `depth` counts the records it is nested inside.
    Object* ReadObjectRecord(std::uint8_t type, std::size_t at, int depth) {
        // Checked before any recursion: classes and arrays read their values through ReadValue,
        // which comes back here with depth + 1. This limit bounds the use of the call stack.
        if (depth > options_.maxDepth) {
            Fail("records nested deeper than " + std::to_string(options_.maxDepth), at);
        }
        switch (type) {
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return &ReadClass(type, depth);
            case kSystemClassWithMembers:
            case kClassWithMembers:
                Fail(RecordName(type) +
                         " (members without types) is not supported: the member types are "
                         "unknown",
                     at);
            case kBinaryObjectString: {
                std::size_t idAt = pos_;
                std::int32_t id = I32("BinaryObjectString ObjectId");
                std::string text = String("BinaryObjectString Value");
                // Even an empty string costs an object, so the object is charged apart from the
                // text.
                Charge(sizeof(StringObject));
                StringObject& s = graph_.NewString(std::move(text));
                Define(s, id, idAt);
                return &s;
            }
            case kBinaryArray:
                return &ReadBinaryArray(depth);
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                return &ReadSingleArray(type, depth);
            default:
                return nullptr;
        }
    }

    // Reads a class instance in three steps: get the layout, either from the record or by an
    // earlier id; build the object with all its members named and typed; then read the values in
    // member order. Values carry no names, so the layout must be complete before the first one is
    // read.
    ClassObject& ReadClass(std::uint8_t type, int depth) {
        const char* recordName = type == kClassWithId ? "ClassWithId"
                                 : type == kClassWithMembersAndTypes
                                     ? "ClassWithMembersAndTypes"
                                     : "SystemClassWithMembersAndTypes";
        std::size_t idAt = pos_;
        std::int32_t id = I32("class ObjectId");
        const ClassMeta* meta = nullptr;
        if (type == kClassWithId) {
            std::size_t metaAt = pos_;
            std::int32_t metadataId = I32("ClassWithId MetadataId");
            // Only records that spell out their members are stored in metas_. A ClassWithId must
            // therefore name such a record, not another ClassWithId.
            auto it = metas_.find(metadataId);
            if (it == metas_.end()) {
                Fail("ClassWithId MetadataId " + std::to_string(metadataId) +
                         " names no earlier class record",
                     metaAt);
            }
            meta = &it->second;
        } else {
            ClassMeta m;
            // Set in two stages so that an error in the class name itself shows the record type,
            // and later ones also show the class. It is cleared once the metadata is done, so
            // errors in values name the member instead.
            header_ = recordName;
            m.name = String("class name");
            header_ = std::string(recordName) + " \"" + m.name + "\"";
            std::int32_t count = Count("class MemberCount");
            // Each member needs at least a name byte and a type byte.
            if (static_cast<std::size_t>(count) > Left() / 2) {
                Fail(std::string(recordName) + " " + m.name + ": " + std::to_string(count) +
                         " members cannot fit in the " + std::to_string(Left()) + " bytes left",
                     pos_);
            }
            Charge(static_cast<std::size_t>(count) * (sizeof(std::string) + sizeof(TypeInfo)));
            m.memberNames.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) m.memberNames.push_back(String("member name"));
            m.memberTypes.resize(static_cast<std::size_t>(count));
            // The wire holds all the names, then all the type bytes, then all the additional info.
            // The loops cannot be merged into one pass per member.
            for (TypeInfo& t : m.memberTypes) t.kind = BinaryTypeField("member binary type");
            for (TypeInfo& t : m.memberTypes) AdditionalInfo(t);
            if (type == kClassWithMembersAndTypes) {
                std::size_t libAt = pos_;
                m.library = Library(libAt, I32("class LibraryId"));
            }
            header_.clear();
            if (metas_.count(id)) Fail("object id " + std::to_string(id) + " defined twice", idAt);
            // The pointer stays valid even when nested classes add entries later, because
            // unordered_map does not move its elements on a rehash.
            meta = &metas_.emplace(id, std::move(m)).first->second;
        }

        std::size_t count = meta->memberNames.size();
        // A ClassWithId takes 9 bytes before its values yet copies the names and types of the
        // whole class, so the budget is charged per object and per member and not just when the
        // layout is read.
        Charge(sizeof(ClassObject) + meta->name.size() + meta->library.size());
        ClassObject& object = graph_.NewClass(meta->name, meta->library);
        // Registered before the members are read, so a duplicate id is caught before any nested
        // record is decoded.
        Define(object, id, idAt);
        // A value type is recognised by a negative id on a record nested in another. A class at
        // the top level is not marked, whatever its id.
        object.isValueType = depth > 0 && id < 0;
        // Sized once, before any value is read: where_ points at the member names, and fix-ups
        // hold member indexes.
        object.members.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const TypeInfo& t = meta->memberTypes[i];
            Charge(sizeof(Member) + meta->memberNames[i].size() + t.className.size() +
                   t.library.size());
            object.members[i].name = meta->memberNames[i];
            object.members[i].type = t;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const TypeInfo type = object.members[i].type;  // a copy: the slot is filled below
            // Reading the value may decode nested objects that set where_ themselves, so the outer
            // place is kept and put back.
            Where outer = where_;
            where_ = Where{&object.name, &object.members[i].name, 0};
            Decoded d = ReadValue(type, depth, false);
            where_ = outer;
            Place(Slot{&object, i}, std::move(d), type.kind == BinaryType::String);
        }
        return object;
    }

    // Stores a finished value at once, or queues a reference for Resolve; until then the slot
    // keeps its default value. Null runs must not come here, as ReadItems expands them itself.
    void Place(Slot slot, Decoded d, bool mustBeString) {
        if (d.reference != 0) {
            fixups_.push_back(Fixup{slot, d.reference, d.referenceOffset, mustBeString});
        } else {
            slot.get() = std::move(d.value);
        }
    }

    // One value of declared type `type` (a member's or an array item's). Null runs are accepted
    // only when `inArray`.
    Decoded ReadValue(const TypeInfo& type, int depth, bool inArray) {
        Decoded d;
        // Values declared primitive stand bare in the stream without a record type byte. Reading
        // one here would eat the first byte of the value.
        if (type.kind == BinaryType::Primitive) {
            d.value = ReadPrimitive(type.primitive);
            return d;
        }
        while (true) {
            std::size_t at = pos_;
            std::uint8_t rt = U8("value record type");
            // A library definition may stand before the value that needs it. It fills no slot, so
            // the loop goes on to the next record.
            if (rt == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            auto misplaced = [&] {
                Fail(RecordName(rt) + " cannot stand for " + WhereText() + " (declared " +
                         type.Describe() + ")",
                     at);
            };
            switch (rt) {
                case kObjectNull:
                    return d;
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    // A run stands for several consecutive items, which makes sense in an array
                    // but not for a single member.
                    if (!inArray) misplaced();
                    d.isNullRun = true;
                    d.nullRun =
                        rt == kObjectNullMultiple256
                            ? U8("ObjectNullMultiple256 NullCount")
                            : static_cast<std::uint32_t>(Count("ObjectNullMultiple NullCount"));
                    // A run has no reference, so this field is borrowed to say where the run
                    // began, for the overflow message in ReadItems.
                    d.referenceOffset = at;
                    return d;
                }
                case kMemberReference: {
                    std::size_t idAt = pos_;
                    std::int32_t id = I32("MemberReference IdRef");
                    if (id <= 0) {
                        Fail("MemberReference to invalid id " + std::to_string(id), idAt);
                    }
                    d.reference = id;
                    d.referenceOffset = at;
                    return d;
                }
                case kMemberPrimitiveTyped: {
                    // This record holds a primitive along with its own type byte, as needed where
                    // the declared type does not fix one. A slot declared as a string cannot take
                    // it.
                    if (type.kind == BinaryType::String) misplaced();
                    PrimitiveType p = PrimitiveTypeField("MemberPrimitiveTyped PrimitiveType");
                    d.value = ReadPrimitive(p);
                    return d;
                }
                case kBinaryObjectString:
                    break;
                default:
                    // A slot declared as a string accepts a string record, a null or a reference;
                    // other records stop here before they are decoded.
                    if (type.kind == BinaryType::String) misplaced();
                    break;
            }
            Object* object = ReadObjectRecord(rt, at, depth + 1);
            // Record types that define no object, such as MessageEnd in place of a value, come
            // back as null.
            if (!object) misplaced();
            d.value = Value(object);
            return d;
        }
    }

    // Reads items into `array` until it holds `total`, expanding null runs.
    void ReadItems(ArrayObject& array, std::size_t total, int depth) {
        const TypeInfo type = array.itemType;
        std::string owner = "array " + std::to_string(array.id);
        bool primitive = type.kind == BinaryType::Primitive;
        if (primitive) {
            std::size_t min = MinSize(type.primitive);
            // Dividing the bytes left avoids overflow in a product. With 10 bytes left and Int32
            // items, 10 / 4 = 2, so a count of 3 fails before anything is reserved.
            if (total > Left() / min) {
                Fail(owner + ": " + std::to_string(total) + " " +
                         std::string(PrimitiveTypeName(type.primitive)) +
                         " items cannot fit in the " + std::to_string(Left()) + " bytes left",
                     pos_);
            }
        }
        // Null runs may stand for many items, so for reference items the bytes left do not bound
        // the count; the memory budget does, and the reservation below stays within the bytes.
        Charge(total * sizeof(Value));
        // For 1000 declared items and 20 bytes left this reserves 21 places. Null runs can still
        // fill the rest, in which case the vector grows as needed.
        array.items.reserve(std::min(total, Left() + 1));
        Where outer = where_;
        while (array.items.size() < total) {
            where_ = Where{&owner, nullptr, array.items.size()};
            Decoded d = ReadValue(type, depth, true);
            where_ = outer;
            if (d.isNullRun) {
                // With 5 items declared and 2 read, 3 are left: a run of 3 completes the array and
                // a run of 4 fails. A run of 0 adds nothing, but it has consumed bytes, so the
                // loop still moves towards the end of the stream.
                std::size_t left = total - array.items.size();
                if (d.nullRun > left) {
                    Fail("null run of " + std::to_string(d.nullRun) + " overflows " + owner + " (" +
                             std::to_string(left) + " items left)",
                         d.referenceOffset);
                }
                array.items.resize(array.items.size() + d.nullRun);
                continue;
            }
            // The item must exist before Place is called, because the slot refers to it by index.
            array.items.emplace_back();
            Place(Slot{&array, array.items.size() - 1}, std::move(d),
                  type.kind == BinaryType::String);
        }
    }

    ArrayObject& NewArray(std::int32_t id, std::size_t idAt) {
        Charge(sizeof(ArrayObject));
        // Created with a blank item type; the callers set the type and lengths before ReadItems,
        // which takes the item type from the array.
        ArrayObject& array = graph_.NewArray(TypeInfo());
        Define(array, id, idAt);
        return array;
    }

    ArrayObject& ReadSingleArray(std::uint8_t type, int depth) {
        std::size_t idAt = pos_;
        std::int32_t id = I32("array ObjectId");
        std::int32_t length = Count("array Length");
        // Only the primitive form has a type byte, and it follows the length, so it must be read
        // at this point.
        TypeInfo itemType = type == kArraySinglePrimitive
                                ? TypeInfo::Of(PrimitiveTypeField("array PrimitiveType"))
                            : type == kArraySingleString ? TypeInfo::String()
                                                         : TypeInfo::Object();
        ArrayObject& array = NewArray(id, idAt);
        array.itemType = std::move(itemType);
        array.lengths = {length};
        ReadItems(array, static_cast<std::size_t>(length), depth);
        return array;
    }

    ArrayObject& ReadBinaryArray(int depth) {
        std::size_t idAt = pos_;
        std::int32_t id = I32("BinaryArray ObjectId");
        std::size_t typeAt = pos_;
        std::uint8_t arrayType = U8("BinaryArray BinaryArrayType");
        if (arrayType > 5) {
            Fail("BinaryArray: invalid array type " + std::to_string(arrayType), typeAt);
        }
        std::size_t rankAt = pos_;
        std::int32_t rank = I32("BinaryArray Rank");
        // .NET arrays have at most 32 dimensions.
        if (rank < 1 || rank > 32) {
            Fail("BinaryArray: rank " + std::to_string(rank) + " outside 1..32", rankAt);
        }
        // Types 0 to 2 are the single, jagged and rectangular shapes, and 3 to 5 are the same
        // shapes with a lower bound per dimension. The remainder by 3 further down drops that
        // difference: 4 becomes 1, jagged.
        bool offsets = arrayType >= 3;
        std::vector<std::int32_t> lengths, lowerBounds;
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t n = Count("BinaryArray Length");
            lengths.push_back(n);
            // Checked after each factor, so the product stays below 2^31 * 2^31 = 2^62 and cannot
            // overflow 64 bits. A length of 0 makes the total 0, but the remaining lengths are
            // still read to stay in step.
            total *= static_cast<std::uint64_t>(n);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail("BinaryArray: more than 2^31 - 1 items", rankAt);
            }
        }
        if (offsets) {
            for (std::int32_t i = 0; i < rank; ++i)
                lowerBounds.push_back(I32("BinaryArray LowerBound"));
        }
        TypeInfo itemType;
        itemType.kind = BinaryTypeField("BinaryArray item type");
        AdditionalInfo(itemType);
        ArrayObject& array = NewArray(id, idAt);
        array.shape = static_cast<ArrayShape>(arrayType % 3);
        array.lengths = std::move(lengths);
        array.lowerBounds = std::move(lowerBounds);
        array.itemType = std::move(itemType);
        // All dimensions are read as one flat list: lengths 2 and 3 give 6 items.
        ReadItems(array, static_cast<std::size_t>(total), depth);
        return array;
    }

    // Patches the queued references once objects_ is complete, so forward references, shared
    // objects and cycles need no special treatment. The string check has to wait until now too, as
    // the target's kind may be unknown when the reference is read.
    void Resolve() {
        for (const Fixup& f : fixups_) {
            auto it = objects_.find(f.id);
            if (it == objects_.end()) {
                Fail("MemberReference to object id " + std::to_string(f.id) +
                         ", which is never defined",
                     f.offset);
            }
            if (f.mustBeString && it->second->kind() != ObjectKind::String) {
                Fail("MemberReference to object id " + std::to_string(f.id) +
                         " where a string is declared, but it is not a string",
                     f.offset);
            }
            f.slot.get() = Value(it->second);
        }
        // The root is looked up last and by id, since its record need not be the first one. A root
        // id of 0 fails here, because Define accepts no such object.
        auto root = objects_.find(rootId_);
        if (root == objects_.end()) {
            Fail("the header's root id " + std::to_string(rootId_) + " is never defined",
                 rootOffset_);
        }
        graph_.root = Value(root->second);
    }

    std::span<const std::uint8_t> bytes_;
    const ReadOptions& options_;
    std::size_t pos_ = 0;
    std::size_t used_ = 0;
    std::size_t rootOffset_ = 0;
    Where where_;
    std::string header_;  // the class record whose metadata is being read
    std::int32_t rootId_ = 0;
    Graph graph_;
    std::unordered_map<std::int32_t, Object*> objects_;
    std::unordered_map<std::int32_t, ClassMeta> metas_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<Fixup> fixups_;
};

}  // namespace

// The boundary where exceptions become results: a ReadFailure keeps its offset, while running out
// of memory has no place in the stream and reports 0. On failure the partly built graph is
// destroyed with the decoder.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    try {
        Decoder decoder(bytes, options);
        return decoder.Run();
    } catch (const ReadFailure& f) {
        return Error{f.message, f.offset};
    } catch (const std::bad_alloc&) {
        return Error{"out of memory while decoding", 0};
    }
}

}  // namespace nrbf
