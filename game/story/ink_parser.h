// InkParser: interprets one command line of the story (a line holding ">>>>"), runs the
// operation it names and tells the story pump whether the story may go on at once. Also the
// argument rules every command shares: name and argument string, comma fields, and the number,
// integer and boolean readers whose failure leaves a command's default in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class InkParser {
  public:
    // The command marker; a line holding it anywhere is a command.
    static constexpr std::string_view kMarker = ">>>>";

    // Runs the command on the line. True: the story may continue at once (also for an unknown
    // or malformed command, which is skipped). False: the command resumes the story itself.
    static bool ParseAsFunction(const std::string& text);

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
    static int IntegerOr(std::string_view text, int fallback) {
        return ParseInteger(text).value_or(fallback);
    }

    // Commands that the table will hold once their owners (stage, audio, environment, runner,
    // inventory) are in the game; until then they are handled as unknown names.
    static const std::vector<std::string_view>& PendingCommands();
};

}  // namespace game
