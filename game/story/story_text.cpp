/*
 * Scans and copies plain bytes, with no locale and no shared state. Split and RemoveAll use the
 * same loop: find the next match, copy the text before it, go on behind it, then copy the rest.
 */
#include "game/story/story_text.h"

namespace game::story_text {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    // For text that is all white space begin has met end, so this gives an empty string.
    return std::string(text.substr(begin, end - begin));
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    // Bytes outside A to Z stay as they are, which keeps UTF-8 sequences intact.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The separator must not be empty, because start moves on by its length. Empty text gives one
// empty part.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// Needs a non-empty what. The result is not searched again: removing "ab" from "aabb" leaves "ab".
std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(what, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        start = at + what.size();
    }
    out.append(text.substr(start));
    return out;
}

std::size_t ChoiceMarkerAt(std::string_view text) {
    constexpr std::string_view kOpen = ">>>>", kClose = "Choice";
    if (!text.ends_with(kClose)) return std::string_view::npos;
    const std::size_t closeAt = text.size() - kClose.size();
    // A marker never spans a line break.
    const std::size_t lineBreak = text.find_last_of("\r\n", closeAt);
    // In "Hi\n>>>>Choice" closeAt is 7 and the break is at 2, so the search starts at 3 and
    // returns 3.
    const std::size_t open =
        text.find(kOpen, lineBreak == std::string_view::npos ? 0 : lineBreak + 1);
    if (open == std::string_view::npos || open + kOpen.size() > closeAt)
        return std::string_view::npos;
    return open;
}

}  // namespace game::story_text
