// InkList operations, value printing and the number/JSON text helpers.
#include "ink/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ink/text_util.h"

namespace ink {

namespace detail {

namespace {
// Primary weight: ignorable punctuation first, then digits, then letters case-folded.
int PrimaryWeight(unsigned char c) {
    // Both cases of a letter share one weight, so 'b' and 'B' both give 1002 and case is left to
    // CollateNames' second pass. Letters span 1000 to 1050, above the digits at 500 to 509.
    if (c >= 'a' && c <= 'z') return 1000 + (c - 'a') * 2;
    if (c >= 'A' && c <= 'Z') return 1000 + (c - 'A') * 2;
    if (c >= '0' && c <= '9') return 500 + (c - '0');
    // Bytes of multi-byte UTF-8 characters are weighed one by one and sort after the ASCII
    // letters.
    if (c >= 0x80) return 2000 + c;
    return c;  // punctuation and spaces sort before digits
}
}  // namespace

// Compares in two passes: weights and length first, then case, so a later letter outranks an
// earlier case difference. "apple" against "Apple" ties in the first pass and returns -1 in the
// second.
int CollateNames(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int wa = PrimaryWeight(static_cast<unsigned char>(a[i]));
        int wb = PrimaryWeight(static_cast<unsigned char>(b[i]));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    // Length is settled before case: "Ab" sorts before "abc" although its capital would lose a
    // tie. Past this line both names have n bytes.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            bool la = a[i] >= 'a' && a[i] <= 'z';
            bool lb = b[i] >= 'a' && b[i] <= 'z';
            if (la != lb) return la ? -1 : 1;
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        }
    }
    return 0;
}

long long Utf16CodeUnitSum(std::string_view s) {
    long long sum = 0;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        size_t len = 1;
        // The bounds test keeps the trailing-byte reads inside the view. A byte that no branch
        // decodes, such as a stray continuation byte, keeps its own value and a length of 1.
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                 (s[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        }
        // Code points above the 16-bit range count as two surrogates. For U+1F600 the remainder is
        // 0xF600, which adds 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sum += 0xD800 + (cp >> 10);
            sum += 0xDC00 + (cp & 0x3FF);
        } else {
            sum += cp;
        }
        i += len;
    }
    return sum;
}

}  // namespace detail

// ------------------------------------------------------------------ InkList

void InkList::Add(const InkListItem& item, int value) {
    // An item already present keeps its old value even if the new one differs. This also keeps
    // items unique, which Remove and operator== rely on.
    if (!ContainsItem(item)) items_.emplace_back(item, value);
}

bool InkList::Remove(const InkListItem& item) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->first == item) {
            // Erasing invalidates the iterator, so the loop must end here; uniqueness means there
            // is no second match to look for.
            items_.erase(it);
            return true;
        }
    }
    return false;
}

bool InkList::ContainsItem(const InkListItem& item) const {
    for (const auto& e : items_)
        if (e.first == item) return true;
    return false;
}

bool InkList::ContainsItemNamed(std::string_view name) const {
    for (const auto& e : items_) {
        // A bare name matches under any origin, while an item without an origin also answers to
        // "?.name".
        if (e.first.itemName == name || e.first.fullName() == name) return true;
    }
    return false;
}

bool InkList::Contains(const InkList& other) const {
    if (other.items_.empty() || items_.empty()) return false;
    for (const auto& e : other.items_)
        if (!ContainsItem(e.first)) return false;
    return true;
}

const InkList::Entry* InkList::minItem() const {
    const Entry* best = nullptr;
    // The strict comparison keeps the first of equal values. The returned pointer refers into
    // items_, so changing the list can invalidate it.
    for (const auto& e : items_)
        if (!best || e.second < best->second) best = &e;
    return best;
}

const InkList::Entry* InkList::maxItem() const {
    const Entry* best = nullptr;
    for (const auto& e : items_)
        if (!best || e.second > best->second) best = &e;
    return best;
}

std::vector<InkList::Entry> InkList::orderedItems() const {
    std::vector<Entry> out = items_;
    // Sorts a copy, leaving insertion order intact in the list. Entries equal in both value and
    // origin keep that order because the sort is stable.
    std::stable_sort(out.begin(), out.end(), [](const Entry& x, const Entry& y) {
        if (x.second != y.second) return x.second < y.second;
        return detail::CollateNames(x.first.originName, y.first.originName) < 0;
    });
    return out;
}

