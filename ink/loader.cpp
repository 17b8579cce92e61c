// Story loading: one pass over the simdjson DOM of a compiled story into the compact form
// (containers, nodes and side tables), with clear errors naming where a story is broken.
#include <simdjson.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iterator>
#include <new>
#include <string>

#include "ink/runtime.h"

namespace ink::detail {

// Header and text share one malloc block. Only s.size() is added to sizeof(StrRep), so the struct
// itself must have room for the terminating zero. The caller chooses the starting reference count.
StrRep* NewStr(std::string_view s, uint32_t refs) {
    auto* r = static_cast<StrRep*>(std::malloc(sizeof(StrRep) + s.size()));
    r->refs = refs;
    r->len = static_cast<uint32_t>(s.size());
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!s.empty()) std::memcpy(r->data, s.data(), s.size());
    r->data[s.size()] = 0;
    return r;
}

// Members are destroyed after this body has run, by which time the arena is freed. Everything that
// can hold a value is therefore emptied here first; a new member that stores values has to join
// this list.
Runtime::~Runtime() {
    // Values in the state may point at arena strings; drop them before the arena.
    flow = Flow();
    snap = Snapshot();
    evalStack.clear();
    globals.clear();
    defaultGlobals.clear();
    undo.clear();
    constants.clear();
    nameAsListItem.clear();
    for (char* a : arena) std::free(a);
}

namespace {
constexpr size_t kArenaBlockMax = 1 << 20;
}

// Bump allocation out of large malloc blocks. Blocks never move and are freed together in the
// destructor, so a returned pointer stays valid for the life of the Runtime. Sizes are rounded up
// to 8 bytes, which keeps the next allocation aligned: 13 becomes 16.
char* Runtime::ArenaAlloc(size_t n) {
    // Each block remembers its fill level in its first 16 bytes.
    n = (n + 7) & ~size_t(7);
    // Load sets this to half the length of the story text, held between 64 KB and 1 MB; a text of
    // 500000 bytes gives blocks of 250000.
    const size_t kArenaBlock = arenaBlock;
    if (n + 16 > kArenaBlock) {
        char* b = static_cast<char*>(std::malloc(n + 16));
        arena.insert(arena.begin(), b);  // oversized: a block of its own
        return b + 16;
    }
    if (arena.empty() || *reinterpret_cast<size_t*>(arena.back()) + n > kArenaBlock) {
        char* b = static_cast<char*>(std::malloc(kArenaBlock));
        *reinterpret_cast<size_t*>(b) = 16;
        arena.push_back(b);
    }
    char* b = arena.back();
    // A reference into the block header, so adding to it below advances the block. In a fresh
    // block a 5-byte request returns b + 16 and leaves the fill level at 24.
    size_t& used = *reinterpret_cast<size_t*>(b);
    char* p = b + used;
    used += n;
    return p;
}

// Gives text a lifetime independent of the parser, whose string buffer is reused by the next load.
// The added zero is not part of the length the caller sees.
char* Runtime::ArenaCopy(std::string_view s) {
    char* p = ArenaAlloc(s.size() + 1);
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    return p;
}

StrRep* Runtime::ImmortalStr(std::string_view s) {
    auto* r = reinterpret_cast<StrRep*>(ArenaAlloc(sizeof(StrRep) + s.size()));
    // The count starts at about a billion, so balanced retains and releases do not bring it to
    // zero. That matters because these bytes belong to the arena and cannot be passed to free on
    // their own.
    r->refs = 1u << 30;
    r->len = static_cast<uint32_t>(s.size());
    if (!s.empty()) std::memcpy(r->data, s.data(), s.size());
    r->data[s.size()] = 0;
    return r;
}

// Returns kNone for a name that has not been interned, and adds nothing.
uint32_t Runtime::FindName(std::string_view n) const {
    return nameIds.Find(n, names);
}

// Returns the id of a name, creating it on first sight. Ids are dense indices, and the vectors for
// values, defaults and flags are indexed by the same id, so each of them must grow by one entry
// here; missing one would shift later names onto the wrong entry.
uint32_t Runtime::InternName(std::string_view n) {
    uint32_t found = nameIds.Find(n, names);
    if (found != kNone) return found;
    uint32_t id = static_cast<uint32_t>(names.size());
    names.emplace_back(n);
    nameIds.Insert(id, names);
    globals.emplace_back();
    globalDefined.push_back(0);
    defaultGlobals.emplace_back();
    defaultDefined.push_back(0);
    changedFlag.push_back(0);
    nameAsListItem.emplace_back();
    // A name may denote a list item ("item" or "List.item").
    auto li = listItemByFullName.find(names[id]);
    if (li != listItemByFullName.end())
        nameAsListItem[id] =
            RValue::ListOf(SingleItemList(li->second, listItems[li->second].value));
    return id;
}

