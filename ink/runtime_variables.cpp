// Variables (globals, temporaries, variable pointers), the undo log look-ahead keeps for them,
// observers, and visit and turn counts.
#include "ink/runtime.h"

#include <algorithm>

namespace ink::detail {

// Names resolve to storage here, values are read and written through variable pointers, and
// observers hear of changed globals. Lookups try live globals, then defaults, then list item
// names, and only then a stack frame, and assignment decides between global and temporary in a
// similar way. While a snapshot is active, global writes, visit counts and turn records first push
// their old state onto the shared undo log; temporaries do not. With batching on, changed globals
// queue up until CompleteObservation delivers them.
const RValue* Runtime::GetRawVariable(uint32_t name, int32_t ctx) {
    if (ctx == 0 || ctx == -1) {
        if (GlobalExists(name)) return &globals[name];
        if (name < defaultDefined.size() && defaultDefined[name]) return &defaultGlobals[name];
        if (name < nameAsListItem.size() && nameAsListItem[name].k != VK::None)
            return &nameAsListItem[name];
        if (ctx == 0) return nullptr;
    }
    auto& stack = CurThread().stack;
    // Contexts are 1-based frame numbers, with -1 meaning the top frame here. With 3 frames, -1
    // becomes 3 and reads stack[2].
    int32_t index = ctx == -1 ? static_cast<int32_t>(stack.size()) : ctx;
    if (index < 1 || index > static_cast<int32_t>(stack.size())) return nullptr;
    return stack[index - 1].FindTemp(name);
}

RValue Runtime::GetVariable(uint32_t name, int32_t ctx) {
    const RValue* v = GetRawVariable(name, ctx);
    // The hop limit ends a cycle of pointers, which then reads as None, just like a name that is
    // not found.
    for (int guard = 0; v && v->k == VK::VarPtr && guard < 1000; ++guard)
        v = GetRawVariable(v->name, v->ci);
    if (!v || v->k == VK::VarPtr) return RValue();
    return *v;
}

// Returns the current frame's number if it holds the temporary, otherwise 0 for global, without
// checking that such a global exists.
int32_t Runtime::ContextForVariableNamed(uint32_t name) {
    if (CurElement().FindTemp(name)) return static_cast<int32_t>(CurThread().stack.size());
    return 0;
}

void Runtime::Assign(uint32_t name, uint8_t flags, RValue value) {
    int32_t ctx = -1;
    bool isNew = flags & kAssignNew;
    // A declaration obeys its flag, whereas a reassignment goes to the global whenever one is live
    // or has a default, even if a temporary shares the name.
    bool setGlobal =
        isNew ? (flags & kAssignGlobal) != 0 : GlobalExists(name) || defaultDefined[name];
    if (isNew) {
        if (value.k == VK::VarPtr) {
            int32_t c = value.ci;
            // An unresolved pointer to a non-global is bound to the frame below the current one:
            // with 3 frames on the stack, c becomes 2.
            if (c == -1)
                c = (GlobalExists(value.name) || defaultDefined[value.name])
                        ? 0
                        : static_cast<int32_t>(CurThread().stack.size()) - 1;
            const RValue* pointed = GetRawVariable(value.name, c);
            // Pointing at a pointer copies that pointer instead, so the new variable refers
            // straight to its target and chains do not grow.
            if (pointed && pointed->k == VK::VarPtr)
                value = *pointed;
            else
                value = RValue::VarPtr(value.name, c);
        }
    } else {
        // Reassigning a variable that holds a pointer writes to what it points at, so name,
        // context and the global choice all move along with each hop.
        for (int guard = 0; guard < 1000; ++guard) {
            const RValue* existing = GetRawVariable(name, ctx);
            if (!existing || existing->k != VK::VarPtr) break;
            name = existing->name;
            ctx = existing->ci;
            setGlobal = ctx == 0;
        }
    }
    if (setGlobal)
        SetGlobal(name, std::move(value));
    else
        SetTemp(name, std::move(value), isNew, ctx);
}

// An empty list has no items to show which definitions it belongs to, so it takes them from the
// list it replaces. Non-empty lists are left alone.
void Runtime::RetainListOrigins(const RValue* oldV, RValue& newV) {
    if (!oldV || oldV->k != VK::List || newV.k != VK::List || !newV.l->items.empty()) return;
    // Updated in place, as the reference runtimes do: the list keeps its identity.
    std::vector<uint32_t> origins = ListOrigins(*oldV->l);
    if (origins != newV.l->origins) newV.l->origins = std::move(origins);
}

// Compares identity, not content: two equal strings in separate reps differ. Numbers match only
// through the same non-zero constant id, so storing a computed 5 over a 5 still counts as a
// change.
bool Runtime::SameObject(const RValue& a, const RValue& b) {
    if (a.k != b.k) return false;
    switch (a.k) {
        case VK::String:
        case VK::Divert:
        case VK::Tag:
            return a.s == b.s;
        case VK::List:
            return a.l == b.l;
        case VK::Bool:
        case VK::Int:
        case VK::Float:
            return a.ci != 0 && a.ci == b.ci;
        default:
            return false;
    }
}

void Runtime::SetGlobal(uint32_t name, RValue value) {
    const RValue* old = GlobalExists(name)
                            ? &globals[name]
                            : (defaultDefined[name] ? &defaultGlobals[name] : nullptr);
    RetainListOrigins(old, value);
    // Observers hear of an assignment only when it stores a different value object.
    bool sameObject = old && SameObject(*old, value);
    // Every write logs its own entry, so a variable set twice has two, and undoing must run newest
    // first to end on the earliest value.
    if (snapshotActive) {
        UndoEntry u;
        u.kind = 0;
        u.wasDefined = globalDefined[name];
        u.key = name;
        u.oldInt = 0;
        u.old = globals[name];
        undo.push_back(std::move(u));
    }
    if (!globalDefined[name]) {
        globalDefined[name] = 1;
        // The name may already be listed although its defined flag is clear, so the search keeps
        // it from appearing twice.
        if (std::find(globalOrder.begin(), globalOrder.end(), name) == globalOrder.end())
            globalOrder.push_back(name);
    }
    globals[name] = std::move(value);
    if (sameObject) return;
    bool observed = false;
    for (auto& o : observers)
        if (o.name == name) observed = true;
    if (!observed) return;
    if (batching) {
        // The flag queues a name once per batch: three writes to one variable give one
        // notification, carrying the last value.
        if (!changedFlag[name]) {
            changedFlag[name] = 1;
            changedVars.push_back(name);
        }
    } else {
        NotifyObservers(name, globals[name]);
    }
}

void Runtime::SetTemp(uint32_t name, RValue value, bool declareNew, int32_t ctx) {
    auto& stack = CurThread().stack;
    if (ctx == -1) ctx = static_cast<int32_t>(stack.size());
    // Error must not return here, since the frame is indexed right after.
    if (ctx < 1 || ctx > static_cast<int32_t>(stack.size()))
        Error("Could not find temporary variable to set: " + names[name]);
    Element& e = stack[ctx - 1];
    RValue* old = e.FindTemp(name);
    // Only a declaration may create a temporary; declaring an existing one overwrites it.
    if (!declareNew && !old) Error("Could not find temporary variable to set: " + names[name]);
    if (old) {
        RetainListOrigins(old, value);
        *old = std::move(value);
    } else {
        e.temps.emplace_back(name, std::move(value));
    }
}

void Runtime::NotifyObservers(uint32_t name, const RValue& v) {
    // Converted before any callback runs, because v can refer into globals and an observer may
    // reassign the variable.
    Value pub = ToPublic(v);
    std::string nm = names[name];
    // Copy the list: an observer may add or remove observers.
    std::vector<Story::VariableObserver> fns;
    for (auto& o : observers)
        if (o.name == name) fns.push_back(o.fn);
    for (auto& f : fns) f(nm, pub);
}

void Runtime::CompleteObservation() {
    std::vector<uint32_t> changed;
    // The queue is emptied and the flags cleared before notifying, so an assignment made by an
    // observer can be queued afresh.
    changed.swap(changedVars);
    for (uint32_t n : changed) changedFlag[n] = 0;
    for (uint32_t n : changed) NotifyObservers(n, globals[n]);
}

// ------------------------------------------------------------------ counts

void Runtime::TouchCounted(uint32_t c) {
    // Keeps countedList free of duplicates however often a container is counted.
    if (!countedFlag[c]) {
        countedFlag[c] = 1;
        countedList.push_back(c);
    }
}

int32_t Runtime::VisitCount(uint32_t c) {
    if (!(containers[c].flags & kCountVisits))
        Error("Read count for target (" + std::string(containers[c].name) +
              " - on null) unknown. The story may need to be compiled with countAllVisits flag "
              "(-c).");
    return visitCounts[c];
}

void Runtime::IncrementVisit(uint32_t c) {
    if (snapshotActive) {
        UndoEntry u;
        u.kind = 1;
        u.wasDefined = false;
        u.key = c;
        // The count is saved before the increment, so undo can put it back directly.
        u.oldInt = visitCounts[c];
        undo.push_back(std::move(u));
    }
    ++visitCounts[c];
    TouchCounted(c);
}

void Runtime::RecordTurn(uint32_t c) {
    if (snapshotActive) {
        UndoEntry u;
        u.kind = 2;
        u.wasDefined = false;
        u.key = c;
        u.oldInt = turnIndices[c];
        undo.push_back(std::move(u));
    }
    turnIndices[c] = turnIndex;
    TouchCounted(c);
}

int32_t Runtime::TurnsSince(uint32_t c) {
    if (!(containers[c].flags & kCountTurns))
        Error("TURNS_SINCE() for target (" + std::string(containers[c].name) +
              " - on null) unknown. The story may need to be compiled with countAllVisits flag "
              "(-c).");
    // The sentinel is tested before subtracting, so -1 means no recorded turn. Otherwise a
    // container recorded on turn 4 gives 3 on turn 7, and 0 within the same turn.
    if (turnIndices[c] == kNoTurn) return -1;
    return turnIndex - turnIndices[c];
}

}  // namespace ink::detail
