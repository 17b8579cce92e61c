/*
 * Compares a compiled story with fixed tables of commands, tags and markers and with what the
 * content folder holds, and turns mismatches into findings. LintStory reads the story into an
 * outline, indexes the .ink source in a SourceMap when one is given, builds a Content for the
 * folder, then lets a Linter walk the outline. The Linter asks Content whether a name exists and
 * SourceMap where a finding belongs. An unreadable story or main source ends the run with an
 * error, while unreadable content data leaves a lookup set empty. Content changes the process-wide
 * resource root, so lints of different folders cannot overlap.
 */
#include "app/story-lint/story_lint.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/core/object_template.h"
#include "engine/platform/audio.h"
#include "engine/platform/sprite.h"
#include "engine/services/json.h"
#include "engine/services/outside_file.h"
#include "engine/services/resources.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_registry.h"
#include "game/stage/stage_show_image.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "game/story/story_outline.h"
#include "game/story/story_text.h"

namespace nightcar::lint {

// ---- the story's line shapes ------------------------------------------------------------------

namespace {

// Line breaks count as blanks here. SourceMap cuts lines at '\n' alone, so a file with CRLF
// endings leaves '\r' at the end of each line, and the trimming in IncludedFile has to take it
// off.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
// ASCII only: any other byte ends a name, so a heading "== bar-room" yields the name "bar".
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
// The result is at most line.size() when `at` was, so callers may hand it straight to substr,
// which throws for a start past the end.
std::size_t SkipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    return at;
}
// Returns a view into `line`, empty when no name character stands at `at`. Callers copy it into a
// std::string before the line can go away.
std::string_view NameAt(std::string_view line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && IsNameChar(line[end])) ++end;
    return line.substr(at, end - at);
}

}  // namespace

