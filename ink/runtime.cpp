// Execution of a loaded story: paths and pointers, stepping, the call stack and threads,
// choices, output and whitespace rules, look-ahead snapshots, variables and observers,
// visit/turn counts, randomness and errors.
#include "ink/runtime.h"

#include <algorithm>
#include <chrono>

#include "ink/text_util.h"

namespace ink::detail {

namespace {

// Marks a container in turnIndices that has had no turn recorded. It can't be -1, because
// turnIndex itself is -1 until the first choice is taken, and containers entered before then
// record that value.
constexpr int32_t kNoTurn = INT32_MIN;

// Multiplicative generator: each step computes s * 48271 mod 2147483647. The callers build a new
// one for each draw or shuffle from storySeed and other integers, so no generator object has to be
// kept in the state or in a snapshot.
struct Prng {
    int64_t s;
    explicit Prng(int64_t seed) {
        // The remainder keeps the sign of the seed, so zero and negative results are shifted up by
        // 2147483646. A seed of 0 becomes 2147483646, since a state of zero would multiply to zero
        // for good, and a seed of -5 becomes 2147483641.
        s = seed % 2147483647;
        if (s <= 0) s += 2147483646;
    }
    int64_t Next() {
        // The state is below 2^31 and the factor below 2^16, so the product fits 64 bits with room
        // to spare. Starting from 1, the first draw is 48271.
        s = (s * 48271) % 2147483647;
        return s;
    }
};

// Accepts an optional sign followed by at least one digit and nothing else: "12" gives 12, "-2"
// gives -2, while "", "-" and "2a" are refused. The out value is written only when the result is
// true.
bool IsIndexComponent(std::string_view c, int64_t& out) {
    if (c.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (c[0] == '+' || c[0] == '-') {
        neg = c[0] == '-';
        i = 1;
    }
    if (i >= c.size()) return false;
    int64_t v = 0;
    for (; i < c.size(); ++i) {
        if (c[i] < '0' || c[i] > '9') return false;
        // Digits stop adding up once the value reaches 2^40, so a very long run can't overflow.
        // Such a value still exceeds any 32-bit container count, so ContentAtPath treats it as out
        // of range.
        if (v < (int64_t(1) << 40)) v = v * 10 + (c[i] - '0');
    }
    out = neg ? -v : v;
    return true;
}

// Splits a path string into components (a leading '.' marks it relative).
struct PathParts {
    bool relative = false;
    std::vector<std::string_view> comps;
    // The components are views into the caller's string and must not outlive it. "a.b.0" gives
    // three components, "a..b" gives an empty one in the middle, and both "" and "." give none at
    // all.
    explicit PathParts(std::string_view p) {
        if (!p.empty() && p[0] == '.') {
            relative = true;
            p.remove_prefix(1);
        }
        if (p.empty()) return;
        size_t start = 0;
        for (;;) {
            size_t dot = p.find('.', start);
            if (dot == std::string_view::npos) {
                comps.push_back(p.substr(start));
                break;
            }
            comps.push_back(p.substr(start, dot - start));
            start = dot + 1;
        }
    }
};

}  // namespace

// ------------------------------------------------------------------ paths

uint32_t Runtime::NamedChild(uint32_t c, std::string_view name) const {
    // Returns the id of the child with this name, or kNone. Small containers are searched by
    // bisection, which requires their slice of the named table to be sorted by container name;
    // above 16 names a hash index takes over and the order no longer matters.
    const Container& C = containers[c];
    if (C.namedCount > 16) {
        // Containers with many named children (the root's knots) get a hash index on first use.
        auto& index = namedIndex[c];
        // An empty index means it hasn't been built yet. Once filled it is kept, so the container
        // tables must not change afterwards. If two children had the same name, emplace would keep
        // the first.
        if (index.empty()) {
            index.reserve(C.namedCount);
            for (uint32_t k = 0; k < C.namedCount; ++k) {
                uint32_t child = named[C.namedFirst + k];
                index.emplace(containers[child].name, child);
            }
        }
        auto it = index.find(name);
        return it == index.end() ? kNone : it->second;
    }
    auto b = named.begin() + C.namedFirst;
    auto e = b + C.namedCount;
    // lower_bound gives the first child whose name is not less than the wanted one, which may be a
    // different name or the end of the slice, so equality is checked before the id is returned.
    auto it = std::lower_bound(
        b, e, name, [this](uint32_t id, std::string_view n) { return containers[id].name < n; });
    if (it != e && containers[*it].name == name) return *it;
    return kNone;
}

// Builds the path from the root down by recursion and caches it. The root has the empty path. A
// child adds its name if it has one and its index otherwise, so the unnamed third child of "shop"
// is "shop.2".
const std::string& Runtime::ContainerPath(uint32_t c) const {
    auto cached = containerPathCache.find(c);
    if (cached != containerPathCache.end()) return cached->second;
    const Container& C = containers[c];
    std::string p;
    if (C.parent != kNone) {
        p = ContainerPath(C.parent);
        if (!p.empty()) p += '.';
        if (!C.name.empty())
            p.append(C.name);
        else
            p += std::to_string(C.indexInParent);
    }
    // The reverse map keys on a view of the string stored here, and callers hold references to it.
    // Entries must therefore stay in place, and can't be erased without dropping the matching
    // reverse entry.
    const std::string& stored = containerPathCache.emplace(c, std::move(p)).first->second;
    containerByPath.emplace(std::string_view(stored), c);
    return stored;
}

// Returns kNone when a component is missing or when the path ends at a plain node, so an
// approximation is never passed off as a match. Paths already built by ContainerPath are found
// without walking the tree.
uint32_t Runtime::ContainerAtExactPath(std::string_view path) const {
    auto it = containerByPath.find(path);
    if (it != containerByPath.end()) return it->second;
    Found f = ContentAtPath(path, root, false);
    if (f.approximate || !f.isContainer()) return kNone;
    // What gets stored is the container's own path. A lookup spelled another way, such as by index
    // for a named container, matches no stored key and walks the tree again each time.
    ContainerPath(f.container);  // remember it for the next lookup
    return f.container;
}

// A negative index means the container itself. If the node at the index is a container, that
// container's own path is used, so node 3 of "shop" reads "shop.buy" when it is a container named
// "buy" and "shop.3" when it is text.
std::string Runtime::PathOfObject(uint32_t c, int32_t index) const {
    if (index < 0) return ContainerPath(c);
    const Container& C = containers[c];
    if (static_cast<uint32_t>(index) < C.count && nodes[C.first + index].kind == NK::Container)
        return ContainerPath(nodes[C.first + index].arg);
    std::string p = ContainerPath(c);
    if (!p.empty()) p += '.';
    p += std::to_string(index);
    return p;
}

// Unlike PathOfObject this never looks at the node pointed at, so the result ends in the index
// even where a named container sits there. An index of -1 leaves just the container path, and a
// null pointer gives an empty string.
std::string Runtime::PointerPath(const Pointer& p) const {
    if (p.null()) return "";
    std::string s = ContainerPath(p.c);
    if (p.i >= 0) {
        if (!s.empty()) s += '.';
        s += std::to_string(p.i);
    }
    return s;
}

// Walks the components from start and returns either a container (index -1) or a plain node as
// container plus index. When a step fails, approximate is set and the result keeps the deepest
// place reached. An empty path yields start itself.
Runtime::Found Runtime::ContentAtPath(std::string_view path, uint32_t start, bool dropFirst,
                                      int partialLength) const {
    Found f;
    f.container = start;
    f.index = -1;
    if (!path.empty() && path[0] == '.') path.remove_prefix(1);
    if (path.empty()) return f;
    size_t n = 1;
    for (char ch : path) n += ch == '.';
    // The limit counts components from the left, including one skipped by dropFirst. For "a.b.3" a
    // limit of 2 walks only "a" and "b"; a limit of 0 walks nothing and returns start.
    if (partialLength >= 0 && static_cast<size_t>(partialLength) < n) n = partialLength;
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t dot = path.find('.', pos);
        std::string_view comp =
            path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        pos = dot == std::string_view::npos ? path.size() : dot + 1;
        // A relative path is counted from the node that holds it, so its first step leads from
        // that node to its container. The walk already starts in that container and has to skip
        // the step: from owner "shop", ".^.2" is node 2 of "shop".
        if (i == 0 && dropFirst) continue;
        // A plain node has no children, so components left over after reaching one can't be
        // followed.
        if (!f.isContainer()) {
            f.approximate = true;
            break;
        }
        uint32_t cur = f.container;
        int64_t idx;
        if (comp.size() == 1 && comp[0] == '^') {
            uint32_t parent = containers[cur].parent;
            if (parent == kNone) {
                f.approximate = true;
                break;
            }
            f.container = parent;
        } else if (IsIndexComponent(comp, idx)) {
            const Container& C = containers[cur];
            if (idx < 0 || idx >= static_cast<int64_t>(C.count)) {
                f.approximate = true;
                break;
            }
            const Node& node = nodes[C.first + idx];
            if (node.kind == NK::Container) {
                f.container = node.arg;
            } else {
                f.index = static_cast<int32_t>(idx);
            }
        } else {
            uint32_t child = NamedChild(cur, comp);
            if (child == kNone) {
                f.approximate = true;
                break;
            }
            f.container = child;
        }
    }
    return f;
}

// Relative paths start at the container holding the referring node, all others at the root.
// Nothing is cached here; DivertTargetPointer and RefContainer store the outcome in the reference.
Runtime::Found Runtime::ResolveRef(const PathRef& ref) const {
    std::string_view p = ref.path->view();
    if (!p.empty() && p[0] == '.') return ContentAtPath(p, ref.owner, true);
    return ContentAtPath(p, root, false);
}

namespace {
// Tests only the last component, or the whole path if it has no dot, and writes idx only on
// success. "shop.3" gives 3, and "shop.buy" gives false.
bool LastIsIndex(std::string_view path, int32_t& idx) {
    size_t dot = path.rfind('.');
    std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
    int64_t v;
    if (!IsIndexComponent(last, v)) return false;
    idx = static_cast<int32_t>(v);
    return true;
}
}  // namespace

// Turns a divert's path into the position where flow resumes and remembers it in the divert table,
// which NewState leaves alone. A path ending in a name leads to index 0 of that container; one
// ending in an index leads to that index in the enclosing container.
Pointer Runtime::DivertTargetPointer(DivertInfo& d) {
    if (d.ref.resolved) return d.ref.target;
    Found f = ResolveRef(d.ref);
    Pointer p;
    int32_t last;
    if (LastIsIndex(d.ref.path->view(), last)) {
        // For "shop.3" the walk ends inside node 3 if that node is a container, so the parent is
        // taken to get back to "shop". If node 3 is plain, the walk already reports "shop". Both
        // cases yield the pointer {shop, 3}.
        p.c = f.isContainer() ? containers[f.container].parent : f.container;
        p.i = last;
        if (p.c == kNone) p = Pointer();
    } else if (f.isContainer()) {
        p.c = f.container;
        p.i = 0;
    }
    // A null result is cached as well. PerformLogic raises the error for it each time such a
    // divert runs.
    d.ref.resolved = true;
    d.ref.target = p;
    return p;
}

// Used by choice points and read counts, which need a container and not a position, so only
// target.c is filled in. If the path leads to a plain node, kNone is cached and the callers report
// it.
uint32_t Runtime::RefContainer(PathRef& ref) {
    if (!ref.resolved) {
        Found f = ResolveRef(ref);
        ref.target.c = f.isContainer() ? f.container : kNone;
        ref.resolved = true;
    }
    return ref.target.c;
}

// Resolves path text that is known only at run time, from variables, tunnel overrides and
// ChoosePath. The result is cached per text together with the approximate flag. A path ending in a
// name gives index -1, meaning the container as a whole.
Pointer Runtime::PointerAtPath(std::string_view path) {
    auto it = pathCache.find(std::string(path));
    if (it == pathCache.end()) {
        PathParts parts(path);
        Pointer p;
        Found f;
        int used = static_cast<int>(parts.comps.size());
        if (parts.comps.empty()) {
            it = pathCache.emplace(std::string(path), std::make_pair(Pointer(), false)).first;
            return Pointer();
        }
        int32_t last;
        std::string_view abs = path;
        // No referring node is passed in, so the leading dot is dropped and the walk starts at the
        // root in either case.
        if (!abs.empty() && abs[0] == '.') abs.remove_prefix(1);
        if (LastIsIndex(abs, last)) {
            // The trailing index is kept as given and only the components before it are walked:
            // "shop.3" walks "shop" and yields {shop, 3}. Whether node 3 exists is not checked
            // here.
            used -= 1;
            f = ContentAtPath(abs, root, false, used);
            p.c = f.isContainer() ? f.container : kNone;
            p.i = last;
        } else {
            f = ContentAtPath(abs, root, false);
            p.c = f.isContainer() ? f.container : kNone;
            p.i = -1;
        }
        // Ending at the root after walking at least one component is taken to mean that nothing
        // matched. The used > 0 test lets a bare index such as "3" through, because that really
        // points into the root. The throw comes before the cache is written, so the same path
        // fails again next time.
        if (f.isContainer() && f.container == root && used > 0)
            Error("Failed to find content at path '" + std::string(path) +
                  "', and no approximation of it was possible.");
        it = pathCache.emplace(std::string(path), std::make_pair(p, f.approximate)).first;
    }
    // The flag is stored with the pointer, so the warning is given on every use of an approximated
    // path and not just on the first. A warning doesn't throw, and the approximated pointer is
    // still returned.
    if (it->second.second) {
        Pointer p = it->second.first;
        Warning("Failed to find content at path '" + std::string(path) +
                "', so it was approximated to: '" + PointerPath(Pointer{p.c, -1}) + "'.");
    }
    return it->second.first;
}

uint32_t Runtime::KnotContainer(std::string_view name) const {
    return NamedChild(root, name);
}

// ------------------------------------------------------------------ state

void Runtime::NewState() {
    // Puts everything back to the moment before the first step: one thread with one tunnel element
    // at the start of the root, no globals and no counts. Globals are left undefined here and get
    // their values in ResetGlobals, so ResetState calls the two in that order.
    flow = Flow();
    RecountOutputMarkers();
    Thread t;
    Element e;
    e.type = kTunnel;
    e.ptr = Pointer{root, 0};
    t.stack.push_back(std::move(e));
    flow.threads.push_back(std::move(t));
    evalStack.clear();
    diverted = Pointer();
    for (auto& g : globals) g = RValue();
    std::fill(globalDefined.begin(), globalDefined.end(), 0);
    globalOrder.clear();
    for (auto& g : defaultGlobals) g = RValue();
    std::fill(defaultDefined.begin(), defaultDefined.end(), 0);
    visitCounts.assign(containers.size(), 0);
    turnIndices.assign(containers.size(), kNoTurn);
    countedFlag.assign(containers.size(), 0);
    countedList.clear();
    // Starts at -1 so that the turn command, which pushes turnIndex + 1, reports 0 before the
    // first choice. ChoosePointer raises it when a real choice is made.
    turnIndex = -1;
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // The clock is run through the generator once and reduced to 0..99, so an unseeded story
    // starts with one of a hundred seeds. SEED_RANDOM replaces it.
    storySeed = static_cast<int32_t>(Prng(ms).Next() % 100);
    previousRandom = 0;
    didSafeExit = false;
    errors.clear();
    warnings.clear();
    // The contents of snap can stay as they are, since they are used only while this flag is set
    // and TakeSnapshot overwrites them.
    snapshotActive = false;
    undo.clear();
    changedVars.clear();
    std::fill(changedFlag.begin(), changedFlag.end(), 0);
    batching = false;
    sawLookaheadUnsafe = false;
    OutputDirty();
    choicesDirty = true;
}

void Runtime::ResetGlobals() {
    // Runs the root's "global decl" container as if it were story content, then returns to the
    // saved position. Whatever the globals hold afterwards becomes the defaults; without such a
    // container the defaults are simply the empty tables.
    uint32_t decl = NamedChild(root, "global decl");
    if (decl != kNone) {
        Pointer original = CurPointer();
        try {
            // Passing false keeps turnIndex at -1, so the declarations don't count as a turn.
            ChoosePointer(Pointer{decl, 0}, false);
        } catch (const StoryError& e) {
            AddError(e.message, false);
        }
        if (CanContinue()) ContinueInternal();
        // This works even if the declarations failed, because ForceEnd always leaves one thread
        // with one element to write the pointer to.
        CurPointer() = original;
    }
    // GetRawVariable and SetGlobal fall back on this copy when a global is not defined in the
    // current state.
    defaultGlobals = globals;
    defaultDefined = globalDefined;
}

// The order matters: the declarations have to run on a fresh state, and NewState would wipe the
// values they set.
void Runtime::ResetState() {
    NewState();
    ResetGlobals();
}

// ------------------------------------------------------------------ errors

void Runtime::Error(const std::string& msg) {
    // Never returns, and the code after each call relies on that. ContinueInternal and
    // ResetGlobals catch the exception and turn it into an entry in errors through AddError.
    throw StoryError{msg};
}

// Records a message with the current position in front, as in "RUNTIME ERROR: (shop.3): ...". A
// warning leaves the flow running, while an error ends it.
void Runtime::AddError(const std::string& msg, bool warning) {
    std::string m = warning ? "RUNTIME WARNING: " : "RUNTIME ERROR: ";
    if (!flow.threads.empty() && !CurPointer().null()) m += "(" + PointerPath(CurPointer()) + "): ";
    m += msg;
    if (warning) {
        warnings.push_back(std::move(m));
    } else {
        errors.push_back(std::move(m));
        // Has to come after the message is built, since ending the flow clears the pointer the
        // position is read from.
        ForceEnd();
    }
}

void Runtime::Warning(const std::string& msg) {
    AddError(msg, true);
}

void Runtime::DispatchErrors() {
    // Without a handler the messages stay in their lists, where they can still be read.
    if (!errorHandler || (errors.empty() && warnings.empty())) return;
    // Both lists are emptied before the first callback, so a handler that calls back into the
    // runtime doesn't get the same messages twice. Errors are delivered before warnings.
    auto errs = std::move(errors);
    auto warns = std::move(warnings);
    errors.clear();
    warnings.clear();
    for (auto& e : errs) errorHandler(e, ErrorType::Error);
    for (auto& w : warns) errorHandler(w, ErrorType::Warning);
}

// ------------------------------------------------------------------ continue

void Runtime::Continue(std::string& out) {
    ContinueInternal();
    out = CurrentText();
}

// Produces one line of output. A newline doesn't end the line at once, because glue further on may
// still remove it; the loop takes a snapshot there and looks ahead until it knows, then rewinds if
// the line was complete.
void Runtime::ContinueInternal() {
    if (!CanContinue()) {
        // Pushed straight into the list and not through AddError, which would end the flow and
        // drop the choices that are waiting.
        errors.push_back("Can't continue - should check canContinue before calling Continue");
        return;
    }
    didSafeExit = false;
    flow.output.clear();
    RecountOutputMarkers();
    OutputDirty();
    // Only the outermost call switches batching on and off. A nested call leaves its changes in
    // changedVars, so observers are told once, after the whole line, with the final values.
    bool outer = !batching;
    if (outer) batching = true;
    bool ended = false;
    uint64_t steps = 0;
    do {
        try {
            // A limit of zero means no limit. The error is caught a few lines below like any
            // other, so hitting the limit ends the flow.
            if (stepLimit && ++steps > stepLimit)
                Error("step limit of " + std::to_string(stepLimit) +
                      " exceeded in one call; the story may loop without output");
            ended = ContinueSingleStep();
        } catch (const StoryError& e) {
            AddError(e.message, false);
            break;
        }
        if (ended) break;
    } while (CanContinue());

    if (ended || !CanContinue()) {
        // A snapshot still active here means the look-ahead ran out or failed without settling the
        // newline. Going back makes the next call run that content for real. An error met while
        // looking ahead is dropped with it and comes up again on that run.
        if (snapshotActive) RestoreSnapshot();
        // Tested a second time because restoring the snapshot usually makes the flow continuable
        // again, and then none of the end-of-story checks apply.
        if (!CanContinue()) {
            if (CanPopThread())
                AddError(
                    "Thread available to pop, threads should always be flat by the end of "
                    "evaluation?",
                    false);
            // With no choices left and no deliberate stop, the content simply ran out, and what is
            // left on the call stack selects the message. If the thread error above was raised,
            // ForceEnd has set didSafeExit, so a second message isn't added.
            if (flow.choices.empty() && !didSafeExit) {
                if (CanPopType(kTunnel))
                    AddError(
                        "unexpectedly reached end of content. Do you need a '->->' to return from "
                        "a tunnel?",
                        false);
                else if (CanPopType(kFunction))
                    AddError("unexpectedly reached end of content. Do you need a '~ return'?",
                             false);
                else if (!CanPop())
                    AddError("ran out of content. Do you need a '-> DONE' or '-> END'?", false);
                else
                    AddError(
                        "unexpectedly reached end of content for unknown reason. Please debug "
                        "compiler!",
                        false);
            }
        }
        didSafeExit = false;
        // Cleared so that the next call, which starts without a snapshot, really calls the
        // external function that was held back.
        sawLookaheadUnsafe = false;
        if (outer) {
            batching = false;
            CompleteObservation();
        }
    } else if (outer) {
        batching = false;
        CompleteObservation();
    }
    // VisibleChoices returns nothing while the story can continue, so its list depends on where
    // this call stopped.
    choicesDirty = true;
}

namespace {
enum class Change { None, Extended, NewlineRemoved };
// Compares the text at the snapshot with the text now. From "Hi\n", the text "Hi\n  " means no
// change, "Hi\nYou" means the line was finished, and "Hi you" means glue removed the newline.
// Removal is tested first, so it wins over a new tag.
Change NewlineChange(const std::string& prev, const std::string& cur, size_t prevTags,
                     size_t curTags) {
    bool newlineStill = cur.size() >= prev.size() && !prev.empty() && cur[prev.size() - 1] == '\n';
    if (prevTags == curTags && prev.size() == cur.size() && newlineStill) return Change::None;
    if (!newlineStill) return Change::NewlineRemoved;
    if (curTags > prevTags) return Change::Extended;
    for (size_t i = prev.size(); i < cur.size(); ++i)
        if (cur[i] != ' ' && cur[i] != '\t') return Change::Extended;
    return Change::None;
}
}  // namespace

// With the output before the snapshot untouched, the line ended at the snapshot's newline
// exactly when the appended output holds visible text or a new tag.
bool Runtime::AppendedOutputExtendsLine() const {
    // Looks only at entries added since the snapshot. A tag counts once it has text, whether it is
    // closed, followed by another tag or still open at the end; an empty tag doesn't count.
    const auto& out = flow.output;
    bool inTag = false, tagHasText = false;
    for (size_t i = snapOutSize; i < out.size(); ++i) {
        const RValue& o = out[i];
        if (o.k == VK::BeginTag) {
            if (inTag && tagHasText) return true;
            inTag = true;
            tagHasText = false;
        } else if (o.k == VK::EndTag) {
            if (inTag && tagHasText) return true;
            inTag = false;
        } else if (o.k == VK::String) {
            if (inTag) {
                if (o.s->len > 0) tagHasText = true;
            } else {
                // The same test as in NewlineChange: anything other than a space or tab extends
                // the line, and that includes a newline character.
                for (char c : o.str())
                    if (c != ' ' && c != '\t') return true;
            }
        } else if (o.k == VK::Tag && o.s->len > 0 && !inTag) {
            return true;
        }
    }
    return inTag && tagHasText;
}

// Runs one step and then judges the line. It returns true only after rewinding to the newline that
// ended the line; on false the caller keeps stepping while there is content.
bool Runtime::ContinueSingleStep() {
    Step();
    // When the flow runs dry, a default choice may carry it on. An evaluation started by the game
    // is left out, as it has to stop where its function ends.
    if (!CanContinue() && CurElement().type != kFunctionEvalFromGame)
        TryFollowDefaultInvisibleChoice();
    // While a string is being built, the output holds pieces that kEndString will cut out again,
    // so newline checks wait until it is done.
    if (!InStringEvaluation()) {
        if (snapshotActive) {
            Change ch = Change::None;
            // The cheapest test comes first. Clean caches mean that nothing was written. If the
            // output before the snapshot is untouched, scanning the added entries is enough; only
            // otherwise is the whole text built again and compared.
            if (!textDirty && !tagsDirty)
                ch = Change::None;
            else if (snapFast && outLowWater >= snapOutSize)
                ch = AppendedOutputExtendsLine() ? Change::Extended : Change::None;
            else
                ch = NewlineChange(snap.text, CurrentText(), snap.tagCount, CurrentTagCount());
            // With "Hi\n" at the snapshot and "You" just printed, the state goes back to "Hi\n"
            // and the step that printed "You" is run again by the next call. An external function
            // that must not run during look-ahead forces the same rewind.
            if (ch == Change::Extended || sawLookaheadUnsafe) {
                RestoreSnapshot();
                return true;
            }
            // Glue has joined the lines, so the snapshot is of no more use and everything done
            // since is kept. The next newline starts a new one.
            if (ch == Change::NewlineRemoved) DiscardSnapshot();
        }
        if (OutputEndsInNewline()) {
            // Looking ahead makes sense only if content is left. An existing snapshot is kept,
            // because it marks the earlier newline where the line would end. At the end of the
            // flow the changes stand.
            if (CanContinue()) {
                if (!snapshotActive) TakeSnapshot();
            } else {
                DiscardSnapshot();
            }
        }
    }
    return false;
}

// Copies the flow, the evaluation stack and the scalars, but not the globals or the visit and turn
// tables. While a snapshot is active, each write to those logs the old value in undo, so code that
// changes them directly would break the rewind.
void Runtime::TakeSnapshot() {
    snap.flow = flow;
    snap.evalStack = evalStack;
    snap.diverted = diverted;
    snap.turnIndex = turnIndex;
    snap.storySeed = storySeed;
    snap.previousRandom = previousRandom;
    snap.didSafeExit = didSafeExit;
    // For these lists the size is enough, since look-ahead only appends to them and a restore can
    // cut them back.
    snap.changedMark = changedVars.size();
    snap.errorCount = errors.size();
    snap.warningCount = warnings.size();
    // Reading the text also clears textDirty, and so the quick no-change test in
    // ContinueSingleStep works from here on.
    snap.text = CurrentText();
    snap.tagCount = CurrentTagCount();
    undo.clear();
    snapshotActive = true;
    snapOutSize = flow.output.size();
    // The largest value stands for no cut so far. Code that removes output entries reports the
    // position through OutputCut first; without that the quick check would miss a newline that was
    // taken out.
    outLowWater = SIZE_MAX;
    bool endsInTag = false;
    for (const auto& o : flow.output) {
        if (o.k == VK::BeginTag) endsInTag = true;
        if (o.k == VK::EndTag) endsInTag = false;
    }
    // AppendedOutputExtendsLine starts outside any tag and assumes that a newline ends the text,
    // so the quick check is allowed only if both hold here.
    snapFast = !endsInTag && !snap.text.empty() && snap.text.back() == '\n';
}

// Swaps the large parts back instead of copying, as the snapshot is used up by this. Afterwards
// snap holds the abandoned look-ahead state until it is overwritten.
void Runtime::RestoreSnapshot() {
    std::swap(flow, snap.flow);
    std::swap(evalStack, snap.evalStack);
    RecountOutputMarkers();
    diverted = snap.diverted;
    turnIndex = snap.turnIndex;
    storySeed = snap.storySeed;
    previousRandom = snap.previousRandom;
    didSafeExit = snap.didSafeExit;
    // Goes from newest to oldest so that the oldest value is written last. If a variable went from
    // 1 to 2 to 3, the log holds 1 and 2, and undoing writes 2 and then 1.
    for (size_t i = undo.size(); i-- > 0;) {
        UndoEntry& u = undo[i];
        switch (u.kind) {
            // Kind 0 is a global, kind 1 a visit count and kind 2 a turn index, matching
            // SetGlobal, IncrementVisit and RecordTurn. The entries in globalOrder and countedList
            // are not taken back.
            case 0:
                globals[u.key] = std::move(u.old);
                globalDefined[u.key] = u.wasDefined;
                break;
            case 1:
                visitCounts[u.key] = u.oldInt;
                break;
            case 2:
                turnIndices[u.key] = u.oldInt;
                break;
        }
    }
    undo.clear();
    // Variables first changed during look-ahead are forgotten, so observers don't hear of values
    // that were undone. Those marked before the snapshot stay marked.
    for (size_t i = snap.changedMark; i < changedVars.size(); ++i) changedFlag[changedVars[i]] = 0;
    changedVars.resize(snap.changedMark);
    // Messages from the look-ahead are dropped, because the same content will produce them again
    // when it is run for real.
    if (errors.size() > snap.errorCount) errors.resize(snap.errorCount);
    if (warnings.size() > snap.warningCount) warnings.resize(snap.warningCount);
    snapshotActive = false;
    // The output is the snapshot's again, so its text is the one computed then.
    cachedText.swap(snap.text);
    textDirty = false;
    // The snapshot keeps only the number of tags and not their text, so the tags have to be
    // gathered again.
    tagsDirty = true;
    choicesDirty = true;
}

void Runtime::DiscardSnapshot() {
    undo.clear();
    snapshotActive = false;
}

// ------------------------------------------------------------------ stepping

void Runtime::Step() {
    // Handles a single node: it enters containers down to the first plain node, runs or emits that
    // node, and lets NextContent pick the following position. With a null pointer it does nothing.
    Pointer p = CurPointer();
    if (p.null()) return;
    // Descend into containers, counting visits at their start.
    for (;;) {
        const Container& C = containers[p.c];
        uint32_t enter = kNone;
        if (p.i < 0 || C.count == 0)
            enter = p.c;
        else if (static_cast<uint32_t>(p.i) < C.count && nodes[C.first + p.i].kind == NK::Container)
            enter = nodes[C.first + p.i].arg;
        if (enter == kNone) break;
        // Counted as entered at the start, since the loop always goes on to index 0. This also
        // counts the container itself when the pointer has index -1.
        VisitContainer(enter, true);
        // An empty container is visited but not entered. Moving to its index 0 would select the
        // same container again and never end.
        if (containers[enter].count == 0) break;
        p = Pointer{enter, 0};
    }
    // Stored before the node runs, because the visit index and shuffle commands read their
    // container from it and error messages print it.
    CurPointer() = p;

    const Container& C = containers[p.c];
    const Node* node = nullptr;
    bool isContainerObj = false;
    if (p.i < 0 || C.count == 0)
        isContainerObj = true;
    else if (static_cast<uint32_t>(p.i) < C.count)
        node = &nodes[C.first + p.i];
    if (node && node->kind == NK::Container) isContainerObj = true;

    bool addToStream = node != nullptr && !isContainerObj;
    if (node && !isContainerObj) {
        bool logic = PerformLogic(*node, p.c, p.i);
        // The node ended the flow, as DONE and END can. NextContent would use the null container
        // id as an index, so the step has to stop here.
        if (CurPointer().null()) return;
        if (logic) addToStream = false;
        if (node->kind == NK::Choice) {
            ProcessChoice(choicePoints[node->arg], p.c, p.i);
            addToStream = false;
        }
    }
    if (addToStream && node->kind == NK::Value) {
        RValue v;
        // For a value node, sub holds the value kind. Integers and booleans sit directly in arg,
        // Void and Glue need no data, and all other kinds use arg as an index into constants.
        VK kind = static_cast<VK>(node->sub);
        switch (kind) {
            // Inline constants carry their node as identity, like a shared value object.
            case VK::Int:
                v = RValue::Int(static_cast<int32_t>(node->arg));
                // The identity is the node's index plus one, because SameObject reads 0 as having
                // no identity. Node 41 gives 42.
                v.ci = static_cast<int32_t>(C.first + p.i + 1);
                break;
            case VK::Bool:
                v = RValue::Bool(node->arg != 0);
                v.ci = static_cast<int32_t>(C.first + p.i + 1);
                break;
            case VK::Void:
            case VK::Glue:
                v = RValue::Simple(kind);
                break;
            default:
                v = constants[node->arg];
                break;
        }
        // A variable pointer without a context is tied to the frame that holds the variable now.
        // Left open, it would be looked up in the called function's frame once it has been passed
        // on.
        if (v.k == VK::VarPtr && v.ci == -1) v.ci = ContextForVariableNamed(v.name);
        if (InExpr())
            PushEval(std::move(v));
        else
            PushOutput(v);
    }
    NextContent();
    // The copy is made after moving on, so both threads stand on the node after the command,
    // normally a divert. The new thread takes that divert; once it is popped, NextContent moves
    // the old thread past the same node.
    if (node && node->kind == NK::Cmd && node->sub == kStartThread) PushThread();
}

void Runtime::VisitContainer(uint32_t c, bool atStart) {
    const Container& C = containers[c];
    // A container marked kCountStartOnly counts only when entered at its first content. Jumping
    // into the middle of it leaves its visit count and its turn alone.
    if (!(C.flags & kCountStartOnly) || atStart) {
        if (C.flags & kCountVisits) IncrementVisit(c);
        if (C.flags & kCountTurns) RecordTurn(c);
    }
}

// Counts the containers a jump newly enters: those around the new position that were not open at
// the previous one. Going from a node in "shop" to text in "shop.buy" counts "buy" but not "shop".
// A container directly at the target is left to Step, which counts it on entry.
void Runtime::VisitChangedContainersDueToDivert() {
    Pointer prev = CurThread().prev;
    Pointer cur = CurPointer();
    if (cur.null() || cur.i == -1) return;
    // Containers open at the previous position.
    uint32_t prevStack[256];
    std::vector<uint32_t> prevMore;
    // The first 256 levels go on the stack, and only deeper nesting needs the vector, so an
    // ordinary jump allocates nothing.
    size_t prevCount = 0;
    if (!prev.null()) {
        uint32_t a = prev.c;
        const Container& PC = containers[prev.c];
        if (prev.i < 0 || PC.count == 0)
            a = prev.c;
        else if (static_cast<uint32_t>(prev.i) < PC.count &&
                 nodes[PC.first + prev.i].kind == NK::Container)
            a = nodes[PC.first + prev.i].arg;
        while (a != kNone) {
            if (prevCount < 256)
                prevStack[prevCount++] = a;
            else
                prevMore.push_back(a);
            a = containers[a].parent;
        }
    }
    auto inPrev = [&](uint32_t c) {
        for (size_t i = 0; i < prevCount; ++i)
            if (prevStack[i] == c) return true;
        for (uint32_t x : prevMore)
            if (x == c) return true;
        return false;
    };
    const Container& CC = containers[cur.c];
    // The object now pointed at: a container (if the node is one) or a node of cur.c.
    uint32_t childContainer = kNone;  // set when the current child is a container
    int32_t childIndex = cur.i;
    if (CC.count == 0) {
        childContainer = cur.c;  // resolves to the container itself
    } else if (static_cast<uint32_t>(cur.i) >= CC.count) {
        return;  // nothing there
    } else if (nodes[CC.first + cur.i].kind == NK::Container) {
        childContainer = nodes[CC.first + cur.i].arg;
    }
    // Counting starts at the innermost container around the target. If the target is itself a
    // container, that is its parent, otherwise Step would count the target a second time.
    uint32_t ancestor = childContainer != kNone ? containers[childContainer].parent : cur.c;
    // Index of the child within the ancestor's content (-1 if not in content).
    int32_t childPos =
        childContainer != kNone ? containers[childContainer].indexInParent : childIndex;
    bool allAtStart = true;
    // Stops at the first container that was already open, as everything above it was open too.
    // Start-only containers are the exception: a jump back to their beginning counts again even if
    // they were never left.
    while (ancestor != kNone &&
           (!inPrev(ancestor) || (containers[ancestor].flags & kCountStartOnly))) {
        const Container& A = containers[ancestor];
        // True only while every level so far is the first item of the one above. If the target is
        // item 0 of a container that is item 2 of its parent, the inner one is entered at its
        // start, but the parent and everything above are not.
        bool enteringAtStart = A.count > 0 && childPos == 0 && allAtStart;
        if (!enteringAtStart) allAtStart = false;
        VisitContainer(ancestor, enteringAtStart);
        childPos = A.indexInParent;
        ancestor = A.parent;
    }
}

// Picks the next position in a fixed order: a pending divert, then the next node, then the return
// from a function, then the end of a thread. Tunnels are not popped here; they need an explicit
// ->->.
void Runtime::NextContent() {
    for (;;) {
        // Saved before the pointer moves, because VisitChangedContainersDueToDivert compares the
        // old position with the new one.
        CurThread().prev = CurPointer();
        if (!diverted.null()) {
            CurPointer() = diverted;
            diverted = Pointer();
            VisitChangedContainersDueToDivert();
            if (!CurPointer().null()) return;
        }
        if (IncrementContentPointer()) return;
        bool didPop = false;
        if (CanPopType(kFunction)) {
            PopCallstack();
            // A function that reached its end without a return statement yields Void, so the
            // calling expression finds a value to pop. The check comes after the pop and therefore
            // sees the caller's mode.
            if (InExpr()) PushEval(RValue::Simple(VK::Void));
            didPop = true;
        } else if (CanPopThread()) {
            PopThread();
            didPop = true;
        } else {
            TryExitFunctionEvaluationFromGame();
        }
        // After a pop the caller still points at the node that made the call, so the loop runs
        // again to move past it. Without a pop, or with nothing to return to, the flow stays
        // stopped.
        if (!(didPop && !CurPointer().null())) return;
    }
}

// Moves to the next node, climbing out of finished containers. After the last node of a container
// that is item 4 of its parent, the result is item 5 of the parent. If nothing follows, the
// pointer becomes null and the result is false.
bool Runtime::IncrementContentPointer() {
    Pointer p = CurPointer();
    p.i++;
    bool ok = true;
    while (static_cast<uint32_t>(p.i) >= containers[p.c].count) {
        ok = false;
        const Container& C = containers[p.c];
        // A container reachable only by name has no position in its parent, so there is no next
        // item. This keeps flow from running out of one knot into another.
        if (C.parent == kNone || C.indexInParent < 0) break;
        p = Pointer{C.parent, C.indexInParent + 1};
        ok = true;
    }
    if (!ok) p = Pointer();
    CurPointer() = p;
    return ok;
}

// Stops an evaluation started by the game without popping its element. Setting didSafeExit keeps
// ContinueInternal from reporting that the content ran out.
bool Runtime::TryExitFunctionEvaluationFromGame() {
    if (CurElement().type == kFunctionEvalFromGame) {
        CurPointer() = Pointer();
        didSafeExit = true;
        return true;
    }
    return false;
}

// Replaces all threads with a single one whose pointer is null, so that the current thread and
// element stay valid to access. Globals, counts and the evaluation stack are left alone.
void Runtime::ForceEnd() {
    flow.threads.clear();
    Thread t;
    Element e;
    e.type = kTunnel;
    t.stack.push_back(std::move(e));
    flow.threads.push_back(std::move(t));
    flow.choices.clear();
    choicesDirty = true;
    didSafeExit = true;
}

// The new frame starts as a copy of the caller's position, and the pending divert then moves only
// this top frame. The caller keeps the position of the call for the return. Expression mode is
// held per frame, so it comes back with the pop.
void Runtime::PushCallstack(uint8_t type, int evalHeight, int outputLen) {
    Element e;
    e.ptr = CurPointer();
    e.inExpr = false;
    e.type = type;
    e.evalHeight = evalHeight;
    e.funcStart = outputLen;
    CurThread().stack.push_back(std::move(e));
}

void Runtime::PopCallstack() {
    // Must run before the pop, since it reads the start of the function's output from the element
    // that is about to go.
    if (CurElement().type == kFunction) TrimWhitespaceFromFunctionEnd();
    if (!CanPop()) Error("Mismatched push/pop in Callstack");
    CurThread().stack.pop_back();
}

void Runtime::PushThread() {
    // The copy includes the whole stack with its temporaries, so the new thread can change them
    // without touching the thread below it. The counter only goes up, which gives each thread its
    // own index.
    Thread t = CurThread();
    ++flow.threadCounter;
    t.index = flow.threadCounter;
    flow.threads.push_back(std::move(t));
}

void Runtime::PopThread() {
    if (!CanPopThread()) Error("Can't pop thread");
    flow.threads.pop_back();
}

// Makes the same copy as PushThread but doesn't run it. Choices keep it in order to resume with
// the call stack they were created under.
Thread Runtime::ForkThread() {
    Thread t = CurThread();
    ++flow.threadCounter;
    t.index = flow.threadCounter;
    return t;
}

// ------------------------------------------------------------------ logic

bool Runtime::PerformLogic(const Node& n, uint32_t c, int32_t idx) {
    (void)c;
    (void)idx;
    // Returns true if the node was dealt with here, and false for values and choices, which Step
    // handles. Operands are taken from the evaluation stack, so each case has to pop exactly what
    // the story pushed for it.
    switch (n.kind) {
        case NK::Divert: {
            // Sets only the pending divert and, for functions and tunnels, pushes a frame. The
            // jump itself happens in NextContent.
            DivertInfo& d = diverts[n.arg];
            if (d.ref.isCond) {
                RValue cond = PopEval();
                // The condition is popped either way. If it is false, nothing is diverted and the
                // flow goes on to the next node.
                if (!IsTruthy(cond)) return true;
            }
            if (d.ref.isVar) {
                RValue v = GetVariable(d.varName);
                if (v.k == VK::None) {
                    Error(
                        "Tried to divert using a target from a variable that could not be found (" +
                        names[d.varName] + ")");
                } else if (v.k != VK::Divert) {
                    std::string msg =
                        "Tried to divert to a target from a variable, but the variable (" +
                        names[d.varName] + ") didn't contain a divert target, it ";
                    if (v.k == VK::Int && v.i == 0)
                        msg += "was empty/null (the value 0).";
                    else
                        msg += "contained '" + ToText(v) + "'.";
                    Error(msg);
                }
                diverted = PointerAtPath(v.str());
            } else if (d.ref.type == kDivExternal) {
                // Returns early because CallExternal does everything itself: it pushes the result,
                // or it sets up the frame and the divert for a fallback.
                CallExternal(d);
                return true;
            } else {
                diverted = DivertTargetPointer(d);
            }
            if (d.ref.type == kDivFunction)
                PushCallstack(kFunction, 0, static_cast<int>(flow.output.size()));
            else if (d.ref.type == kDivTunnel)
                PushCallstack(kTunnel, 0, static_cast<int>(flow.output.size()));
            if (diverted.null())
                Error("Divert resolution failed: " + std::string(d.ref.path->view()));
            return true;
        }
        case NK::Cmd:
            DoCommand(static_cast<Cmd>(n.sub));
            return true;
        case NK::VarRef: {
            RValue v = GetVariable(n.arg);
            if (v.k == VK::None) {
                // An unknown variable doesn't stop the story; this doesn't throw, and the value 0
                // is used instead.
                Warning(
                    "Variable not found: '" + names[n.arg] +
                    "'. Using default value of 0 (false). This can happen with temporary "
                    "variables if the declaration hasn't yet been hit. Globals are always given a "
                    "default value on load if a value doesn't exist in the save state.");
                v = RValue::Int(0);
            }
            PushEval(std::move(v));
            return true;
        }
        case NK::ReadCount: {
            uint32_t target = RefContainer(pathRefs[n.arg]);
            if (target == kNone)
                Error("Failed to find container for read count at " +
                      std::string(pathRefs[n.arg].path->view()));
            PushEval(RValue::Int(VisitCount(target)));
            return true;
        }
        case NK::Assign: {
            RValue v = PopEval();
            Assign(n.arg, n.sub, std::move(v));
            return true;
        }
        case NK::Op:
            PushEval(CallOp(static_cast<Op>(n.sub)));
            return true;
        default:
            return false;
    }
}

void Runtime::DoCommand(Cmd cmd) {
    switch (cmd) {
        case kEvalStart:
            if (CurElement().inExpr) Error("Already in expression evaluation?");
            CurElement().inExpr = true;
            break;
        case kEvalEnd:
            CurElement().inExpr = false;
            break;
        case kEvalOutput:
            // An empty stack prints nothing and is no error here. Void is skipped as well, so
            // calling a function without a return value inside text leaves no trace.
            if (!evalStack.empty()) {
                RValue v = PopEval();
                if (v.k != VK::Void) {
                    if (v.k == VK::String)
                        PushOutput(v);
                    else
                        PushOutput(RValue::Str(ToText(v)));
                }
            }
            break;
        case kNoOp:
            break;
        case kDuplicate:
            // PeekEval returns a reference into the stack, but PushEval takes its argument by
            // value, so the copy exists before the vector can grow and move its elements.
            PushEval(PeekEval());
            break;
        case kPopEvaluatedValue:
            PopEval();
            break;
        case kPopFunction:
        case kPopTunnel: {
            uint8_t popType = cmd == kPopFunction ? kFunction : kTunnel;
            RValue overrideTarget;
            if (popType == kTunnel) {
                // A tunnel return always takes one value: Void for a plain return, or a divert
                // target that replaces the place to go on from.
                RValue popped = PopEval();
                if (popped.k == VK::Divert)
                    overrideTarget = std::move(popped);
                else if (popped.k != VK::Void)
                    Error("Expected void if ->-> doesn't override target");
            }
            // When the game called the function, there is no frame to pop. The evaluation stops
            // here, and the return value stays on the evaluation stack.
            if (TryExitFunctionEvaluationFromGame()) break;
            if (CurElement().type != popType || !CanPop()) {
                auto nameOf = [](uint8_t t) -> std::string {
                    if (t == kFunction) return "function return statement (~ return)";
                    if (t == kTunnel) return "tunnel onwards statement (->->)";
                    return "function evaluation";
                };
                std::string expected = nameOf(CurElement().type);
                if (!CanPop()) expected = "end of flow (-> END or choice)";
                Error("Found " + nameOf(popType) + ", when expected " + expected);
            }
            PopCallstack();
            // Set after the pop, so NextContent applies it to the caller's frame and the rest of
            // the content after the tunnel call is skipped.
            if (overrideTarget.k == VK::Divert) diverted = PointerAtPath(overrideTarget.str());
            break;
        }
        case kBeginString:
            // The marker shows where the string begins. Leaving expression mode sends the
            // following values to the output, until kEndString collects everything after the
            // marker and switches back.
            PushOutput(RValue::Simple(VK::BeginStr));
            if (!CurElement().inExpr)
                Error("Expected to be in an expression when evaluating a string");
            CurElement().inExpr = false;
            break;
        case kBeginTag:
            PushOutput(RValue::Simple(VK::BeginTag));
            break;
        case kEndTag: {
            // Inside a string the tag belongs to a choice. Its text is cut from the output and
            // pushed on the evaluation stack before the string itself, so it lies below the
            // string, where ProcessChoice looks for it.
            if (InStringEvaluation()) {
                auto& out = flow.output;
                size_t i = out.size();
                while (i > 0) {
                    const RValue& o = out[i - 1];
                    if (o.k == VK::BeginTag) {
                        --i;
                        break;
                    }
                    if (o.k == VK::BeginStr || o.k == VK::EndTag || o.k == VK::Cmd)
                        Error("Unexpected ControlCommand while extracting tag from choice");
                    --i;
                }
                std::string text;
                for (size_t j = i; j < out.size(); ++j)
                    if (out[j].k == VK::String) text.append(out[j].str());
                // Reported before the entries go, so that the look-ahead can tell if output from
                // before the snapshot was touched. The markers are then counted again, because the
                // removed part may have held glue.
                OutputCut(i);
                out.resize(i);
                RecountOutputMarkers();
                OutputDirty();
                PushEval(RValue::Str(CleanWhitespace(text), VK::Tag));
            } else {
                PushOutput(RValue::Simple(VK::EndTag));
            }
            break;
        }
        case kEndString: {
            auto& out = flow.output;
            size_t i = out.size();
            // Searches back to the nearest marker, so nested strings close from the inside out.
            // With the output holding the marker, "a" and "b", all three are removed and "ab" is
            // pushed. Tag values found in between go back to the output.
            while (i > 0) {
                if (out[i - 1].k == VK::BeginStr) {
                    --i;
                    break;
                }
                --i;
            }
            std::string text;
            std::vector<RValue> tags;
            for (size_t j = i; j < out.size(); ++j) {
                if (out[j].k == VK::String)
                    text.append(out[j].str());
                else if (out[j].k == VK::Tag)
                    tags.push_back(out[j]);
            }
            OutputCut(i);
            out.resize(i);
            RecountOutputMarkers();
            OutputDirty();
            for (auto& t : tags) PushOutput(t);
            CurElement().inExpr = true;
            PushEval(RValue::Str(text));
            break;
        }
        case kChoiceCount:
            PushEval(RValue::Int(static_cast<int32_t>(flow.choices.size())));
            break;
        case kTurns:
            PushEval(RValue::Int(turnIndex + 1));
            break;
        case kTurnsSince:
        case kReadCount: {
            RValue target = PopEval();
            if (target.k != VK::Divert) {
                std::string extra;
                if (target.k == VK::Int)
                    extra =
                        ". Did you accidentally pass a read count ('knot_name') instead of a "
                        "target ('-> knot_name')?";
                Error(
                    "TURNS_SINCE / READ_COUNT expected a divert target (knot, stitch, label name), "
                    "but saw " +
                    ToText(target) + extra);
            }
            // The target must be matched exactly and must be a container. Otherwise a warning is
            // given and the result is -1 turns or 0 visits, the same as for content never seen.
            Found f = ContentAtPath(target.str(), root, false);
            int32_t count;
            if (!f.approximate && f.isContainer()) {
                count = cmd == kTurnsSince ? TurnsSince(f.container) : VisitCount(f.container);
            } else {
                count = cmd == kTurnsSince ? -1 : 0;
                Warning(std::string("Failed to find container for ") +
                        (cmd == kTurnsSince ? "TURNS_SINCE" : "READ_COUNT") + " lookup at " +
                        std::string(target.str()));
            }
            PushEval(RValue::Int(count));
            break;
        }
        case kRandom: {
            // The maximum was pushed last and is popped first.
            RValue maxV = PopEval();
            RValue minV = PopEval();
            if (minV.k != VK::Int) Error("Invalid value for minimum parameter of RANDOM(min, max)");
            if (maxV.k != VK::Int) Error("Invalid value for maximum parameter of RANDOM(min, max)");
            // Computed in 64 bits, since the full 32-bit span of 2^32 values wouldn't fit an int.
            // Equal bounds give a range of 1 and are allowed.
            int64_t range = int64_t(maxV.i) - minV.i + 1;
            if (range <= 0)
                Error("RANDOM was called with minimum as " + std::to_string(minV.i) +
                      " and maximum as " + std::to_string(maxV.i) + ". The maximum must be larger");
            // Each draw is seeded from storySeed plus the previous raw result, so these two
            // numbers are the whole random state and a rewind repeats the same draw. For 1 to 6 a
            // raw value of 20 gives 20 % 6 + 1 = 3.
            int64_t r = Prng(int64_t(storySeed) + previousRandom).Next();
            int64_t chosen = (r % range) + minV.i;
            PushEval(RValue::Int(static_cast<int32_t>(chosen)));
            previousRandom = static_cast<int32_t>(r);
            break;
        }
        case kSeedRandom: {
            RValue seed = PopEval();
            if (seed.k != VK::Int) Error("Invalid value passed to SEED_RANDOM");
            storySeed = seed.i;
            // Resetting this too makes the same seed give the same sequence however many draws
            // came before.
            previousRandom = 0;
            PushEval(RValue::Simple(VK::Void));
            break;
        }
        case kVisitIndex:
            // The count already includes the visit in progress, so one is taken off to get a
            // zero-based index.
            PushEval(RValue::Int(VisitCount(CurPointer().c) - 1));
            break;
        case kSequenceShuffleIndex:
            PushEval(RValue::Int(NextSequenceShuffleIndex()));
            break;
        // Does nothing at this point. Step pushes the thread after moving the pointer on.
        case kStartThread:
            break;
        case kDone:
            // In a forked thread this ends only that thread, and the one below carries on. In the
            // last thread it stops the flow as a deliberate end, with no message about missing
            // content.
            if (CanPopThread()) {
                PopThread();
            } else {
                didSafeExit = true;
                CurPointer() = Pointer();
            }
            break;
        case kEnd:
            ForceEnd();
            break;
        case kListFromInt: {
            RValue iv = PopEval();
            RValue nameV = PopEval();
            if (iv.k != VK::Int)
                Error("Passed non-integer when creating a list element from a numerical value.");
            if (nameV.k != VK::String) Error("Expected a list name when creating a list element");
            auto it = listDefByName.find(std::string(nameV.str()));
            if (it == listDefByName.end())
                Error("Failed to find LIST called " + std::string(nameV.str()));
            // The checks that throw come before the allocation, which is then handed to a value. A
            // number that matches no item gives an empty list and no error.
            auto* l = new ListRep();
            for (uint32_t item : listDefs[it->second].items) {
                if (listItems[item].value == iv.i) {
                    l->items.push_back(ListItemV{item, iv.i});
                    break;
                }
            }
            PushEval(RValue::ListOf(l));
            break;
        }
        case kListRange: {
            // The operands come off in reverse order: maximum, minimum, then the list.
            RValue maxV = PopEval();
            RValue minV = PopEval();
            RValue target = PopEval();
            if (target.k != VK::List || (minV.k != VK::Int && minV.k != VK::List) ||
                (maxV.k != VK::Int && maxV.k != VK::List))
                Error("Expected list, minimum and maximum for LIST_RANGE");
            auto* l = new ListRep();
            if (!target.l->items.empty()) {
                // These limits stay in force when a bound is an empty list. A list used as a bound
                // counts with its lowest value for the minimum and its highest for the maximum.
                // The values 2, 5 and 9 limited to 3..9 leave 5 and 9.
                int32_t lo = 0, hi = INT32_MAX;
                auto bound = [&](const RValue& b, bool isMin, int32_t& out) {
                    if (b.k == VK::Int) {
                        out = b.i;
                    } else if (!b.l->items.empty()) {
                        const auto& its = b.l->items;
                        int32_t best = its[0].value;
                        for (auto& x : its)
                            best = isMin ? std::min(best, x.value) : std::max(best, x.value);
                        out = best;
                    }
                };
                bound(minV, true, lo);
                bound(maxV, false, hi);
                // Copied so that the result still knows its list definitions even if no item is
                // within the limits.
                l->origins = ListOrigins(*target.l);
                for (auto& x : OrderedItems(*target.l))
                    if (x.value >= lo && x.value <= hi) l->items.push_back(x);
            }
            PushEval(RValue::ListOf(l));
            break;
        }
        case kListRandom: {
            RValue lv = PopEval();
            if (lv.k != VK::List) Error("Expected list for LIST_RANDOM");
            auto* l = new ListRep();
            // An empty list gives an empty list and uses up no random draw, so previousRandom is
            // unchanged.
            if (!lv.l->items.empty()) {
                int64_t r = Prng(int64_t(storySeed) + previousRandom).Next();
                size_t index = static_cast<size_t>(r % static_cast<int64_t>(lv.l->items.size()));
                l->items.push_back(lv.l->items[index]);
                previousRandom = static_cast<int32_t>(r);
            }
            PushEval(RValue::ListOf(l));
            break;
        }
        default:
            Error("Unhandled control command");
    }
}

// Picks the element for a given visit so that each appears once per round in a shuffled order.
// Nothing about the shuffle is stored: the order is worked out again each time from the container
// path, the round and the story seed.
int Runtime::NextSequenceShuffleIndex() {
    RValue numV = PopEval();
    if (numV.k != VK::Int) Error("expected number of elements in sequence for shuffle index");
    uint32_t seqContainer = CurPointer().c;
    int32_t numElements = numV.i;
    RValue countV = PopEval();
    if (countV.k != VK::Int) Error("expected sequence visit count for shuffle index");
    if (numElements <= 0) Error("sequence shuffle needs at least one element");
    int64_t seqCount = countV.i;
    // Division that rounds down for negative counts as well, so iteration stays in
    // 0..numElements-1. Visit 7 of 3 elements is round 2, iteration 1; a count of -1 is round -1,
    // iteration 2.
    int64_t loopIndex =
        seqCount >= 0 ? seqCount / numElements : -((-seqCount + numElements - 1) / numElements);
    int64_t iteration = seqCount - loopIndex * numElements;
    // The sum depends only on the container's path, which doesn't change, so it is computed once
    // for each container.
    auto cachedHash = shuffleHashes.find(seqContainer);
    if (cachedHash == shuffleHashes.end())
        cachedHash =
            shuffleHashes.emplace(seqContainer, Utf16CodeUnitSum(ContainerPath(seqContainer)))
                .first;
    long long hash = cachedHash->second;
    // Every visit within a round uses the same seed, which makes the earlier picks come out the
    // same again. The next round has another seed and so another order.
    Prng g(hash + loopIndex + storySeed);
    int32_t unpicked[64];
    std::vector<int32_t> big;
    int32_t* arr = unpicked;
    if (numElements > 64) {
        big.resize(numElements);
        arr = big.data();
    }
    int32_t remaining = numElements;
    for (int32_t i = 0; i < numElements; ++i) arr[i] = i;
    // Replays the picks made so far in the round and returns the newest. With 3 elements and
    // iteration 1, the first draw removes one of three and the second chooses from the other two.
    // The rest must keep their order, or the replay would give different elements.
    for (int64_t i = 0; i <= iteration; ++i) {
        int32_t chosen = static_cast<int32_t>(g.Next() % remaining);
        int32_t chosenIndex = arr[chosen];
        for (int32_t j = chosen; j + 1 < remaining; ++j) arr[j] = arr[j + 1];
        --remaining;
        if (i == iteration) return chosenIndex;
    }
    return 0;
}

// ------------------------------------------------------------------ choices

void Runtime::ProcessChoice(const ChoicePointInfo& cpc, uint32_t c, int32_t idx) {
    // Pops what the choice needs in reverse of the order it was pushed: condition, choice-only
    // text, then start text. The flags say which of them are there.
    ChoicePointInfo& cp = const_cast<ChoicePointInfo&>(cpc);
    bool show = true;
    if (cp.flags & kChHasCondition) {
        RValue cond = PopEval();
        // Doesn't return yet, because the texts of a hidden choice are on the stack too and would
        // be left for later expressions to trip over.
        if (!IsTruthy(cond)) show = false;
    }
    std::string startText, choiceOnlyText;
    std::vector<std::string> tags;
    auto popStringAndTags = [&]() {
        RValue s = PopEval();
        if (s.k != VK::String) Error("Expected the text of a choice on the evaluation stack");
        // The tags of a text lie directly below it and come off last first. The list is reversed
        // once all are collected, which restores the order of the story.
        while (!evalStack.empty() && evalStack.back().k == VK::Tag) {
            tags.emplace_back(evalStack.back().str());
            evalStack.pop_back();
        }
        return std::string(s.str());
    };
    if (cp.flags & kChHasChoiceOnly) choiceOnlyText = popStringAndTags();
    if (cp.flags & kChHasStart) startText = popStringAndTags();
    uint32_t target = RefContainer(cp.ref);
    // A once-only choice is hidden once its target has been visited. This needs a target compiled
    // to count visits, because VisitCount throws otherwise.
    if (cp.flags & kChOnceOnly) {
        if (target == kNone) Error("Choice target not found: " + std::string(cp.ref.path->view()));
        if (VisitCount(target) > 0) show = false;
    }
    if (!show) return;
    auto ch = std::make_shared<ChoiceR>();
    if (target == kNone) Error("Choice target not found: " + std::string(cp.ref.path->view()));
    ch->targetContainer = target;
    ch->source = Pointer{c, idx};
    ch->invisible = (cp.flags & kChInvisible) != 0;
    // The choice keeps its own copy of the thread, so picking it later resumes with the frames and
    // temporaries as they were here, even if the thread has long ended.
    ch->thread = ForkThread();
    ch->originalThreadIndex = ch->thread.index;
    std::reverse(tags.begin(), tags.end());
    ch->tags = std::move(tags);
    std::string text = startText + choiceOnlyText;
    size_t b = 0, e = text.size();
    while (b < e && IsInlineSpace(text[b])) ++b;
    while (e > b && IsInlineSpace(text[e - 1])) --e;
    ch->text = text.substr(b, e - b);
    flow.choices.push_back(std::move(ch));
    choicesDirty = true;
}

// Acts only if every choice on offer is invisible, and then takes the first one. A single visible
// choice means the player decides, and the result is false.
bool Runtime::TryFollowDefaultInvisibleChoice() {
    auto& all = flow.choices;
    size_t invisible = 0;
    // Held by a shared pointer because following the choice clears flow.choices while the object
    // is still in use.
    std::shared_ptr<ChoiceR> first;
    for (auto& c : all) {
        if (c->invisible) {
            if (!first) first = c;
            ++invisible;
        }
    }
    if (invisible == 0 || all.size() > invisible) return false;
    flow.threads.clear();
    flow.threads.push_back(first->thread);
    // Gives the thread a new index while looking ahead. ForkThread copies the current thread, so
    // the choice's thread has to be in place before the call.
    if (snapshotActive) {
        Thread f = ForkThread();
        flow.threads.back() = std::move(f);
    }
    // Following a default choice is not something the player did, so the turn count stays as it
    // is.
    ChooseChoiceTarget(*first, false);
    return true;
}

void Runtime::ChooseChoiceTarget(const ChoiceR& ch, bool incrementTurn) {
    if (ch.targetContainer != kNone) {
        ChoosePointer(Pointer{ch.targetContainer, 0}, incrementTurn);
    } else {
        std::string path = ch.targetPath;  // the choice goes away with the current choices
        ChoosePath(path, incrementTurn);
    }
}

const std::string& Runtime::ChoiceTargetPath(const ChoiceR& ch) const {
    // The path text is built on first request and kept in the choice. It is filled in here only if
    // the choice doesn't have one already.
    if (ch.targetPath.empty() && ch.targetContainer != kNone)
        ch.targetPath = ContainerPath(ch.targetContainer);
    return ch.targetPath;
}

const std::string& Runtime::ChoiceSourcePath(const ChoiceR& ch) const {
    if (ch.sourcePath.empty() && !ch.source.null())
        ch.sourcePath = PathOfObject(ch.source.c, ch.source.i);
    return ch.sourcePath;
}

// The path may point into a choice that is about to be cleared, so callers pass a string that
// outlives this call, as ChooseChoiceTarget does with its local copy.
void Runtime::ChoosePath(std::string_view path, bool incrementTurn) {
    flow.choices.clear();
    choicesDirty = true;
    Pointer p = PointerAtPath(path);
    // An index of -1 would make VisitChangedContainersDueToDivert return at once, and the
    // containers around the target would not be counted.
    if (!p.null() && p.i == -1) p.i = 0;
    ChoosePointer(p, incrementTurn);
}

void Runtime::ChoosePointer(Pointer p, bool incrementTurn) {
    flow.choices.clear();
    choicesDirty = true;
    CurPointer() = p;
    // Raised before the visits are counted, because RecordTurn stores the current turnIndex for
    // the containers entered.
    if (incrementTurn) ++turnIndex;
    VisitChangedContainersDueToDivert();
}

void Runtime::ChooseChoice(const ChoiceR& chc) {
    // Keeps the choice alive: it may be owned by flow.choices alone, and that list is emptied
    // while the choice is being followed.
    std::shared_ptr<ChoiceR> keep;
    for (auto& c : flow.choices)
        if (c.get() == &chc) keep = c;
    // All running threads are dropped and replaced by the one saved in the choice.
    flow.threads.clear();
    flow.threads.push_back(chc.thread);
    ChooseChoiceTarget(chc, true);
}

void Runtime::CallExternal(const DivertInfo& d) {
    std::string name(d.ref.path->view());
    auto it = externals.find(name);
    // A function not marked for look-ahead must not run before its line is reached. The call is
    // put off: ContinueSingleStep sees the flag, rewinds to the newline, and the next Continue
    // makes the call. No result is pushed, as this state is thrown away.
    if (it != externals.end() && !it->second.lookaheadSafe && snapshotActive) {
        sawLookaheadUnsafe = true;
        return;
    }
    if (it == externals.end()) {
        if (allowFallbacks) {
            uint32_t c = KnotContainer(name);
            if (c == kNone)
                Error("Trying to call EXTERNAL function '" + name +
                      "' which has not been bound, and fallback ink function could not be found.");
            // The fallback is a knot of the same name, run like any ink function. Its arguments
            // are still on the evaluation stack, where the knot picks them up.
            PushCallstack(kFunction, 0, static_cast<int>(flow.output.size()));
            diverted = Pointer{c, 0};
            return;
        }
        Error("Trying to call EXTERNAL function '" + name +
              "' which has not been bound (and ink fallbacks disabled).");
    }
    std::vector<Value> args(d.exArgs > 0 ? d.exArgs : 0);
    // Filled from the back, because the last argument is on top of the stack. With two arguments,
    // the first pop goes to args[1] and the second to args[0].
    for (int i = d.exArgs - 1; i >= 0; --i) args[i] = ToPublic(PopEval());
    Value result = it->second.fn(args);
    RValue r;
    // Exactly one value is pushed whatever the function returned, since the calling expression
    // expects one. A null or unconvertible result becomes Void.
    if (result.isNull() || !FromPublic(result, r)) r = RValue::Simple(VK::Void);
    PushEval(std::move(r));
}

// ------------------------------------------------------------------ output

void Runtime::PushOutput(const RValue& v) {
    // Splits strings so that newlines at either end become entries of their own, as the newline
    // and glue rules look at whole entries. " \n \nHi \n" is pushed as " ", "\n", "Hi " and "\n";
    // several newlines at one end become one.
    if (v.k == VK::String) {
        std::string_view str = v.str();
        int headFirst = -1, headLast = -1;
        for (size_t i = 0; i < str.size(); ++i) {
            char ch = str[i];
            if (ch == '\n') {
                if (headFirst == -1) headFirst = static_cast<int>(i);
                headLast = static_cast<int>(i);
            } else if (ch == ' ' || ch == '\t') {
                continue;
            } else {
                break;
            }
        }
        int tailLast = -1, tailFirst = -1;
        for (size_t i = str.size(); i-- > 0;) {
            char ch = str[i];
            if (ch == '\n') {
                if (tailLast == -1) tailLast = static_cast<int>(i);
                tailFirst = static_cast<int>(i);
            } else if (ch == ' ' || ch == '\t') {
                continue;
            } else {
                break;
            }
        }
        if (headFirst != -1 || tailLast != -1) {
            // Split off newlines in the leading and trailing whitespace.
            if (str.size() == 1) {  // exactly "\n"
                PushOutputIndividual(v);
                OutputDirty();
                return;
            }
            std::string copy(str);
            int innerStart = 0, innerEnd = static_cast<int>(copy.size());
            if (headFirst != -1) {
                if (headFirst > 0) PushOutputIndividual(RValue::Str(copy.substr(0, headFirst)));
                PushOutputIndividual(RValue::Str("\n"));
                innerStart = headLast + 1;
            }
            if (tailLast != -1) innerEnd = tailFirst;
            if (innerEnd > innerStart)
                PushOutputIndividual(RValue::Str(copy.substr(innerStart, innerEnd - innerStart)));
            // In a string of nothing but whitespace the head and the tail cover the same newlines.
            // The comparison keeps them from being pushed twice, so "\n\n" yields a single "\n".
            if (tailLast != -1 && tailFirst > headLast) {
                PushOutputIndividual(RValue::Str("\n"));
                if (tailLast < static_cast<int>(copy.size()) - 1)
                    PushOutputIndividual(RValue::Str(copy.substr(tailLast + 1)));
            }
            OutputDirty();
            return;
        }
    }
    PushOutputIndividual(v);
    OutputDirty();
}

// Decides whether an entry is added at all. Newlines are dropped after glue, at the start of a
// function's output, after another newline and before any content, while visible text ends the
// effect of glue and of a function start.
void Runtime::PushOutputIndividual(const RValue& v) {
    bool include = true;
    auto& out = flow.output;
    if (v.k == VK::Glue) {
        // Removes the newlines already written. The glue entry itself is then added, so that
        // newlines still to come are dropped as well.
        TrimNewlinesFromOutput();
    } else if (v.k == VK::String) {
        int functionTrimIndex = -1;
        Element& cur = CurElement();
        // A value of -1 means that no function start applies, either because this is no function
        // or because the function has already printed visible text.
        if (cur.type == kFunction) functionTrimIndex = cur.funcStart;
        int glueTrimIndex = -1;
        // Only glue or a string being built stops this scan, so skip it when there is none.
        const int scanFrom =
            (glueCount == 0 && beginStrCount == 0) ? -1 : static_cast<int>(out.size()) - 1;
        for (int i = scanFrom; i >= 0; --i) {
            const RValue& o = out[i];
            if (o.k == VK::Glue) {
                glueTrimIndex = i;
                break;
            }
            if (o.k == VK::BeginStr) {
                // The string was begun inside the function, so the rule for the start of the
                // function's output doesn't reach into it.
                if (i >= functionTrimIndex) functionTrimIndex = -1;
                break;
            }
        }
        int trimIndex;
        if (glueTrimIndex != -1 && functionTrimIndex != -1)
            trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        else if (glueTrimIndex != -1)
            trimIndex = glueTrimIndex;
        else
            trimIndex = functionTrimIndex;
        // What counts below is only whether this is -1, that is, whether glue or a function start
        // is in force. Whitespace that is not a newline is added and leaves both in force.
        if (trimIndex != -1) {
            if (v.IsNewline()) {
                include = false;
            } else if (HasNonWhitespace(v.str())) {
                if (glueTrimIndex > -1) RemoveExistingGlue();
                if (functionTrimIndex > -1) {
                    auto& stack = CurThread().stack;
                    // Text printed by an inner function is also output of the functions that
                    // called it, so the mark is cleared in each function frame directly below. A
                    // frame of another type ends the walk.
                    for (size_t i = stack.size(); i-- > 0;) {
                        if (stack[i].type == kFunction)
                            stack[i].funcStart = -1;
                        else
                            break;
                    }
                }
            }
        } else if (v.IsNewline()) {
            // Keeps empty lines out: no newline follows another, and none comes before the first
            // string.
            if (OutputEndsInNewline() || !OutputContainsContent()) include = false;
        }
    }
    if (include) {
        out.push_back(v);
        // These counters must match the entries in the output. They let InStringEvaluation and the
        // scan above skip searching.
        if (v.k == VK::BeginStr) ++beginStrCount;
        if (v.k == VK::Glue) ++glueCount;
        OutputDirty();
    }
}

// Looks back to the last visible text or marker and removes the strings from the earliest newline
// after it: "Hi", "\n", " " becomes "Hi". Stopping at markers keeps glue from reaching out of a
// string or tag.
void Runtime::TrimNewlinesFromOutput() {
    auto& out = flow.output;
    int removeFrom = -1;
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i) {
        const RValue& o = out[i];
        bool isCmd =
            o.k == VK::BeginStr || o.k == VK::BeginTag || o.k == VK::EndTag || o.k == VK::Cmd;
        if (isCmd || (o.k == VK::String && HasNonWhitespace(o.str()))) break;
        if (o.IsNewline()) removeFrom = i;
    }
    if (removeFrom >= 0) {
        OutputCut(removeFrom);
        size_t w = removeFrom;
        // Closes the gaps in a single pass. Entries that are not strings, such as earlier glue,
        // are kept in order.
        for (size_t r = removeFrom; r < out.size(); ++r) {
            if (out[r].k == VK::String) continue;
            if (w != r) out[w] = std::move(out[r]);
            ++w;
        }
        out.resize(w);
    }
    OutputDirty();
}

