/*
 * Walks the JSON tree of a compiled ink story once and gathers what it finds into a StoryOutline.
 * FromJson checks the outer shape and starts a Walker on the root array; Container, Named and Item
 * then call one another down through the nested arrays. Text arrives in pieces, so the Walker
 * keeps the unfinished line, tag and choice text in members that outlast a single array, until
 * FlushLine or a choice object turns them into an entry. The lookup methods afterwards search the
 * collected names and change nothing.
 */
#include "game/story/story_outline.h"

#include <algorithm>

#include "engine/services/json.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using engine::JsonValue;

// Names the compiler gives to the containers it makes itself (choices, gathers, sequences,
// read counts); anything else in a knot's named content is a stitch the writer named.
bool IsCompilerName(std::string_view name) {
    if (name.empty() || name[0] == '$' || name[0] == '#') return true;
    if (name == "s" || name == "b" || name == "global decl") return true;
    // Matches "c-0", "g-12" or "s-3". The size must exceed 2 because all_of is true for an empty
    // range, which would let a bare "c-" through.
    if (name.size() > 2 && (name[0] == 'c' || name[0] == 'g' || name[0] == 's') && name[1] == '-')
        return std::all_of(name.begin() + 2, name.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    return false;
}

// Carries the state of one walk. A line can begin in one array and end in a nested one, so the
// pending text and tags live here and not in the recursive calls.
class Walker {
  public:
    explicit Walker(StoryOutline& out) : out_(out) {}

    // depth: 0 top of the story, 1 a knot, 2 a stitch (deeper containers keep the path).
    void Container(const JsonValue& array, const std::string& path, int depth) {
        const size_t n = array.size();
        for (size_t i = 0; i < n; ++i) {
            JsonValue item = array.At(i);
            const bool last = i + 1 == n;
            // The last element of an ink container is null or an object with its named content,
            // not story flow. A last element of another type is handled as an ordinary item.
            if (last && (item.IsNull() || item.IsObject())) {
                if (item.IsObject()) Named(item, path, depth);
                break;
            }
            Item(item, path, depth);
        }
        // A line that runs to the end of its container goes on in the container diverted to;
        // for the outline it ends here.
        FlushLine(path);
    }

  private:
    void Named(const JsonValue& object, const std::string& path, int depth) {
        for (auto& [name, value] : object.Members()) {
            // Named content also holds plain values, such as flags, which have nothing to walk.
            if (!value.IsArray()) continue;
            // Tested before the general case so that the declarations give variable names and
            // never reach the text lines.
            if (name == "global decl") {
                Globals(value);
                continue;
            }
            std::string child = path;
            int childDepth = depth;
            // Two named levels make a path, as in "Opening.stitch"; containers below that keep it.
            // A compiler name such as "c-0" inside "Opening" keeps both the path and depth 1, so a
            // stitch found under it still becomes "Opening.name".
            if (depth < 2 && !IsCompilerName(name)) {
                child = path.empty() ? std::string(name) : path + "." + std::string(name);
                childDepth = depth + 1;
                // Added before the child is walked, so a knot comes ahead of its own stitches in
                // the list.
                out_.knots.push_back(child);
            }
            Container(value, child, childDepth);
        }
    }

    void Globals(const JsonValue& array) {
        for (const JsonValue& item : array.Items()) {
            if (!item.IsObject()) continue;
            // The declaration array mixes initial values with assignments; only an object with a
            // "VAR=" string names a global.
            if (auto name = item.Find("VAR="); name && name->IsString())
                out_.globals.emplace_back(name->AsString());
        }
    }

    void Item(const JsonValue& item, const std::string& path, int depth) {
        // Unlike Container, this branch ends without FlushLine, because the text may carry on
        // after the inner array closes.
        if (item.IsArray()) {
            // An anonymous inner container: the same line goes on in it.
            const size_t n = item.size();
            for (size_t i = 0; i < n; ++i) {
                JsonValue inner = item.At(i);
                if (i + 1 == n && (inner.IsNull() || inner.IsObject())) {
                    if (inner.IsObject()) Named(inner, path, depth);
                    break;
                }
                Item(inner, path, depth);
            }
            return;
        }
        if (item.IsString()) {
            std::string_view s = item.AsString();
            // A leading "^" marks literal text and is cut off: "^Hello" adds "Hello". Strings
            // without it are control commands, and those not matched below are ignored.
            if (!s.empty() && s[0] == '^') {
                std::string_view text = s.substr(1);
                if (inString_)
                    choiceText_ += text;
                else if (inTag_)
                    tag_ += text;
                else
                    text_ += text;
            } else if (s == "\n") {
                FlushLine(path);
            } else if (s == "str") {
                inString_ = true;
            } else if (s == "/str") {
                inString_ = false;
            } else if (s == "#") {
                // A new tag marker also closes a tag that is still open, so two tags in a row stay
                // separate.
                EndTag();
                inTag_ = true;
            } else if (s == "/#") {
                EndTag();
            }
            return;
        }
        if (!item.IsObject()) return;
        // With "var" present the target is the name of a variable and not a story path, so it is
        // left out of the diverts.
        if (auto target = item.Find("->"); target && target->IsString() && !item.Has("var")) {
            out_.diverts.push_back({std::string(target->AsString()), path});
        } else if (auto f = item.Find("f()"); f && f->IsString()) {
            // Function calls, and the tunnels below, are recorded as diverts too, since they also
            // lead to a knot.
            out_.diverts.push_back({std::string(f->AsString()), path});
        } else if (auto t = item.Find("->t->"); t && t->IsString()) {
            out_.diverts.push_back({std::string(t->AsString()), path});
        } else if (auto tag = item.Find("#"); tag && tag->IsString()) {
            // Here the whole tag sits in one object, so it skips the piecewise tag_ buffer.
            tags_.emplace_back(story_text::Trim(tag->AsString()));
        } else if (item.Has("*")) {
            // The choice object follows the strings that build its text, so what has been
            // collected by now belongs to this choice.
            StoryOutline::Line line;
            line.kind = StoryOutline::Line::Kind::Choice;
            line.text = story_text::Trim(choiceText_);
            line.path = path;
            // Tags inside a choice's brackets are built in string mode; they belong to it.
            line.tags = std::move(choiceTags_);
            // A moved-from vector has an unspecified value; clear() makes it empty for the next
            // choice.
            choiceTags_.clear();
            choiceText_.clear();
            out_.lines.push_back(std::move(line));
        }
    }

    void EndTag() {
        if (!inTag_) return;
        inTag_ = false;
        std::string tag = story_text::Trim(tag_);
        tag_.clear();
        if (tag.empty()) return;
        if (inString_)
            choiceTags_.push_back(std::move(tag));
        else
            tags_.push_back(std::move(tag));
    }

    void FlushLine(const std::string& path) {
        // Closes an open tag first, so that it is stored with this line and not with the next one.
        EndTag();
        std::string text = story_text::Trim(text_);
        // A line with only tags is kept, while a blank line without tags leaves no entry.
        if (!text.empty() || !tags_.empty()) {
            StoryOutline::Line line;
            line.text = std::move(text);
            line.tags = std::move(tags_);
            line.path = path;
            out_.lines.push_back(std::move(line));
        }
        text_.clear();
        tags_.clear();
    }

    StoryOutline& out_;
    std::string text_;
    std::vector<std::string> tags_;
    std::string tag_;
    bool inTag_ = false;
    bool inString_ = false;
    std::string choiceText_;
    std::vector<std::string> choiceTags_;
};

}  // namespace

