// Internal text helpers of the runtime: origin-name collation (as JavaScript's localeCompare
// orders ASCII identifiers), UTF-16 code-unit sums and whitespace tests.
#pragma once

#include <string_view>

namespace ink::detail {

// <0, 0, >0 like localeCompare under the root collation for identifier-like names: case and
// punctuation are secondary to letters; lowercase sorts before uppercase on a tie.
int CollateNames(std::string_view a, std::string_view b);

// Sum of the UTF-16 code units of a UTF-8 string (invalid bytes count as themselves).
long long Utf16CodeUnitSum(std::string_view s);

inline bool IsInlineSpace(char c) {
    return c == ' ' || c == '\t';
}
inline bool HasNonWhitespace(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') return true;
    return false;
}
inline bool IsInlineWhitespace(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace ink::detail
