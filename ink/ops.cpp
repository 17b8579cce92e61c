// Native functions (operators) with their coercion rules, truthiness, value printing, list
// helpers, and conversion between run-time values and the game-facing Value.
#include <algorithm>
#include <cmath>

#include "ink/runtime.h"
#include "ink/text_util.h"

namespace ink::detail {

namespace {

// Evaluates one operator per CallOp call: operands come off the evaluation stack, void and other
// non-value kinds are rejected, binary work involving a list is settled, and what remains is cast
// to the higher TypeRank and dispatched on that number. The ranks double as the case labels in
// CallOp and as the limit in IsValueKind, so they must change together. List helpers treat a list
// as a set keyed by item id, looking up names, values and definitions in the shared listItems and
// listDefs tables. Failures go through Error, and the control flow relies on it not returning.
int TypeRank(VK k) {
    switch (k) {
        case VK::Bool:
            return -1;
        case VK::Int:
            return 0;
        case VK::Float:
            return 1;
        case VK::List:
            return 2;
        case VK::String:
            return 3;
        case VK::Divert:
            return 4;
        case VK::VarPtr:
            return 5;
        default:
            return 6;
    }
}

// These names go into the error messages CallOp builds. They follow the same kinds as TypeRank,
// and kinds without a name of their own fall back to "Object".
const char* TypeName(VK k) {
    switch (k) {
        case VK::Bool:
            return "Bool";
        case VK::Int:
            return "Int";
        case VK::Float:
            return "Float";
        case VK::List:
            return "List";
        case VK::String:
            return "String";
        case VK::Divert:
            return "DivertTarget";
        case VK::VarPtr:
            return "VariablePointer";
        default:
            return "Object";
    }
}

// Keeps the low 32 bits of a result computed in 64 bits. The step through uint32_t reduces modulo
// 2^32, so 2147483647 + 1 arrives as 2147483648 and comes out as -2147483648. Adding directly in
// int32_t would be undefined behaviour on overflow.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Kinds that reach TypeRank's default get 6 and are refused. That includes Void and Tag, even
// though ToText can print a Tag.
bool IsValueKind(VK k) {
    return TypeRank(k) <= 5;
}

}  // namespace

// Used for conditions and for and/or when one side is a list. Emptiness decides for strings and
// lists, so the text "0" is true, and so is a list whose single item has the value 0. Divert
// targets and variable pointers raise an error instead of giving an answer.
bool Runtime::IsTruthy(const RValue& v) {
    switch (v.k) {
        case VK::Bool:
            return v.b;
        case VK::Int:
            return v.i != 0;
        case VK::Float:
            return v.f != 0;
        case VK::String:
            return v.s->len > 0;
        case VK::List:
            return !v.l->items.empty();
        // There is no break after this Error call; the case depends on Error leaving the function,
        // otherwise control would run into the variable pointer message.
        case VK::Divert:
            Error("Shouldn't use a divert target (to " + std::string(v.str()) +
                  ") as a conditional value. Did you intend a function call 'likeThis()' or a read "
                  "count check 'likeThis'? (no arrows)");
        case VK::VarPtr:
            Error("Shouldn't be checking the truthiness of a variable pointer");
        default:
            return false;
    }
}

// Sorts a copy, leaving the stored order of the list alone. Items are ordered by value, then by
// the name of the definition they come from; the stable sort keeps stored order for items that tie
// on both.
std::vector<ListItemV> Runtime::OrderedItems(const ListRep& l) const {
    std::vector<ListItemV> items = l.items;
    std::stable_sort(items.begin(), items.end(), [&](const ListItemV& a, const ListItemV& b) {
        if (a.value != b.value) return a.value < b.value;
        const std::string& oa = listDefs[listItems[a.item].def].name;
        const std::string& ob = listDefs[listItems[b.item].def].name;
        return CollateNames(oa, ob) < 0;
    });
    return items;
}

std::vector<uint32_t> Runtime::ListOrigins(const ListRep& l) const {
    if (l.items.empty()) return l.origins;
    std::vector<uint32_t> out;
    for (auto& it : l.items) {
        uint32_t d = listItems[it.item].def;
        if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    }
    return out;
}

// Joins item names in OrderedItems order, without their definition names. An empty list gives an
// empty string.
std::string Runtime::ListToText(const ListRep& l) const {
    std::string s;
    bool first = true;
    for (auto& it : OrderedItems(l)) {
        if (!first) s += ", ";
        first = false;
        s += listItems[it.item].name;
    }
    return s;
}

// Also supplies the text when CallOp casts a number or Bool to String, so a change here alters
// string concatenation as well as printing.
std::string Runtime::ToText(const RValue& v) const {
    switch (v.k) {
        case VK::Int:
            return std::to_string(v.i);
        case VK::Float:
            return FormatFloat(v.f);
        case VK::Bool:
            return v.b ? "true" : "false";
        case VK::String:
        case VK::Tag:
            return std::string(v.str());
        case VK::List:
            return ListToText(*v.l);
        case VK::Divert:
            return "DivertTargetValue(" + std::string(v.str()) + ")";
        case VK::VarPtr:
            return "VariablePointerValue(" + names[v.name] + ")";
        default:
            return "";
    }
}

// Strict comparison without coercion: Int 1 and Float 1.0 differ here, while kEq in CallOp casts
// first and finds them equal.
bool Runtime::ValuesEqual(const RValue& a, const RValue& b) const {
    if (a.k != b.k) return false;
    switch (a.k) {
        case VK::Bool:
            return a.b == b.b;
        case VK::Int:
            return a.i == b.i;
        case VK::Float:
            return a.f == b.f;
        case VK::String:
        case VK::Divert:
        case VK::Tag:
            return a.str() == b.str();
        case VK::VarPtr:
            return a.name == b.name && a.ci == b.ci;
        // Lists match when they hold the same item ids in any order; stored origins are not
        // compared. Checking one direction after the size test is enough because lists are kept
        // free of duplicates.
        case VK::List: {
            if (a.l->items.size() != b.l->items.size()) return false;
            for (auto& x : a.l->items) {
                bool found = false;
                for (auto& y : b.l->items) found = found || y.item == x.item;
                if (!found) return false;
            }
            return true;
        }
        // Remaining kinds carry nothing that is compared, so matching kinds are enough.
        default:
            return true;
    }
}

namespace {
bool ListHas(const ListRep& l, uint32_t item) {
    for (auto& x : l.items)
        if (x.item == item) return true;
    return false;
}
// Returns a pointer into l.items, or null for an empty list, so it must not outlive the list or a
// change to its items. The strict comparison keeps the first of several items sharing the lowest
// value.
const ListItemV* MinItem(const ListRep& l) {
    const ListItemV* best = nullptr;
    for (auto& x : l.items)
        if (!best || x.value < best->value) best = &x;
    return best;
}
// Same contract as MinItem: null when empty, and the first stored item wins a tie for the highest
// value.
const ListItemV* MaxItem(const ListRep& l) {
    const ListItemV* best = nullptr;
    for (auto& x : l.items)
        if (!best || x.value > best->value) best = &x;
    return best;
}
// True when a holds every item of b. An empty list on either side gives false, so kHas with an
// empty right side is false and kHasnt is true.
bool ListContains(const ListRep& a, const ListRep& b) {
    if (a.items.empty() || b.items.empty()) return false;
    for (auto& x : b.items)
        if (!ListHas(a, x.item)) return false;
    return true;
}
bool ListEquals(const ListRep& a, const ListRep& b) {
    if (a.items.size() != b.items.size()) return false;
    for (auto& x : a.items)
        if (!ListHas(b, x.item)) return false;
    return true;
}
}  // namespace

// Returns the result without pushing it; putting it back on the stack is up to the caller.
RValue Runtime::CallOp(Op op) {
    int arity = OpArity(op);
    RValue b, a;
    // The right operand was pushed last, so it must come off first. Swapping the two pops would
    // turn 5 - 3 into 3 - 5. For one-argument operators b stays default-constructed, hence the
    // arity checks before b is read.
    if (arity == 2) b = PopEval();
    a = PopEval();
    // Void would also fail the value check below; testing it first gives the more helpful message
    // about a missing return.
    if (a.k == VK::Void || (arity == 2 && b.k == VK::Void))
        Error(
            "Attempting to perform operation on a void value. Did you forget to 'return' a value "
            "from a function you called here?");
    if (!IsValueKind(a.k) || (arity == 2 && !IsValueKind(b.k)))
        Error(std::string("Cannot perform operation '") + kOpNames[op] + "' on a non-value");
    const std::string opName = kOpNames[op];

    if (arity == 2 && (a.k == VK::List || b.k == VK::List)) {
        // List plus or minus Int moves each item along its own definition. With items valued 1, 2
        // and 3, adding 1 to the list (1, 3) gives (2): 1 moves to 2, and 3 is dropped because
        // nothing has the value 4. Int plus List does not match here and ends in the error below.
        if ((op == kAdd || op == kSub) && a.k == VK::List && b.k == VK::Int) {
            auto* l = new ListRep();
            std::vector<uint32_t> origins = ListOrigins(*a.l);
            for (auto& x : a.l->items) {
                // The 64-bit target keeps a shift past the int32 limits from wrapping round and
                // matching an unrelated item.
                int64_t target = op == kAdd ? int64_t(x.value) + b.i : int64_t(x.value) - b.i;
                uint32_t def = listItems[x.item].def;
                if (std::find(origins.begin(), origins.end(), def) == origins.end()) continue;
                for (uint32_t item : listDefs[def].items) {
                    if (listItems[item].value == target) {
                        if (!ListHas(*l, item))
                            l->items.push_back(ListItemV{item, static_cast<int32_t>(target)});
                        // The first item with the target value is taken, even when its definition
                        // gives several items that value.
                        break;
                    }
                }
            }
            return RValue::ListOf(l);
        }
        // With one list and one other value, and/or work on truthiness. Both sides are evaluated
        // up front, so a divert target raises its error even if the list alone would decide the
        // result.
        if ((op == kAnd || op == kOr) && (a.k != VK::List || b.k != VK::List)) {
            bool x = IsTruthy(a), y = IsTruthy(b);
            return RValue::Bool(op == kAnd ? (x && y) : (x || y));
        }
        if (a.k == VK::List && b.k == VK::List) {
            const ListRep& la = *a.l;
            const ListRep& lb = *b.l;
            switch (op) {
                case kAdd: {
                    auto* l = new ListRep();
                    l->items = la.items;
                    // Union keeps the left operand's origins. They count just when both lists are
                    // empty, since otherwise ListOrigins reads the items.
                    l->origins = ListOrigins(la);
                    for (auto& x : lb.items)
                        if (!ListHas(*l, x.item)) l->items.push_back(x);
                    return RValue::ListOf(l);
                }
                case kSub: {
                    auto* l = new ListRep();
                    // Storing the origins lets a list emptied by subtraction remember its
                    // definitions, so kListAll and kListInvert can still enumerate them.
                    l->origins = ListOrigins(la);
                    for (auto& x : la.items)
                        if (!ListHas(lb, x.item)) l->items.push_back(x);
                    return RValue::ListOf(l);
                }
                // Intersection keeps the left operand's order and, unlike union and subtraction,
                // records no origins.
                case kIntersect: {
                    auto* l = new ListRep();
                    for (auto& x : la.items)
                        if (ListHas(lb, x.item)) l->items.push_back(x);
                    return RValue::ListOf(l);
                }
                case kHas:
                    return RValue::Bool(ListContains(la, lb));
                case kHasnt:
                    return RValue::Bool(!ListContains(la, lb));
                case kEq:
                    return RValue::Bool(ListEquals(la, lb));
                case kNe:
                    return RValue::Bool(!ListEquals(la, lb));
                // Greater means wholly above: the lowest item of a must exceed the highest of b,
                // so (3, 4) > (1, 2) holds but (2, 4) > (1, 3) does not. The empty checks must
                // come first because MinItem and MaxItem return null for empty lists. Two empty
                // lists give false for all four ordering operators.
                case kGt:
                    if (la.items.empty()) return RValue::Bool(false);
                    if (lb.items.empty()) return RValue::Bool(true);
                    return RValue::Bool(MinItem(la)->value > MaxItem(lb)->value);
                case kLt:
                    if (lb.items.empty()) return RValue::Bool(false);
                    if (la.items.empty()) return RValue::Bool(true);
                    return RValue::Bool(MaxItem(la)->value < MinItem(lb)->value);
                // This is not "greater or equal" built from kGt and kEq: both ends are compared
                // separately. (2, 4) >= (1, 3) is true, since 2 >= 1 and 4 >= 3, although neither
                // kGt nor kEq holds.
                case kGe:
                    if (la.items.empty()) return RValue::Bool(false);
                    if (lb.items.empty()) return RValue::Bool(true);
                    return RValue::Bool(MinItem(la)->value >= MinItem(lb)->value &&
                                        MaxItem(la)->value >= MaxItem(lb)->value);
                case kLe:
                    if (lb.items.empty()) return RValue::Bool(false);
                    if (la.items.empty()) return RValue::Bool(true);
                    return RValue::Bool(MaxItem(la)->value <= MaxItem(lb)->value &&
                                        MinItem(la)->value <= MinItem(lb)->value);
                case kAnd:
                    return RValue::Bool(!la.items.empty() && !lb.items.empty());
                case kOr:
                    return RValue::Bool(!la.items.empty() || !lb.items.empty());
                default:
                    Error("Cannot perform operation '" + opName + "' on List");
            }
        }
        // Other mixtures, such as List with String or Int with List, stop here, so the rank 2 case
        // below sees one-argument operators alone.
        Error("Can not call use '" + opName + "' operation on " + TypeName(a.k) + " and " +
              TypeName(b.k));
    }

    // Coerce to a single type.
    int rank = 0;
    // Starting from 0 instead of Bool's -1 lifts Bools to Int: true + true casts both to 1 and
    // returns Int 2.
    rank = std::max(rank, TypeRank(a.k));
    if (arity == 2) rank = std::max(rank, TypeRank(b.k));
    // Rewrites an operand in place to the common rank. Since rank is the maximum, values are only
    // ever raised: Int 1 with Float 2.5 becomes 1.0, and with String "a" becomes "1". A Bool goes
    // to text directly, giving "true", not "1". Divert targets and variable pointers accept no
    // conversion from lower kinds.
    auto cast = [&](RValue& v) {
        int r = TypeRank(v.k);
        if (r == rank) return;
        if (rank == 0) {  // bool -> int
            v = RValue::Int(v.b ? 1 : 0);
        } else if (rank == 1) {
            if (v.k == VK::Bool)
                v = RValue::Float(v.b ? 1.0 : 0.0);
            else if (v.k == VK::Int)
                v = RValue::Float(v.i);
        } else if (rank == 3) {
            if (v.k == VK::Bool || v.k == VK::Int || v.k == VK::Float)
                v = RValue::Str(ToText(v));
            else
                Error("Can't cast " + ToText(v) + " from " + TypeName(v.k) + " to String");
        } else {
            Error("Can't cast " + ToText(v) + " from " + TypeName(v.k) + " to " +
                  (rank == 2   ? "List"
                   : rank == 4 ? "DivertTarget"
                               : "VariablePointer"));
        }
    };
    cast(a);
    if (arity == 2) cast(b);
    // Has an RValue return type so the switches can write "return noOp(...)", but yields no value;
    // it relies on Error not returning.
    auto noOp = [&](const char* type) -> RValue {
        Error("Cannot perform operation '" + opName + "' on " + type);
    };

    switch (rank) {
        case 0: {  // Int, 32-bit with wrap-around
            int32_t x = a.i, y = arity == 2 ? b.i : 0;
            switch (op) {
                case kAdd:
                    return RValue::Int(Wrap(int64_t(x) + y));
                case kSub:
                    return RValue::Int(Wrap(int64_t(x) - y));
                case kMul:
                    return RValue::Int(Wrap(int64_t(x) * y));
                case kDiv:
                    if (y == 0) Error("Attempted to divide by zero");
                    // Dividing in 64 bits matters for -2147483648 / -1: the quotient 2147483648
                    // does not fit in int32_t and wraps to -2147483648. Division truncates toward
                    // zero, so -7 / 2 is -3.
                    return RValue::Int(Wrap(int64_t(x) / y));
                case kMod:
                    if (y == 0) Error("Attempted to divide by zero");
                    // The remainder takes the sign of the left operand: -7 % 3 is -1.
                    return RValue::Int(Wrap(int64_t(x) % y));
                case kNeg:
                    return RValue::Int(Wrap(-int64_t(x)));
                case kEq:
                    return RValue::Bool(x == y);
                case kGt:
                    return RValue::Bool(x > y);
                case kLt:
                    return RValue::Bool(x < y);
                case kGe:
                    return RValue::Bool(x >= y);
                case kLe:
                    return RValue::Bool(x <= y);
                case kNe:
                    return RValue::Bool(x != y);
                case kNot:
                    return RValue::Bool(x == 0);
                case kAnd:
                    return RValue::Bool(x != 0 && y != 0);
                case kOr:
                    return RValue::Bool(x != 0 || y != 0);
                case kMin:
                    return RValue::Int(std::min(x, y));
                case kMax:
                    return RValue::Int(std::max(x, y));
                // Power returns Float even for two Ints, so 2 to the power 3 is 8.0.
                case kPow:
                    return RValue::Float(std::pow(double(x), double(y)));
                case kFloor:
                case kCeiling:
                case kInt:
                    return RValue::Int(x);
                case kFloat:
                    return RValue::Float(x);
                default:
                    return noOp("Int");
            }
        }
        case 1: {
            double x = a.f, y = arity == 2 ? b.f : 0;
            switch (op) {
                case kAdd:
                    return RValue::Float(x + y);
                case kSub:
                    return RValue::Float(x - y);
                case kMul:
                    return RValue::Float(x * y);
                // No zero check, unlike the Int case: under IEEE arithmetic 1.0 / 0.0 gives
                // infinity, not an error.
                case kDiv:
                    return RValue::Float(x / y);
                case kMod:
                    return RValue::Float(std::fmod(x, y));
                case kNeg:
                    return RValue::Float(-x);
                case kEq:
                    return RValue::Bool(x == y);
                case kGt:
                    return RValue::Bool(x > y);
                case kLt:
                    return RValue::Bool(x < y);
                case kGe:
                    return RValue::Bool(x >= y);
                case kLe:
                    return RValue::Bool(x <= y);
                case kNe:
                    return RValue::Bool(x != y);
                case kNot:
                    return RValue::Bool(x == 0);
                case kAnd:
                    return RValue::Bool(x != 0 && y != 0);
                case kOr:
                    return RValue::Bool(x != 0 || y != 0);
                case kMin:
                    return RValue::Float(std::min(x, y));
                case kMax:
                    return RValue::Float(std::max(x, y));
                case kPow:
                    return RValue::Float(std::pow(x, y));
                // Floor and ceiling keep the Float kind; kInt is the operator that changes a Float
                // to an Int.
                case kFloor:
                    return RValue::Float(std::floor(x));
                case kCeiling:
                    return RValue::Float(std::ceil(x));
                case kInt: {
                    double t = std::trunc(x);
                    // Casting an out-of-range double to int32_t is undefined, so the value is
                    // clamped first: 3e9 becomes 2147483647. The condition is negated so that NaN,
                    // which fails both comparisons, also enters; t > 0 is then false and the
                    // result is -2147483648.
                    if (!(t >= -2147483648.0 && t <= 2147483647.0))
                        t = t > 0 ? 2147483647.0 : -2147483648.0;
                    return RValue::Int(static_cast<int32_t>(t));
                }
                case kFloat:
                    return RValue::Float(x);
                default:
                    return noOp("Float");
            }
        }
        case 2: {  // one-argument list operations
            const ListRep& l = *a.l;
            switch (op) {
                // Returns Int 1 or 0, whereas not on numbers returns a Bool, so the two print
                // differently.
                case kNot:
                    return RValue::Int(l.items.empty() ? 1 : 0);
                case kListCount:
                    return RValue::Int(static_cast<int32_t>(l.items.size()));
                // The value of a list is that of its highest item, or 0 when it is empty.
                case kListValue: {
                    const ListItemV* m = MaxItem(l);
                    return RValue::Int(m ? m->value : 0);
                }
                case kListMin:
                case kListMax: {
                    auto* r = new ListRep();
                    // The result is a list of one item, or an empty list if the input is empty.
                    const ListItemV* m = op == kListMin ? MinItem(l) : MaxItem(l);
                    if (m) r->items.push_back(*m);
                    return RValue::ListOf(r);
                }
                case kListAll:
                case kListInvert: {
                    auto* r = new ListRep();
                    // Walks the definitions behind the list; invert skips the items already
                    // present. For a definition with a, b and c, the list (a) gives (a, b, c) for
                    // kListAll and (b, c) for kListInvert. An empty list depends on its stored
                    // origins here.
                    for (uint32_t d : ListOrigins(l)) {
                        for (uint32_t item : listDefs[d].items) {
                            if (op == kListInvert && ListHas(l, item)) continue;
                            if (!ListHas(*r, item))
                                r->items.push_back(ListItemV{item, listItems[item].value});
                        }
                    }
                    return RValue::ListOf(r);
                }
                default:
                    return noOp("List");
            }
        }
        case 3: {
            std::string_view x = a.str();
            std::string_view y = arity == 2 ? b.str() : std::string_view();
            switch (op) {
                case kAdd: {
                    std::string s(x);
                    s.append(y);
                    return RValue::Str(s);
                }
                case kEq:
                    return RValue::Bool(x == y);
                case kNe:
                    return RValue::Bool(x != y);
                // Substring search. An empty right side is found in any string, so kHas is true
                // here, the opposite of an empty list in ListContains.
                case kHas:
                    return RValue::Bool(x.find(y) != std::string_view::npos);
                case kHasnt:
                    return RValue::Bool(x.find(y) == std::string_view::npos);
                default:
                    return noOp("String");
            }
        }
        case 4: {
            switch (op) {
                case kEq:
                    return RValue::Bool(a.str() == b.str());
                case kNe:
                    return RValue::Bool(a.str() != b.str());
                default:
                    return noOp("DivertTarget");
            }
        }
        default:
            return noOp("VariablePointer");
    }
}

// Kinds without a public counterpart, such as variable pointers, become a default Value.
Value Runtime::ToPublic(const RValue& v) const {
    switch (v.k) {
        case VK::Bool:
            return Value(v.b);
        case VK::Int:
            return Value(static_cast<int>(v.i));
        case VK::Float:
            return Value(v.f);
        case VK::String:
            return Value(std::string(v.str()));
        case VK::Divert:
            return Value::DivertTarget(std::string(v.str()));
        case VK::List: {
            InkList l;
            for (auto& x : v.l->items) {
                const ListItemInfo& info = listItems[x.item];
                l.Add(InkListItem{listDefs[info.def].name, info.name}, x.value);
            }
            // Origin names are passed on just for an empty list; otherwise the items already name
            // their definitions.
            if (v.l->items.empty()) {
                std::vector<std::string> origins;
                for (uint32_t d : v.l->origins) origins.push_back(listDefs[d].name);
                l.SetOriginNames(std::move(origins));
            }
            return Value(std::move(l));
        }
        default:
            return Value();
    }
}

// Returns false and leaves out untouched when the type has no run-time form, so callers must check
// the result before using out.
bool Runtime::FromPublic(const Value& v, RValue& out) {
    switch (v.type()) {
        case Value::Type::Bool:
            out = RValue::Bool(v.asBool());
            return true;
        case Value::Type::Int:
            out = RValue::Int(v.asInt());
            return true;
        case Value::Type::Float:
            out = RValue::Float(v.asFloat());
            return true;
        case Value::Type::String:
            out = RValue::Str(v.asString());
            return true;
        case Value::Type::DivertTarget:
            // A divert target is held as text like a string; the kind argument alone sets it
            // apart, which is why CallOp can compare targets through str().
            out = RValue::Str(v.divertPath(), VK::Divert);
            return true;
        case Value::Type::List: {
            auto* l = new ListRep();
            for (auto& e : v.asList().items()) {
                uint32_t id = ListItemId(e.first.originName, e.first.itemName, e.second);
                // Skipping ids already present keeps the no-duplicates rule that ListEquals and
                // ValuesEqual depend on.
                if (!ListHas(*l, id)) l->items.push_back(ListItemV{id, e.second});
            }
            // Mirrors ToPublic: stored origins are restored just for an empty list, so it can
            // still be expanded by kListAll after a round trip through the game.
            if (l->items.empty())
                for (auto& n : v.asList().storedOriginNames()) l->origins.push_back(ListDefId(n));
            out = RValue::ListOf(l);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ink::detail