void Runtime::RemoveExistingGlue() {
    auto& out = flow.output;
    // Goes backwards, so erasing an entry doesn't shift those still to be checked, and stops as
    // soon as the counter says that no glue is left.
    for (int i = static_cast<int>(out.size()) - 1; i >= 0 && glueCount > 0; --i) {
        if (out[i].k == VK::Glue) {
            OutputCut(i);
            out.erase(out.begin() + i);
            --glueCount;
        } else if (out[i].k == VK::BeginStr || out[i].k == VK::BeginTag || out[i].k == VK::EndTag ||
                   out[i].k == VK::Cmd)
            break;
    }
    OutputDirty();
}

void Runtime::TrimWhitespaceFromFunctionEnd() {
    auto& out = flow.output;
    int start = CurElement().funcStart;
    // A mark of -1 means the function has printed visible text. Starting from 0 is then fine,
    // because the loop breaks at that text before it gets to anything older.
    if (start == -1) start = 0;
    for (int i = static_cast<int>(out.size()) - 1; i >= start; --i) {
        if (out[i].k != VK::String) continue;
        if (out[i].IsNewline() || IsInlineWhitespace(out[i].str())) {
            OutputCut(i);
            out.erase(out.begin() + i);
            OutputDirty();
        } else {
            break;
        }
    }
}

