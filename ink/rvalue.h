// The runtime's value model: reference-counted strings and lists, and RValue, the one tagged
// value that sits in the output stream, on the evaluation stack and in variables.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace ink::detail {

constexpr uint32_t kNone = 0xFFFFFFFFu;

// Reference-counted immutable byte string. Story constants are created with a huge count so
// they are never freed while values point at them.
struct StrRep {
    uint32_t refs;
    uint32_t len;
    char data[1];
    std::string_view view() const { return {data, len}; }
};
StrRep* NewStr(std::string_view s, uint32_t refs = 1);
inline void IncRef(StrRep* r) {
    ++r->refs;
}
inline void DecRef(StrRep* r) {
    if (--r->refs == 0) std::free(r);
}

// A list value's payload: items (item id + value) in insertion order, plus origin list
// definitions remembered for an empty list.
struct ListItemV {
    uint32_t item;
    int32_t value;
};
struct ListRep {
    uint32_t refs = 1;
    std::vector<ListItemV> items;
    std::vector<uint32_t> origins;  // definition ids; meaningful only when items is empty
};

enum class VK : uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    List,
    Divert,  // divert target: s = path text
    VarPtr,  // variable pointer: name id + context index
    Void,
    Glue,
    BeginStr,
    BeginTag,
    EndTag,
    Tag,  // tag object (legacy tag in output, choice tag on the eval stack): s = text
    Cmd,  // any other control command kept in output/stack (only from saved states)
};

// A run-time value or output object.
struct RValue {
    VK k = VK::None;
    // Variable pointer: context index. Cmd: command id. Bool/Int/Float: identity of the story
    // constant the value came from (0 for a computed value), which observers depend on.
    int32_t ci = 0;
    union {
        bool b;
        int32_t i;
        double f;
        StrRep* s;
        ListRep* l;
        uint32_t name;
    };

    RValue() : f(0) {}
    ~RValue() { Release(); }
    RValue(const RValue& o) : k(o.k), ci(o.ci), f(o.f) { Retain(); }
    RValue(RValue&& o) noexcept : k(o.k), ci(o.ci), f(o.f) { o.k = VK::None; }
    RValue& operator=(const RValue& o) {
        if (this != &o) {
            RValue tmp(o);
            Swap(tmp);
        }
        return *this;
    }
    RValue& operator=(RValue&& o) noexcept {
        if (this != &o) {
            Release();
            k = o.k;
            ci = o.ci;
            f = o.f;
            o.k = VK::None;
        }
        return *this;
    }
    void Swap(RValue& o) {
        std::swap(k, o.k);
        std::swap(ci, o.ci);
        std::swap(f, o.f);
    }
    bool HasStr() const { return k == VK::String || k == VK::Divert || k == VK::Tag; }
    void Retain() {
        if (HasStr())
            IncRef(s);
        else if (k == VK::List)
            ++l->refs;
    }
    void Release() {
        if (HasStr())
            DecRef(s);
        else if (k == VK::List && --l->refs == 0)
            delete l;
        k = VK::None;
    }

    static RValue Int(int32_t v) {
        RValue r;
        r.k = VK::Int;
        r.i = v;
        return r;
    }
    static RValue Float(double v) {
        RValue r;
        r.k = VK::Float;
        r.f = v;
        return r;
    }
    static RValue Bool(bool v) {
        RValue r;
        r.k = VK::Bool;
        r.f = 0;
        r.b = v;
        return r;
    }
    static RValue Str(std::string_view t, VK kind = VK::String) {
        RValue r;
        r.k = kind;
        r.s = NewStr(t);
        return r;
    }
    // Shares an existing rep (adds a reference).
    static RValue StrOf(StrRep* rep, VK kind = VK::String) {
        RValue r;
        r.k = kind;
        r.s = rep;
        IncRef(rep);
        return r;
    }
    static RValue ListOf(ListRep* rep) {  // takes ownership of one reference
        RValue r;
        r.k = VK::List;
        r.l = rep;
        return r;
    }
    static RValue Simple(VK kind) {
        RValue r;
        r.k = kind;
        return r;
    }
    static RValue VarPtr(uint32_t nameId, int32_t ctx) {
        RValue r;
        r.k = VK::VarPtr;
        r.name = nameId;
        r.ci = ctx;
        return r;
    }
    std::string_view str() const { return s->view(); }
    bool IsNewline() const { return k == VK::String && s->len == 1 && s->data[0] == '\n'; }
};

}  // namespace ink::detail
