// The step loop: Continue and its look-ahead snapshots (a line ends only when what follows
// cannot extend it), stepping through content, diverts, control commands, sequences and
// external functions.
#include "ink/runtime.h"

#include <algorithm>

#include "ink/text_util.h"

namespace ink::detail {

void Runtime::Continue(std::string& out) {
    ContinueInternal();
    out = CurrentText();
}

// Runs single steps until a line is known to be complete or the story can go no further. It then
// undoes any look-ahead, reports an unexpected end and sends out the collected variable changes.
void Runtime::ContinueInternal() {
    if (!CanContinue()) {
        // Stored directly and not through AddError, whose ForceEnd would throw away the choices
        // that are still waiting.
        errors.push_back("Can't continue - should check canContinue before calling Continue");
        return;
    }
    didSafeExit = false;
    flow.output.clear();
    RecountOutputMarkers();
    OutputDirty();
    // A nested call finds batching already set and leaves CompleteObservation to the outermost
    // call.
    bool outer = !batching;
    if (outer) batching = true;
    bool ended = false;
    uint64_t steps = 0;
    do {
        try {
            // The count starts anew with each call; with a limit of 1000 the 1001st step throws.
            if (limits.steps && ++steps > limits.steps)
                Error("step limit of " + std::to_string(limits.steps) +
                      " exceeded in one call; the story may loop without output");
            ended = ContinueSingleStep();
        } catch (const StoryError& e) {
            AddError(e.message, false);
            break;
        }
        if (ended) break;
    } while (CanContinue());

    if (ended || !CanContinue()) {
        // Whatever ran after the newline is taken back, including errors raised there. They appear
        // again when a later call reaches the same content for real.
        if (snapshotActive) RestoreSnapshot();
        // Asked again because the restored state can often continue. The checks below are meant
        // for a story that has really stopped.
        if (!CanContinue()) {
            if (CanPopThread())
                AddError(
                    "Thread available to pop, threads should always be flat by the end of "
                    "evaluation?",
                    false);
            // Waiting choices or a deliberate stop are proper endings. ForceEnd also sets
            // didSafeExit, so after an error has been added no second message about missing
            // content follows.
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
        sawLookaheadUnsafe = false;
        if (outer) {
            batching = false;
            CompleteObservation();
        }
    } else if (outer) {
        batching = false;
        CompleteObservation();
    }
    choicesDirty = true;
}

namespace {
enum class Change { None, Extended, NewlineRemoved };
// Compares the text at the snapshot with the text now. From "Hi\n", "Hi\n  " is None, "Hi\nYou" is
// Extended, and "Hi you" is NewlineRemoved because position 2 no longer holds the newline.
Change NewlineChange(const std::string& prev, const std::string& cur, size_t prevTags,
                     size_t curTags) {
    bool newlineStill = cur.size() >= prev.size() && !prev.empty() && cur[prev.size() - 1] == '\n';
    if (prevTags == curTags && prev.size() == cur.size() && newlineStill) return Change::None;
    if (!newlineStill) return Change::NewlineRemoved;
    // An added tag belongs to the content after the newline, so the line before it is complete.
    if (curTags > prevTags) return Change::Extended;
    // Spaces and tabs alone prove nothing yet, since glue could still follow and join the lines.
    for (size_t i = prev.size(); i < cur.size(); ++i)
        if (cur[i] != ' ' && cur[i] != '\t') return Change::Extended;
    return Change::None;
}
}  // namespace

// With the output before the snapshot untouched, the line ended at the snapshot's newline
// exactly when the appended output holds visible text or a new tag.
bool Runtime::AppendedOutputExtendsLine() const {
    const auto& out = flow.output;
    bool inTag = false, tagHasText = false;
    for (size_t i = snapOutSize; i < out.size(); ++i) {
        const RValue& o = out[i];
        if (o.k == VK::BeginTag) {
            // A new tag start also ends an open tag. An empty tag does not count as an extension.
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
                // A second newline counts as visible here, just as it does in NewlineChange.
                for (char c : o.str())
                    if (c != ' ' && c != '\t') return true;
            }
        } else if (o.k == VK::Tag && o.s->len > 0 && !inTag) {
            return true;
        }
    }
    // A tag still open at the end counts as soon as it has some text.
    return inTag && tagHasText;
}

// Returns true when the current line is finished. After a newline it takes a snapshot and lets
// later steps run ahead: new text or a new tag confirms the line and rolls the state back, while a
// removed newline drops the snapshot and the line goes on.
bool Runtime::ContinueSingleStep() {
    Step();
    // When the content has run out, a default invisible choice may still carry the story on. An
    // evaluation started by the game does not follow such choices.
    if (!CanContinue() && CurElement().type != kFunctionEvalFromGame)
        TryFollowDefaultInvisibleChoice();
    // While a string is being built, the output holds pieces that kEndString will take out again,
    // so it cannot be judged as a line.
    if (!InStringEvaluation()) {
        if (snapshotActive) {
            Change ch = Change::None;
            // Cheapest test first: no change at all, then a scan of the appended output, and last
            // a comparison of the whole text.
            if (!textDirty && !tagsDirty)
                ch = Change::None;
            else if (snapFast && outLowWater >= snapOutSize)
                ch = AppendedOutputExtendsLine() ? Change::Extended : Change::None;
            else
                ch = NewlineChange(snap.text, CurrentText(), snap.tagCount, CurrentTagCount());
            // An external function that must not run ahead ends the look-ahead as well. The call
            // is made on a later Continue, after this line has been delivered.
            if (ch == Change::Extended || sawLookaheadUnsafe) {
                RestoreSnapshot();
                return true;
            }
            if (ch == Change::NewlineRemoved) DiscardSnapshot();
        }
        if (OutputEndsInNewline()) {
            if (CanContinue()) {
                // The first snapshot is kept when further newlines arrive, because it marks the
                // end of the line being delivered.
                if (!snapshotActive) TakeSnapshot();
            } else {
                // Nothing follows the newline, so the present state is the final one and there is
                // nothing to take back.
                DiscardSnapshot();
            }
        }
    }
    return false;
}

// Copies the flow and the evaluation stack in full, but not globals, visit counts or turn indices.
// Those come back through the entries in undo, so a change made during look-ahead needs an entry
// there to be reversed.
void Runtime::TakeSnapshot() {
    snap.flow = flow;
    snap.evalStack = evalStack;
    snap.diverted = diverted;
    snap.turnIndex = turnIndex;
    snap.storySeed = storySeed;
    snap.previousRandom = previousRandom;
    snap.didSafeExit = didSafeExit;
    // Lists that grow during look-ahead are remembered by size and cut back to it on restore.
    snap.changedMark = changedVars.size();
    snap.errorCount = errors.size();
    snap.warningCount = warnings.size();
    snap.text = CurrentText();
    snap.tagCount = CurrentTagCount();
    undo.clear();
    snapshotActive = true;
    snapOutSize = flow.output.size();
    // The largest value stands for "no earlier output touched". ContinueSingleStep uses the quick
    // scan only while this mark has not fallen below snapOutSize.
    outLowWater = SIZE_MAX;
    bool endsInTag = false;
    for (const auto& o : flow.output) {
        if (o.k == VK::BeginTag) endsInTag = true;
        if (o.k == VK::EndTag) endsInTag = false;
    }
    // AppendedOutputExtendsLine starts its scan outside any tag and right after a newline, so it
    // may be used only if the snapshot ends that way.
    snapFast = !endsInTag && !snap.text.empty() && snap.text.back() == '\n';
}

// Puts the story back to the newline. Swapping avoids a second copy, but leaves the look-ahead
// state in snap, so a snapshot can be restored only once.
void Runtime::RestoreSnapshot() {
    std::swap(flow, snap.flow);
    std::swap(evalStack, snap.evalStack);
    RecountOutputMarkers();
    diverted = snap.diverted;
    turnIndex = snap.turnIndex;
    storySeed = snap.storySeed;
    previousRandom = snap.previousRandom;
    didSafeExit = snap.didSafeExit;
    // Entries are undone from newest to oldest. If a value went from 1 to 2 to 3, the entries hold
    // 1 and 2; going backwards writes 2 and then 1, the value at the snapshot.
    for (size_t i = undo.size(); i-- > 0;) {
        UndoEntry& u = undo[i];
        switch (u.kind) {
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
    // Variables first changed during look-ahead leave the list. Their flags must be cleared before
    // the list is cut, or they would still be marked as changed without being listed.
    for (size_t i = snap.changedMark; i < changedVars.size(); ++i) changedFlag[changedVars[i]] = 0;
    changedVars.resize(snap.changedMark);
    // Only shrinks: a plain resize could add empty messages if the list had become shorter
    // meanwhile.
    if (errors.size() > snap.errorCount) errors.resize(snap.errorCount);
    if (warnings.size() > snap.warningCount) warnings.resize(snap.warningCount);
    snapshotActive = false;
    // The output is the snapshot's again, so its text is the one computed then.
    cachedText.swap(snap.text);
    textDirty = false;
    // The snapshot stores just the number of tags, so the tags themselves have to be worked out
    // again.
    tagsDirty = true;
    choicesDirty = true;
}

// Accepts everything that ran since the snapshot as real. Dropping the undo entries makes those
// changes permanent.
void Runtime::DiscardSnapshot() {
    undo.clear();
    snapshotActive = false;
}

// Handles one node: enters containers down to the first node that is not one, performs or outputs
// it, then lets NextContent choose the next position.
void Runtime::Step() {
    Pointer p = CurPointer();
    if (p.null()) return;
    // Descend into containers, counting visits at their start.
    for (;;) {
        const Container& C = containers[p.c];
        uint32_t enter = kNone;
        // An index below 0 means the container as a whole, so it is entered and counted before its
        // content.
        if (p.i < 0 || C.count == 0)
            enter = p.c;
        else if (static_cast<uint32_t>(p.i) < C.count && nodes[C.first + p.i].kind == NK::Container)
            enter = nodes[C.first + p.i].arg;
        if (enter == kNone) break;
        VisitContainer(enter, true);
        // An empty container has no first node to point at. It is counted as visited, and p stays
        // where it is so that NextContent can move past it.
        if (containers[enter].count == 0) break;
        p = Pointer{enter, 0};
    }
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
        // Commands such as -> DONE and -> END clear the pointer. Going on to NextContent would
        // then advance from nowhere.
        if (CurPointer().null()) return;
        if (logic) addToStream = false;
        if (node->kind == NK::Choice) {
            ProcessChoice(choicePoints[node->arg], p.c, p.i);
            addToStream = false;
        }
    }
    if (addToStream && node->kind == NK::Value) {
        RValue v;
        VK kind = static_cast<VK>(node->sub);
        switch (kind) {
            // Inline constants carry their node as identity, like a shared value object.
            case VK::Int:
                v = RValue::Int(static_cast<int32_t>(node->arg));
                // Taken from the node's position in the node table plus 1: with C.first 40 and p.i
                // 2 it is 43, and node 0 gives 1.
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
        // A context of -1 is still open. It is settled here, at the moment of the push, before a
        // call can add another frame.
        if (v.k == VK::VarPtr && v.ci == -1) v.ci = ContextForVariableNamed(v.name);
        // The same value is an operand inside an expression and story output outside one.
        if (InExpr())
            PushEval(std::move(v));
        else
            PushOutput(v);
    }
    NextContent();
    // The fork has to follow NextContent. Both threads then stand on the node after the command;
    // the new one runs it, and once that thread is popped, NextContent moves the old one past it.
    if (node && node->kind == NK::Cmd && node->sub == kStartThread) PushThread();
}

void Runtime::VisitContainer(uint32_t c, bool atStart) {
    const Container& C = containers[c];
    // With kCountStartOnly set, entering anywhere but at the start leaves both the visit count and
    // the turn unchanged.
    if (!(C.flags & kCountStartOnly) || atStart) {
        if (C.flags & kCountVisits) IncrementVisit(c);
        if (C.flags & kCountTurns) RecordTurn(c);
    }
}

// Counts the enclosing containers that a divert enters. For a target whose first node is text, the
// container of that node is counted here. If the first node is a container, its parent is counted
// here and Step counts the inner one on entering it.
void Runtime::VisitChangedContainersDueToDivert() {
    Pointer prev = CurThread().prev;
    Pointer cur = CurPointer();
    if (cur.null() || cur.i == -1) return;
    // Containers open at the previous position.
    uint32_t prevStack[256];
    std::vector<uint32_t> prevMore;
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
    uint32_t ancestor = childContainer != kNone ? containers[childContainer].parent : cur.c;
    // Index of the child within the ancestor's content (-1 if not in content).
    int32_t childPos =
        childContainer != kNone ? containers[childContainer].indexInParent : childIndex;
    bool allAtStart = true;
    // The climb ends at the first container that was already open, since staying inside it is no
    // new visit. One with kCountStartOnly is still looked at, because jumping back to its start
    // counts again.
    while (ancestor != kNone &&
           (!inPrev(ancestor) || (containers[ancestor].flags & kCountStartOnly))) {
        const Container& A = containers[ancestor];
        // True only if each step from the target up to here is the first item of its container. A
        // stitch at position 0 of its knot passes this on to the knot; at position 2 the knot and
        // all above it count as entered midway.
        bool enteringAtStart = A.count > 0 && childPos == 0 && allAtStart;
        if (!enteringAtStart) allAtStart = false;
        VisitContainer(ancestor, enteringAtStart);
        childPos = A.indexInParent;
        ancestor = A.parent;
    }
}

// Chooses the next position: a pending divert first, then the next node, and at the end of the
// content a return to the calling function frame or the older thread. A tunnel frame is not popped
// here, since it needs an explicit ->->.
void Runtime::NextContent() {
    for (;;) {
        // Must be stored before the pointer moves, as VisitChangedContainersDueToDivert compares
        // the old position with the new one.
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
            // A function that ends without a return value still has to give the caller's
            // expression something to use, so Void is pushed.
            if (InExpr()) PushEval(RValue::Simple(VK::Void));
            didPop = true;
        } else if (CanPopThread()) {
            PopThread();
            didPop = true;
        } else {
            TryExitFunctionEvaluationFromGame();
        }
        // After a pop the pointer stands on the node that made the call or was due next in the
        // older thread. Another round moves past it, or unwinds further if nothing follows.
        if (!(didPop && !CurPointer().null())) return;
    }
}

bool Runtime::IncrementContentPointer() {
    Pointer p = CurPointer();
    p.i++;
    bool ok = true;
    while (static_cast<uint32_t>(p.i) >= containers[p.c].count) {
        ok = false;
        const Container& C = containers[p.c];
        // A negative indexInParent means the container has no place in its parent's content, so
        // nothing comes after it. Running off its end stops instead of falling into a neighbouring
        // container.
        if (C.parent == kNone || C.indexInParent < 0) break;
        // Continues after the finished container: leaving the child at position 2 leads to
        // position 3 of the parent, and the loop climbs again if that is past the end.
        p = Pointer{C.parent, C.indexInParent + 1};
        ok = true;
    }
    if (!ok) p = Pointer();
    CurPointer() = p;
    return ok;
}

// Returns true if the node was handled here as logic, and false for nodes that Step must treat
// itself, such as values and choices. A divert only fills in diverted; the pointer moves later, in
// NextContent.
bool Runtime::PerformLogic(const Node& n, uint32_t c, int32_t idx) {
    (void)c;
    (void)idx;
    switch (n.kind) {
        case NK::Divert: {
            DivertInfo& d = diverts[n.arg];
            if (d.ref.isCond) {
                RValue cond = PopEval();
                // The condition has been popped either way. A divert not taken still counts as
                // handled, so the story goes on with the next node.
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
                CallExternal(d);
                // The external call has either pushed its result or prepared its own frame, so the
                // code below for frames and targets must not run.
                return true;
            } else {
                diverted = DivertTargetPointer(d);
            }
            // The frame is pushed before the divert takes effect. NextContent then moves the new
            // frame to the target, and the caller's frame stays on this node for the return.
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
                Warning(
                    "Variable not found: '" + names[n.arg] +
                    "'. Using default value of 0 (false). This can happen with temporary "
                    "variables if the declaration hasn't yet been hit. Globals are always given a "
                    "default value on load if a value doesn't exist in the save state.");
                // Reading an unknown variable goes on with 0 and a warning, whereas diverting
                // through one is an error because there is no usable target.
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
            // An empty stack or a Void value prints nothing, so calling a function without a
            // result inside text is allowed.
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
            PushEval(PeekEval());
            break;
        case kPopEvaluatedValue:
            PopEval();
            break;
        case kPopFunction:
        case kPopTunnel: {
            uint8_t popType = cmd == kPopFunction ? kFunction : kTunnel;
            RValue overrideTarget;
            // A tunnel return takes one value from the stack: a divert target that replaces the
            // normal return place, or Void for none.
            if (popType == kTunnel) {
                RValue popped = PopEval();
                if (popped.k == VK::Divert)
                    overrideTarget = std::move(popped);
                else if (popped.k != VK::Void)
                    Error("Expected void if ->-> doesn't override target");
            }
            // Comes after the pop above, so the value belonging to ->-> does not remain on the
            // evaluation stack.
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
            // NextContent applies this to the caller's frame, which goes to the new target instead
            // of past its tunnel call.
            if (overrideTarget.k == VK::Divert) diverted = PointerAtPath(overrideTarget.str());
            break;
        }
        case kBeginString:
            PushOutput(RValue::Simple(VK::BeginStr));
            if (!CurElement().inExpr)
                Error("Expected to be in an expression when evaluating a string");
            // Leaving expression mode sends the string's content to the output, where kEndString
            // collects it back to the marker and switches the mode on again.
            CurElement().inExpr = false;
            break;
        case kBeginTag:
            PushOutput(RValue::Simple(VK::BeginTag));
            break;
        case kEndTag: {
            // Inside a string the tag is taken back out of the output and becomes a single Tag
            // value on the evaluation stack. Elsewhere the end marker stays in the output.
            if (InStringEvaluation()) {
                auto& out = flow.output;
                size_t i = out.size();
                while (i > 0) {
                    const RValue& o = out[i - 1];
                    if (o.k == VK::BeginTag) {
                        // i ends on the start marker, so the marker is cut away along with the
                        // text of the tag.
                        --i;
                        break;
                    }
                    if (o.k == VK::BeginStr || o.k == VK::EndTag || o.k == VK::Cmd)
                        Error("Unexpected ControlCommand while extracting tag from choice");
                    --i;
                }
                std::string text;
                WhitespaceCleaner clean;
                for (size_t j = i; j < out.size(); ++j)
                    if (out[j].k == VK::String) clean.Append(text, out[j].str());
                OutputCut(i);
                out.resize(i);
                RecountOutputMarkers();
                OutputDirty();
                PushEval(RValue::Str(text, VK::Tag));
            } else {
                PushOutput(RValue::Simple(VK::EndTag));
            }
            break;
        }
        // Takes everything after the latest BeginStr out of the output and joins the string
        // pieces: "a", glue, "b" become "ab". Finished tags are not part of the text and go back
        // into the output.
        case kEndString: {
            auto& out = flow.output;
            size_t i = out.size();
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
            // turnIndex starts at -1 in a new state, so the result is 0 before the first turn is
            // counted.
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
            Found f = ContentAtPath(target.str(), root, false);
            int32_t count;
            if (!f.approximate && f.isContainer()) {
                count = cmd == kTurnsSince ? TurnsSince(f.container) : VisitCount(f.container);
            } else {
                // For a target that cannot be found exactly, -1 means "never visited" for turns
                // and 0 means no reads; the story goes on with a warning.
                count = cmd == kTurnsSince ? -1 : 0;
                Warning(std::string("Failed to find container for ") +
                        (cmd == kTurnsSince ? "TURNS_SINCE" : "READ_COUNT") + " lookup at " +
                        std::string(target.str()));
            }
            PushEval(RValue::Int(count));
            break;
        }
        case kRandom: {
            // Arguments come off the stack in reverse order, so the maximum is first.
            RValue maxV = PopEval();
            RValue minV = PopEval();
            if (minV.k != VK::Int) Error("Invalid value for minimum parameter of RANDOM(min, max)");
            if (maxV.k != VK::Int) Error("Invalid value for maximum parameter of RANDOM(min, max)");
            // Computed in 64 bits, because the span between a very low minimum and a very high
            // maximum does not fit in 32. For 1 to 6 the range is 6, and a raw number of 20 gives
            // 20 % 6 + 1 = 3.
            int64_t range = int64_t(maxV.i) - minV.i + 1;
            if (range <= 0)
                Error("RANDOM was called with minimum as " + std::to_string(minV.i) +
                      " and maximum as " + std::to_string(maxV.i) + ". The maximum must be larger");
            int64_t r = Prng(int64_t(storySeed) + previousRandom).Next();
            int64_t chosen = (r % range) + minV.i;
            PushEval(RValue::Int(static_cast<int32_t>(chosen)));
            // The raw number is kept, not the chosen one. Together with storySeed it decides the
            // next draw, so restoring these two values repeats the same sequence.
            previousRandom = static_cast<int32_t>(r);
            break;
        }
        case kSeedRandom: {
            RValue seed = PopEval();
            if (seed.k != VK::Int) Error("Invalid value passed to SEED_RANDOM");
            storySeed = seed.i;
            // Without this reset, the same seed would give different results depending on earlier
            // draws.
            previousRandom = 0;
            PushEval(RValue::Simple(VK::Void));
            break;
        }
        case kVisitIndex:
            // The current visit is already counted on entry, so the first visit gives index 0.
            PushEval(RValue::Int(VisitCount(CurPointer().c) - 1));
            break;
        case kSequenceShuffleIndex:
            PushEval(RValue::Int(NextSequenceShuffleIndex()));
            break;
        // Nothing happens yet; Step forks the thread after it has moved to the next node.
        case kStartThread:
            break;
        case kDone:
            // In a forked thread -> DONE ends just that thread and the one below goes on.
            // Otherwise the flow stops here as a proper ending and, unlike with -> END, keeps its
            // choices.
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
            auto* l = new ListRep();
            // The first item with the wanted value is taken. If none has it, the result is an
            // empty list and not an error.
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
            RValue maxV = PopEval();
            RValue minV = PopEval();
            RValue target = PopEval();
            if (target.k != VK::List || (minV.k != VK::Int && minV.k != VK::List) ||
                (maxV.k != VK::Int && maxV.k != VK::List))
                Error("Expected list, minimum and maximum for LIST_RANGE");
            auto* l = new ListRep();
            if (!target.l->items.empty()) {
                // These defaults also apply when a bound is an empty list, which then does not
                // narrow the range beyond 0 to INT32_MAX.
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
                // The origins are kept even if no item falls into the range, so the empty result
                // still knows its lists.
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
            // An empty list gives an empty result without a draw, so the random sequence shared
            // with RANDOM does not advance.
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

// Gives the element to show for this visit without storing a shuffle. The order is rebuilt from a
// seed that stays the same through one pass over the elements, and picks are replayed up to the
// present one, so no element repeats within a pass.
int Runtime::NextSequenceShuffleIndex() {
    RValue numV = PopEval();
    if (numV.k != VK::Int) Error("expected number of elements in sequence for shuffle index");
    uint32_t seqContainer = CurPointer().c;
    int32_t numElements = numV.i;
    RValue countV = PopEval();
    if (countV.k != VK::Int) Error("expected sequence visit count for shuffle index");
    if (numElements <= 0) Error("sequence shuffle needs at least one element");
    int64_t seqCount = countV.i;
    // Rounds down for negative counts too, which keeps iteration between 0 and numElements - 1.
    // With 3 elements, count 4 gives pass 1, iteration 1, and count -1 gives pass -1, iteration 2.
    int64_t loopIndex =
        seqCount >= 0 ? seqCount / numElements : -((-seqCount + numElements - 1) / numElements);
    int64_t iteration = seqCount - loopIndex * numElements;
    auto cachedHash = shuffleHashes.find(seqContainer);
    if (cachedHash == shuffleHashes.end())
        cachedHash =
            shuffleHashes.emplace(seqContainer, Utf16CodeUnitSum(ContainerPath(seqContainer)))
                .first;
    long long hash = cachedHash->second;
    // The hash of the container's path sets different sequences apart, and the pass number brings
    // a new order for each pass.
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
    for (int64_t i = 0; i <= iteration; ++i) {
        int32_t chosen = static_cast<int32_t>(g.Next() % remaining);
        int32_t chosenIndex = arr[chosen];
        // Closes the gap while keeping the order of the rest: picking position 1 from 0, 1, 2
        // leaves 0, 2. Another way of removing would change which elements later picks return.
        for (int32_t j = chosen; j + 1 < remaining; ++j) arr[j] = arr[j + 1];
        --remaining;
        if (i == iteration) return chosenIndex;
    }
    return 0;
}

void Runtime::CallExternal(const DivertInfo& d) {
    std::string name(d.ref.path->view());
    auto it = externals.find(name);
    // During look-ahead a function not marked as safe is not called, because its effects outside
    // the story could not be undone. The flag makes ContinueSingleStep roll back, and the
    // arguments return with the snapshot.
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
            // The fallback runs like an ordinary ink function. The arguments stay on the
            // evaluation stack for it to take.
            PushCallstack(kFunction, 0, static_cast<int>(flow.output.size()));
            diverted = Pointer{c, 0};
            return;
        }
        Error("Trying to call EXTERNAL function '" + name +
              "' which has not been bound (and ink fallbacks disabled).");
    }
    std::vector<Value> args(d.exArgs > 0 ? d.exArgs : 0);
    // The last argument is on top of the stack, so filling from the end gives the function its
    // arguments in their written order.
    for (int i = d.exArgs - 1; i >= 0; --i) args[i] = ToPublic(PopEval());
    Value result = it->second.fn(args);
    RValue r;
    // A missing or unconvertible result becomes Void, so that the call still leaves one value on
    // the stack.
    if (result.isNull() || !FromPublic(result, r)) r = RValue::Simple(VK::Void);
    PushEval(std::move(r));
}

}  // namespace ink::detail
