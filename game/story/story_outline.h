// StoryOutline: what a compiled ink story holds, read from its JSON without running it: the
// knots and stitches (the paths a player can be sent to), the text lines with their tags and the
// story path they sit in, the choice texts, the diverts and the global variables. The story
// driver uses it to find the nearest surviving knot when a story changes under a running game
// (live reload, old saves); story-lint and autoplay's coverage read it too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct StoryOutline {
    struct Line {
        enum class Kind { Text, Choice };
        Kind kind = Kind::Text;
        std::string text;               // as written, "^" removed; choices without brackets
        std::vector<std::string> tags;  // tags written on the line
        std::string path;               // knot or knot.stitch ("" at the top of the story)
    };
    struct Divert {
        std::string target;  // as compiled: "Cabin", "Knot.stitch", ".^.c-0"
        std::string path;    // where the divert is written
    };

    // Named knots and stitches ("Opening", "Opening.stitch"), in story order. Functions are
    // knots too (ink makes no difference in the compiled form).
    std::vector<std::string> knots;
    std::vector<Line> lines;
    std::vector<Divert> diverts;
    // Global variables declared with VAR or CONST (lists too), in declaration order.
    std::vector<std::string> globals;
    // LIST definitions: the list's name and its items, in order.
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;

    // Null with `error` ("FILE: not a compiled ink story: ...") for text that is not one.
    static std::optional<StoryOutline> FromJson(std::string_view json, const std::string& source,
                                                std::string& error);

    bool HasKnot(std::string_view path) const;
    bool HasGlobal(std::string_view name) const;
    // The knot path of `path` that still exists: the path itself, else its knot, else "" (the
    // story's top). "Opening.gone.0.3" -> "Opening" when Opening survives.
    std::string NearestKnot(std::string_view path) const;
};

}  // namespace game
