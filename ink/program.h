// The compiled story in its compact form: containers of fixed-size nodes with side tables for
// diverts, choice points, path references and lists, and the control commands and native
// operators nodes name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ink/rvalue.h"

namespace ink::detail {

enum class NK : uint8_t {
    Value,      // arg: constant index
    Cmd,        // sub: Cmd id
    Op,         // sub: Op id
    Divert,     // arg: divert index
    Choice,     // arg: choice point index
    VarRef,     // arg: name id
    ReadCount,  // arg: path ref index
    Assign,     // sub: flags, arg: name id
    Container,  // arg: container id
};

// Control commands: enum name and the text compiled JSON uses. The enum and the name table are
// both built from this one list (saved states store commands by name, the loader maps names to
// ids), so edit the list, never one of them alone.
#define INK_COMMANDS(X)             \
    X(kEvalStart, "ev")             \
    X(kEvalOutput, "out")           \
    X(kEvalEnd, "/ev")              \
    X(kDuplicate, "du")             \
    X(kPopEvaluatedValue, "pop")    \
    X(kPopFunction, "~ret")         \
    X(kPopTunnel, "->->")           \
    X(kBeginString, "str")          \
    X(kEndString, "/str")           \
    X(kNoOp, "nop")                 \
    X(kChoiceCount, "choiceCnt")    \
    X(kTurns, "turn")               \
    X(kTurnsSince, "turns")         \
    X(kReadCount, "readc")          \
    X(kRandom, "rnd")               \
    X(kSeedRandom, "srnd")          \
    X(kVisitIndex, "visit")         \
    X(kSequenceShuffleIndex, "seq") \
    X(kStartThread, "thread")       \
    X(kDone, "done")                \
    X(kEnd, "end")                  \
    X(kListFromInt, "listInt")      \
    X(kListRange, "range")          \
    X(kListRandom, "lrnd")          \
    X(kBeginTag, "#")               \
    X(kEndTag, "/#")

// clang-format off
enum Cmd : uint8_t {
#define INK_CMD_ENUM(id, text) id,
    INK_COMMANDS(INK_CMD_ENUM)
#undef INK_CMD_ENUM
    kCmdCount
};
// clang-format on

inline constexpr const char* kCmdNames[kCmdCount] = {
#define INK_CMD_NAME(id, text) text,
    INK_COMMANDS(INK_CMD_NAME)
#undef INK_CMD_NAME
};

// Native operators: enum name, JSON text and arity, one list for the enum and both tables.
#define INK_OPERATORS(X)           \
    X(kAdd, "+", 2)                \
    X(kSub, "-", 2)                \
    X(kMul, "*", 2)                \
    X(kDiv, "/", 2)                \
    X(kMod, "%", 2)                \
    X(kNeg, "_", 1)                \
    X(kEq, "==", 2)                \
    X(kGt, ">", 2)                 \
    X(kLt, "<", 2)                 \
    X(kGe, ">=", 2)                \
    X(kLe, "<=", 2)                \
    X(kNe, "!=", 2)                \
    X(kNot, "!", 1)                \
    X(kAnd, "&&", 2)               \
    X(kOr, "||", 2)                \
    X(kMin, "MIN", 2)              \
    X(kMax, "MAX", 2)              \
    X(kPow, "POW", 2)              \
    X(kFloor, "FLOOR", 1)          \
    X(kCeiling, "CEILING", 1)      \
    X(kInt, "INT", 1)              \
    X(kFloat, "FLOAT", 1)          \
    X(kHas, "?", 2)                \
    X(kHasnt, "!?", 2)             \
    X(kIntersect, "L^", 2)         \
    X(kListMin, "LIST_MIN", 1)     \
    X(kListMax, "LIST_MAX", 1)     \
    X(kListAll, "LIST_ALL", 1)     \
    X(kListCount, "LIST_COUNT", 1) \
    X(kListValue, "LIST_VALUE", 1) \
    X(kListInvert, "LIST_INVERT", 1)

// clang-format off
enum Op : uint8_t {
#define INK_OP_ENUM(id, text, arity) id,
    INK_OPERATORS(INK_OP_ENUM)
#undef INK_OP_ENUM
    kOpCount
};
// clang-format on

inline constexpr const char* kOpNames[kOpCount] = {
#define INK_OP_NAME(id, text, arity) text,
    INK_OPERATORS(INK_OP_NAME)
#undef INK_OP_NAME
};

inline constexpr uint8_t kOpArity[kOpCount] = {
#define INK_OP_ARITY(id, text, arity) arity,
    INK_OPERATORS(INK_OP_ARITY)
#undef INK_OP_ARITY
};
inline int OpArity(Op op) {
    return kOpArity[op];
}

enum AssignFlags : uint8_t { kAssignGlobal = 1, kAssignNew = 2 };

struct Node {
    NK kind;
    uint8_t sub;
    uint16_t pad;
    uint32_t arg;
};

struct Container {
    uint32_t parent = kNone;
    int32_t indexInParent = -1;  // -1: named-only child (or root)
    uint32_t first = 0, count = 0;
    uint32_t namedFirst = 0, namedCount = 0;
    std::string_view name;  // empty when unnamed
    uint8_t flags = 0;
};
enum : uint8_t { kCountVisits = 1, kCountTurns = 2, kCountStartOnly = 4 };

struct Pointer {
    uint32_t c = kNone;
    int32_t i = 0;
    bool null() const { return c == kNone; }
    bool operator==(const Pointer& o) const { return c == o.c && i == o.i; }
};

// A path reference from a node (divert, choice point, read count): the path text and the
// position of the node holding it, plus the resolved target cached on first use.
struct PathRef {
    StrRep* path = nullptr;  // immortal
    Pointer target;
    uint32_t owner = kNone;  // container holding the node
    bool resolved = false;
    // Divert details, kept here to pack a divert into 32 bytes.
    uint8_t type = 0;
    bool isVar = false;
    bool isCond = false;
};

// The loader's kDivertKeys lists the JSON key of each, in this order.
enum DivertType : uint8_t { kDivPlain, kDivFunction, kDivTunnel, kDivExternal };
struct DivertInfo {
    PathRef ref;  // ref.type, ref.isVar, ref.isCond describe the divert
    uint32_t varName = kNone;
    int32_t exArgs = 0;
};

struct ChoicePointInfo {
    PathRef ref;
    uint8_t flags = 0;
};
enum : uint8_t {
    kChHasCondition = 1,
    kChHasStart = 2,
    kChHasChoiceOnly = 4,
    kChInvisible = 8,
    kChOnceOnly = 16
};

struct ListDef {
    std::string name;
    std::vector<uint32_t> items;  // item ids in definition order
};
struct ListItemInfo {
    uint32_t def;
    std::string name;
    int32_t value;  // value in its definition
};

}  // namespace ink::detail
