// The state's frame: a fresh state and the reset of globals, the call stack (tunnels and
// functions), threads, the evaluation stack, and story errors and warnings.
#include "ink/runtime.h"

#include <algorithm>
#include <chrono>

namespace ink::detail {

// Leaves one thread with one tunnel frame at the root's first position. Globals are emptied but
// not declared here, so ResetGlobals has to run afterwards, as ResetState does.
void Runtime::NewState() {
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
    // The slots are cleared in place because variables are addressed by their position in these
    // vectors.
    for (auto& g : globals) g = RValue();
    std::fill(globalDefined.begin(), globalDefined.end(), 0);
    globalOrder.clear();
    for (auto& g : defaultGlobals) g = RValue();
    std::fill(defaultDefined.begin(), defaultDefined.end(), 0);
    visitCounts.assign(containers.size(), 0);
    turnIndices.assign(containers.size(), kNoTurn);
    countedFlag.assign(containers.size(), 0);
    countedList.clear();
    turnIndex = -1;
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // The seed comes from the clock, reduced modulo 100, so fresh states can differ from each
    // other until SEED_RANDOM sets a fixed one.
    storySeed = static_cast<int32_t>(Prng(ms).Next() % 100);
    previousRandom = 0;
    didSafeExit = false;
    errors.clear();
    warnings.clear();
    snapshotActive = false;
    undo.clear();
    changedVars.clear();
    std::fill(changedFlag.begin(), changedFlag.end(), 0);
    batching = false;
    sawLookaheadUnsafe = false;
    OutputDirty();
    choicesDirty = true;
}

// Runs the declaration container like ordinary story content, then puts the flow back where it was
// and keeps a copy of the values as the defaults.
void Runtime::ResetGlobals() {
    uint32_t decl = globalDecl;
    if (decl != kNone) {
        Pointer original = CurPointer();
        try {
            ChoosePointer(Pointer{decl, 0}, false);
        } catch (const StoryError& e) {
            AddError(e.message, false);
        }
        if (CanContinue()) ContinueInternal();
        // CurPointer() is asked for again here because the run may have replaced the thread list,
        // as ForceEnd does.
        CurPointer() = original;
    }
    defaultGlobals = globals;
    defaultDefined = globalDefined;
}

void Runtime::ResetState() {
    NewState();
    ResetGlobals();
}

// ------------------------------------------------------------------ errors

void Runtime::Error(const std::string& msg) {
    throw StoryError{msg};
}

void Runtime::LimitExceeded(const char* what, uint64_t limit, const char* hint) {
    Error(std::string(what) + " limit of " + std::to_string(limit) + " exceeded (" + hint + ")");
}

// Puts the current position in front of the message, as in "RUNTIME ERROR: (knot.2): ...". The
// text must be built before ForceEnd, which discards that position. A warning lets the story go
// on.
void Runtime::AddError(const std::string& msg, bool warning) {
    std::string m = warning ? "RUNTIME WARNING: " : "RUNTIME ERROR: ";
    if (!flow.threads.empty() && !CurPointer().null()) {
        m += '(';
        m += PointerPath(CurPointer());
        m += "): ";
    }
    m += msg;
    if (warning) {
        warnings.push_back(std::move(m));
    } else {
        errors.push_back(std::move(m));
        ForceEnd();
    }
}

void Runtime::Warning(const std::string& msg) {
    AddError(msg, true);
}

void Runtime::DispatchErrors() {
    if (!errorHandler || (errors.empty() && warnings.empty())) return;
    // The lists are emptied before the handler runs, so messages added from inside the handler go
    // into fresh lists and do not disturb these loops. Without a handler the messages stay stored.
    auto errs = std::move(errors);
    auto warns = std::move(warnings);
    errors.clear();
    warnings.clear();
    for (auto& e : errs) errorHandler(e, ErrorType::Error);
    for (auto& w : warns) errorHandler(w, ErrorType::Warning);
}

// Stops an evaluation started by the game by clearing the pointer. The frame itself stays on the
// stack, and didSafeExit keeps the stop from being reported as missing content.
bool Runtime::TryExitFunctionEvaluationFromGame() {
    if (CurElement().type == kFunctionEvalFromGame) {
        CurPointer() = Pointer();
        didSafeExit = true;
        return true;
    }
    return false;
}

// Replaces the threads with a single frame that points nowhere and drops the pending choices.
// Globals and the evaluation stack are left alone.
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

void Runtime::PushCallstack(uint8_t type, int evalHeight, int outputLen) {
    Element e;
    // The new frame starts at the caller's position. A pending divert then moves just this frame,
    // while the caller's frame still marks the place to return to.
    e.ptr = CurPointer();
    e.inExpr = false;
    e.type = type;
    e.evalHeight = evalHeight;
    e.funcStart = outputLen;
    auto& stack = CurThread().stack;
    // The game's own evaluations are not bounded: they start outside the step loop.
    if (limits.callStackDepth && stack.size() >= limits.callStackDepth &&
        type != kFunctionEvalFromGame)
        LimitExceeded("call stack depth", limits.callStackDepth,
                      "a function or tunnel may call itself without end");
    stack.push_back(std::move(e));
}

void Runtime::PopCallstack() {
    // Trimming comes first, while the function's frame is still on top.
    if (CurElement().type == kFunction) TrimWhitespaceFromFunctionEnd();
    if (!CanPop()) Error("Mismatched push/pop in Callstack");
    CurThread().stack.pop_back();
}

void Runtime::PushThread() {
    if (limits.threads && flow.threads.size() >= limits.threads)
        LimitExceeded("thread count", limits.threads, "a thread may start itself without end");
    if (limits.callStackDepth) {
        // Forking copies the call stack, so the frames of all threads count together.
        size_t frames = CurThread().stack.size();
        for (const Thread& th : flow.threads) frames += th.stack.size();
        if (frames > limits.callStackDepth)
            LimitExceeded("call stack depth", limits.callStackDepth,
                          "threads may be started without end");
    }
    Thread t = CurThread();
    ++flow.threadCounter;
    // The counter is not lowered by PopThread, so popping a thread does not free its index for the
    // next one.
    t.index = flow.threadCounter;
    flow.threads.push_back(std::move(t));
}

void Runtime::PopThread() {
    if (!CanPopThread()) Error("Can't pop thread");
    flow.threads.pop_back();
}

// Makes the same copy as PushThread but hands it to the caller without adding it to the running
// threads.
Thread Runtime::ForkThread() {
    Thread t = CurThread();
    ++flow.threadCounter;
    t.index = flow.threadCounter;
    return t;
}

void Runtime::PushEval(RValue v) {
    // A limit of 0 switches the check off; otherwise the stack may hold up to the limit and the
    // next push throws.
    if (limits.evalStackDepth && evalStack.size() >= limits.evalStackDepth)
        LimitExceeded("evaluation stack", limits.evalStackDepth,
                      "values may be pushed in a loop without being used");
    evalStack.push_back(std::move(v));
}

RValue Runtime::PopEval() {
    if (evalStack.empty()) Error("trying to pop too many objects from the evaluation stack");
    RValue v = std::move(evalStack.back());
    evalStack.pop_back();
    return v;
}

// The reference lasts only until the stack changes. PushEval(PeekEval()) works because PushEval
// takes its argument by value and so copies it before the stack grows.
const RValue& Runtime::PeekEval() {
    if (evalStack.empty()) Error("trying to peek an empty evaluation stack");
    return evalStack.back();
}

}  // namespace ink::detail
