// The runtime: the story state (flows, threads, call stacks, variables, counts, look-ahead
// snapshots) and the Runtime that loads a compiled story, steps it, saves and restores it.
// Its definitions are split by responsibility: loader.cpp, runtime_paths.cpp,
// runtime_stack.cpp, runtime_step.cpp, runtime_choices.cpp, runtime_output.cpp,
// runtime_variables.cpp, ops.cpp and state_json.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ink/program.h"
#include "ink/rvalue.h"
#include "ink/story.h"

namespace simdjson::dom {
class parser;
}

namespace ink::detail {

// The JSON parser of this thread, kept between loads (its buffers are a large part of a
// parse's cost); ReleaseLoadParser frees them.
simdjson::dom::parser& LoadParser();
void ReleaseLoadParser();

// Hash of the short names the loader interns (variables, knots): FNV-1a, cheaper than the
// library's hash on strings of a few bytes.
struct NameHash {
    size_t operator()(std::string_view s) const {
        uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Appends text to a line with the runtime's whitespace rules (see Append), piece by piece, so
// that a line's text is built in one pass without a temporary.
struct WhitespaceCleaner {
    bool pendingSpace = false;
    void Append(std::string& out, std::string_view piece);
};

// Ids of interned names, in an open-addressed table of ids (the names themselves are in the
// runtime's `names`): one probe and an inline compare for the short names stories use.
class NameTable {
  public:
    uint32_t Find(std::string_view s, const std::vector<std::string>& names) const {
        if (slots_.empty()) return kNone;
        const size_t mask = slots_.size() - 1;
        for (size_t h = NameHash()(s) & mask;; h = (h + 1) & mask) {
            uint32_t id = slots_[h];
            if (id == kNone) return kNone;
            const std::string& n = names[id];
            bool same = n.size() == s.size();
            for (size_t i = 0; same && i < s.size(); ++i) same = n[i] == s[i];
            if (same) return id;
        }
    }
    // `id` names names[id], which must not be in the table yet.
    void Insert(uint32_t id, const std::vector<std::string>& names) {
        if ((count_ + 1) * 2 > slots_.size()) {
            std::vector<uint32_t> old = std::move(slots_);
            slots_.assign(old.empty() ? 64 : old.size() * 2, kNone);
            for (uint32_t o : old)
                if (o != kNone) Place(o, names);
        }
        Place(id, names);
        ++count_;
    }

  private:
    void Place(uint32_t id, const std::vector<std::string>& names) {
        const size_t mask = slots_.size() - 1;
        size_t h = NameHash()(names[id]) & mask;
        while (slots_[h] != kNone) h = (h + 1) & mask;
        slots_[h] = id;
    }
    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

// Turn index of a container never visited in a turn.
constexpr int32_t kNoTurn = INT32_MIN;

// The seeded generator RANDOM, shuffles and the initial story seed use (Park-Miller).
struct Prng {
    int64_t s;
    explicit Prng(int64_t seed) {
        s = seed % 2147483647;
        if (s <= 0) s += 2147483646;
    }
    int64_t Next() {
        s = (s * 48271) % 2147483647;
        return s;
    }
};

enum PushPopType : uint8_t { kTunnel = 0, kFunction = 1, kFunctionEvalFromGame = 2 };

struct Element {
    Pointer ptr;
    bool inExpr = false;
    uint8_t type = kTunnel;
    int32_t evalHeight = 0;
    int32_t funcStart = 0;
    std::vector<std::pair<uint32_t, RValue>> temps;

    const RValue* FindTemp(uint32_t name) const {
        for (auto& t : temps)
            if (t.first == name) return &t.second;
        return nullptr;
    }
    RValue* FindTemp(uint32_t name) {
        for (auto& t : temps)
            if (t.first == name) return &t.second;
        return nullptr;
    }
};

struct Thread {
    std::vector<Element> stack;
    int32_t index = 0;
    Pointer prev;
};

// A generated choice. Choices made while playing know their target container and source
// position, and build the path strings only when asked (saving, the game's Choice); choices
// loaded from a saved state have the strings only.
struct ChoiceR {
    std::string text;
    int index = 0;
    std::vector<std::string> tags;
    mutable std::string targetPath;
    mutable std::string sourcePath;
    uint32_t targetContainer = kNone;
    Pointer source;
    bool invisible = false;
    int originalThreadIndex = 0;
    Thread thread;
};

struct Flow {
    std::string name = "DEFAULT_FLOW";
    std::vector<Thread> threads;
    int32_t threadCounter = 0;
    std::vector<RValue> output;
    std::vector<std::shared_ptr<ChoiceR>> choices;
};

struct UndoEntry {
    uint8_t kind;  // 0 global, 1 visit count, 2 turn index
    bool wasDefined;
    uint32_t key;
    int32_t oldInt;
    RValue old;
};

struct StoryError {
    std::string message;
};

struct Snapshot {
    Flow flow;
    std::vector<RValue> evalStack;
    Pointer diverted;
    int32_t turnIndex = 0, storySeed = 0, previousRandom = 0;
    bool didSafeExit = false;
    size_t undoMark = 0;
    size_t changedMark = 0;
    size_t errorCount = 0, warningCount = 0;
    std::string text;
    size_t tagCount = 0;
};

class Runtime {
  public:
    Runtime() = default;
    ~Runtime();

    // ---- loading (loader.cpp)
    // `readable`: bytes that may be read from json.data() (the parser reads a little past the
    // end; with SIMDJSON_PADDING spare bytes the text is parsed where it is, else copied).
    bool Load(std::string_view json, std::string& error, size_t readable = 0);

    // ---- compiled story
    std::vector<Container> containers;
    std::vector<Node> nodes;
    std::vector<uint32_t> named;  // named children per container, in definition order
    mutable std::unordered_map<uint32_t, std::unordered_map<std::string_view, uint32_t, NameHash>>
        namedIndex;
    std::vector<RValue> constants;
    std::vector<DivertInfo> diverts;
    std::vector<ChoicePointInfo> choicePoints;
    std::vector<PathRef> pathRefs;
    std::vector<ListDef> listDefs;
    std::vector<ListItemInfo> listItems;
    std::unordered_map<std::string, uint32_t> listDefByName;
    std::unordered_map<std::string, uint32_t> listItemByFullName;
    std::vector<std::string> names;  // interned variable names
    NameTable nameIds;
    std::vector<RValue> nameAsListItem;   // per name id: single-item list value (or None)
    std::vector<uint32_t> externalNames;  // names used by x() diverts
    std::vector<char*> arena;
    size_t arenaBlock = 1 << 20;
    std::vector<std::string> loadWarnings;  // reported as warnings once the story is created
    int inkVersion = 0;
    uint32_t root = 0;
    uint32_t globalDecl = kNone;  // the root's "global decl" container, found while loading
    mutable std::vector<std::string> containerPathCache;  // by container id
    mutable std::vector<uint8_t> containerPathKnown;
    mutable std::unordered_map<std::string_view, uint32_t, NameHash>
        containerByPath;  // keys in the cache
    // The container whose path is exactly `path` (kNone if none).
    uint32_t ContainerAtExactPath(std::string_view path) const;
    std::unordered_map<std::string, std::pair<Pointer, bool>> pathCache;

    uint32_t InternName(std::string_view n);
    uint32_t FindName(std::string_view n) const;
    char* ArenaCopy(std::string_view s);
    char* ArenaAlloc(size_t n);
    StrRep* ImmortalStr(std::string_view s);
    uint32_t ListItemId(std::string_view origin, std::string_view item, int32_t value);
    uint32_t ListDefId(std::string_view name);

    const std::string& ContainerPath(uint32_t c) const;
    std::string PathOfObject(uint32_t container, int32_t index) const;
    std::string PointerPath(const Pointer& p) const;
    uint32_t NamedChild(uint32_t c, std::string_view name) const;
    // Resolves a path from a start; returns the container/node found. `obj` is the container id
    // or, for a node, the (container, index) pair; approximate set when a component failed.
    struct Found {
        uint32_t container = kNone;  // container holding the found object (or it itself)
        int32_t index = -1;          // -1: the found object is container `container`
        bool approximate = false;
        bool isContainer() const { return index < 0; }
    };
    Found ContentAtPath(std::string_view path, uint32_t startContainer, bool dropFirst,
                        int partialLength = -1) const;
    Found ResolveRef(const PathRef& ref) const;
    Pointer DivertTargetPointer(DivertInfo& d);
    Pointer PointerAtPath(std::string_view path);
    uint32_t RefContainer(PathRef& ref);
    uint32_t KnotContainer(std::string_view name) const;
    uint32_t ContainerOfNode(uint32_t c, int32_t idx) const;

    // ---- state
    Flow flow;
    std::vector<RValue> evalStack;
    Pointer diverted;
    std::vector<RValue> globals;
    std::vector<uint8_t> globalDefined;
    std::vector<uint32_t> globalOrder;
    std::vector<RValue> defaultGlobals;
    std::vector<uint8_t> defaultDefined;
    std::vector<int32_t> visitCounts;
    std::vector<int32_t> turnIndices;
    std::vector<uint32_t> countedList;  // containers with a count or turn, first-touch order
    std::vector<uint8_t> countedFlag;
    int32_t turnIndex = -1;
    int32_t storySeed = 0;
    int32_t previousRandom = 0;
    bool didSafeExit = false;
    std::vector<std::string> errors, warnings;

    // output caches
    mutable bool textDirty = true, tagsDirty = true;
    mutable std::string cachedText;
    mutable std::vector<std::string> cachedTags;
    const std::string& CurrentText() const;
    const std::vector<std::string>& CurrentTags() const;
    size_t CurrentTagCount() const { return CurrentTags().size(); }

    // look-ahead
    bool snapshotActive = false;
    Snapshot snap;
    std::vector<UndoEntry> undo;
    bool sawLookaheadUnsafe = false;
    size_t snapOutSize = 0;         // output length when the snapshot was taken
    size_t outLowWater = SIZE_MAX;  // lowest output index changed (not appended) since then
    bool snapFast = false;          // the snapshot's text ends in a newline outside any tag
    void OutputCut(size_t i) {
        if (i < outLowWater) outLowWater = i;
    }
    bool AppendedOutputExtendsLine() const;

    // observation
    bool batching = false;
    std::vector<uint32_t> changedVars;
    std::vector<uint8_t> changedFlag;
    struct Observer {
        uint64_t id;
        uint32_t name;
        Story::VariableObserver fn;
    };
    std::vector<Observer> observers;
    uint64_t nextObserverId = 1;

    struct External {
        Story::ExternalFunction fn;
        bool lookaheadSafe;
    };
    std::unordered_map<std::string, External> externals;
    bool allowFallbacks = true;
    RuntimeLimits limits;
    [[noreturn]] void LimitExceeded(const char* what, uint64_t limit, const char* hint);
    bool validatedExternals = false;
    Story::ErrorHandler errorHandler;

    std::vector<Choice> visibleChoices;
    bool choicesDirty = true;
    const std::vector<Choice>& VisibleChoices();

    // ---- running (runtime.cpp)
    void NewState();
    void ResetGlobals();
    void ResetState();
    void Continue(std::string& out);
    void ContinueInternal();
    bool ContinueSingleStep();
    void Step();
    bool PerformLogic(const Node& n, uint32_t c, int32_t idx);
    void DoCommand(Cmd cmd);
    void NextContent();
    bool IncrementContentPointer();
    void VisitContainer(uint32_t c, bool atStart);
    void VisitChangedContainersDueToDivert();
    void ProcessChoice(const ChoicePointInfo& cp, uint32_t c, int32_t idx);
    bool TryFollowDefaultInvisibleChoice();
    void ChoosePath(std::string_view path, bool incrementTurn);
    void ChoosePointer(Pointer p, bool incrementTurn);
    void ChooseChoice(const ChoiceR& ch);
    void ChooseChoiceTarget(const ChoiceR& ch, bool incrementTurn);
    const std::string& ChoiceTargetPath(const ChoiceR& ch) const;
    const std::string& ChoiceSourcePath(const ChoiceR& ch) const;
    void CallExternal(const DivertInfo& d);
    void ForceEnd();
    bool TryExitFunctionEvaluationFromGame();
    void PopCallstack();
    void PushCallstack(uint8_t type, int evalHeight, int outputLen);
    void PushThread();
    void PopThread();
    Thread ForkThread();

    Thread& CurThread() { return flow.threads.back(); }
    const Thread& CurThread() const { return flow.threads.back(); }
    Element& CurElement() { return flow.threads.back().stack.back(); }
    const Element& CurElement() const { return flow.threads.back().stack.back(); }
    Pointer& CurPointer() { return CurElement().ptr; }
    bool CanPopThread() const {
        return flow.threads.size() > 1 && CurElement().type != kFunctionEvalFromGame;
    }
    bool CanPop() const { return CurThread().stack.size() > 1; }
    bool CanPopType(uint8_t t) const { return CanPop() && CurElement().type == t; }
    bool CanContinue() const {
        return !flow.threads.empty() && !CurElement().ptr.null() && errors.empty();
    }
    bool InExpr() const { return CurElement().inExpr; }

    // snapshots
    void TakeSnapshot();
    void RestoreSnapshot();
    void DiscardSnapshot();

    // output
    void PushOutput(const RValue& v);
    void PushOutputIndividual(const RValue& v);
    void TrimNewlinesFromOutput();
    void RemoveExistingGlue();
    void TrimWhitespaceFromFunctionEnd();
    bool OutputEndsInNewline() const;
    bool OutputContainsContent() const;
    bool InStringEvaluation() const;
    // Begin-string markers and glue objects in the output, kept so that per-step checks need
    // not scan the whole line; recounted after bulk changes to the output.
    int beginStrCount = 0;
    int glueCount = 0;
    void RecountOutputMarkers();
    void OutputDirty() { textDirty = tagsDirty = true; }

    // eval stack
    void PushEval(RValue v);
    RValue PopEval();
    const RValue& PeekEval();

    // variables
    RValue GetVariable(uint32_t name, int32_t ctx = -1);
    const RValue* GetRawVariable(uint32_t name, int32_t ctx);
    void Assign(uint32_t name, uint8_t flags, RValue value);
    void SetGlobal(uint32_t name, RValue value);
    void SetTemp(uint32_t name, RValue value, bool declareNew, int32_t ctx);
    bool GlobalExists(uint32_t name) const {
        return name < globalDefined.size() && globalDefined[name];
    }
    int32_t ContextForVariableNamed(uint32_t name);
    void RetainListOrigins(const RValue* oldV, RValue& newV);
    static bool SameObject(const RValue& a, const RValue& b);
    void NotifyObservers(uint32_t name, const RValue& v);
    void CompleteObservation();

    // counts
    int32_t VisitCount(uint32_t c);
    void IncrementVisit(uint32_t c);
    void RecordTurn(uint32_t c);
    int32_t TurnsSince(uint32_t c);
    void TouchCounted(uint32_t c);

    // random
    int NextSequenceShuffleIndex();
    std::unordered_map<uint32_t, long long> shuffleHashes;  // per sequence container

    // errors
    [[noreturn]] void Error(const std::string& msg);
    void Warning(const std::string& msg);
    void AddError(const std::string& msg, bool warning);
    void DispatchErrors();

    // values (ops.cpp)
    RValue CallOp(Op op);
    bool IsTruthy(const RValue& v);
    std::string ToText(const RValue& v) const;
    std::string ListToText(const ListRep& l) const;
    std::vector<uint32_t> ListOrigins(const ListRep& l) const;
    std::vector<ListItemV> OrderedItems(const ListRep& l) const;
    ListRep* SingleItemList(uint32_t item, int32_t value) const;
    Value ToPublic(const RValue& v) const;
    bool FromPublic(const Value& v, RValue& out);
    bool ValuesEqual(const RValue& a, const RValue& b) const;

    // state json (state_json.cpp)
    std::string StateToJson() const;
    bool LoadStateJson(std::string_view json, std::string& error);
    void WriteValue(std::string& out, const RValue& v) const;
    void WriteThread(std::string& out, const Thread& t) const;

    // tags
    std::vector<std::string> TagsAtStartOf(uint32_t container);
};

}  // namespace ink::detail