// An unknown name gets a new definition with no items, so a story can mention a list before, or
// without, declaring it. The returned index stays valid as the table grows, while a reference to
// the entry might not.
uint32_t Runtime::ListDefId(std::string_view name) {
    auto it = listDefByName.find(std::string(name));
    if (it != listDefByName.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(listDefs.size());
    listDefs.push_back(ListDef{std::string(name), {}});
    listDefByName.emplace(std::string(name), id);
    return id;
}

// Finds an item by list and name, or creates it. For an existing item the value argument is
// ignored and the stored one stands.
uint32_t Runtime::ListItemId(std::string_view origin, std::string_view item, int32_t value) {
    std::string full = std::string(origin) + "." + std::string(item);
    auto it = listItemByFullName.find(full);
    // The table also maps bare item names, so a hit counts only if the item's list really has the
    // requested name. Without this test, a bare name that itself contains a dot could be taken for
    // an item of another list.
    if (it != listItemByFullName.end() && listItems[it->second].def != kNone &&
        listDefs[listItems[it->second].def].name == origin)
        return it->second;
    uint32_t def = ListDefId(origin);
    uint32_t id = static_cast<uint32_t>(listItems.size());
    listItems.push_back(ListItemInfo{def, std::string(item), value});
    listDefs[def].items.push_back(id);
    listItemByFullName[full] = id;
    return id;
}

// The new list has no owner yet; callers wrap it at once in RValue::ListOf, which takes charge of
// freeing it.
ListRep* Runtime::SingleItemList(uint32_t item, int32_t value) const {
    auto* l = new ListRep();
    l->items.push_back(ListItemV{item, value});
    return l;
}

// ------------------------------------------------------------------ loader

namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// Thrown from any depth of the parse and caught in Load, which turns it into the error text.
struct LoadFail {
    std::string message;
};

// Finds the byte offset of the first JSON syntax problem (simdjson reports no position).
size_t FindSyntaxErrorOffset(std::string_view s) {
    // A small state machine, run after simdjson has already rejected the text. It returns the
    // offset of the first byte that does not fit, or the length if the text ends too soon or
    // nothing wrong is found. For {"a" 1} the key leads to kColon, the 1 is not a colon, and the
    // result is 5.
    size_t i = 0;
    const size_t n = s.size();
    auto ws = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    };
    std::vector<char> stack;  // '[' or '{'
    // What the next token has to be. The stack remembers which brackets are open, and so which
    // closer is allowed and whether a comma leads to a key or a value.
    enum { kValue, kAfterValue, kKey, kColon } want = kValue;
    for (;;) {
        ws();
        if (i >= n) return (want == kAfterValue && stack.empty()) ? n : n;
        char c = s[i];
        if (want == kValue) {
            if (c == '{') {
                stack.push_back('{');
                ++i;
                ws();
                // An empty object is closed here because kKey accepts nothing but a quote. A brace
                // straight after a comma is therefore reported as the error.
                if (i < n && s[i] == '}') {
                    stack.pop_back();
                    ++i;
                    want = kAfterValue;
                } else {
                    want = kKey;
                }
                continue;
            }
            if (c == '[') {
                stack.push_back('[');
                ++i;
                ws();
                // An empty array is closed here, since a closing bracket is not a value. In [1,]
                // the state after the comma is kValue, so the bracket at offset 3 is reported.
                if (i < n && s[i] == ']') {
                    stack.pop_back();
                    ++i;
                    want = kAfterValue;
                }
                continue;
            }
            if (c == '"') {
                ++i;
                while (i < n && s[i] != '"') {
                    // JSON does not allow raw control characters inside a string, so a line break
                    // in the text is reported where it stands.
                    if (static_cast<unsigned char>(s[i]) < 0x20) return i;
                    // Skips the escaped character as well, so that \" does not end the string. A
                    // backslash at the very end can carry i past n, which is why the test after
                    // the loop is >= and returns n.
                    if (s[i] == '\\') ++i;
                    ++i;
                }
                if (i >= n) return n;
                ++i;
                want = kAfterValue;
                continue;
            }
            if (c == '-' || (c >= '0' && c <= '9')) {
                // A minus with no digit after it is reported at the minus. Beyond that, digits,
                // dots, signs and exponent letters are taken as one run without checking their
                // order.
                size_t st = i;
                if (s[i] == '-') ++i;
                if (i >= n || !(s[i] >= '0' && s[i] <= '9')) return st;
                while (i < n && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.' || s[i] == 'e' ||
                                 s[i] == 'E' || s[i] == '+' || s[i] == '-'))
                    ++i;
                want = kAfterValue;
                continue;
            }
            for (const char* lit : {"true", "false", "null"}) {
                size_t len = std::strlen(lit);
                if (s.substr(i, len) == lit) {
                    i += len;
                    want = kAfterValue;
                    break;
                }
            }
            // Reached with kAfterValue only if one of the three literals matched; otherwise the
            // byte cannot start a value.
            if (want == kAfterValue) continue;
            return i;
        }
        if (want == kKey) {
            if (c != '"') return i;
            want = kValue;
            // reuse string scan
            ++i;
            while (i < n && s[i] != '"') {
                if (s[i] == '\\') ++i;
                ++i;
            }
            if (i >= n) return n;
            ++i;
            want = kColon;
            continue;
        }
        if (want == kColon) {
            if (c != ':') return i;
            ++i;
            want = kValue;
            continue;
        }
        // after value
        if (stack.empty()) return i;  // trailing content
        if (c == ',') {
            ++i;
            want = stack.back() == '{' ? kKey : kValue;
            continue;
        }
        // The closer must match the innermost opener. The state stays kAfterValue, because the
        // array or object just closed is itself a finished value in its parent.
        if ((c == ']' && stack.back() == '[') || (c == '}' && stack.back() == '{')) {
            stack.pop_back();
            ++i;
            continue;
        }
        return i;
    }
}

