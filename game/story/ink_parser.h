// InkParser: interprets one command line of the story (a line holding ">>>>"), runs the
// operation it names and tells the story pump whether the story may go on at once. Also the
// argument rules every command shares: name and argument string, comma fields, and the number,
// integer and boolean readers whose failure leaves a command's default in place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StoryHold;

class InkParser {
  public:
    // What a command's action reports back to ParseAsFunction.
    enum class Outcome {
        GoesOn,     // the story may continue at once
        Waits,      // the command resumes the story itself
        Malformed,  // a required field is missing: nothing was started; skipped like an unknown name
    };
    using Action = std::function<Outcome(const std::string& arguments)>;

    // The port through which a subsystem above the story driver (stage, audio, runner,
    // inventory, screens, the game flow) adds the commands it owns; called from its
    // Register<Module>Module() while the game's types are registered. A later registration under the same name replaces the earlier one.
    static void RegisterCommand(std::string name, Action action);
    static bool HasCommand(std::string_view name);
    // An action that raises eventName with the arguments under key and leaves the story to its
    // listener (a room view, the final push); with nobody listening the story goes on at once.
    static Action RaisesAndWaits(const char* eventName, const char* key);
    // Every command registered so far, by name (tools check their tables against it).
    static std::vector<std::string> RegisteredCommands();

    // The command marker; a line holding it anywhere is a command.
    static constexpr std::string_view kMarker = ">>>>";

    // Runs the command on the line. True: the story may continue at once (also for an unknown
    // or malformed command, which is skipped). False: the command resumes the story itself.
    // `where` is the story path of the line ("knot.stitch"), named when the command fails:
    // "<<<< Execution failed" then "unknown command 'Hodl' at knot.stitch" (or why a known
    // command was skipped).
    static bool ParseAsFunction(const std::string& text, std::string_view where = {});
    // The knot (and stitch) of an ink container path: "knot.stitch.0.4" -> "knot.stitch".
    static std::string KnotPath(std::string_view containerPath);

    struct Command {
        std::string name;       // trimmed, compared exactly
        std::string arguments;  // the text between the first "(" and the next, ")" removed,
                                // trimmed; "" without "("
    };
    // Every ">>>>" removed, then split on "(" (a third part is ignored).
    static Command Split(std::string_view text);
    // The argument string split on "," into fields, untrimmed; "" gives one empty field.
    static std::vector<std::string> Fields(std::string_view arguments);

    // A decimal number, surrounding white space allowed; nullopt when it does not parse.
    static std::optional<float> ParseNumber(std::string_view text);
    // A whole number, surrounding white space allowed.
    static std::optional<int> ParseInteger(std::string_view text);
    // "true" or "false" in any letter case, surrounding white space allowed.
    static std::optional<bool> ParseBoolean(std::string_view text);
    // The number, or fallback when it does not parse.
    static float NumberOr(std::string_view text, float fallback) {
        return ParseNumber(text).value_or(fallback);
    }
    // A level id field: fallback when it is not a number, but a failure of hold (and nullopt)
    // when it is a whole number too large for a level id: the writer meant a level that
    // cannot exist.
    static std::optional<int> LevelIdOr(const std::string& field, int fallback, StoryHold& hold);
    static int IntegerOr(std::string_view text, int fallback) {
        return ParseInteger(text).value_or(fallback);
    }
    // The warning of a command skipped for a missing required field (its action then returns
    // Outcome::Malformed).
    static void WarnMissingField(std::string_view command, std::string_view field,
                                 std::string_view arguments);

    // Commands whose owners (stage, audio, environment, runner, inventory) have not registered
    // them: until they do, they are handled as unknown names.
    static std::vector<std::string_view> PendingCommands();
};

}  // namespace game
