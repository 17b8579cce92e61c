// Choices: generating them from choice points, the default invisible choice, taking a choice
// or jumping to a path, and the visible choices the game sees.
#include "ink/runtime.h"

#include <algorithm>

#include "ink/text_util.h"

namespace ink::detail {

// Turns a choice point into an entry of flow.choices. Its inputs are popped in the reverse of
// their push order: condition, choice-only text, start text. A false condition only clears show,
// so the texts and tags still leave the evaluation stack before the method returns.
void Runtime::ProcessChoice(const ChoicePointInfo& cpc, uint32_t c, int32_t idx) {
    ChoicePointInfo& cp = const_cast<ChoicePointInfo&>(cpc);
    bool show = true;
    if (cp.flags & kChHasCondition) {
        RValue cond = PopEval();
        if (!IsTruthy(cond)) show = false;
    }
    std::string startText, choiceOnlyText;
    std::vector<std::string> tags;
    auto popStringAndTags = [&]() {
        RValue s = PopEval();
        if (s.k != VK::String) Error("Expected the text of a choice on the evaluation stack");
        while (!evalStack.empty() && evalStack.back().k == VK::Tag) {
            tags.emplace_back(evalStack.back().str());
            evalStack.pop_back();
        }
        return std::string(s.str());
    };
    if (cp.flags & kChHasChoiceOnly) choiceOnlyText = popStringAndTags();
    if (cp.flags & kChHasStart) startText = popStringAndTags();
    uint32_t target = RefContainer(cp.ref);
    // A once-only choice needs its target even while hidden, since the target's visit count
    // decides whether it shows.
    if (cp.flags & kChOnceOnly) {
        if (target == kNone) Error("Choice target not found: " + std::string(cp.ref.path->view()));
        if (VisitCount(target) > 0) show = false;
    }
    if (!show) return;
    if (limits.outputLength && flow.choices.size() >= limits.outputLength)
        LimitExceeded("choice count", limits.outputLength, "a loop may offer choices without end");
    auto ch = std::make_shared<ChoiceR>();
    if (target == kNone) Error("Choice target not found: " + std::string(cp.ref.path->view()));
    ch->targetContainer = target;
    ch->source = Pointer{c, idx};
    ch->invisible = (cp.flags & kChInvisible) != 0;
    // The choice carries its own forked thread, which becomes the story's sole thread when the
    // choice is taken.
    ch->thread = ForkThread();
    ch->originalThreadIndex = ch->thread.index;
    // Tags were popped last first. A stack of #a, "start", #b, #c, "only" yields c, b, a, and
    // reversing restores a, b, c.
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

// Acts only when at least one choice exists and all of them are invisible: with three choices of
// which two are invisible, it returns false. The first one is followed without counting a turn.
bool Runtime::TryFollowDefaultInvisibleChoice() {
    auto& all = flow.choices;
    size_t invisible = 0;
    // Shared ownership keeps the choice alive, because following it clears flow.choices.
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
    if (snapshotActive) {
        Thread f = ForkThread();
        flow.threads.back() = std::move(f);
    }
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
    // A choice made while playing shares its container's cached path.
    if (ch.targetPath.empty() && ch.targetContainer != kNone)
        return ContainerPath(ch.targetContainer);
    return ch.targetPath;
}

// Builds the path on first request and stores it in the mutable field. A choice with neither a
// string nor a source pointer gives an empty path.
const std::string& Runtime::ChoiceSourcePath(const ChoiceR& ch) const {
    if (ch.sourcePath.empty() && !ch.source.null())
        ch.sourcePath = PathOfObject(ch.source.c, ch.source.i);
    return ch.sourcePath;
}

void Runtime::ChoosePath(std::string_view path, bool incrementTurn) {
    flow.choices.clear();
    choicesDirty = true;
    Pointer p = PointerAtPath(path);
    // An index of -1 stands for the container itself, so execution starts at its first content
    // instead.
    if (!p.null() && p.i == -1) p.i = 0;
    ChoosePointer(p, incrementTurn);
}

void Runtime::ChoosePointer(Pointer p, bool incrementTurn) {
    flow.choices.clear();
    choicesDirty = true;
    // The pointer and turn number are updated before visits are handled, so that step sees the new
    // position.
    CurPointer() = p;
    if (incrementTurn) ++turnIndex;
    VisitChangedContainersDueToDivert();
}

void Runtime::ChooseChoice(const ChoiceR& chc) {
    // chc normally refers into flow.choices, which is cleared on the way to the target. This
    // reference keeps it valid until the method returns.
    std::shared_ptr<ChoiceR> keep;
    for (auto& c : flow.choices)
        if (c.get() == &chc) keep = c;
    flow.threads.clear();
    flow.threads.push_back(chc.thread);
    ChooseChoiceTarget(chc, true);
}

const std::vector<Choice>& Runtime::VisibleChoices() {
    // The list is rebuilt only when this flag is set, so code that changes flow.choices must set
    // it.
    if (choicesDirty) {
        visibleChoices.clear();
        if (!CanContinue()) {
            for (auto& c : flow.choices) {
                if (c->invisible) continue;
                // Indices count visible choices only: for A, an invisible one, then B, A gets 0
                // and B gets 1.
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

}  // namespace ink::detail