// Control command and native function names in an open-addressed table keyed by a hash of
// the length and the first, second and last bytes, so that matching a content string costs
// one or two probes instead of a scan.
struct TokenTable {
    struct Entry {
        // An empty name marks a free slot.
        std::string_view name;
        NK kind = NK::Value;
        uint8_t id = 0;
    };
    static constexpr size_t kSize = 256;  // a power of two, well above the token count
    Entry slots[kSize];
    // Reads the first and last bytes, so s must not be empty. For "ab" the sum is 262 + 3007 + 686
    // + 1666 = 5621, and the low eight bits give slot 245.
    static size_t Hash(std::string_view s) {
        size_t h = s.size() * 131u + static_cast<unsigned char>(s[0]) * 31u +
                   static_cast<unsigned char>(s[s.size() - 1]) * 7u;
        if (s.size() > 1) h += static_cast<unsigned char>(s[1]) * 17u;
        return h & (kSize - 1);
    }
    TokenTable() {
        // The id is the position in the name table and the kind says which table, so the order of
        // the names has to agree with the numbering used for commands and operations.
        for (int i = 0; i < kCmdCount; ++i) Add(kCmdNames[i], NK::Cmd, static_cast<uint8_t>(i));
        for (int i = 0; i < kOpCount; ++i) Add(kOpNames[i], NK::Op, static_cast<uint8_t>(i));
    }
    void Add(std::string_view n, NK k, uint8_t id) {
        // Linear probing: a taken slot passes the entry on to the next one, wrapping from 255 to
        // 0. The loop ends because the table is larger than the number of tokens.
        size_t h = Hash(n);
        while (!slots[h].name.empty()) h = (h + 1) & (kSize - 1);
        slots[h] = Entry{n, k, id};
    }
};

bool MatchToken(std::string_view s, NK& kind, uint8_t& id) {
    // Built on the first call; C++ guarantees that concurrent first calls construct it once.
    static const TokenTable table;
    if (s.empty()) return false;
    for (size_t h = TokenTable::Hash(s);; h = (h + 1) & (TokenTable::kSize - 1)) {
        const auto& e = table.slots[h];
        // Entries are never removed, so a free slot on the probe path proves that the name is
        // absent. It is also what ends the loop for unknown strings.
        if (e.name.empty()) return false;
        // Tokens are a few bytes: compare inline rather than call memcmp.
        bool same = e.name.size() == s.size();
        for (size_t i = 0; same && i < s.size(); ++i) same = e.name[i] == s[i];
        if (same) {
            kind = e.kind;
            id = e.id;
            return true;
        }
    }
}

// The parsed document's tape, read directly: each value is one 64-bit word (type in the top
// byte) or two for numbers; arrays and objects store the index just past their end and their
// element count, strings an offset into the string buffer (4-byte length, then the bytes).
// Walking it in place costs a fraction of going through dom::element for every value.
struct Tape {
    const uint64_t* t = nullptr;
    const uint8_t* strings = nullptr;

    char Type(size_t i) const { return static_cast<char>(t[i] >> 56); }
    // Index of the closing word of the array or object at i.
    size_t End(size_t i) const { return static_cast<uint32_t>(t[i]) - 1; }
    // Steps over a whole value, nested content included, in constant time. Numbers take two words,
    // so stepping by one would read the raw number as a type word.
    size_t After(size_t i) const {
        switch (Type(i)) {
            case '[':
            case '{':
                return static_cast<uint32_t>(t[i]);
            case 'l':
            case 'u':
            case 'd':
                return i + 2;
            default:
                return i + 1;
        }
    }
    // Elements of the array at i (the tape saturates the count at 2^24 - 1).
    size_t Count(size_t i) const {
        size_t n = static_cast<size_t>((t[i] >> 32) & simdjson::internal::JSON_COUNT_MASK);
        if (n < simdjson::internal::JSON_COUNT_MASK) return n;
        // A saturated count is just a lower bound, so the elements are walked and counted instead.
        n = 0;
        for (size_t e = i + 1, end = End(i); e < end; e = After(e)) ++n;
        return n;
    }
    // The view points into the parser's buffer and dies with the next parse on this thread or when
    // the parser is released. Text that outlives the load has to be copied, as ArenaCopy,
    // ImmortalStr and InternName do. The length is stored, so a string may contain zero bytes.
    std::string_view Str(size_t i) const {
        const uint8_t* p = strings + (t[i] & simdjson::internal::JSON_VALUE_MASK);
        uint32_t len;
        std::memcpy(&len, p, sizeof len);
        return {reinterpret_cast<const char*>(p + sizeof len), len};
    }
    int64_t Int(size_t i) const {
        int64_t v;
        // The word holds the raw bits of the number; memcpy reinterprets them without breaking
        // aliasing rules.
        std::memcpy(&v, &t[i + 1], sizeof v);
        return v;
    }
    uint64_t UInt(size_t i) const { return t[i + 1]; }
    double Double(size_t i) const {
        double v;
        std::memcpy(&v, &t[i + 1], sizeof v);
        return v;
    }
};

// Walks the tape by recursive descent and fills the tables of rt. ParseContainer handles arrays
// and hands strings to ParseString and objects to ParseObject; each yields one Node whose argument
// is an immediate value or an index into a side table. Indices are used throughout because the
// tables may move as they grow.
struct Loader {
    Runtime& rt;
    Tape tape;
    // Index of the shared newline constant, created at the first newline so that later ones add
    // nothing.
    uint32_t newlineConst = kNone;
    // Position being parsed, for error messages: a name, or an index when the name is empty.
    std::vector<std::pair<std::string_view, size_t>> pathStack;
    std::vector<uint32_t> namedScratch;  // named children of the containers being parsed
    static constexpr size_t kNoIndex = ~size_t(0);

    // Each open container contributes an index, and a named child adds its key in front. Inside a
    // terminator the index is kNoIndex and is left out, so element 3 of a child called knot reads
    // "root.knot.3".
    std::string Where() const {
        std::string p = "root";
        for (auto& s : pathStack) {
            if (s.first.empty() && s.second == kNoIndex) continue;
            p += '.';
            if (s.first.empty())
                p += std::to_string(s.second);
            else
                p.append(s.first);
        }
        return p;
    }
    [[noreturn]] void Fail(const std::string& what) { throw LoadFail{what + " at " + Where()}; }