std::optional<StoryOutline> StoryOutline::FromJson(std::string_view json, const std::string& source,
                                                   std::string& error) {
    auto document = engine::JsonDocument::TryParse(json, source, error);
    if (!document) return std::nullopt;
    try {
        // The walk stays inside the try block, so a JsonError thrown at any depth ends as nullopt
        // with an error text, never as a half-filled outline.
        JsonValue root = document->root();
        auto body = root.IsObject() ? root.Find("root") : std::nullopt;
        if (!body || !body->IsArray() || !root.Has("inkVersion")) {
            error = source + ": not a compiled ink story (no inkVersion and root)";
            return std::nullopt;
        }
        StoryOutline outline;
        // The Walker is a temporary that writes into outline by reference; its pending state ends
        // with this statement.
        Walker(outline).Container(*body, "", 0);
        if (auto lists = root.Find("listDefs"); lists && lists->IsObject()) {
            for (auto& [name, items] : lists->Members()) {
                std::vector<std::string> names;
                // A list whose definition is not an object is still recorded, with no items.
                if (items.IsObject())
                    for (auto& [item, value] : items.Members()) names.emplace_back(item);
                outline.lists.emplace_back(std::string(name), std::move(names));
            }
        }
        return outline;
    } catch (const engine::JsonError& e) {
        error = source + ": not a compiled ink story: " + e.message();
        return std::nullopt;
    }
}

bool StoryOutline::HasKnot(std::string_view path) const {
    return std::find(knots.begin(), knots.end(), path) != knots.end();
}

bool StoryOutline::HasGlobal(std::string_view name) const {
    return std::find(globals.begin(), globals.end(), name) != globals.end();
}

// For "Opening.gone.0.3" it tries the full path, "Opening.gone.0", "Opening.gone" and then
// "Opening". An empty path, or one with no match, gives "".
std::string StoryOutline::NearestKnot(std::string_view path) const {
    // Drop the last part until what is left is a knot or stitch of this story.
    std::string candidate(path);
    while (!candidate.empty()) {
        if (HasKnot(candidate)) return candidate;
        const size_t dot = candidate.rfind('.');
        if (dot == std::string::npos) break;
        candidate.resize(dot);
    }
    return "";
}

}  // namespace game