// Spaces and tabs after the newline don't matter, but visible text or a string or tag marker ends
// the search with false.
bool Runtime::OutputEndsInNewline() const {
    const auto& out = flow.output;
    for (size_t i = out.size(); i-- > 0;) {
        const RValue& o = out[i];
        if (o.k == VK::BeginStr || o.k == VK::BeginTag || o.k == VK::EndTag || o.k == VK::Cmd)
            break;
        if (o.k == VK::String) {
            if (o.IsNewline()) return true;
            if (HasNonWhitespace(o.str())) break;
        }
    }
    return false;
}

// Any string counts as content here, even one of only spaces.
bool Runtime::OutputContainsContent() const {
    for (const auto& o : flow.output)
        if (o.k == VK::String) return true;
    return false;
}

bool Runtime::InStringEvaluation() const {
    return beginStrCount > 0;
}

// Needed after every change that replaces or cuts the output as a whole. With stale counters, glue
// would be overlooked or the runtime would think it is still building a string.
void Runtime::RecountOutputMarkers() {
    beginStrCount = 0;
    glueCount = 0;
    for (const auto& o : flow.output) {
        if (o.k == VK::BeginStr) ++beginStrCount;
        if (o.k == VK::Glue) ++glueCount;
    }
}

// For example, "  a \t b \n c  " becomes "a b\nc".
std::string Runtime::CleanWhitespace(std::string_view str) {
    // Runs of spaces/tabs become one space, except at the start of the text or of a line,
    // before a newline, or at the end, where they are dropped.
    std::string out;
    out.reserve(str.size());
    const char* s = str.data();
    const size_t n = str.size();
    size_t i = 0, lineStart = 0;
    while (i < n) {
        char c = s[i];
        if (c == ' ' || c == '\t') {
            size_t ws = i;
            while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
            // The comparison with lineStart drops whitespace right after a newline, and the other
            // conditions cover the start, the end and the place before a newline.
            if (i < n && s[i] != '\n' && ws > 0 && ws != lineStart) out += ' ';
            continue;
        }
        size_t j = i;
        while (j < n && s[j] != ' ' && s[j] != '\t') {
            if (s[j] == '\n') lineStart = j + 1;
            ++j;
        }
        out.append(s + i, j - i);
        i = j;
    }
    return out;
}