    static bool IsIndexLike(std::string_view) { return false; }

    Node MakeValueNode(VK kind, uint32_t arg) {
        Node n{NK::Value, static_cast<uint8_t>(kind), 0, arg};
        return n;
    }
    uint32_t AddConst(RValue v) {
        rt.constants.push_back(std::move(v));
        return static_cast<uint32_t>(rt.constants.size() - 1);
    }
    // Also serves divert targets and tags, which are stored as strings under another kind.
    uint32_t StrConst(std::string_view s, VK kind) {
        RValue& v = rt.constants.emplace_back();  // built in place: no temporary to release
        v.k = kind;
        v.s = rt.ImmortalStr(s);
        return static_cast<uint32_t>(rt.constants.size() - 1);
    }

    std::string_view GetString(size_t v, const char* field) {
        if (tape.Type(v) != '"') Fail(std::string("field \"") + field + "\" must be a string");
        return tape.Str(v);
    }

    // Tries the fixed forms in turn; the order matters. The '^' prefix comes first, so that text
    // such as "^<>" or "^void" stays plain text and is not taken for glue or void. The prefix
    // itself is dropped.
    Node ParseString(std::string_view s) {
        if (!s.empty() && s[0] == '^')
            return MakeValueNode(VK::String, StrConst(s.substr(1), VK::String));
        if (s.size() == 1 && s[0] == '\n') {
            if (newlineConst == kNone) newlineConst = StrConst("\n", VK::String);
            return MakeValueNode(VK::String, newlineConst);
        }
        if (s.size() == 2 && s[0] == '<' && s[1] == '>') return MakeValueNode(VK::Glue, 0);
        if (s.size() == 4 && s[0] == 'v' && s[1] == 'o' && s[2] == 'i' && s[3] == 'd')
            return MakeValueNode(VK::Void, 0);
        NK kind;
        uint8_t id;
        if (MatchToken(s, kind, id)) return Node{kind, id, 0, 0};
        // "123.0f": a float written by inkjs itself.
        if (s.size() >= 2 && s.back() == 'f') {
            std::string_view d = s.substr(0, s.size() - 1);
            size_t dot = d.find('.');
            // A digit is required on both sides of the dot: "1.5f" passes, while "5f" and ".5f"
            // fall through to the error below.
            bool ok = dot != std::string_view::npos && dot > 0 && dot + 1 < d.size();
            for (size_t i = 0; ok && i < d.size(); ++i)
                if (i != dot && !(d[i] >= '0' && d[i] <= '9')) ok = false;
            // The copy is needed because strtod reads up to a terminator, and the view has none at
            // its end.
            if (ok)
                return MakeValueNode(
                    VK::Float,
                    AddConst(RValue::Float(std::strtod(std::string(d).c_str(), nullptr))));
        }
        Fail("unknown content string \"" + std::string(s) + "\"");
    }

    // Integers are cut to their low 32 bits, so 4294967297 becomes 1. Booleans count as 1 and 0,
    // which lets flag fields be written either way.
    int32_t ToInt32(size_t v) {
        switch (tape.Type(v)) {
            case 'l':
                return static_cast<int32_t>(static_cast<uint32_t>(tape.Int(v)));
            case 'u':
                return static_cast<int32_t>(static_cast<uint32_t>(tape.UInt(v)));
            case 'd': {
                double d = tape.Double(v);
                // The cast truncates toward zero, so the limits lie just outside the int range:
                // -2147483648.5 still becomes -2147483648. Writing the test as a negation also
                // rejects NaN, for which a cast would be undefined.
                if (!(d > -2147483649.0 && d < 2147483648.0))
                    Fail("number out of range for an integer");
                return static_cast<int32_t>(d);
            }
            case 't':
                return 1;
            case 'f':
                return 0;
            default:
                Fail("expected an integer");
        }
    }

    // An integer value in content: ints are 32-bit, so a wider literal wraps, with a warning.
    int32_t ContentInt(size_t v) {
        if (tape.Type(v) == 'l') {
            int64_t i = tape.Int(v);
            // A value one past the top, 2147483648, fails this test and comes out below as
            // -2147483648 with a warning.
            if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
        }
        int32_t w = ToInt32(v);  // wider than 32 bits
        rt.loadWarnings.push_back("integer literal at " + Where() +
                                  " does not fit in 32 bits; it wraps to " + std::to_string(w));
        return w;
    }

    // Records the path and its owner without looking anything up, since the target may be a
    // container that has not been parsed yet.
    PathRef MakeRef(std::string_view path, uint32_t owner, int32_t) {
        PathRef r;
        r.path = rt.ImmortalStr(path);
        r.owner = owner;
        return r;
    }

