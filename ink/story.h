// The ink story runtime's public face: a Story loaded from compiled JSON, played line by line,
// with choices, jumps, function evaluation, variables and observers, external functions, and
// state save/load in the saved-state JSON that inkjs reads and writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ink/value.h"

namespace ink {

namespace detail {
class Runtime;
}

// A choice offered to the player.
struct Choice {
    std::string text;               // start and choice-only content, trimmed
    int index = 0;                  // position among the visible choices
    std::vector<std::string> tags;  // in source order
    std::string path;               // where the story continues when it is taken
    std::string sourcePath;         // the choice point that generated it
};

enum class ErrorType { Warning, Error };

// Bounds a host puts on the runtime so that a runaway story (a loop that never ends its line, a
// function or tunnel that calls itself) stops with a runtime error naming the path long before
// memory runs out. 0 lifts a bound. The defaults leave room for any story people write (tens of
// thousands of nested calls) while capping each structure at tens of megabytes.
struct RuntimeLimits {
    // Steps one Continue may take; unbounded by default (a loop without output uses no memory).
    std::uint64_t steps = 0;
    // Frames on the call stack (functions and tunnels) summed over the flow's threads.
    std::uint32_t callStackDepth = 100'000;
    // Threads of a flow (each holds a copy of the call stack it was forked from).
    std::uint32_t threads = 10'000;
    // Objects in the output stream of the line being built (text pieces, glue, tags), and
    // choices waiting at once.
    std::uint32_t outputLength = 1'000'000;
    // Values on the evaluation stack.
    std::uint32_t evalStackDepth = 100'000;

    // The step bound the game plays with: far above any real line's work (a long line takes
    // a few thousand steps), low enough that a looping story stops within a second.
    static constexpr std::uint64_t kGameSteps = 5'000'000;
    // The game's limits: the default bounds plus its step bound.
    static RuntimeLimits Game() {
        RuntimeLimits l;
        l.steps = kGameSteps;
        return l;
    }
    // No bound at all (benchmarks of trusted stories).
    static RuntimeLimits None() { return RuntimeLimits{0, 0, 0, 0, 0}; }
};

// Result of EvaluateFunction: the function's return value (null for none) and its text.
struct FunctionResult {
    Value returned;
    std::string output;
};

// Error from loading a story or a state: message naming the problem and its position.
struct LoadError {
    std::string message;
};

class Story;

// Global variables of a story, by name.
class VariablesState {
  public:
    // The current value, or null if no global of that name exists.
    Value Get(std::string_view name) const;
    // Sets a declared global (int, float, string, bool, list or divert target); observers are
    // told immediately. Returns false (and records an error) when the global is not declared
    // or the value is null.
    bool Set(std::string_view name, const Value& value);
    bool Has(std::string_view name) const;
    // Declared global names, in declaration order.
    std::vector<std::string> names() const;

  private:
    friend class Story;
    explicit VariablesState(detail::Runtime* rt) : rt_(rt) {}
    detail::Runtime* rt_;
};

// The running state: save/load, seed, turn and visit counts.
class StoryState {
  public:
    // The whole state as saved-state JSON (inkSaveVersion 10).
    std::string ToJson() const;
    // Replaces the state from saved-state JSON; no observer fires. On failure the state is
    // left unchanged and false is returned with `error` set.
    bool LoadJson(std::string_view json, LoadError* error = nullptr);

    int storySeed() const;
    void setStorySeed(int seed);
    int previousRandom() const;
    void setPreviousRandom(int value);
    int currentTurnIndex() const;
    // Visit count of the container at a path (0 if none).
    int VisitCountAtPathString(std::string_view path) const;
    // Path of the current position ("" when the flow has stopped).
    std::string currentPathString() const;