// Joins the strings outside tags and cleans the result. It is cached until the output changes, and
// the returned reference shows the new text after the next rebuild, so callers who need to keep it
// must copy it.
const std::string& Runtime::CurrentText() const {
    if (textDirty) {
        std::string sb;
        bool inTag = false;
        for (const auto& o : flow.output) {
            if (!inTag && o.k == VK::String)
                sb.append(o.str());
            else if (o.k == VK::BeginTag)
                inTag = true;
            else if (o.k == VK::EndTag)
                inTag = false;
        }
        cachedText = CleanWhitespace(sb);
        textDirty = false;
    }
    return cachedText;
}

const std::vector<std::string>& Runtime::CurrentTags() const {
    if (tagsDirty) {
        cachedTags.clear();
        bool inTag = false;
        std::string sb;
        for (const auto& o : flow.output) {
            if (o.k == VK::BeginTag) {
                // A new tag begins while one is open, which closes the open one. Empty tags are
                // not listed.
                if (inTag && !sb.empty()) {
                    cachedTags.push_back(CleanWhitespace(sb));
                    sb.clear();
                }
                inTag = true;
            } else if (o.k == VK::EndTag) {
                if (!sb.empty()) {
                    cachedTags.push_back(CleanWhitespace(sb));
                    sb.clear();
                }
                inTag = false;
            } else if (inTag) {
                if (o.k == VK::String) sb.append(o.str());
            } else if (o.k == VK::Tag && o.s->len > 0) {
                // A tag that was finished inside a string arrives as a single value, already
                // cleaned, and is taken as it is.
                cachedTags.emplace_back(o.str());
            }
        }
        if (!sb.empty()) cachedTags.push_back(CleanWhitespace(sb));
        tagsDirty = false;
    }
    return cachedTags;
}