    // A list value: {"list": {"Origin.item": value, ...}, "origins": [...]} at tape index o.
    RValue ParseList(size_t o, size_t content) {
        if (tape.Type(content) != '{') Fail("\"list\" must be an object");
        auto* l = new ListRep();
        RValue holder = RValue::ListOf(l);  // frees the list if a Fail below throws
        // Keys and values alternate: a key is one word, its value starts at k + 1, and the word
        // after that value is the next key or the end.
        for (size_t k = content + 1, end = tape.End(content); k < end; k = tape.After(k + 1)) {
            std::string_view key = tape.Str(k);
            size_t dot = key.find('.');
            // The first dot splits the key, so "Fruit.apple" gives list Fruit and item apple. A
            // key without a dot has an empty list name, and "?" is turned into the same below.
            std::string_view origin =
                dot == std::string_view::npos ? std::string_view() : key.substr(0, dot);
            std::string_view item = dot == std::string_view::npos ? key : key.substr(dot + 1);
            int32_t v = ToInt32(k + 1);
            uint32_t id = rt.ListItemId(origin == "?" ? std::string_view() : origin, item, v);
            bool dup = false;
            // Two keys can lead to the same item, such as "?.apple" and "apple"; the first value
            // is kept.
            for (auto& it : l->items) dup = dup || it.item == id;
            if (!dup) l->items.push_back(ListItemV{id, v});
        }
        // "origins" sits beside "list" in the outer object, so it needs a walk of its own. It lets
        // an empty list still know which lists it belongs to.
        for (size_t k = o + 1, end = tape.End(o); k < end; k = tape.After(k + 1)) {
            if (tape.Str(k) != "origins") continue;
            size_t arr = k + 1;
            if (tape.Type(arr) != '[') Fail("\"origins\" must be an array");
            for (size_t n = arr + 1, e = tape.End(arr); n < e; n = tape.After(n)) {
                if (tape.Type(n) != '"') Fail("list origin must be a string");
                l->origins.push_back(rt.ListDefId(tape.Str(n)));
            }
            break;
        }
        return holder;
    }

    // A content object at tape index o; each key is looked at once.
    Node ParseObject(size_t o, uint32_t owner, int32_t idx) {
        // kDiv0 to kDiv3 must stay consecutive and in DivertType order, because the divert loop
        // computes kDiv0 + t. The nineteen slots fit the 32-bit mask below; more than 32 would
        // not.
        enum Slot {
            kDivT,
            kVarP,
            kCi,
            kDiv0,
            kDiv1,
            kDiv2,
            kDiv3,
            kVar,
            kC,
            kExArgs,
            kStar,
            kFlg,
            kVarGet,
            kCnt,
            kVarSet,
            kTempSet,
            kRe,
            kHash,
            kList,
            kSlotCount
        };
        // Tape index of each known key's value; only the slots flagged in `present` are read.
        size_t slots[kSlotCount];
        uint32_t present = 0;
        for (size_t f = o + 1, end = tape.End(o); f < end; f = tape.After(f + 1)) {
            std::string_view k = tape.Str(f);
            int slot = -1;
            // Compares k.size() bytes of the literal, so a literal must be exactly as long as its
            // case label says. A shorter one would be read past its end.
            auto is = [&k](const char* lit) {
                for (size_t i = 0; i < k.size(); ++i)
                    if (k[i] != lit[i]) return false;
                return true;
            };
            switch (k.size()) {
                case 1:
                    if (k[0] == '*')
                        slot = kStar;
                    else if (k[0] == '#')
                        slot = kHash;
                    else if (k[0] == 'c')
                        slot = kC;
                    break;
                case 2:
                    if (is("->"))
                        slot = kDiv0;
                    else if (is("ci"))
                        slot = kCi;
                    else if (is("re"))
                        slot = kRe;
                    break;
                case 3:
                    if (is("^->"))
                        slot = kDivT;
                    else if (is("f()"))
                        slot = kDiv1;
                    else if (is("x()"))
                        slot = kDiv3;
                    else if (is("var"))
                        slot = kVar;
                    else if (is("flg"))
                        slot = kFlg;
                    break;
                case 4:
                    if (is("^var"))
                        slot = kVarP;
                    else if (is("VAR?"))
                        slot = kVarGet;
                    else if (is("CNT?"))
                        slot = kCnt;
                    else if (is("VAR="))
                        slot = kVarSet;
                    else if (is("list"))
                        slot = kList;
                    break;
                case 5:
                    if (is("->t->"))
                        slot = kDiv2;
                    else if (is("temp="))
                        slot = kTempSet;
                    break;
                case 6:
                    if (is("exArgs")) slot = kExArgs;
                    break;
                default:
                    break;
            }
            // If a key is repeated, its first occurrence counts.
            if (slot >= 0 && !(present & (1u << slot))) {
                slots[slot] = f + 1;
                present |= 1u << slot;
            }
        }
        auto has = [&](int slot) { return (present & (1u << slot)) != 0; };
        // Just the literal true switches a flag on; false, a missing key or the number 1 leave it
        // off.
        auto flag = [&](int slot) { return has(slot) && tape.Type(slots[slot]) == 't'; };
        // From here the first main key found decides the kind of node. Modifiers such as "c",
        // "ci", "re" and "flg" are read along with their main key; an object made up of modifiers
        // alone ends in the error at the bottom.
        if (has(kDivT))
            return MakeValueNode(VK::Divert, StrConst(GetString(slots[kDivT], "^->"), VK::Divert));
        if (has(kVarP)) {
            std::string_view name = GetString(slots[kVarP], "^var");
            // Without "ci" the pointer carries -1.
            int32_t ci = has(kCi) ? ToInt32(slots[kCi]) : -1;
            return MakeValueNode(VK::VarPtr, AddConst(RValue::VarPtr(rt.InternName(name), ci)));
        }
        // The JSON key of each divert type, in DivertType order.
        static constexpr const char* kDivertKeys[] = {"->", "f()", "->t->", "x()"};
        static_assert(std::size(kDivertKeys) == kDivExternal + 1, "one key per DivertType");
        for (int t = 0; t < 4; ++t) {
            if (!has(kDiv0 + t)) continue;
            std::string_view target = GetString(slots[kDiv0 + t], kDivertKeys[t]);
            if (target.empty()) continue;  // an empty target is not recognised, as in inkjs
            DivertInfo d;
            d.ref = MakeRef(target, owner, idx);
            d.ref.type = static_cast<uint8_t>(t);
            // With "var" the target string is the name of a variable rather than a path, so it is
            // interned as well.
            if (flag(kVar)) {
                d.ref.isVar = true;
                d.varName = rt.InternName(target);
            }
            d.ref.isCond = flag(kC);
            if (d.ref.type == kDivExternal) {
                if (has(kExArgs)) d.exArgs = ToInt32(slots[kExArgs]);
                if (d.exArgs < 0 || d.exArgs > 1000) Fail("bad \"exArgs\" count");
                // One entry is added per call in the content, so a function called twice appears
                // twice.
                rt.externalNames.push_back(rt.InternName(target));
            }
            rt.diverts.push_back(d);
            return Node{NK::Divert, 0, 0, static_cast<uint32_t>(rt.diverts.size() - 1)};
        }
        if (has(kStar)) {
            ChoicePointInfo cp;
            cp.ref = MakeRef(GetString(slots[kStar], "*"), owner, idx);
            if (has(kFlg)) cp.flags = static_cast<uint8_t>(ToInt32(slots[kFlg]));
            rt.choicePoints.push_back(cp);
            return Node{NK::Choice, 0, 0, static_cast<uint32_t>(rt.choicePoints.size() - 1)};
        }
        if (has(kVarGet))
            return Node{NK::VarRef, 0, 0, rt.InternName(GetString(slots[kVarGet], "VAR?"))};
        if (has(kCnt)) {
            rt.pathRefs.push_back(MakeRef(GetString(slots[kCnt], "CNT?"), owner, idx));
            return Node{NK::ReadCount, 0, 0, static_cast<uint32_t>(rt.pathRefs.size() - 1)};
        }
        if (has(kVarSet) || has(kTempSet)) {
            bool global = has(kVarSet);
            std::string_view name =
                GetString(slots[global ? kVarSet : kTempSet], global ? "VAR=" : "temp=");
            bool re = flag(kRe);
            // "re" marks a reassignment, and its absence sets kAssignNew. {"VAR=":"x"} gets both
            // flags, while {"temp=":"y","re":true} gets none. If both keys are present, "VAR="
            // wins.
            uint8_t flags =
                static_cast<uint8_t>((global ? kAssignGlobal : 0) | (re ? 0 : kAssignNew));
            return Node{NK::Assign, flags, 0, rt.InternName(name)};
        }
        if (has(kHash))
            return MakeValueNode(VK::Tag, StrConst(GetString(slots[kHash], "#"), VK::Tag));
        if (has(kList)) return MakeValueNode(VK::List, AddConst(ParseList(o, slots[kList])));
        // Collects the keys for the message, since an unknown object has no other mark to find it
        // by.
        std::string keys;
        for (size_t f = o + 1, end = tape.End(o); f < end; f = tape.After(f + 1))
            keys += (keys.empty() ? "" : ", ") + std::string(tape.Str(f));
        Fail("unrecognised content object with keys {" + keys + "}");
    }

