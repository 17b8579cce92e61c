/*
 * Turns raw command line words and input script text into checked values for a run. CheckArguments
 * builds the Options, passing each setting through CheckSetting, and ParseInputScript builds the
 * key events, looking names up with KeyByName. Numbers in both go through ParseNumber, so flags,
 * settings and script times accept the same spelling. The first problem found ends the parse with
 * a message for the user, and no partial result is returned.
 */
#include "app/runner-sim/sim_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <tuple>

namespace runner_sim {

namespace {

// A plain decimal number: an optional sign, digits with at most one point, an optional
// exponent. Hexadecimal, "inf", "nan" and surrounding spaces, which strtod would take, are not
// numbers here.
bool ParseNumber(const std::string& text, double* out) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    // A second point ends the loop instead of failing here; "1.2.3" stops at the second point and
    // is turned down by the length check below.
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Digits may stand on either side of the point, so "5." and ".5" pass while "-" and "." do
    // not.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++exponentDigits;
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (exponentDigits == 0) return false;
    }
    if (i != text.size()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // A well-formed number can still overflow: "1e999" becomes infinity and is refused. The end
    // check also catches strtod stopping early, as it does at the point under a locale that uses a
    // decimal comma. The output is left untouched on failure.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Goes through double, so "3.0" and "1e3" are accepted as 3 and 1000 while "2.5" is not. The 1e9
// bound keeps the value inside a 32-bit int, where the cast below is well defined.
bool ParseInt(const std::string& text, int* out) {
    double v = 0;
    if (!ParseNumber(text, &v) || v != std::floor(v) || std::abs(v) > 1e9) return false;
    *out = int(v);
    return true;
}

}  // namespace

// The result is the complaint: nullopt means the setting is good. Keys must match the table
// exactly, and every known key takes a number.
std::optional<std::string> CheckSetting(const Setting& setting) {
    struct Known {
        const char* key;
        double min, max;
        const char* meaning;
    };
    // Both ends of a range are allowed, so a MinigameSpeed of 0.01 passes and 0 does not. The
    // 1e300 entries stand for no practical upper limit.
    static const Known kKnown[] = {
        {"MinigameInvincibility", 0, 1e300, "0 for off, more for on"},
        {"MinigameNoFloorGaps", 0, 1e300, "0 for off, more for on"},
        {"MinigameRingsRequired", 0, 1e6, "a rings multiplier, 0 or more"},
        {"MinigameSpeed", 0.01, 100, "a speed factor above 0"},
        {"MusicVolume", 0, 1, "a volume from 0 to 1"},
        {"SFXVolume", 0, 1, "a volume from 0 to 1"},
    };
    for (const Known& k : kKnown) {
        if (setting.key != k.key) continue;
        double v = 0;
        if (!ParseNumber(setting.value, &v))
            return "--setting " + setting.key + ": \"" + setting.value + "\" is not a number (" +
                   k.meaning + ")";
        if (v < k.min || v > k.max)
            return "--setting " + setting.key + ": " + setting.value + " is out of range (" +
                   k.meaning + ")";
        return std::nullopt;
    }
    // Built from the table, so the message follows when a key is added.
    std::string names;
    for (const Known& k : kKnown) names += std::string(names.empty() ? "" : ", ") + k.key;
    return "--setting: unknown key \"" + setting.key + "\" (known: " + names + ")";
}

// Matching is exact and case-sensitive: "left" finds nothing. ParseInputScript's error message
// spells these names out again and has to be changed along with the table.
std::optional<game::KeyCode> KeyByName(const std::string& name) {
    using game::KeyCode;
    static const std::pair<const char*, KeyCode> kKeys[] = {{"Space", KeyCode::Space},
                                                            {"Left", KeyCode::LeftArrow},
                                                            {"Right", KeyCode::RightArrow},
                                                            {"Up", KeyCode::UpArrow},
                                                            {"Down", KeyCode::DownArrow},
                                                            {"A", KeyCode::A},
                                                            {"D", KeyCode::D},
                                                            {"W", KeyCode::W},
                                                            {"S", KeyCode::S}};
    for (auto& [keyName, code] : kKeys)
        if (name == keyName) return code;
    return std::nullopt;
}

std::optional<Options> CheckArguments(const Arguments& a, std::string* error) {
    Options o;
    o.dbFile = a.dbFile;
    o.levelFile = a.levelFile;
    o.inputFile = a.inputFile;
    o.finalPush = a.finalPush;
    o.trace = a.trace;
    if (!a.levelId.empty()) {
        int id = 0;
        if (!ParseInt(a.levelId, &id)) {
            *error = "--level: \"" + a.levelId + "\" is not an integer level id";
            return std::nullopt;
        }
        o.levelId = id;
    }
    // Each tuple ties a flag to its text and its target, so both share one check. Empty text
    // leaves the default in Options. With 1.5, --max-seconds passes but --dt fails.
    for (auto [flag, text, out] : {std::tuple{"--dt", &a.dt, &o.dt},
                                   std::tuple{"--max-seconds", &a.maxSeconds, &o.maxSeconds}}) {
        if (text->empty()) continue;
        const bool isDt = std::string_view(flag) == "--dt";
        double d = 0;
        if (!ParseNumber(*text, &d) || d <= 0 || (isDt && d > 1)) {
            *error = std::string(flag) + ": \"" + *text +
                     "\" must be a positive number of seconds" + (isDt ? " (at most 1)" : "");
            return std::nullopt;
        }
        *out = d;
    }
    for (const std::string& word : a.settings) {
        size_t eq = word.find('=');
        // The split is at the first '=', so "A=B=C" has the value "B=C". An empty key is refused
        // here, an empty value later by CheckSetting, since it is not a number.
        if (eq == 0 || eq == std::string::npos) {
            *error = "--setting: \"" + word + "\" must be KEY=VALUE";
            return std::nullopt;
        }
        Setting setting{word.substr(0, eq), word.substr(eq + 1)};
        if (auto problem = CheckSetting(setting)) {
            *error = *problem;
            return std::nullopt;
        }
        // Repeated keys are all kept, in the order given.
        o.settings.push_back(std::move(setting));
    }
    bool fromDb = !o.dbFile.empty() || o.levelId;
    // Equal means both sources were given or neither was. levelId counts by being present, not by
    // its value, so --level 0 still selects the database.
    if (fromDb == !o.levelFile.empty()) {
        *error = "give either --db FILE --level ID or --level-file FILE";
        return std::nullopt;
    }
    // Rules out half a pair. LoadLevel relies on this when it dereferences levelId without a
    // check.
    if (fromDb && (o.dbFile.empty() || !o.levelId)) {
        *error = o.dbFile.empty() ? "--level needs --db FILE" : "--db needs --level ID";
        return std::nullopt;
    }
    return o;
}

std::optional<std::vector<KeyEvent>> ParseInputScript(const std::string& text,
                                                      const std::string& source,
                                                      std::string* error) {
    std::vector<KeyEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Scripts with Windows line endings leave a '\r' that getline keeps; without this it would
        // show up in the quoted error text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        // Splitting on whitespace lets lines be indented. Only a leading '#' makes a comment: "1.5
        // Space down # jump" has five words and fails the count below.
        if (parts.empty() || parts[0][0] == '#') continue;
        std::string where = source + ":" + std::to_string(number) + ": ";
        if (parts.size() != 3) {
            *error = where + "expected \"SECONDS KEY down|up\", got \"" + line + "\"";
            return std::nullopt;
        }
        KeyEvent e;
        e.line = number;
        if (!ParseNumber(parts[0], &e.seconds) || e.seconds < 0) {
            *error = where + "\"" + parts[0] + "\" is not a time in seconds (0 or more)";
            return std::nullopt;
        }
        auto key = KeyByName(parts[1]);
        if (!key) {
            *error = where + "unknown key \"" + parts[1] +
                     "\" (keys: Space, Left, Right, Up, Down, A, D, W, S)";
            return std::nullopt;
        }
        e.key = *key;
        if (parts[2] != "down" && parts[2] != "up") {
            *error = where + "\"" + parts[2] + "\" must be down or up";
            return std::nullopt;
        }
        e.down = parts[2] == "down";
        events.push_back(e);
    }
    // The run walks this list once with a single index, so times must ascend even if the script's
    // lines do not. The sort must be stable: "2 A down" followed by "2 A up" has to keep that
    // order.
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.seconds < b.seconds; });
    // A script with no events gives an empty list, which is a success and not nullopt.
    return events;
}

}  // namespace runner_sim
