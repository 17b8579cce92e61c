// ink-play: plays a compiled ink story from the command line. With --json it follows the
// transcript contract used to compare runtimes (seeded, scripted choices, scheduled actions);
// without it, it plays in the terminal with numbered choices read from standard input.
#include <simdjson.h>

#include <algorithm>
#include <map>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/cli.h"
#include "engine/services/outside_file.h"
#include "ink/story.h"

namespace {

// One scheduled action. `name` holds a variable, function or path depending on `kind`; `value` is
// filled for set, `args` for eval and jump, and save, load and reset use none of them.
struct Action {
    // The number of counted transcript lines after which the action runs; 0 means before the
    // story's first line.
    int at = 0;
    std::string kind;  // save load reset set get eval jump
    std::string name;
    ink::Value value;
    std::vector<ink::Value> args;
};

struct Options {
    std::string storyPath;
    std::optional<int> seed;
    // An empty list is a valid script that takes no choice, which differs from the option not
    // being given; hence the optional around the vector.
    std::optional<std::vector<int>> choices;
    bool json = false;
    bool noLimits = false;  // lift the runtime's bounds (benchmarks of trusted stories)
    std::vector<std::string> observe;
    std::vector<Action> actions;
};

// Work that failed: main prints the message without adding the tool's name and exits with status
// 1, so whoever throws it puts in any prefix needed.
struct Failure {
    std::string message;
};

// A bad value on the command line: exit status 2 like any other usage error.
struct UsageFailure {
    std::string message;
};

// Being noreturn lets callers go on as if the checked value were good, and lets ScalarFromJson end
// on it without returning a value.
[[noreturn]] void Usage(const std::string& msg) {
    throw UsageFailure{msg};
}

// Stricter than std::stoi, which would skip leading spaces and ignore trailing text: "", "-",
// "+5", " 5" and "5x" are all refused. "-5" passes when allowMinus is set.
bool AllDigits(const std::string& s, bool allowMinus) {
    if (s.empty()) return false;
    size_t i = 0;
    if (allowMinus && s[0] == '-') i = 1;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int ParseCount(const std::string& s, const std::string& flag) {
    if (!AllDigits(s, false)) Usage(flag + " expects a line count, got " + s);
    return std::stoi(s);
}

// Null, arrays and objects are refused through Usage. Strings are copied out of the parser's
// memory, so the result outlives the next parse.
ink::Value ScalarFromJson(simdjson::dom::element e, const std::string& flag) {
    switch (e.type()) {
        case simdjson::dom::element_type::INT64:
            return ink::Value(static_cast<int>(int64_t(e)));
        case simdjson::dom::element_type::UINT64:
            return ink::Value(static_cast<int>(uint64_t(e)));
        case simdjson::dom::element_type::DOUBLE:
            return ink::Value(double(e));
        case simdjson::dom::element_type::STRING:
            return ink::Value(std::string(std::string_view(e)));
        case simdjson::dom::element_type::BOOL:
            return ink::Value(bool(e));
        default:
            Usage(flag + " expects a JSON scalar");
    }
}

// The element returned points into the memory of `p`, which holds one document at a time: read it
// before the same parser is used again.
simdjson::dom::element ParseJson(simdjson::dom::parser& p, const std::string& s,
                                 const std::string& flag) {
    simdjson::dom::element e;
    if (p.parse(s).get(e)) Usage(flag + " expects JSON, got " + s);
    return e;
}

// The action options and how many values each occurrence takes.
struct ActionFlag {
    const char* name;
    int arity;
    const char* values;
    const char* help;
};
// FinishArgs cuts an action's kind out of the flag's name, so a new row must be spelled
// "--KIND-at", take N as its first value and have a matching branch in RunJson. Args keeps
// pointers to these rows, which works because the table is static.
constexpr ActionFlag kActionFlags[] = {
    {"--save-at", 1, "N", "After N transcript lines, save the story state"},
    {"--load-at", 1, "N", "After N lines, load the state saved last"},
    {"--reset-at", 1, "N", "After N lines, reset the story"},
    {"--get-at", 2, "N NAME", "After N lines, print a global variable"},
    {"--set-at", 3, "N NAME VALUE", "After N lines, set a global variable to a JSON scalar"},
    {"--eval-at", 3, "N FUNC ARGS", "After N lines, call a function with a JSON array of arguments"},
    {"--jump-at", 3, "N PATH ARGS", "After N lines, divert to a path with a JSON array of arguments"},
};

// Declares every option on `app`; FinishArgs turns what was parsed into Options.
struct Args {
    std::string storyPath;
    std::optional<std::string> seed;
    std::optional<std::string> choices;
    bool json = false;
    bool noLimits = false;
    std::vector<std::string> observe;
    // Pairs each row of kActionFlags with the option made from it, so that FinishArgs can get from
    // an entry in the parse order back to its row. The options belong to the CLI::App, which must
    // outlive this.
    std::vector<std::pair<const ActionFlag*, CLI::Option*>> actions;
};

// CLI11 keeps references to the fields of `a` and writes them during the parse, so `a` must stay
// alive and in place until then.
void DeclareArgs(CLI::App& app, Args& a) {
    app.add_option("STORY", a.storyPath, "The compiled story (.json, from inklecate or inkjs)")
        ->type_name("FILE")
        ->required();
    app.add_option("--seed", a.seed, "Seed for the story's random numbers (an integer)")
        ->type_name("INT");
    app.add_option("--choices", a.choices,
                   "Choice indexes to take in order, comma-separated (from 0; \"\" for none)")
        ->type_name("I,J,K");
    app.add_flag("--json", a.json, "Print the transcript as JSON lines (needs --seed and --choices)");
    app.add_flag("--no-limits", a.noLimits,
                 "Lift the runtime's bounds on steps, call depth and output (trusted stories only)");
    // One name per occurrence: a vector option would otherwise go on taking the words after it,
    // the story's path included. TakeAll then gathers the names of repeated flags.
    app.add_option("--observe", a.observe, "Print every change of a global variable (repeatable)")
        ->type_name("NAME")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (const ActionFlag& flag : kActionFlags) {
        // No variable is bound here. The type size makes one occurrence take `arity` strings, and
        // TakeAll lets the flag be repeated, its strings piling up in one flat list that
        // FinishArgs cuts apart again.
        CLI::Option* option = app.add_option(flag.name, flag.help)
                                  ->type_size(flag.arity)
                                  ->type_name(flag.values)
                                  ->expected(1)
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        a.actions.push_back({&flag, option});
    }
}

// Runs after a successful parse and checks what CLI11 took as plain strings: numbers, choice
// indexes and JSON. A bad value leaves through Usage, before any story is loaded.
Options FinishArgs(const CLI::App& app, const Args& a) {
    Options o;
    simdjson::dom::parser parser;
    o.storyPath = a.storyPath;
    o.json = a.json;
    o.noLimits = a.noLimits;
    o.observe = a.observe;
    if (a.seed) {
        if (!AllDigits(*a.seed, true)) Usage("--seed expects an integer");
        o.seed = std::stoi(*a.seed);
    }
    if (a.choices) {
        std::vector<int> list;
        const std::string& text = *a.choices;
        if (!text.empty()) {
            std::stringstream ss(text);
            std::string item;
            // "0,1,0" gives {0, 1, 0}; a gap as in "0,,1" yields an empty item, which AllDigits
            // refuses.
            while (std::getline(ss, item, ',')) {
                if (!AllDigits(item, false)) Usage("bad choice index " + item);
                list.push_back(std::stoi(item));
            }
            // std::getline gives no empty item after a final comma, so "0,1," would otherwise pass
            // as {0, 1}.
            if (text.back() == ',') Usage("bad choice index ");
        }
        o.choices = list;
    }
    // Actions keep the order they were given in: several may fall on the same line.
    std::map<const CLI::Option*, size_t> taken;
    // An option appears in the parse order once for each value it took, so `taken` counts values,
    // not occurrences. With "--set-at 2 gold 5 --set-at 3 gold 6" the count reaches 3 and then 6,
    // and the actions are read from results 0 to 2 and 3 to 5.
    for (const CLI::Option* option : app.parse_order()) {
        auto it = std::find_if(a.actions.begin(), a.actions.end(),
                               [&](const auto& p) { return p.second == option; });
        // The story, the seed and the other plain options are in the parse order too.
        if (it == a.actions.end()) continue;
        const ActionFlag& flag = *it->first;
        size_t& n = taken[option];
        ++n;
        // Waits for the last value of an occurrence; the action takes its place in the order
        // there.
        if (n % size_t(flag.arity) != 0) continue;
        const auto& results = option->results();
        const std::string* v = &results[n - size_t(flag.arity)];
        const std::string f = flag.name;
        Action act;
        act.at = ParseCount(v[0], f);
        // Drops the leading "--" and the trailing "-at": "--save-at" has 9 characters, so 4 are
        // taken from position 2, giving "save".
        act.kind = f.substr(2, f.size() - 5);
        if (flag.arity >= 2) act.name = v[1];
        if (act.kind == "set") {
            act.value = ScalarFromJson(ParseJson(parser, v[2], f), f);
        } else if (act.kind == "eval" || act.kind == "jump") {
            auto e = ParseJson(parser, v[2], f);
            simdjson::dom::array arr;
            if (e.get_array().get(arr)) Usage(f + " expects a JSON array of arguments");
            // Converted at once, since the next action's ParseJson reuses the parser's memory.
            for (auto x : arr) act.args.push_back(ScalarFromJson(x, f));
        }
        o.actions.push_back(act);
    }
    return o;
}

// Renders a value as JSON for the transcript. Lists and divert targets become one-key objects, so
// they can be told apart from plain strings.
std::string EncodeValue(const ink::Value& v) {
    std::string o;
    switch (v.type()) {
        case ink::Value::Type::Null:
            return "null";
        case ink::Value::Type::Bool:
            return v.asBool() ? "true" : "false";
        case ink::Value::Type::Int:
            return std::to_string(v.asInt());
        case ink::Value::Type::Float: {
            double f = v.asFloat();
            // JSON has no NaN or infinity. NaN differs from itself, and infinity minus infinity is
            // NaN, which is not 0, while a finite number minus itself is.
            if (f != f || f - f != 0) return "null";
            return ink::FormatFloat(f);
        }
        case ink::Value::Type::String:
            ink::AppendJsonString(o, v.asString());
            return o;
        case ink::Value::Type::List: {
            o = "{\"list\":[";
            bool first = true;
            for (auto& e : v.asList().orderedItems()) {
                if (!first) o += ',';
                first = false;
                ink::AppendJsonString(o, e.first.originName + "." + e.first.itemName);
            }
            o += "]}";
            return o;
        }
        case ink::Value::Type::DivertTarget:
            o = "{\"divert\":";
            ink::AppendJsonString(o, v.divertPath());
            o += '}';
            return o;
    }
    return "null";
}

std::string StringArray(const std::vector<std::string>& v) {
    std::string o = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) o += ',';
        ink::AppendJsonString(o, v[i]);
    }
    o += ']';
    return o;
}