    // Builds the container for `arr`; returns its id.

    // Builds the container for the array at tape index `arr`; returns its id.
    uint32_t ParseContainer(size_t arr, uint32_t parent, int32_t indexInParent,
                            std::string_view name) {
        // The last element is the terminator and not content: [a, b, null] has size 3 and yields
        // two nodes. An array of size 1 is a container without content.
        size_t size = tape.Count(arr);
        if (size == 0) Fail("a container array needs a terminator element");
        // One slot of the error path per container: the index of the element being read.
        const size_t slot = pathStack.size();
        pathStack.emplace_back(std::string_view(), 0);
        // The id is taken before the children are parsed, so a parent has a lower id than its
        // descendants.
        uint32_t id = static_cast<uint32_t>(rt.containers.size());
        rt.containers.emplace_back();
        {
            // The reference is confined to this block because parsing a child appends to the table
            // and may move it. Later accesses index by id again for the same reason.
            Container& c = rt.containers[id];
            c.parent = parent;
            c.indexInParent = indexInParent;
            c.first = static_cast<uint32_t>(rt.nodes.size());
            c.count = static_cast<uint32_t>(size - 1);
            c.name = name;
        }
        // Reserves this container's slots before any child appends its own, which keeps the nodes
        // of one container contiguous. A root of three elements takes nodes 0 to 2, and a
        // two-element child inside it takes 3 and 4.
        rt.nodes.resize(rt.nodes.size() + (size - 1));
        // Named children of this container sit at the end of `namedScratch` from `namedStart`
        // on (nested containers push and drop theirs above), so no container allocates a list.
        const size_t namedStart = namedScratch.size();
        const uint32_t first = rt.containers[id].first;
        size_t e = arr + 1;
        for (size_t i = 0; i + 1 < size; ++i) {
            pathStack[slot].second = i;
            Node n{};
            switch (tape.Type(e)) {
                case '[': {
                    // The recursion is as deep as the JSON nesting, which simdjson has already
                    // limited; its default is 1024 levels.
                    uint32_t cid = ParseContainer(e, id, static_cast<int32_t>(i), {});
                    n = Node{NK::Container, 0, 0, cid};
                    // A nested container may name itself through "#n" in its terminator. It then
                    // has a place in the content and is also reachable by name.
                    if (!rt.containers[cid].name.empty()) namedScratch.push_back(cid);
                    break;
                }
                case '"':
                    n = ParseString(tape.Str(e));
                    break;
                case 'l':
                case 'u':
                    // The integer's bits go straight into the node, so integers need no constant
                    // entry.
                    n = MakeValueNode(VK::Int, static_cast<uint32_t>(ContentInt(e)));
                    break;
                case 'd': {
                    RValue fv = RValue::Float(tape.Double(e));
                    // The index this constant is about to take, plus one, so it is nonzero even
                    // for the first constant. It has to be computed before AddConst changes the
                    // size.
                    fv.ci = static_cast<int32_t>(rt.constants.size() + 1);
                    n = MakeValueNode(VK::Float, AddConst(std::move(fv)));
                    break;
                }
                case 't':
                    n = MakeValueNode(VK::Bool, 1);
                    break;
                case 'f':
                    n = MakeValueNode(VK::Bool, 0);
                    break;
                case '{':
                    n = ParseObject(e, id, static_cast<int32_t>(i));
                    break;
                default:
                    Fail("null is only allowed as a container terminator");
            }
            rt.nodes[first + i] = n;
            e = tape.After(e);
        }
        // The terminator: null, or an object of flags, name and named content.
        pathStack[slot].second = kNoIndex;
        // From here e is the last element. Its keys are handled in document order, so the name and
        // flags may come before or after the named children.
        if (tape.Type(e) == '{') {
            for (size_t f = e + 1, end = tape.End(e); f < end; f = tape.After(f + 1)) {
                std::string_view key = tape.Str(f);
                const size_t v = f + 1;
                if (key.size() == 2 && key[0] == '#' && key[1] == 'f') {
                    // Only the low three bits are kept.
                    rt.containers[id].flags = static_cast<uint8_t>(ToInt32(v) & 7);
                } else if (key.size() == 2 && key[0] == '#' && key[1] == 'n') {
                    if (tape.Type(v) != '"') Fail("\"#n\" must be a string");
                    std::string_view nm = tape.Str(v);
                    // Replaces a name passed in by the parent, and is copied because the container
                    // outlives the parser's buffer.
                    rt.containers[id].name = std::string_view(rt.ArenaCopy(nm), nm.size());
                } else if (tape.Type(v) == '[') {
                    std::string_view nm(rt.ArenaCopy(key), key.size());
                    // Puts the key on the error path while the child is parsed; the child adds a
                    // slot of its own for its element index.
                    pathStack.emplace_back(key, 0);
                    // An index of -1 says that the child has no place in the parent's content and
                    // is reached by name.
                    uint32_t cid = ParseContainer(v, id, -1, nm);
                    pathStack.pop_back();
                    // A missing parent means this is the root container, so a "global decl" deeper
                    // in the story is ignored.
                    if (parent == kNone && rt.globalDecl == kNone && key == "global decl")
                        rt.globalDecl = cid;
                    namedScratch.push_back(cid);
                } else if (tape.Type(v) != 'n') {
                    Fail("named content \"" + std::string(key) + "\" must be a container");
                }
            }
        } else if (tape.Type(e) != 'n') {
            Fail("container terminator must be null or an object");
        }
        // Taken after the last child, because growth of the vector would have invalidated an
        // earlier iterator.
        auto namedBegin = namedScratch.begin() + static_cast<std::ptrdiff_t>(namedStart);
        pathStack.pop_back();
        Container& c = rt.containers[id];
        // Children finish first and have already written their own ranges, so this container's
        // names form one unbroken range in rt.named. The scratch list is then cut back to where
        // the parent left it.
        c.namedFirst = static_cast<uint32_t>(rt.named.size());
        c.namedCount = static_cast<uint32_t>(namedScratch.size() - namedStart);
        rt.named.insert(rt.named.end(), namedBegin, namedScratch.end());
        namedScratch.resize(namedStart);
        return id;
    }
};

}  // namespace