InkList InkList::Union(const InkList& other) const {
    InkList r = *this;
    // Stored origins matter only if the result is empty; otherwise originNames() reads them from
    // the items.
    r.origins_ = originNames();
    for (const auto& e : other.items_) r.Add(e.first, e.second);
    return r;
}

InkList InkList::Intersect(const InkList& other) const {
    // Starts without stored origins, so an empty intersection reports no origin names, unlike
    // Without.
    InkList r;
    for (const auto& e : items_)
        if (other.ContainsItem(e.first)) r.items_.push_back(e);
    return r;
}

InkList InkList::Without(const InkList& other) const {
    InkList r = *this;
    // Origins are saved before items go: removing A.x from a list holding only A.x leaves an empty
    // list that still reports origin A.
    r.origins_ = originNames();
    for (const auto& e : other.items_) r.Remove(e.first);
    return r;
}

std::vector<std::string> InkList::originNames() const {
    if (items_.empty()) return origins_;
    std::vector<std::string> names;
    for (const auto& e : items_) {
        if (std::find(names.begin(), names.end(), e.first.originName) == names.end())
            names.push_back(e.first.originName);
    }
    return names;
}

std::string InkList::ToString() const {
    std::string s;
    bool first = true;
    for (const auto& e : orderedItems()) {
        if (!first) s += ", ";
        first = false;
        s += e.first.itemName;
    }
    return s;
}

bool InkList::operator==(const InkList& o) const {
    // With equal sizes and unique items, checking one direction is enough. The items' integer
    // values are not compared.
    if (items_.size() != o.items_.size()) return false;
    for (const auto& e : items_)
        if (!o.ContainsItem(e.first)) return false;
    return true;
}

// -------------------------------------------------------------------- Value

std::string Value::ToString() const {
    // type() is the variant's index cast to the enum, so the enumerators must stay in the order of
    // the variant's alternatives.
    switch (type()) {
        case Type::Null:
            return "";
        case Type::Bool:
            return asBool() ? "true" : "false";
        case Type::Int:
            return std::to_string(asInt());
        case Type::Float:
            return FormatFloat(asFloat());
        case Type::String:
            return asString();
        case Type::List:
            return asList().ToString();
        case Type::DivertTarget:
            return "DivertTargetValue(" + divertPath() + ")";
    }
    return "";
}

std::string FormatFloat(double f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f < 0 ? "-Infinity" : "Infinity";
    // Catches negative zero too, which therefore prints without a sign.
    if (f == 0) return "0";
    char buf[64];
    // Without a precision argument, to_chars writes the shortest digits that read back as the same
    // double. It adds no terminator, yet the scan and atoi below need one; the buffer has ample
    // room for it.
    auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    *res.ptr = 0;
    // buf: [-]d[.ddd]e[+-]xx
    std::string digits;
    bool neg = false;
    const char* p = buf;
    if (*p == '-') {
        neg = true;
        ++p;
    }
    while (*p && *p != 'e') {
        if (*p != '.') digits += *p;
        ++p;
    }
    int exp = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int k = static_cast<int>(digits.size());
    // n is where the decimal point falls, counted from the first digit, and k is the digit count.
    // 12.5 gives digits "125", exponent 1 and n = 2.
    int n = exp + 1;
    std::string out = neg ? "-" : "";
    // Whole numbers are padded with zeros: 1200 has digits "12" and n = 4, so two zeros follow.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(n - k, '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n);
        out += '.';
        out += digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // Small fractions get -n zeros after the point: 0.00015 has n = -3 and digits "15". The
        // range ends at 0.000001 (n = -5); 1e-7 takes the exponent form.
        out += "0.";
        out.append(-n, '0');
        out += digits;
    } else {
        // The exponent counts from the first digit, hence n - 1: 1e21 has n = 22 and prints as
        // "1e+21".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += (n - 1 >= 0) ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    // start marks the first byte not yet copied, so unescaped stretches are appended in one go.
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Bytes from 0x80 up pass through unchanged, leaving UTF-8 text unescaped.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // The pending run must go out before the escape to keep the order; start then skips the
        // escaped byte.
        out.append(s.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
    }
    // Copies what follows the last escape, or the whole string if nothing needed escaping.
    out.append(s.data() + start, s.size() - start);
    out += '"';
}

}  // namespace ink
