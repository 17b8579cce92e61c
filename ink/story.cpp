// The public Story API over the runtime: loading, playing, choices, jumps, functions, tags,
// variables and observers, external functions, state and errors.
#include "ink/story.h"

#include "ink/runtime.h"

namespace ink {

using detail::Runtime;

namespace {
// Records the error and reports it at once. It does not throw, so the caller still has to return
// its own failure value.
void ApiError(Runtime& rt, std::string msg) {
    rt.errors.push_back(std::move(msg));
    rt.DispatchErrors();
}

// An external passes if it is bound, or if fallbacks are allowed and the ink has a knot of the
// same name. Success is remembered so that later calls to Continue skip the check. After a failure
// the flag stays false, so binding the function and calling Continue again repeats it.
void ValidateExternals(Runtime& rt) {
    std::vector<std::string> missing;
    for (uint32_t id : rt.externalNames) {
        const std::string& name = rt.names[id];
        if (rt.externals.count(name)) continue;
        if (rt.allowFallbacks && rt.KnotContainer(name) != detail::kNone) continue;
        // Keeps a name that is listed more than once from being repeated in the message.
        bool dup = false;
        for (auto& m : missing) dup = dup || m == name;
        if (!dup) missing.push_back(name);
    }
    if (missing.empty()) {
        rt.validatedExternals = true;
        return;
    }
    std::string msg = "ERROR: Missing function binding for external";
    msg += missing.size() > 1 ? "s" : "";
    msg += ": '";
    for (size_t i = 0; i < missing.size(); ++i) {
        // The separator closes one quote and opens the next, so missing a and b reads 'a', 'b'.
        if (i) msg += "', '";
        msg += missing[i];
    }
    msg += "' ";
    msg +=
        rt.allowFallbacks ? ", and no fallback ink function found." : " (ink fallbacks disabled)";
    // Only queued here; Continue dispatches it when it sees the flag still unset.
    rt.errors.push_back(msg);
}

// Pushes arguments left to right, so the last one ends on top of the evaluation stack. False means
// the error has already been reported.
bool PushArgs(Runtime& rt, const std::vector<Value>& args) {
    for (const Value& a : args) {
        detail::RValue v;
        if (a.type() == Value::Type::DivertTarget || !rt.FromPublic(a, v)) {
            ApiError(rt,
                     "ink arguments when calling EvaluateFunction / ChoosePathString must be "
                     "number, string, bool or InkList");
            return false;
        }
        rt.evalStack.push_back(std::move(v));
    }
    return true;
}
}  // namespace

// The runtime must exist before the two views are built, since both receive its raw pointer. They
// do not own it and share this story's runtime.
Story::Story() : rt_(std::make_unique<Runtime>()), variables_(rt_.get()), state_(rt_.get()) {}

// The throwing counterpart of FromJson. Load problems that are not fatal become ordinary warnings
// with a prefix, so they show up in currentWarnings.
Story::Story(std::string_view json) : Story() {
    std::string err;
    if (!rt_->Load(json, err)) throw LoadError{err};
    rt_->ResetState();
    for (auto& w : rt_->loadWarnings) rt_->warnings.push_back("LOAD WARNING: " + w);
}

// Defined here because deleting the runtime through unique_ptr needs its complete type, which this
// file includes.
Story::~Story() = default;

std::unique_ptr<Story> Story::FromJson(const std::string& json, LoadError* error) {
    std::unique_ptr<Story> s(new Story());
    std::string err;
    // Passes the string's capacity as well, which the string_view overload cannot know.
    if (!s->rt_->Load(json, err, json.capacity())) {
        // The error argument is optional; without it the null return is the only sign of failure.
        if (error) error->message = err;
        return nullptr;
    }
    s->rt_->ResetState();
    for (auto& w : s->rt_->loadWarnings) s->rt_->warnings.push_back("LOAD WARNING: " + w);
    return s;
}

std::unique_ptr<Story> Story::FromJson(std::string_view json, LoadError* error) {
    std::unique_ptr<Story> s(new Story());
    std::string err;
    if (!s->rt_->Load(json, err)) {
        if (error) error->message = err;
        return nullptr;
    }
    s->rt_->ResetState();
    for (auto& w : s->rt_->loadWarnings) s->rt_->warnings.push_back("LOAD WARNING: " + w);
    return s;
}

void Story::ReleaseLoadBuffers() {
    detail::ReleaseLoadParser();
}

bool Story::canContinue() const {
    return rt_->CanContinue();
}

// Advances the story once and returns the new text. Externals are checked before the first step,
// and if one is missing the result is empty and the story does not move.
std::string Story::Continue() {
    std::string out;
    if (!rt_->validatedExternals) {
        ValidateExternals(*rt_);
        if (!rt_->validatedExternals) {
            rt_->DispatchErrors();
            return out;
        }
    }
    rt_->Continue(out);
    rt_->DispatchErrors();
    return out;
}

std::string Story::ContinueMaximally() {
    std::string all;
    while (canContinue()) all += Continue();
    return all;
}

const std::string& Story::currentText() const {
    return rt_->CurrentText();
}
const std::vector<std::string>& Story::currentTags() const {
    return rt_->CurrentTags();
}
const std::vector<Choice>& Story::currentChoices() const {
    return rt_->VisibleChoices();
}

bool Story::ChooseChoiceIndex(int index) {
    const auto& visible = rt_->VisibleChoices();
    if (index < 0 || index >= static_cast<int>(visible.size())) {
        ApiError(*rt_, "choice out of range");
        return false;
    }
    if (choiceObserver_) {
        // The observer gets a copy because it may call back into the story, which could rebuild
        // the list that visible refers to.
        const Choice taken = visible[static_cast<size_t>(index)];
        choiceObserver_(taken);
    }
    // Shared ownership keeps the choice alive even if choosing it empties flow.choices.
    std::shared_ptr<detail::ChoiceR> chosen;
    int seen = 0;
    for (auto& c : rt_->flow.choices) {
        if (c->invisible) continue;
        // With choices a, an invisible one and b, index 1 skips the invisible one and lands on b.
        if (seen++ == index) {
            chosen = c;
            break;
        }
    }
    try {
        rt_->ChooseChoice(*chosen);
    } catch (const detail::StoryError& e) {
        ApiError(*rt_, e.message);
        return false;
    }
    rt_->DispatchErrors();
    return true;
}

bool Story::ChoosePathString(std::string_view path, bool resetCallstack,
                             const std::vector<Value>& args) {
    try {
        if (resetCallstack) {
            // A reset abandons whatever is running, so the function check below is needed only
            // when the call stack is kept.
            rt_->ForceEnd();
        } else if (rt_->CurElement().type == detail::kFunction) {
            ApiError(*rt_, "Story was running a function when you called ChoosePathString(" +
                               std::string(path) +
                               ") - this is almost certainly not not what you want!");
            return false;
        }
        // Arguments go on the stack before the jump, so they are waiting when the target starts to
        // run.
        if (!PushArgs(*rt_, args)) return false;
        rt_->ChoosePath(path, true);
    } catch (const detail::StoryError& e) {
        ApiError(*rt_, e.message);
        return false;
    }
    rt_->DispatchErrors();
    return true;
}

bool Story::HasFunction(std::string_view name) const {
    return rt_->KnotContainer(name) != detail::kNone;
}

// Runs a knot as a function in the middle of the story. The output so far is set aside, a special
// call stack element marks the boundary, and the story is continued until it stops there. The
// output is then put back and the return value taken from the evaluation stack. On errors reported
// here, the returned value stays unset.
FunctionResult Story::EvaluateFunction(std::string_view name, const std::vector<Value>& args,
                                       bool textOutput) {
    FunctionResult r;
    Runtime& rt = *rt_;
    // Starts true, so an empty name counts as blank without a separate test.
    bool blank = true;
    for (char c : name) blank = blank && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (blank) {
        ApiError(rt, "Function is empty or white space.");
        return r;
    }
    uint32_t c = rt.KnotContainer(name);
    if (c == detail::kNone) {
        ApiError(rt, "Function doesn't exist: '" + std::string(name) + "'");
        return r;
    }
    std::vector<detail::RValue> savedOutput = rt.flow.output;
    rt.flow.output.clear();
    // Marker counts and cached text depend on the output stream, so both are refreshed each time
    // it is swapped.
    rt.RecountOutputMarkers();
    rt.OutputDirty();
    // The stack height is taken before the arguments go on. If 2 values were there, height is 2,
    // and whatever lies above that after the run was left by the function.
    rt.PushCallstack(detail::kFunctionEvalFromGame, static_cast<int>(rt.evalStack.size()), 0);
    // Must follow the push, so that it sets the new element's position and leaves the caller's
    // alone.
    rt.CurPointer() = detail::Pointer{c, 0};
    if (!PushArgs(rt, args)) {
        // Undoes the push and the output swap, so the story carries on from where it was.
        rt.CurThread().stack.pop_back();
        rt.flow.output = std::move(savedOutput);
        rt.RecountOutputMarkers();
        rt.OutputDirty();
        return r;
    }
    while (rt.CanContinue()) {
        // Goes through the public Continue, so externals are checked and errors dispatched as in
        // normal play. The text is dropped unless it was asked for.
        std::string text = Continue();
        if (textOutput) r.output += text;
    }
    rt.flow.output = std::move(savedOutput);
    rt.RecountOutputMarkers();
    rt.OutputDirty();
    rt.choicesDirty = true;
    // If another element is on top, the function did not run to its end, and no return value is
    // read.
    if (rt.CurElement().type != detail::kFunctionEvalFromGame) {
        ApiError(rt, "Expected external function evaluation to be complete.");
        return r;
    }
    size_t height = static_cast<size_t>(rt.CurElement().evalHeight);
    detail::RValue ret;
    bool have = false;
    // The first value popped was on top and is the return value. The rest are discarded to bring
    // the stack back to its earlier height.
    while (rt.evalStack.size() > height) {
        detail::RValue v = std::move(rt.evalStack.back());
        rt.evalStack.pop_back();
        if (!have) {
            ret = std::move(v);
            have = true;
        }
    }
    if (rt.CanPop()) rt.CurThread().stack.pop_back();
    if (have) {
        // A divert target is handed back as a string, an arrow followed by its path.
        if (ret.k == detail::VK::Divert)
            r.returned = Value("-> " + std::string(ret.str()));
        else
            r.returned = rt.ToPublic(ret);
    }
    return r;
}

std::vector<std::string> Story::globalTags() {
    return TagsForContentAtPath("");
}

std::vector<std::string> Story::TagsForContentAtPath(std::string_view path) {
    auto f = rt_->ContentAtPath(path, rt_->root, false);
    // An approximate match is accepted here, unlike in VisitCountAtPathString.
    if (!f.isContainer()) {
        ApiError(*rt_, "Failed to find content at path '" + std::string(path) + "'");
        return {};
    }
    try {
        return rt_->TagsAtStartOf(f.container);
    } catch (const detail::StoryError& e) {
        ApiError(*rt_, e.message);
        return {};
    }
}

// Only variables declared in the story can be observed. A refused request reports an error and
// returns 0.
Story::ObserverId Story::ObserveVariable(std::string_view name, VariableObserver observer) {
    uint32_t id = rt_->FindName(name);
    if (id == detail::kNone || !rt_->defaultDefined[id]) {
        ApiError(*rt_, "Cannot observe variable '" + std::string(name) +
                           "' because it wasn't declared in the ink story.");
        return 0;
    }
    ObserverId oid = rt_->nextObserverId++;
    rt_->observers.push_back(Runtime::Observer{oid, id, std::move(observer)});
    return oid;
}

// An id that is not registered is ignored.
void Story::RemoveVariableObserver(ObserverId id) {
    auto& obs = rt_->observers;
    for (size_t i = 0; i < obs.size(); ++i) {
        if (obs[i].id == id) {
            obs.erase(obs.begin() + i);
            return;
        }
    }
}

// An empty name removes the observers of every variable. Walking backwards keeps the remaining
// indexes valid as entries are erased.
void Story::RemoveVariableObserver(std::string_view name) {
    auto& obs = rt_->observers;
    uint32_t id = rt_->FindName(name);
    for (size_t i = obs.size(); i-- > 0;)
        if (name.empty() || obs[i].name == id) obs.erase(obs.begin() + i);
}

// Binding a name again replaces the earlier function.
void Story::BindExternalFunction(std::string_view name, ExternalFunction fn, bool lookaheadSafe) {
    rt_->externals[std::string(name)] = Runtime::External{std::move(fn), lookaheadSafe};
}

void Story::UnbindExternalFunction(std::string_view name) {
    rt_->externals.erase(std::string(name));
}

void Story::setAllowExternalFunctionFallbacks(bool allow) {
    rt_->allowFallbacks = allow;
}
bool Story::allowExternalFunctionFallbacks() const {
    return rt_->allowFallbacks;
}

void Story::setStepLimit(std::uint64_t steps) {
    rt_->limits.steps = steps;
}
// Replaces the whole set, including a step limit given earlier through setStepLimit.
void Story::setLimits(const RuntimeLimits& limits) {
    rt_->limits = limits;
}
const RuntimeLimits& Story::limits() const {
    return rt_->limits;
}

void Story::ResetState() {
    rt_->ResetState();
    rt_->DispatchErrors();
}

// Also clears the previous random value, which StoryState::setStorySeed leaves as it is.
void Story::SetSeed(int seed) {
    rt_->storySeed = seed;
    rt_->previousRandom = 0;
}

std::string Story::currentPathString() const {
    return state_.currentPathString();
}

const std::vector<std::string>& Story::currentErrors() const {
    return rt_->errors;
}
const std::vector<std::string>& Story::currentWarnings() const {
    return rt_->warnings;
}
bool Story::hasError() const {
    return !rt_->errors.empty();
}
bool Story::hasWarning() const {
    return !rt_->warnings.empty();
}
void Story::ResetErrors() {
    rt_->errors.clear();
    rt_->warnings.clear();
}
void Story::setErrorHandler(ErrorHandler handler) {
    rt_->errorHandler = std::move(handler);
}

// ------------------------------------------------------------------ VariablesState

Value VariablesState::Get(std::string_view name) const {
    uint32_t id = rt_->FindName(name);
    if (id == detail::kNone) return Value();
    // The current value comes first, then the declared default for a variable that has no current
    // value yet. An unknown name gives an empty Value.
    if (rt_->GlobalExists(id)) return rt_->ToPublic(rt_->GetVariable(id, 0));
    if (rt_->defaultDefined[id]) return rt_->ToPublic(rt_->defaultGlobals[id]);
    return Value();
}

bool VariablesState::Has(std::string_view name) const {
    uint32_t id = rt_->FindName(name);
    return id != detail::kNone && (rt_->GlobalExists(id) || rt_->defaultDefined[id]);
}

// Cannot create variables: the name must be declared in the story. Problems are reported as story
// errors as well as by the false return.
bool VariablesState::Set(std::string_view name, const Value& value) {
    uint32_t id = rt_->FindName(name);
    if (id == detail::kNone || !rt_->defaultDefined[id]) {
        ApiError(*rt_, "Cannot assign to a variable (" + std::string(name) +
                           ") that hasn't been declared in the story");
        return false;
    }
    detail::RValue v;
    if (!rt_->FromPublic(value, v)) {
        ApiError(*rt_, "Invalid value passed to VariableState: null");
        return false;
    }
    rt_->SetGlobal(id, std::move(v));
    return true;
}

std::vector<std::string> VariablesState::names() const {
    std::vector<std::string> out;
    for (uint32_t id : rt_->globalOrder) out.push_back(rt_->names[id]);
    return out;
}

// ------------------------------------------------------------------ StoryState

std::string StoryState::ToJson() const {
    return rt_->StateToJson();
}

// On failure the previous state stays in place, and the reason is passed on only if error is
// given.
bool StoryState::LoadJson(std::string_view json, LoadError* error) {
    std::string err;
    if (!rt_->LoadStateJson(json, err)) {
        if (error) error->message = err;
        return false;
    }
    return true;
}

int StoryState::storySeed() const {
    return rt_->storySeed;
}
void StoryState::setStorySeed(int seed) {
    rt_->storySeed = seed;
}
int StoryState::previousRandom() const {
    return rt_->previousRandom;
}
void StoryState::setPreviousRandom(int value) {
    rt_->previousRandom = value;
}
int StoryState::currentTurnIndex() const {
    return rt_->turnIndex;
}

int StoryState::VisitCountAtPathString(std::string_view path) const {
    auto f = rt_->ContentAtPath(path, rt_->root, false);
    // A path that matches only approximately counts as unvisited; otherwise the count of some
    // other container would be returned.
    if (f.approximate || !f.isContainer()) return 0;
    return rt_->visitCounts[f.container];
}

std::string StoryState::currentPathString() const {
    // Without a thread there is no current position to read.
    if (rt_->flow.threads.empty()) return "";
    return rt_->PointerPath(rt_->CurPointer());
}

}  // namespace ink