// ------------------------------------------------------------------ eval stack

void Runtime::PushEval(RValue v) {
    evalStack.push_back(std::move(v));
}

RValue Runtime::PopEval() {
    if (evalStack.empty()) Error("trying to pop too many objects from the evaluation stack");
    RValue v = std::move(evalStack.back());
    evalStack.pop_back();
    return v;
}

// The reference points into the stack and is no longer valid after the next push or pop.
const RValue& Runtime::PeekEval() {
    if (evalStack.empty()) Error("trying to peek an empty evaluation stack");
    return evalStack.back();
}

// ------------------------------------------------------------------ variables

const RValue* Runtime::GetRawVariable(uint32_t name, int32_t ctx) {
    // Context 0 means globals only, a positive number is a one-based call stack depth, and -1
    // means not known: globals, defaults and list items are tried first, then the top frame.
    // Pointers are not followed, and a missing variable gives nullptr.
    if (ctx == 0 || ctx == -1) {
        if (GlobalExists(name)) return &globals[name];
        if (name < defaultDefined.size() && defaultDefined[name]) return &defaultGlobals[name];
        if (name < nameAsListItem.size() && nameAsListItem[name].k != VK::None)
            return &nameAsListItem[name];
        if (ctx == 0) return nullptr;
    }
    auto& stack = CurThread().stack;
    int32_t index = ctx == -1 ? static_cast<int32_t>(stack.size()) : ctx;
    if (index < 1 || index > static_cast<int32_t>(stack.size())) return nullptr;
    return stack[index - 1].FindTemp(name);
}