  private:
    friend class Story;
    explicit StoryState(detail::Runtime* rt) : rt_(rt) {}
    detail::Runtime* rt_;
};

class Story {
  public:
    // Loads a compiled story (a UTF-8 BOM is accepted) and runs its global declarations.
    // Returns null with `error` set when the JSON is malformed or not a playable story.
    static std::unique_ptr<Story> FromJson(std::string_view json, LoadError* error = nullptr);
    // The same; a string with 64 bytes of spare capacity (reserve them when reading the file)
    // is parsed in place instead of being copied first.
    static std::unique_ptr<Story> FromJson(const std::string& json, LoadError* error = nullptr);
    static std::unique_ptr<Story> FromJson(const char* json, LoadError* error = nullptr) {
        return FromJson(std::string_view(json), error);
    }
    // Loading keeps the thread's JSON parser buffers for the next load (they cost about 15
    // bytes per byte of the largest JSON parsed); this frees them and returns the memory the
    // load freed to the system, so that a loaded story keeps under 3 bytes resident per byte
    // of its JSON. A host that loads one story calls it once the story is built.
    static void ReleaseLoadBuffers();
    // As FromJson, but throws LoadError on failure.
    explicit Story(std::string_view json);
    ~Story();
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // ---- playing
    bool canContinue() const;
    // Runs to the end of the next line and returns its text (errors are collected, see below).
    std::string Continue();
    // Continues while possible and returns all the text.
    std::string ContinueMaximally();
    const std::string& currentText() const;
    const std::vector<std::string>& currentTags() const;
    // The visible choices (empty while the story can continue).
    const std::vector<Choice>& currentChoices() const;
    // Returns false (and records an error) when the index is out of range.
    bool ChooseChoiceIndex(int index);
    // Told of every choice taken through ChooseChoiceIndex (before the story moves on): the
    // host's playthrough log records what the player picked without hooking every chooser.
    using ChoiceObserver = std::function<void(const Choice& choice)>;
    void setChoiceObserver(ChoiceObserver observer) { choiceObserver_ = std::move(observer); }
    // Jumps to a knot, stitch or other path. Returns false (error recorded) if not found.
    bool ChoosePathString(std::string_view path, bool resetCallstack = true,
                          const std::vector<Value>& args = {});

    // ---- functions
    bool HasFunction(std::string_view name) const;
    // Runs an ink function from the game without disturbing the story's position. When
    // `textOutput` is false the output text is not collected.
    FunctionResult EvaluateFunction(std::string_view name, const std::vector<Value>& args = {},
                                    bool textOutput = true);

    // ---- tags
    std::vector<std::string> globalTags();
    std::vector<std::string> TagsForContentAtPath(std::string_view path);

    // ---- variables
    VariablesState& variablesState() { return variables_; }
    const VariablesState& variablesState() const { return variables_; }
    using VariableObserver = std::function<void(const std::string& name, const Value& value)>;
    using ObserverId = std::uint64_t;
    // Registers an observer of a declared global; returns 0 (error recorded) otherwise.
    ObserverId ObserveVariable(std::string_view name, VariableObserver observer);
    void RemoveVariableObserver(ObserverId id);
    // Removes every observer of `name` (all observers when `name` is empty).
    void RemoveVariableObserver(std::string_view name);

    // ---- external functions
    using ExternalFunction = std::function<Value(const std::vector<Value>& args)>;
    void BindExternalFunction(std::string_view name, ExternalFunction fn,
                              bool lookaheadSafe = false);
    void UnbindExternalFunction(std::string_view name);
    // When on (the default), an unbound external function runs the ink function of that name.
    void setAllowExternalFunctionFallbacks(bool allow);
    bool allowExternalFunctionFallbacks() const;

    // Bounds the steps one Continue may take (0, the default, means no bound). Exceeding it ends
    // the flow with a runtime error naming the path: a guard against stories that loop forever
    // without output.
    void setStepLimit(std::uint64_t steps);
    // Replaces every bound at once (see RuntimeLimits); a story starts with the defaults.
    void setLimits(const RuntimeLimits& limits);
    const RuntimeLimits& limits() const;

    // ---- state
    // A brand-new state (new random seed), global declarations run again; observers and
    // bindings are kept and observers are told every observed global's initial value.
    void ResetState();
    StoryState& state() { return state_; }
    const StoryState& state() const { return state_; }
    // Sets the story seed and clears the previous random value.
    void SetSeed(int seed);
    // Path of the current position ("" when the flow has stopped).
    std::string currentPathString() const;

    // ---- errors
    // Runtime errors and warnings, each "RUNTIME ERROR: (path): message". When an error
    // handler is set they are handed to it at the end of each call instead of collected.
    const std::vector<std::string>& currentErrors() const;
    const std::vector<std::string>& currentWarnings() const;
    bool hasError() const;
    bool hasWarning() const;
    void ResetErrors();
    using ErrorHandler = std::function<void(const std::string& message, ErrorType type)>;
    void setErrorHandler(ErrorHandler handler);

  private:
    Story();
    std::unique_ptr<detail::Runtime> rt_;
    VariablesState variables_;
    StoryState state_;
    ChoiceObserver choiceObserver_;
};

}  // namespace ink