// A name never holds a line break. After "INCLUDE" and blanks alone, the name is the last of
// those blanks (not the first) that is no line break: no file has such a name, but the line
// still ends the knot before it.
std::optional<std::string> IncludedFile(std::string_view line) {
    constexpr std::string_view kInclude = "INCLUDE";
    const std::size_t keyword = SkipBlanks(line, 0);
    // A line shorter than the keyword gives a shorter view here, which compares unequal, so no
    // length check is needed first.
    if (line.substr(keyword, kInclude.size()) != kInclude) return std::nullopt;
    const std::size_t gap = keyword + kInclude.size();
    const std::size_t name = SkipBlanks(line, gap);
    // At least one blank must follow the keyword: "INCLUDEbar.ink" is ordinary text, not an
    // include.
    if (name == gap) return std::nullopt;
    // Only the end is trimmed, so blanks inside a name survive: "INCLUDE my rooms.ink \r" gives
    // "my rooms.ink".
    std::size_t end = line.size();
    while (end > name && IsBlank(line[end - 1])) --end;
    if (end > name) {
        const std::string_view file = line.substr(name, end - name);
        if (file.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
        return std::string(file);
    }
    // Here `name` equals line.size(). The loop stops before `gap`, so the one blank that separates
    // keyword and name is never taken: "INCLUDE" with one space gives nullopt, with two spaces it
    // gives " ".
    for (std::size_t at = name - 1; at > gap; --at)
        if (line[at] != '\r' && line[at] != '\n') return std::string(1, line[at]);
    return std::nullopt;
}

// Needs two or more '=' and ignores what follows the name, so "=== add(a, b) ===" gives "add". A
// function's heading gives the function's name: "== function add(a)" also yields "add".
std::optional<std::string> KnotName(std::string_view line) {
    constexpr std::string_view kFunction = "function";
    std::size_t at = SkipBlanks(line, 0);
    const std::size_t equals = at;
    while (at < line.size() && line[at] == '=') ++at;
    if (at - equals < 2) return std::nullopt;
    at = SkipBlanks(line, at);
    if (line.substr(at, kFunction.size()) == kFunction) {
        const std::size_t afterKeyword = at + kFunction.size();
        // The blank after the keyword is what tells a function from a knot whose name merely
        // begins with it: for "== functional", `name` equals `afterKeyword`, so the whole word is
        // read as the name below.
        const std::size_t name = SkipBlanks(line, afterKeyword);
        // "== function" with no name after it names a knot "function".
        if (name > afterKeyword && !NameAt(line, name).empty())
            return std::string(NameAt(line, name));
    }
    if (NameAt(line, at).empty()) return std::nullopt;
    return std::string(NameAt(line, at));
}

// A heading with two '=' can't pass as a stitch: the second '=' is no name character, so the name
// comes out empty. "= intro" gives "intro".
std::optional<std::string> StitchName(std::string_view line) {
    std::size_t at = SkipBlanks(line, 0);
    if (at == line.size() || line[at] != '=') return std::nullopt;
    const std::string_view name = NameAt(line, SkipBlanks(line, at + 1));
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

namespace {

using game::InkParser;
using game::StoryOutline;
using game::story_text::ToLower;
using game::story_text::Trim;
using Severity = Finding::Severity;

// ---- the tables -------------------------------------------------------------------------------

// What one argument field of a command holds.
enum class Arg {
    Number,    // a decimal number
    Positive,  // a number above zero
    Integer,
    Boolean,
    Text,      // anything
    NoDialog,  // the word "nodialog"
    Image,     // an asset key of a picture (the stage's images and backgrounds)
    Music,     // a key under Music/
    Sound,     // a key under SFX/
    Room,      // an environment: Environments/KEY, and the story's knot KEY
    Screen,    // a full screen: Screens/KEY
    Knot,      // a knot or stitch of the story ("" allowed where optional)
    Level,     // a runner level id of the level database
    Rest,      // the whole argument string, commas included
};

// Put optional fields after the required ones in a shape. Linter::Command decides whether a shape
// fits by counting fields and then pairs them by position, so a required field behind an optional
// one could be paired with the wrong text.
struct Field {
    Arg arg;
    bool optional = false;
};
Field Opt(Arg arg) {
    return {arg, true};
}

// One command: its argument shapes (the game picks the shape by the number of comma fields; a
// command with several lists each), and an asset key its screen needs ("" for none).
struct CommandRow {
    const char* name;
    // Needs at least one shape, ordered from fewest to most fields, because Linter::Command takes
    // front() and back() as the two extremes when none fits. A command without arguments has one
    // empty shape, written {{}}.
    std::vector<std::vector<Field>> shapes;
    // Tested by its first character, so it must be "" and not null when no screen is needed.
    const char* needsAsset = "";
};

// Built on the first call and kept for the rest of the program, so references and iterators into
// it stay valid. Names are compared with case.
const std::vector<CommandRow>& Commands() {
    static const std::vector<CommandRow> rows = {
        {"FadeToBlack", {{Opt(Arg::Number)}}},
        {"FadeFromBlack", {{Opt(Arg::Number), Opt(Arg::NoDialog)}}},
        {"FadeToWhite", {{Opt(Arg::Number)}}},
        {"FadeFromWhite", {{Opt(Arg::Number)}}},
        {"FadeToTempBG", {{{Arg::Image}, Opt(Arg::Text)}}},
        {"StageShowImage",
         {{{Arg::Image}}, {{Arg::Text}, {Arg::Image}}, {{Arg::Text}, {Arg::Image}, {Arg::Number}}}},
        {"StageHideImage", {{{Arg::Text}}}},
        {"SepiaFilter", {{Opt(Arg::Boolean)}}},
        {"ScreenShake", {{{Arg::Number}, Opt(Arg::Number)}}},
        {"ChangeEnvironment", {{{Arg::Room}}}},
        {"EstablishingShot", {{{Arg::Rest}}}},
        {"EndConversation", {{Opt(Arg::Knot)}}},
        {"MoveToScreen", {{{Arg::Screen}}}},
        {"Hold", {{{Arg::Positive}}}},
        {"ParseTags", {{}}},
        {"FadeOutDialogAndHUD", {{Opt(Arg::Number)}}},
        {"FadeInDialogAndHUD", {{Opt(Arg::Number)}}},
        {"FadeOutHUD", {{Opt(Arg::Number)}}},
        {"FadeInHUD", {{Opt(Arg::Number)}}},
        {"PlayMusic",
         {{{Arg::Music}},
          {{Arg::Music}, {Arg::Number}},
          {{Arg::Music}, {Arg::Number}, {Arg::Number}}}},
        {"StopMusic", {{Opt(Arg::Number)}}},
        {"PlaySFX", {{{Arg::Sound}}}},
        {"PlayStorySFX", {{{Arg::Sound}}}},
        {"StartMinigame", {{{Arg::Level}, {Arg::Knot}}}},
        {"StartFinalPushMinigame",
         {{{Arg::Level}, {Arg::Knot}}, {{Arg::Level}, {Arg::Knot}, {Arg::Number}}}},
        {"InitFinalPushMinigame", {{Opt(Arg::Level)}}},
        {"SetTrainChaseStartEnd", {{{Arg::Number}, {Arg::Number}}}},
        {"KickflipTrain", {{}}},
        {"UnloadFinalPushMinigame", {{}}},
        {"InventoryChoice", {{}}},
        {"InventoryTutorial", {{}}},
        {"PrepareTooManyChoices", {{}}},
        {"UnloadTooManyChoices", {{}}},
        {"ShowWhoDunnitScreenChoices", {{}}, "whodunnitscreenchoices"},
        {"HideWhoDunnitScreenChoices", {{}}},
        {"ShowArcadeScreenChoices", {{}}, "arcadescreenchoices"},
        {"HideArcadeScreenChoices", {{}}},
        {"ShowLibraryMapScreenChoices", {{}}, "librarymapscreenchoices"},
        {"HideLibraryMapScreenChoices", {{}}},
        {"ShowNameInputScreen", {{}}, "nameentryinput"},
        {"HideNameInputScreen", {{}}},
        {"TestLog", {{Opt(Arg::Rest)}}},
    };
    return rows;
}

// Stage-direction tags: the head and whether it takes a parameter after ":".
enum class Param { None, Required, Optional };
struct TagRow {
    // Write heads in lower case: Linter::Tag lower-cases the story's head before comparing, so a
    // capital here would never match.
    const char* head;
    Param param;
};
constexpr TagRow kTags[] = {
    {"expression", Param::Required},    {"face", Param::Required},       {"enter", Param::Required},
    {"animateinfrom", Param::Required}, {"animatein", Param::None},      {"exit", Param::Required},
    {"stage", Param::Required},         {"bringfront", Param::Optional}, {"move", Param::Required},
};

// Choice markers (">>>>TypeChoice" at the end of a choice) handled by the dialogue box itself
// rather than by a backing picture of the choice button: the type and the asset it needs (the
// inventory is the scene's overlay, built from its template).
struct MarkerRow {
    // Compared with case, and looked at only after the choice button's own picture types have
    // failed to match.
    const char* type;
    const char* needsAsset;
};
constexpr MarkerRow kMarkers[] = {
    {"Inventory", "templates/inventoryscreen"},
};

// Story variables the game reads or writes: the story must declare them.
struct VariableRow {
    const char* name;
    // Goes into the message between "which" and "uses", so it has to read as a noun phrase.
    const char* usedBy;
};
constexpr VariableRow kVariables[] = {
    {game::StoryManager::kPlayerNameVariable, "the name entry and the dialogue box's name tag"},
    {"Inventory", "the inventory"},
};

// Speakers with no character of their own that the dialogue box still names.
constexpr const char* kVoices[] = {"train"};

// ---- what the content knows -------------------------------------------------------------------

class Content {
  public:
    explicit Content(const std::filesystem::path& dir) {
        // Must come first: the Read calls below open their files under Resources::Root(). The root
        // stays set after this object is gone.
        engine::Resources::SetRoot(dir);
        // Screens and rooms are templates: their loader comes with an engine, which the lint
        // does not start.
        engine::ObjectTemplate::RegisterResourceLoader();
        game::PortableAssetsRegistry::ResetForTests();
        ReadCharacters();
        ReadLevels();
        ReadChoiceTypes();
    }

    // As the asset loader resolves a key: the registry, else the key's last segment in the
    // fallback folders.
    bool ResolvesKey(std::string_view key) const {
        const std::string n = game::PortableAssets::NormalizeKey(key);
        if (n.empty()) return false;
        // A registry entry counts only if its asset is really there; an entry whose file is
        // missing still gets its chance in the fallback folders.
        if (auto path = game::PortableAssetsRegistry::Find(n); path && Exists(*path)) return true;
        // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole key is the
        // segment. With "Music/theme" normalized to "music/theme", the segment is "theme", and the
        // folder part plays no role in the fallback search.
        const std::string segment = n.substr(n.rfind('/') + 1);
        for (const char* folder : game::PortableAssets::kFallbackFolders)
            if (Exists(std::string(game::PortableAssets::kRoot) + folder + "/" + segment))
                return true;
        return false;
    }
    bool KnowsSpeaker(const std::string& speaker) const {
        const std::string key = game::PortableAssets::ResolvePortraitKey(speaker);
        // The portrait rule names speakers without a portrait (an empty key): known too.
        if (key.empty()) return true;
        // A speaker may be listed under the portrait key or under the displayed name, so both
        // forms are tried. The set holds lower-case text, hence the ToLower on the name.
        if (speakers_.count(key) || speakers_.count(ToLower(Trim(speaker)))) return true;
        return std::find(std::begin(kVoices), std::end(kVoices), key) != std::end(kVoices);
    }
    bool HasLevel(int id) const { return levels_.count(id) > 0; }
    bool HasChoiceType(const std::string& type) const { return choiceTypes_.count(type) > 0; }

  private:
    static bool Exists(const std::string& path) {
        // Whatever the key names: a picture, a clip or a template.
        return engine::Resources::Exists<engine::Sprite>(path) ||
               engine::Resources::Exists<engine::AudioClip>(path) ||
               engine::Resources::Exists<engine::ObjectTemplate>(path);
    }
    // The parse error is dropped and the caller leaves its set empty. The lint still runs, but
    // names that depend on that set are then reported: without the level database, each level id
    // in the story gives a "no runner level" error.
    static std::optional<engine::JsonDocument> Document(const std::string& path) {
        auto file = engine::Resources::Root() / path;
        std::string error;
        return engine::JsonDocument::TryParseFile(file, error);
    }
    void ReadCharacters() {
        auto doc = Document("Data/StageArt.json");
        if (!doc) return;
        // An entry of an unexpected type ends the reading, and what was inserted before it stays.
        try {
            if (auto characters = doc->root().Find("characters"))
                for (const auto& c : characters->Items()) {
                    speakers_.insert(ToLower(c.GetString("key", "")));
                    speakers_.insert(ToLower(c.GetString("speaker", "")));
                }
        } catch (const engine::JsonError&) {
        }
    }
    void ReadLevels() {
        auto doc = Document("Runner/RunnerLevelsDB.json");
        if (!doc) return;
        try {
            if (auto levels = doc->root().Find("levels"))
                for (const auto& l : levels->Items()) levels_.insert(l.GetInt("databaseID", -1));
        } catch (const engine::JsonError&) {
        }
    }
    // The backing pictures of the choice button template, by marker type.
    void ReadChoiceTypes() {
        auto doc = Document("PortableAssets/Templates/ChoiceButton.json");
        if (!doc) return;
        // A std::function, because the lambda calls itself by name. It finds "availableTypes" at
        // any depth, so the check does not depend on where in the template's tree the button
        // component sits.
        std::function<void(const engine::JsonValue&)> walk = [&](const engine::JsonValue& v) {
            if (v.IsObject()) {
                if (auto types = v.Find("availableTypes"); types && types->IsArray())
                    for (const auto& t : types->Items())
                        choiceTypes_.insert(t.GetString("Type", ""));
                for (auto& [key, child] : v.Members()) walk(child);
            } else if (v.IsArray()) {
                for (const auto& child : v.Items()) walk(child);
            }
        };
        try {
            walk(doc->root());
        } catch (const engine::JsonError&) {
        }
    }

    // Holds lower-case keys and speaker names together; a lookup must lower-case its text first.
    std::set<std::string> speakers_;
    std::set<int> levels_;
    std::set<std::string> choiceTypes_;
};

// ---- where a finding sits in the .ink source ---------------------------------------------------

class SourceMap {
  public:
    // `read` fetches an included file (a path relative to the main source's folder); a file that
    // cannot be read is left out, and the compiler has said so already.
    SourceMap(const std::string& file, const std::string& text,
              const std::function<std::optional<std::string>(const std::string&)>& read) {
        Add(file, text, read, 0);
    }

    // The first line in `path` holding `needle` (or, for a command, its marker and name), else
    // anywhere, else the path's heading: its file and 1-based line ({"", 1} when nothing fits).
    std::pair<std::string, int> Find(const std::string& needle, const std::string& path) const {
        // The full text is tried everywhere before the shorter command form, so an exact match in
        // another knot wins over the bare command name in the right one.
        if (auto at = FindText(needle, path)) return Where(*at);
        if (needle.find(game::InkParser::kMarker) != std::string::npos)
            if (auto at = FindText(
                    std::string(game::InkParser::kMarker) + game::InkParser::Split(needle).name,
                    path))
                return Where(*at);
        if (auto it = heads_.find(path); it != heads_.end()) return Where(it->second);
        return {"", 1};
    }

  private:
    // Appends one entry per line and calls itself at an INCLUDE, so the included lines come before
    // the INCLUDE line itself. Indexes therefore follow neither file nor line order; files_ and
    // numbers_ keep the real position.
    void Add(const std::string& file, const std::string& text,
             const std::function<std::optional<std::string>(const std::string&)>& read,
             int depth) {
        std::string knotName;
        size_t start = 0;
        int number = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            std::string line =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            ++number;
            // A line without a heading belongs to the path of the line stored before it. Lines at
            // the top of an included file thus carry the path in force where the INCLUDE stands.
            std::string path = lines_.empty() ? "" : paths_.back();
            if (const auto includedFile = IncludedFile(line)) {
                // Included files hold knots of their own; a cycle is the compiler's error.
                if (depth < 8)
                    if (auto included = read(*includedFile))
                        Add(*includedFile, *included, read, depth + 1);
                // Text after an INCLUDE belongs to no knot until the next heading, even if the
                // included file could not be read.
                knotName.clear();
                path = "";
            } else if (const auto knot = KnotName(line)) {
                knotName = *knot;
                path = knotName;
                // Taken before the push_back below, so it is the index of the heading line itself.
                // If a knot name appears twice, the later heading replaces the earlier one.
                heads_[path] = lines_.size();
            } else if (const auto stitch = StitchName(line)) {
                // Matches the "knot.stitch" form of the outline's paths, which Find compares as
                // whole strings.
                path = knotName.empty() ? *stitch : knotName + "." + *stitch;
                heads_[path] = lines_.size();
            }
            lines_.push_back(std::move(line));
            paths_.push_back(path);
            files_.push_back(depth == 0 ? "" : file);
            numbers_.push_back(number);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    std::pair<std::string, int> Where(size_t index) const { return {files_[index], numbers_[index]}; }

    std::optional<size_t> FindText(const std::string& needle, const std::string& path) const {
        // An empty needle would be found in the first line looked at, so it is refused and Find
        // goes on to the heading.
        if (!needle.empty()) {
            for (size_t i = 0; i < lines_.size(); ++i)
                if (paths_[i] == path && lines_[i].find(needle) != std::string::npos) return i;
            for (size_t i = 0; i < lines_.size(); ++i)
                if (lines_[i].find(needle) != std::string::npos) return i;
        }
        return std::nullopt;
    }

    // These four vectors grow together, one entry per line, and share an index; heads_ stores such
    // indexes. Add to all of them or to none.
    std::vector<std::string> lines_;
    std::vector<std::string> paths_;
    std::vector<std::string> files_;  // "" for the main source, else the INCLUDE's path
    std::vector<int> numbers_;
    std::map<std::string, size_t> heads_;
};

// ---- the checks ------------------------------------------------------------------------------

class Linter {
  public:
    // Keeps references and a pointer, so all three must outlive the linter. A null `source` means
    // findings get no position.
    Linter(const StoryOutline& outline, const Content& content, const SourceMap* source)
        : outline_(outline), content_(content), source_(source) {}

    // Moves the findings out at the end, so call it once per object. Choices are sorted out first
    // because their text may hold a marker that has nothing to do with commands.
    std::vector<Finding> Run() {
        for (const StoryOutline::Line& line : outline_.lines) {
            line_ = &line;
            if (line.kind == StoryOutline::Line::Kind::Choice) {
                Choice(line.text);
            } else if (line.text.find(InkParser::kMarker) != std::string::npos) {
                Command(line.text);
            } else {
                Speaker(line.text);
            }
            for (const std::string& tag : line.tags) Tag(tag);
        }
        // The checks below concern the whole story; with no current line, Report adds no "(in
        // ...)" and searches from an empty path.
        line_ = nullptr;
        Variables();
        Items();
        return std::move(findings_);
    }

  private:
    void Report(Severity severity, std::string text, const std::string& needle) {
        Finding f;
        f.severity = severity;
        const std::string path = line_ ? line_->path : "";
        if (!path.empty()) text += " (in " + path + ")";
        f.text = std::move(text);
        if (source_) std::tie(f.file, f.line) = source_->Find(needle, path);
        findings_.push_back(std::move(f));
    }
    void Error(std::string text, const std::string& needle) {
        Report(Severity::Error, std::move(text), needle);
    }
    void Warning(std::string text, const std::string& needle) {
        Report(Severity::Warning, std::move(text), needle);
    }

    void Command(const std::string& text) {
        const InkParser::Command command = InkParser::Split(text);
        // The line as written in the source; a line built from parts may only hold the name.
        const std::string needle = text;
        auto row = std::find_if(Commands().begin(), Commands().end(),
                                [&](const CommandRow& r) { return command.name == r.name; });
        if (row == Commands().end()) {
            Error("unknown command '" + command.name + "'", needle);
            return;
        }
        // Depends on the game's types having been registered before the lint runs. This is only a
        // warning, and the arguments are still checked.
        if (!InkParser::HasCommand(command.name))
            Warning("command '" + command.name + "' is not available in this build yet", needle);
        if (*row->needsAsset && !content_.ResolvesKey(row->needsAsset))
            Error("command '" + command.name + "' needs the screen '" + row->needsAsset +
                      "', which does not exist",
                  needle);

        std::vector<std::string> fields;
        // No arguments must mean zero fields, so that the empty shape of a command such as
        // KickflipTrain fits.
        if (!command.arguments.empty()) fields = InkParser::Fields(command.arguments);
        // The shape with as many fields, else the nearest.
        const std::vector<Field>* shape = nullptr;
        // The first shape whose range holds the field count wins. PlayMusic with two fields fails
        // the one-field shape and takes the second; FadeFromBlack with one field fits its only
        // shape, which allows zero to two.
        for (const auto& s : row->shapes) {
            size_t required = size_t(
                std::count_if(s.begin(), s.end(), [](const Field& f) { return !f.optional; }));
            if (fields.size() >= required && fields.size() <= s.size()) {
                shape = &s;
                break;
            }
        }
        if (!shape) {
            const auto& fewest = row->shapes.front();
            const auto& most = row->shapes.back();
            const bool rest = !most.empty() && most.back().arg == Arg::Rest;
            // Too many fields is a warning, and those that count are still checked: StageShowImage
            // with four fields has its first three tested against the longest shape. Too few is an
            // error and ends the check, as FadeToTempBG with none: "needs 1 field, got 0".
            if (fields.size() > most.size() && !rest) {
                if (most.empty())
                    Warning("command '" + command.name + "' takes no arguments; \"" +
                                command.arguments + "\" is ignored",
                            needle);
                else
                    Warning("command '" + command.name + "' takes at most " +
                                std::to_string(most.size()) + " fields, got " +
                                std::to_string(fields.size()) + "; the rest are ignored",
                            needle);
                shape = &most;
            } else if (!rest) {
                const size_t required = size_t(std::count_if(
                    fewest.begin(), fewest.end(), [](const Field& f) { return !f.optional; }));
                Error("command '" + command.name + "' needs " + std::to_string(required) +
                          (required == 1 ? " field" : " fields") + ", got " +
                          std::to_string(fields.size()) + " (\"" + command.arguments + "\")",
                      needle);
                return;
            } else {
                shape = &most;
            }
        }
        // Bounded by both sizes: optional fields may be absent, and surplus ones have no rule to
        // be tested by.
        for (size_t i = 0; i < shape->size() && i < fields.size(); ++i) {
            if ((*shape)[i].arg == Arg::Rest) break;
            CheckField(command.name, i, (*shape)[i], fields[i], needle);
        }
    }

    void CheckField(const std::string& command, size_t index, const Field& field,
                    const std::string& raw, const std::string& needle) {
        const std::string value = Trim(raw);
        // A blank optional field counts as left out, even between commas. A blank required one
        // goes on to the test for its kind.
        if (value.empty() && field.optional) return;
        const std::string what = "command '" + command + "' field " + std::to_string(index + 1);
        auto fail = [&](const std::string& why) { Error(what + ": " + why, needle); };
        switch (field.arg) {
            case Arg::Number:
                if (!InkParser::ParseNumber(value)) fail("\"" + value + "\" is not a number");
                break;
            case Arg::Positive: {
                auto n = InkParser::ParseNumber(value);
                if (!n || *n <= 0) fail("\"" + value + "\" is not a number above zero");
                break;
            }
            case Arg::Integer:
                if (!InkParser::ParseInteger(value))
                    fail("\"" + value + "\" is not a whole number");
                break;
            case Arg::Boolean:
                if (!InkParser::ParseBoolean(value)) fail("\"" + value + "\" is not true or false");
                break;
            case Arg::NoDialog:
                if (value != "nodialog") fail("expected \"nodialog\", got \"" + value + "\"");
                break;
            case Arg::Image:
                // Image slots look their key up under the stage images, as the stage does.
                if (!content_.ResolvesKey(value) &&
                    !content_.ResolvesKey(std::string(game::StageShowImage::kPrefix) + value))
                    fail("no image for the asset key \"" + value + "\"");
                break;
            case Arg::Music:
                if (!content_.ResolvesKey("Music/" + value)) fail("no music \"" + value + "\"");
                break;
            case Arg::Sound:
                if (!content_.ResolvesKey("SFX/" + value)) fail("no sound \"" + value + "\"");
                break;
            case Arg::Room:
                // Two separate tests, so one bad room name can give two errors: one for the
                // missing environment and one for the missing knot.
                if (!content_.ResolvesKey("Environments/" + value))
                    fail("no room (environment) \"" + value + "\"");
                if (!outline_.HasKnot(value))
                    fail("the room \"" + value + "\" has no knot of its name");
                break;
            case Arg::Screen:
                if (!content_.ResolvesKey("Screens/" + value)) fail("no screen \"" + value + "\"");
                break;
            case Arg::Knot:
                if (!outline_.HasKnot(value))
                    fail("no knot or stitch \"" + value + "\" in the story");
                break;
            case Arg::Level: {
                auto id = InkParser::ParseInteger(value);
                if (!id)
                    fail("\"" + value + "\" is not a level id");
                else if (!content_.HasLevel(*id))
                    fail("no runner level " + value + " in the level database");
                break;
            }
            case Arg::Text:
            case Arg::Rest:
                break;
        }
    }

    void Choice(const std::string& text) {
        const std::size_t at = game::story_text::ChoiceMarkerAt(text);
        if (at == std::string::npos) return;
        const std::string marker = text.substr(at);
        constexpr std::size_t kOpen = 4, kClose = 6;  // ">>>>" and "Choice"
        // Relies on ChoiceMarkerAt matching both ends of the marker, since a shorter text would
        // make the unsigned length wrap. ">>>>InventoryChoice" has 19 characters, and 19 - 4 - 6
        // leaves the 9 of "Inventory".
        const std::string type =
            Trim(std::string_view(marker).substr(kOpen, marker.size() - kOpen - kClose));
        if (content_.HasChoiceType(type)) return;
        for (const MarkerRow& row : kMarkers) {
            if (type != row.type) continue;
            if (!content_.ResolvesKey(row.needsAsset))
                Error("choice marker '" + type + "' needs the screen '" + row.needsAsset +
                          "', which does not exist",
                      marker);
            return;
        }
        Error("choice marker '" + type + "' has no screen or choice picture", marker);
    }

    // Only text with exactly one "::" is taken as speech: "Ann:: Hello" checks "Ann". An unknown
    // speaker is a warning, so it does not change the program's exit status.
    void Speaker(const std::string& text) {
        const std::vector<std::string> parts = game::story_text::Split(Trim(text), "::");
        if (parts.size() != 2) return;
        const std::string speaker = Trim(parts[0]);
        if (speaker.find('{') != std::string::npos) return;  // computed in the story
        if (!content_.KnowsSpeaker(speaker))
            Warning("speaker '" + speaker + "' is no known character", speaker + "::");
    }

    // The head is compared without regard to case or outer blanks, but the tag goes to the report
    // as written, so that it can still be found in the source.
    void Tag(const std::string& tag) {
        const std::vector<std::string> parts = game::story_text::Split(tag, ":");
        const std::string head = ToLower(Trim(parts[0]));
        const bool hasParam = parts.size() >= 2;
        for (const TagRow& row : kTags) {
            if (head != row.head) continue;
            if (row.param == Param::Required && !hasParam)
                Error("tag '" + head + "' needs a parameter after ':'", tag);
            if (row.param == Param::None && hasParam)
                Error("tag '" + head + "' takes no parameter", tag);
            return;
        }
        Error("unknown tag '" + head + "'", tag);
    }

    void Variables() {
        for (const VariableRow& row : kVariables) {
            if (outline_.HasGlobal(row.name)) continue;
            // With an empty path the search for "VAR " begins in the lines outside any knot, so
            // the finding points at the first declaration there, a natural place to add the
            // missing one.
            Error(std::string("the story does not declare the variable ") + row.name + ", which " +
                      row.usedBy + " uses",
                  "VAR ");
        }
    }

    void Items() {
        // Items of the Inventory list double as asset keys: an item "lamp" needs something that
        // resolves as "InventoryItems/lamp".
        for (const auto& [list, items] : outline_.lists) {
            if (list != "Inventory") continue;
            for (const std::string& item : items)
                if (!content_.ResolvesKey("InventoryItems/" + item))
                    Error("no inventory item \"" + item + "\"", item);
        }
    }

    const StoryOutline& outline_;
    const Content& content_;
    const SourceMap* source_;
    // Points into outline_.lines while Run walks them and is null otherwise; Report reads the path
    // through it.
    const StoryOutline::Line* line_ = nullptr;
    std::vector<Finding> findings_;
};

// Gives only the reason in `error`, without the path, and leaves it alone on success. LintStory
// puts the path in front.
std::optional<std::string> ReadText(const std::string& path, std::string& error) {
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(path, engine::kMaxTextFileBytes, &text, &failure)) {
        error = failure.reason;
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::vector<Finding>> LintStory(const Options& options, std::string& error) {
    auto story = ReadText(options.storyPath, error);
    if (!story) {
        error = options.storyPath + ": cannot read the story: " + error;
        return std::nullopt;
    }
    auto outline = StoryOutline::FromJson(*story, options.storyPath, error);
    if (!outline) return std::nullopt;
    std::optional<SourceMap> source;
    if (!options.sourcePath.empty()) {
        auto text = ReadText(options.sourcePath, error);
        if (!text) {
            error = options.sourcePath + ": cannot read the source: " + error;
            return std::nullopt;
        }
        // Names are joined to the main source's folder even when the INCLUDE stands in a nested
        // file.
        const std::filesystem::path folder =
            std::filesystem::path(options.sourcePath).parent_path();
        // SourceMap uses this reader only during construction, so capturing the local `folder` by
        // reference is enough. A failed include writes to its own string and so can't leave a
        // message in `error` of a run that succeeds.
        source.emplace(options.sourcePath, *text, [&](const std::string& included) {
            std::string ignored;
            return ReadText((folder / included).string(), ignored);
        });
    }
    // Built after the inputs have been read, so a failed read returns before the resource root is
    // changed.
    Content content(options.contentDir);
    return Linter(*outline, content, source ? &*source : nullptr).Run();
}

std::vector<std::string> KnownCommands() {
    std::vector<std::string> names;
    for (const CommandRow& row : Commands()) names.emplace_back(row.name);
    return names;
}

std::string Format(const Finding& f, const Options& options) {
    const bool onSource = !options.sourcePath.empty() && f.line > 0;
    std::string file = options.sourcePath;
    if (!f.file.empty())
        file = (std::filesystem::path(options.sourcePath).parent_path() / f.file).string();
    std::string out = onSource ? file + ":" + std::to_string(f.line) : options.storyPath;
    out += f.severity == Severity::Error ? ": error: " : ": warning: ";
    return out + f.text;
}

}  // namespace nightcar::lint