namespace {
// One parser per thread, so loads on different threads need no lock.
thread_local std::unique_ptr<simdjson::dom::parser> tlsParser;
}

simdjson::dom::parser& LoadParser() {
    if (!tlsParser) tlsParser = std::make_unique<simdjson::dom::parser>();
    return *tlsParser;
}

// Affects the calling thread's parser alone. Views into its buffers die here, and the next load
// creates a new parser.
void ReleaseLoadParser() {
    tlsParser.reset();
#if defined(__GLIBC__)
    // Loading leaves freed blocks (the parser's, vectors outgrown while building) inside the
    // heap, where the allocator would keep them resident; hand them back.
    malloc_trim(0);
#endif
}

// Fills the Runtime from a compiled story; returns false with a message in error if that fails.
// The readable argument says how many bytes may be read from the start of json, which can be more
// than its length. After a failure in the content the tables keep what had been added up to that
// point.
bool Runtime::Load(std::string_view json, std::string& error, size_t readable) {
    if (json.size() >= 3 && static_cast<unsigned char>(json[0]) == 0xEF &&
        static_cast<unsigned char>(json[1]) == 0xBB &&
        static_cast<unsigned char>(json[2]) == 0xBF) {
        // Drops a UTF-8 byte order mark. The start moves by three bytes, so the readable count has
        // to shrink with it.
        json.remove_prefix(3);
        readable = readable >= 3 ? readable - 3 : 0;
    }
    // simdjson reads in wide steps and may run past the end of the text. If the caller has that
    // much readable memory, the text is parsed in place; otherwise the last argument of parse
    // makes simdjson copy it into a padded buffer.
    const bool padded = readable >= json.size() + simdjson::SIMDJSON_PADDING;
    // The parser's buffers are reused between loads on a thread (allocating them is a large
    // part of a parse).
    // Small stories get small arena blocks: the arena holds a little over a third of the text.
    arenaBlock = std::clamp<size_t>(json.size() / 2, size_t(64) << 10, kArenaBlockMax);
    simdjson::dom::parser& parser = LoadParser();
    element doc;
    auto err = parser.parse(json.data(), json.size(), !padded).get(doc);
    if (err) {
        // Text with nothing but white space gets its own message, since a line and column would
        // not help.
        if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            error = "story JSON is empty";
            return false;
        }
        size_t off = std::min(FindSyntaxErrorOffset(json), json.size());
        // Writers' editors count lines and columns (from 1, in bytes), not offsets.
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < off; ++i) {
            if (json[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        error = std::string("story JSON is malformed (") + simdjson::error_message(err) +
                ") at line " + std::to_string(line) + ", column " +
                std::to_string(off - lineStart + 1) + " (byte offset " + std::to_string(off) + ")";
        return false;
    }
    object top;
    // simdjson's get returns an error code, so a true result means failure, here and in the tests
    // below.
    if (doc.get_object().get(top)) {
        error = "story JSON must be an object with \"inkVersion\" and \"root\"";
        return false;
    }
    // The loader borrows the parser's tape and string buffer, so no other parse may run on this
    // thread until it is done.
    Loader L{*this, Tape{parser.doc.tape.get(), parser.doc.string_buf.get()}, kNone, {}, {}};
    try {
        element ver;
        if (top["inkVersion"].get(ver)) throw LoadFail{"story JSON has no \"inkVersion\""};
        int64_t v;
        if (ver.get_int64().get(v)) throw LoadFail{"\"inkVersion\" must be an integer"};
        if (v > 21)
            throw LoadFail{"story was built with ink format version " + std::to_string(v) +
                           ", newer than this runtime supports (21)"};
        if (v < 18)
            throw LoadFail{"story format version " + std::to_string(v) +
                           " is too old to be loaded (minimum 18)"};
        inkVersion = static_cast<int>(v);
        element defs;
        // "listDefs" is optional: a failed lookup skips the block. It has to be read before the
        // content, so that names interned there find their list items and list literals find the
        // declared ids.
        if (!top["listDefs"].get(defs)) {
            object dobj;
            if (defs.get_object().get(dobj)) throw LoadFail{"\"listDefs\" must be an object"};
            for (auto d : dobj) {
                object items;
                if (d.value.get_object().get(items))
                    throw LoadFail{"list definition \"" + std::string(d.key) +
                                   "\" must be an object"};
                uint32_t def = ListDefId(d.key);
                for (auto it : items) {
                    int64_t iv;
                    if (it.value.get_int64().get(iv))
                        throw LoadFail{"list item \"" + std::string(d.key) + "." +
                                       std::string(it.key) + "\" must have an integer value"};
                    uint32_t id = static_cast<uint32_t>(listItems.size());
                    listItems.push_back(
                        ListItemInfo{def, std::string(it.key), static_cast<int32_t>(iv)});
                    listDefs[def].items.push_back(id);
                    listItemByFullName[std::string(d.key) + "." + std::string(it.key)] = id;
                }
            }
            // Bare item names resolve to the last list defining them.
            for (uint32_t id = 0; id < listItems.size(); ++id) {
                // If A.red has id 0 and B.red has id 3, "red" ends up as 3, while both full names
                // keep their own entries.
                listItemByFullName[listItems[id].name] = id;
            }
        }
        // Names interned before list definitions were read get their list meaning now.
        // The top object is the document's first value (tape index 1).
        size_t rootAt = 0;
        // Word 0 is the document's root word and word 1 the opening brace, so the first key is at
        // 2. No value can be at index 0, which makes 0 usable as the mark for not found.
        for (size_t f = 2, end = L.tape.End(1); f < end; f = L.tape.After(f + 1)) {
            if (L.tape.Str(f) == "root") {
                rootAt = f + 1;
                break;
            }
        }
        if (rootAt == 0) throw LoadFail{"story JSON has no \"root\""};
        if (L.tape.Type(rootAt) != '[') throw LoadFail{"\"root\" must be an array"};
        // Sized from compiled stories (11 to 14 JSON bytes per node, 85 to 120 per container)
        // for the denser kind, so that the tables never grow by copying; the capacity left
        // over for a sparser story is below the trim threshold and never touched.
        nodes.reserve(json.size() / 11);
        containers.reserve(json.size() / 85);
        constants.reserve(json.size() / 76);
        diverts.reserve(json.size() / 77);
        // The root container has no parent, no index and no name of its own.
        root = L.ParseContainer(rootAt, kNone, -1, {});
    } catch (const LoadFail& f) {
        error = "story JSON: " + f.message;
        return false;
    }
    for (uint32_t id = 0; id < names.size(); ++id) {
        // Names resolved when they were interned are left alone. The rest are tried again because
        // a list literal later in the content may have created the item they denote.
        if (nameAsListItem[id].k != VK::None) continue;
        auto li = listItemByFullName.find(names[id]);
        if (li != listItemByFullName.end())
            nameAsListItem[id] =
                RValue::ListOf(SingleItemList(li->second, listItems[li->second].value));
    }
    auto fit = [](auto& v) {
        // Shrinking copies the table, so up to 30% of slack is accepted: with 1000 elements a
        // capacity of 1300 stays and 1301 is trimmed. Cross-references are indices, so they
        // survive the move.
        if (v.capacity() > v.size() + v.size() * 3 / 10) v.shrink_to_fit();
    };
    fit(nodes);
    fit(containers);
    fit(constants);
    fit(diverts);
    fit(choicePoints);
    fit(pathRefs);
    fit(named);
    return true;
}

}  // namespace ink::detail