std::string ReadFile(const std::string& path) {
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(path, 256 * engine::kMiB, &text, &failure))
        throw Failure{"ink-play: " + failure.message()};
    return text;
}

// Warnings end the run just as errors do, and the first message alone is reported. RunJson calls
// this after the steps that can raise one, so a failure surfaces near its cause.
void CheckErrors(ink::Story& story) {
    if (story.hasError()) throw Failure{"ink error: " + story.currentErrors().front()};
    if (story.hasWarning()) throw Failure{"ink warning: " + story.currentWarnings().front()};
}

// The story plays under the game's limits (its step bound included) unless they are lifted.
std::unique_ptr<ink::Story> LoadStory(const std::string& path, bool noLimits) {
    std::string text = ReadFile(path);
    ink::LoadError err;
    auto story = ink::Story::FromJson(text, &err);
    if (!story) throw Failure{path + ": " + err.message};
    // No external functions are bound here, so a story that declares some runs on the fallback
    // functions written in its own ink.
    story->setAllowExternalFunctionFallbacks(true);
    story->setLimits(noLimits ? ink::RuntimeLimits::None() : ink::RuntimeLimits::Game());
    return story;
}

// Needs both the seed and the choices to be set; main checks this. The transcript is gathered in
// `out` and written at the end, so a run that throws prints no partial transcript on stdout.
int RunJson(const Options& o) {
    auto story = LoadStory(o.storyPath, o.noLimits);
    const int seed = *o.seed;
    CheckErrors(*story);
    story->SetSeed(seed);
    std::string out;
    // Adds a line without counting it. Action results and observed changes go through here, so
    // they do not shift the line numbers that other actions wait for.
    auto emit = [&](const std::string& line) {
        out += line;
        out += '\n';
    };
    for (const auto& name : o.observe) {
        story->ObserveVariable(name, [&emit](const std::string& n, const ink::Value& v) {
            std::string l = "{\"observed\":";
            ink::AppendJsonString(l, n);
            l += ",\"value\":" + EncodeValue(v) + "}";
            emit(l);
        });
        CheckErrors(*story);
    }
    // A single slot: a later save replaces the earlier one, and the same save may be loaded more
    // than once.
    std::optional<std::string> saved;
    int basic = 0;
    // Runs the actions due after line `n`, in command-line order. Returns true when one of them
    // loaded, reset or jumped, meaning that the choices or the end just seen no longer describe
    // where the story stands.
    auto runActions = [&](int n) {
        bool moved = false;
        for (const auto& a : o.actions) {
            if (a.at != n) continue;
            if (a.kind == "save") {
                saved = story->state().ToJson();
                emit("{\"saved\":true}");
            } else if (a.kind == "load") {
                if (!saved) throw Failure{"--load-at before any --save-at"};
                ink::LoadError err;
                if (!story->state().LoadJson(*saved, &err))
                    throw Failure{"load failed: " + err.message};
                emit("{\"loaded\":true}");
                moved = true;
            } else if (a.kind == "reset") {
                story->ResetState();
                // Seeded again so that the story draws the same random numbers after the reset as
                // from the start.
                story->SetSeed(seed);
                emit("{\"reset\":true}");
                moved = true;
            } else if (a.kind == "set") {
                story->variablesState().Set(a.name, a.value);
                CheckErrors(*story);
                std::string l = "{\"set\":";
                ink::AppendJsonString(l, a.name);
                emit(l + "}");
            } else if (a.kind == "get") {
                std::string l = "{\"get\":";
                ink::AppendJsonString(l, a.name);
                emit(l + ",\"value\":" + EncodeValue(story->variablesState().Get(a.name)) + "}");
            } else if (a.kind == "eval") {
                auto r = story->EvaluateFunction(a.name, a.args, true);
                CheckErrors(*story);
                std::string l = "{\"eval\":";
                ink::AppendJsonString(l, a.name);
                l += ",\"returned\":" + EncodeValue(r.returned) + ",\"output\":";
                ink::AppendJsonString(l, r.output);
                emit(l + "}");
            } else if (a.kind == "jump") {
                story->ChoosePathString(a.name, true, a.args);
                CheckErrors(*story);
                std::string l = "{\"jumped\":";
                ink::AppendJsonString(l, a.name);
                emit(l + "}");
                moved = true;
            }
            CheckErrors(*story);
        }
        return moved;
    };
    // Adds a line that counts: text, choices, chose and end. If a story opens with two lines of
    // text and then a choice, "--save-at 2" saves after the second text, before the choices line,
    // which is number 3.
    auto emitBasic = [&](const std::string& line) {
        emit(line);
        ++basic;
        if (basic > 5000) throw Failure{"runaway story (more than 5000 transcript lines)"};
        return runActions(basic);
    };
    // Loading or resetting does not rewind this: the script of choices goes on from where it was.
    size_t nextChoice = 0;
    runActions(0);
    for (;;) {
        while (story->canContinue()) {
            std::string text = story->Continue();
            CheckErrors(*story);
            std::string l = "{\"text\":";
            ink::AppendJsonString(l, text);
            l += ",\"tags\":" + StringArray(story->currentTags()) + "}";
            // The result is not needed, as the loop asks canContinue again and so follows a moved
            // story by itself.
            emitBasic(l);
        }
        CheckErrors(*story);
        const auto& choices = story->currentChoices();
        if (choices.empty()) {
            // An action due on the end line may have moved the story back into play, so one
            // transcript can hold several end lines.
            if (emitBasic("{\"end\":true}")) continue;
            break;
        }
        std::string l = "{\"choices\":[";
        std::string tags = "[";
        for (size_t i = 0; i < choices.size(); ++i) {
            if (i) {
                l += ',';
                tags += ',';
            }
            ink::AppendJsonString(l, choices[i].text);
            // One array of tags per choice, kept in step with the texts: two choices without tags
            // give [[],[]].
            tags += StringArray(choices[i].tags);
        }
        l += "],\"tags\":" + tags + "]}";
        // The story moved, so the choices just listed are out of date; no scripted index is spent
        // on them.
        if (emitBasic(l)) continue;
        // Running out of scripted choices is a normal stop: the transcript ends on the choices
        // line, with status 0 and no end line.
        if (nextChoice >= o.choices->size()) break;
        int idx = (*o.choices)[nextChoice++];
        if (!story->ChooseChoiceIndex(idx)) CheckErrors(*story);
        CheckErrors(*story);
        emitBasic("{\"chose\":" + std::to_string(idx) + "}");
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Plays until the story has no choices left or the input ends; both return 0. Without a seed the
// runtime's own one stands.
int RunInteractive(const Options& o) {
    auto story = LoadStory(o.storyPath, o.noLimits);
    if (o.seed) story->SetSeed(*o.seed);
    // Problems met during play are printed on stderr and the loop goes on, where RunJson would
    // stop at the first.
    story->setErrorHandler(
        [](const std::string& msg, ink::ErrorType) { std::cerr << msg << "\n"; });
    for (;;) {
        while (story->canContinue()) {
            std::string text = story->Continue();
            std::cout << text;
            if (!story->currentTags().empty()) {
                std::cout << "  #";
                for (auto& t : story->currentTags()) std::cout << " " << t;
                std::cout << "\n";
            }
        }
        const auto& choices = story->currentChoices();
        const std::string& last = story->currentText();
        if (!last.empty() && last.back() != '\n') std::cout << "\n";
        if (choices.empty()) {
            std::cout << "-- the end --\n";
            return 0;
        }
        std::cout << "\n";
        for (const auto& c : choices) std::cout << (c.index + 1) << ": " << c.text << "\n";
        // -1 marks that no valid answer has come yet; a valid pick is 0 or more.
        int pick = -1;
        while (pick < 0) {
            std::cout << "?> " << std::flush;
            std::string line;
            // End of input, such as Ctrl-D or the end of a piped file, leaves quietly instead of
            // asking forever.
            if (!std::getline(std::cin, line)) return 0;
            // Checked first because std::stoi throws on an empty line or on words.
            if (AllDigits(line, false)) {
                int n = std::stoi(line);
                // The player counts from 1 and the story from 0: typing 2 picks index 1, and 0 is
                // asked again.
                if (n >= 1 && n <= static_cast<int>(choices.size())) pick = n - 1;
            }
            if (pick < 0) std::cout << "Choose a number from 1 to " << choices.size() << ".\n";
        }
        std::cout << "\n";
        story->ChooseChoiceIndex(pick);
    }
}

}  // namespace

int main(int argc, char** argv) {
    namespace cli = nightcar::cli;
    auto app = cli::MakeApp(
        "ink-play",
        "Play a compiled ink story: interactively with numbered choices read from standard "
        "input, or with --json as a seeded, scripted transcript of JSON lines.",
        "ink-play story.json\n"
        "ink-play story.json --seed 1 --choices 0,1,0 --json\n"
        "ink-play story.json --seed 1 --choices 0 --json --save-at 2 --set-at 2 gold 5 --load-at 4");
    Args args;
    DeclareArgs(*app, args);
    // A code of 0 or more means that help, the version or a usage error has already been printed.
    if (int code = cli::Parse(*app, argc, argv); code >= 0) return code;
    try {
        Options o = FinishArgs(*app, args);
        if (o.json) {
            // RunJson reads both optionals without checking them. An empty --choices "" is enough,
            // as it still sets the option.
            if (!o.seed || !o.choices) Usage("--json needs --seed and --choices");
            return RunJson(o);
        }
        return RunInteractive(o);
    } catch (const UsageFailure& f) {
        return cli::UsageError("ink-play", f.message);
    } catch (const Failure& f) {
        // Keeps a long message, which may carry text from the story, to 2000 bytes on the
        // terminal.
        std::string m = f.message.substr(0, 2000);
        std::fprintf(stderr, "%s\n", m.c_str());
        return cli::kExitFailure;
    } catch (const std::exception& e) {
        // Whatever else the standard library or the runtime throws ends as a plain failure with
        // status 1, the default code of Fail.
        return cli::Fail("ink-play", e.what());
    }
}