RValue Runtime::GetVariable(uint32_t name, int32_t ctx) {
    const RValue* v = GetRawVariable(name, ctx);
    // Follows pointers to the variable they stand for. The limit ends a chain that leads back to
    // itself, and the caller then gets an empty value, the same as for a missing variable.
    for (int guard = 0; v && v->k == VK::VarPtr && guard < 1000; ++guard)
        v = GetRawVariable(v->name, v->ci);
    if (!v || v->k == VK::VarPtr) return RValue();
    return *v;
}

// Returns the depth of the current frame if the name is a temporary there, and otherwise 0, which
// stands for the globals.
int32_t Runtime::ContextForVariableNamed(uint32_t name) {
    if (CurElement().FindTemp(name)) return static_cast<int32_t>(CurThread().stack.size());
    return 0;
}

void Runtime::Assign(uint32_t name, uint8_t flags, RValue value) {
    int32_t ctx = -1;
    bool isNew = flags & kAssignNew;
    // A declaration says itself whether it is global. Any other assignment goes to a global if one
    // of that name exists or has a default, and to a temporary if not.
    bool setGlobal =
        isNew ? (flags & kAssignGlobal) != 0 : GlobalExists(name) || defaultDefined[name];
    if (isNew) {
        if (value.k == VK::VarPtr) {
            int32_t c = value.ci;
            // A pointer received as a parameter refers to the caller's variable. The called
            // function's frame is already on the stack, so the caller is one below: with three
            // frames, the context is 2.
            if (c == -1)
                c = (GlobalExists(value.name) || defaultDefined[value.name])
                        ? 0
                        : static_cast<int32_t>(CurThread().stack.size()) - 1;
            const RValue* pointed = GetRawVariable(value.name, c);
            // A pointer to another pointer is replaced by the one it points to, so passing a
            // reference on through several calls doesn't build a chain.
            if (pointed && pointed->k == VK::VarPtr)
                value = *pointed;
            else
                value = RValue::VarPtr(value.name, c);
        }
    } else {
        // Assigning to a variable that holds a pointer writes to the variable behind it. Name,
        // context and the choice between global and temporary are all updated along the way, and
        // the limit ends circular chains.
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

void Runtime::RetainListOrigins(const RValue* oldV, RValue& newV) {
    // Applies only when an empty list replaces another list. An empty list has no items to show
    // which definitions it belongs to, so it takes them over from the old value.
    if (!oldV || oldV->k != VK::List || newV.k != VK::List || !newV.l->items.empty()) return;
    // Updated in place, as the reference runtimes do: the list keeps its identity.
    std::vector<uint32_t> origins = ListOrigins(*oldV->l);
    if (origins != newV.l->origins) newV.l->origins = std::move(origins);
}

// Asks whether both are the same stored object, not whether they are equal. Strings and lists
// compare by pointer, numbers by their identity in ci. Two computed fives with no identity differ,
// while the same constant node assigned twice matches.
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
    // Looked up before anything is written, because both the list origins and the check for a
    // changed object need the previous value, or the default if none was set.
    const RValue* old = GlobalExists(name)
                            ? &globals[name]
                            : (defaultDefined[name] ? &defaultGlobals[name] : nullptr);
    RetainListOrigins(old, value);
    // Observers hear of an assignment only when it stores a different value object.
    bool sameObject = old && SameObject(*old, value);
    // The old value is logged before it is overwritten so that RestoreSnapshot can bring it back,
    // along with whether the global was defined at all.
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
        // The search is needed because a rewind clears the defined flag but leaves the name in
        // globalOrder. Defining it again must not list it twice.
        if (std::find(globalOrder.begin(), globalOrder.end(), name) == globalOrder.end())
            globalOrder.push_back(name);
    }
    globals[name] = std::move(value);
    if (sameObject) return;
    bool observed = false;
    for (auto& o : observers)
        if (o.name == name) observed = true;
    if (!observed) return;
    // While a line is being produced, a change is only noted, and once per variable. Two
    // assignments in the same line lead to one call with the final value.
    if (batching) {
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
    // Context -1 means the top frame; other values are one-based depths, checked against the stack
    // because a pointer may name a frame that is gone.
    if (ctx == -1) ctx = static_cast<int32_t>(stack.size());
    if (ctx < 1 || ctx > static_cast<int32_t>(stack.size()))
        Error("Could not find temporary variable to set: " + names[name]);
    Element& e = stack[ctx - 1];
    RValue* old = e.FindTemp(name);
    // Only a declaration may create a temporary. Any other assignment to an unknown name is an
    // error.
    if (!declareNew && !old) Error("Could not find temporary variable to set: " + names[name]);
    if (old) {
        RetainListOrigins(old, value);
        *old = std::move(value);
    } else {
        e.temps.emplace_back(name, std::move(value));
    }
}

void Runtime::NotifyObservers(uint32_t name, const RValue& v) {
    // The value and the name are copied first. The reference passed in may point into globals, and
    // an observer that sets variables could change it between two calls.
    Value pub = ToPublic(v);
    std::string nm = names[name];
    // Copy the list: an observer may add or remove observers.
    std::vector<Story::VariableObserver> fns;
    for (auto& o : observers)
        if (o.name == name) fns.push_back(o.fn);
    for (auto& f : fns) f(nm, pub);
}

void Runtime::CompleteObservation() {
    // The list and its flags are cleared before the first callback, so a change made by an
    // observer isn't mistaken for one already noted. ContinueInternal has switched batching off by
    // then, so such a change is reported at once.
    std::vector<uint32_t> changed;
    changed.swap(changedVars);
    for (uint32_t n : changed) changedFlag[n] = 0;
    for (uint32_t n : changed) NotifyObservers(n, globals[n]);
}

// ------------------------------------------------------------------ counts

void Runtime::TouchCounted(uint32_t c) {
    // Lists each container once, however often it is counted. A rewind resets the count but not
    // this entry, so a listed container may have a count of zero.
    if (!countedFlag[c]) {
        countedFlag[c] = 1;
        countedList.push_back(c);
    }
}

int32_t Runtime::VisitCount(uint32_t c) {
    // Without the flag no visits are recorded, and a plain 0 would look like a container never
    // visited, so this is an error.
    if (!(containers[c].flags & kCountVisits))
        Error("Read count for target (" + std::string(containers[c].name) +
              " - on null) unknown. The story may need to be compiled with countAllVisits flag "
              "(-c).");
    return visitCounts[c];
}

void Runtime::IncrementVisit(uint32_t c) {
    // The old count is logged first so that a rewind can restore it. Otherwise content seen while
    // looking ahead would be counted twice.
    if (snapshotActive) {
        UndoEntry u;
        u.kind = 1;
        u.wasDefined = false;
        u.key = c;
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
    // Stores the turn number itself and not the distance, so nothing has to be updated as turns
    // pass.
    turnIndices[c] = turnIndex;
    TouchCounted(c);
}

int32_t Runtime::TurnsSince(uint32_t c) {
    if (!(containers[c].flags & kCountTurns))
        Error("TURNS_SINCE() for target (" + std::string(containers[c].name) +
              " - on null) unknown. The story may need to be compiled with countAllVisits flag "
              "(-c).");
    // Gives -1 for a container never entered and 0 for one entered this turn. Entered on turn 3
    // and asked on turn 5, the result is 2.
    if (turnIndices[c] == kNoTurn) return -1;
    return turnIndex - turnIndices[c];
}

// ------------------------------------------------------------------ choices/tags API helpers

const std::vector<Choice>& Runtime::VisibleChoices() {
    // Rebuilds the public list only after a change. It stays empty while the story can continue,
    // since more choices may still come up.
    if (choicesDirty) {
        visibleChoices.clear();
        if (!CanContinue()) {
            for (auto& c : flow.choices) {
                if (c->invisible) continue;
                // Numbered without the invisible choices and stored in the internal choice as
                // well, so both sides agree on the index.
                c->index = static_cast<int>(visibleChoices.size());
                Choice pc;
                pc.text = c->text;
                pc.index = c->index;
                pc.tags = c->tags;
                pc.path = ChoiceTargetPath(*c);
                pc.sourcePath = ChoiceSourcePath(*c);
                visibleChoices.push_back(std::move(pc));
            }
        }
        choicesDirty = false;
    }
    return visibleChoices;
}

std::vector<std::string> Runtime::TagsAtStartOf(uint32_t c) {
    // Reads tags straight from the compiled nodes without running anything. It first goes down
    // through leading containers, then collects tags until the first node outside one. The nodes
    // "#", "author: x", "/#", "Hello" give just "author: x".
    std::vector<std::string> tags;
    for (;;) {
        const Container& C = containers[c];
        if (C.count > 0 && nodes[C.first].kind == NK::Container)
            c = nodes[C.first].arg;
        else
            break;
    }
    const Container& C = containers[c];
    bool inTag = false;
    for (uint32_t i = 0; i < C.count; ++i) {
        const Node& n = nodes[C.first + i];
        if (n.kind == NK::Cmd) {
            // Other commands between the tags are passed over and don't end the search.
            if (n.sub == kBeginTag)
                inTag = true;
            else if (n.sub == kEndTag)
                inTag = false;
        } else if (inTag) {
            if (n.kind == NK::Value && static_cast<VK>(n.sub) == VK::String)
                tags.emplace_back(constants[n.arg].str());
            else
                Error(
                    "Tag contained non-text content. Only plain text is allowed when using "
                    "globalTags or TagsAtContentPath. If you want to evaluate dynamic content, you "
                    "need to use story.Continue().");
        } else {
            break;
        }
    }
    return tags;
}

}  // namespace ink::detail
