// Small text helpers shared by the story driver, the command language and the game manager.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::story_text {

// ASCII white space (space, tab, line breaks, vertical tab, form feed) removed from both ends.
std::string Trim(std::string_view text);
// ASCII letters lower-cased.
std::string ToLower(std::string_view text);
// Splits on every occurrence of separator (empty parts kept): "a::b::" gives "a", "b", "".
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// Every occurrence of what removed.
std::string RemoveAll(std::string_view text, std::string_view what);
// Where a choice's marker starts (it runs to the end of the text), or npos when there is none:
// the first ">>>>" of the last line, when that line ends in "Choice" after it.
std::size_t ChoiceMarkerAt(std::string_view text);

}  // namespace game::story_text
