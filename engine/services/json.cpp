/*
 * Parses JSON text with simdjson and hands out JsonValue views whose accessors check type and
 * range and throw a JsonError naming the source and the path. Parsing goes through ParseImpl; when
 * simdjson rejects the text, SyntaxLocator scans it again for the fault and PositionOfOffset turns
 * the offset into a line and column. Parse and ParseFile throw that error, TryParse and
 * TryParseFile return it as a string. Values and the string views they return point into the
 * document's parser, so the document must outlive them.
 */
#include "engine/services/json.h"

#include "engine/services/outside_file.h"
#include "engine/services/utf8.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// simdjson's default nesting limit; deeper documents are rejected.
constexpr size_t kMaxDepth = 1024;

// The power of ten of a number's leading digit: 2 for "123.4", -3 for "0.0012", 401 for "1e400".
long DecimalExponent(std::string_view number) {
    // Without an exponent e is npos, and substr then takes the whole number as the mantissa.
    size_t e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        // The cap keeps a very long exponent from overflowing; the caller needs just the sign of
        // the result.
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    if (!mantissa.empty() && mantissa[0] == '-') mantissa.remove_prefix(1);
    size_t dot = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, dot);
    size_t firstNonZero = whole.find_first_not_of('0');
    // Digits before the point decide when one is not zero: "12.5e3" gives 3 + 2 - 1 = 4, as in
    // 1.25e4.
    if (firstNonZero != std::string_view::npos)
        return exponent + long(whole.size() - firstNonZero) - 1;
    std::string_view fraction = dot == std::string_view::npos ? "" : mantissa.substr(dot + 1);
    size_t lead = fraction.find_first_not_of('0');
    // Otherwise zeros after the point lower the exponent: "0.05e4" gives 4 - 1 - 1 = 2, as in 5e2.
    // A number with no digit but zeros gives 0.
    return lead == std::string_view::npos ? 0 : exponent - long(lead) - 1;
}

// The offset counts bytes from the start of the scanned text.
struct SyntaxProblem {
    size_t offset;
    std::string message;
};

// Finds the first syntax error in text and says what is wrong there. simdjson reports only an
// error code, so when it rejects a document this second, simple pass locates the fault for the
// message the content author reads. It follows the JSON grammar as simdjson applies it.
class SyntaxLocator {
  public:
    explicit SyntaxLocator(std::string_view text) : s_(text) {}

    // Returns nullopt when it finds no fault, and ParseImpl then falls back to simdjson's message.
    // The position is not rewound, so an object serves for one run.
    std::optional<SyntaxProblem> Run() {
        SkipSpace();
        if (i_ >= s_.size()) return Fail("empty document, expected a value");
        if (!Value()) return problem_;
        SkipSpace();
        if (i_ < s_.size()) return Fail("unexpected " + Found() + " after the end of the document");
        return std::nullopt;
    }

  private:
    // One value, iteratively: containers push onto the stack instead of recursing.
    bool Value() {
        struct Frame {
            bool isObject;
        };
        // Holds the containers still open, innermost last. For [1,{}] the bracket is pushed, 1 is
        // read, the comma leads back to the outer loop, {} completes at once, and the closing
        // bracket pops the stack empty, which ends the value.
        std::vector<Frame> stack;
        for (;;) {
            SkipSpace();
            // Parse one value head.
            if (i_ >= s_.size()) return FailBool("expected a value, found the end of the text");
            char c = s_[i_];
            if (c == '{' || c == '[') {
                // Tested before the empty-container check, so with 1024 containers open even an
                // empty one is refused.
                if (stack.size() >= kMaxDepth)
                    return FailBool("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
                bool isObject = c == '{';
                ++i_;
                SkipSpace();
                char close = isObject ? '}' : ']';
                if (i_ < s_.size() && s_[i_] == close) {
                    ++i_;
                    // An empty container is a complete value; fall through to the separators.
                } else {
                    stack.push_back({isObject});
                    // In an object the key and colon are consumed here, so the outer loop always
                    // starts at a value.
                    if (isObject && !MemberKey()) return false;
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a complete value: separators and closers.
            for (;;) {
                // Nothing is open any more, so the value just finished was the outermost one.
                if (stack.empty()) return true;
                SkipSpace();
                bool isObject = stack.back().isObject;
                char close = isObject ? '}' : ']';
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    // A comma commits to another entry. In {"a":1,} this call fails at the brace;
                    // in [1,] the outer loop fails at the bracket because no value starts there.
                    if (isObject && !MemberKey()) return false;
                    break;  // next value
                }
                if (i_ < s_.size() && s_[i_] == close) {
                    ++i_;
                    stack.pop_back();
                    // The closed container is itself a complete value of its parent, so separators
                    // are checked again one level up.
                    continue;
                }
                return FailBool(std::string("expected ',' or '") + close + "' after " +
                                (isObject ? "an object member" : "an array element") + ", found " +
                                Found());
            }
        }
    }

    // '"key"' ws ':' inside an object.
    bool MemberKey() {
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] != '"')
            return FailBool("expected a member name in double quotes, found " + Found());
        if (!String()) return false;
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] != ':')
            return FailBool("expected ':' after the member name, found " + Found());
        ++i_;
        return true;
    }

    // Chooses the kind by the first character. Value has already checked that one exists.
    bool Scalar() {
        char c = s_[i_];
        if (c == '"') return String();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        if (c == 't') return Literal("true");
        if (c == 'f') return Literal("false");
        if (c == 'n') return Literal("null");
        return FailBool("expected a value, found " + Found());
    }

    // The end test refuses "nullx". The position stays on the first letter, where the error is
    // placed.
    bool Literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word || !AtValueEnd(i_ + word.size()))
            return FailBool("invalid literal, expected '" + std::string(word) + "'");
        i_ += word.size();
        return true;
    }

    // A scalar must be followed by white space, a separator or the end.
    bool AtValueEnd(size_t k) const {
        if (k >= s_.size()) return true;
        char c = s_[k];
        // A colon passes here so that [1:2] is reported by Value as a missing separator instead of
        // as a bad number.
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ']' ||
               c == '}' || c == ':';
    }

    // Scans ahead with k and moves i_ only on success. Faults of form are placed at the offending
    // character; leading zeros and range faults at the start of the number.
    bool Number() {
        size_t start = i_;
        auto digit = [&](size_t k) { return k < s_.size() && s_[k] >= '0' && s_[k] <= '9'; };
        size_t k = i_;
        if (s_[k] == '-') ++k;
        if (!digit(k)) return FailAt(k, "invalid number, expected a digit");
        if (s_[k] == '0') {
            ++k;
            // "012" is refused, while "0", "0.5" and "0e1" pass because no digit follows the zero.
            if (digit(k)) return FailAt(start, "invalid number, leading zeros are not allowed");
        } else {
            while (digit(k)) ++k;
        }
        bool integer = true;
        if (k < s_.size() && s_[k] == '.') {
            integer = false;
            ++k;
            if (!digit(k)) return FailAt(k, "invalid number, expected a digit after '.'");
            while (digit(k)) ++k;
        }
        if (k < s_.size() && (s_[k] == 'e' || s_[k] == 'E')) {
            integer = false;
            ++k;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
            if (!digit(k)) return FailAt(k, "invalid number, expected a digit in the exponent");
            while (digit(k)) ++k;
        }
        if (!AtValueEnd(k)) return FailAt(k, "invalid number, unexpected " + FoundAt(k));
        std::string_view text = s_.substr(start, k - start);
        if (integer) {
            // Integers must fit 64 bits (signed, or unsigned when positive).
            bool fits;
            // The sign picks the type, so the range runs from -9223372036854775808 to
            // 18446744073709551615.
            if (text[0] == '-') {
                int64_t v;
                fits = std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc();
            } else {
                uint64_t v;
                fits = std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc();
            }
            if (!fits) return FailAt(start, "integer does not fit in 64 bits");
        } else {
            // Too large is an error; too small reads as zero.
            double v = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars gives the same code for too large and too small, and the decimal exponent
            // tells them apart: 1e400 gives 400 and fails, 1e-400 gives -400 and passes.
            if (r.ec == std::errc::result_out_of_range && DecimalExponent(text) > 0)
                return FailAt(start, "number is out of range");
        }
        i_ = k;
        return true;
    }

    bool String() {
        // Kept so that a missing closing quote is reported at the opening one rather than at the
        // end of the text.
        size_t start = i_;
        ++i_;  // opening quote
        for (;;) {
            if (i_ >= s_.size()) return FailAt(start, "unterminated string");
            unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            // Raw line breaks and tabs fall in this range too; they must be written as \n and \t.
            if (c < 0x20)
                return FailBool("control character " + FoundByte(c) +
                                " in a string must be escaped");
            if (c == '\\') {
                if (!Escape()) return false;
                continue;
            }
            if (c >= 0x80) {
                size_t n = Utf8SequenceLength(s_, i_);
                if (n == 0) return FailBool("invalid UTF-8 " + FoundByte(c) + " in a string");
                // Skips the whole sequence, so its continuation bytes are not taken for the start
                // of another character.
                i_ += n;
                continue;
            }
            ++i_;
        }
    }

    // Only checks the escape and steps past it; nothing is decoded into a result. Most faults are
    // placed at the backslash, kept in at.
    bool Escape() {
        size_t at = i_;
        ++i_;
        if (i_ >= s_.size()) return FailAt(at, "unterminated string");
        char e = s_[i_];
        // strchr also matches the terminating zero of its list, so a zero byte in the text needs
        // the second test.
        if (std::strchr("\"\\/bfnrt", e) && e != '\0') {
            ++i_;
            return true;
        }
        if (e != 'u') return FailAt(at, "invalid escape sequence '\\" + std::string(1, e) + "'");
        ++i_;
        uint32_t unit;
        if (!Hex4(at, &unit)) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low surrogate.
            uint32_t low;
            // i_ is at most the text's size here, so substr cannot throw, and a tail that is too
            // short just compares unequal.
            if (s_.substr(i_, 2) != "\\u") return FailAt(at, "unpaired surrogate in a \\u escape");
            size_t lowAt = i_;
            i_ += 2;
            // Bad digits in the second half are reported at its own backslash, not at the first
            // one.
            if (!Hex4(lowAt, &low)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return FailAt(at, "unpaired surrogate in a \\u escape");
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return FailAt(at, "unpaired surrogate in a \\u escape");
        }
        return true;
    }

    // Reads four hex digits at i_, in either case, and leaves i_ after them. Errors go to at, the
    // start of the escape.
    bool Hex4(size_t at, uint32_t* out) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k, ++i_) {
            if (i_ >= s_.size()) return FailAt(at, "incomplete \\u escape");
            char h = s_[i_];
            int d = (h >= '0' && h <= '9')   ? h - '0'
                    : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                    : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                             : -1;
            if (d < 0) return FailAt(at, "invalid \\u escape, expected four hex digits");
            // Each digit shifts the earlier ones up by four bits: "00E9" gives 0, 0, 14, then 14 *
            // 16 + 9 = 233.
            v = v * 16 + uint32_t(d);
        }
        *out = v;
        return true;
    }

    void SkipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    std::string Found() const { return FoundAt(i_); }
    std::string FoundAt(size_t k) const {
        if (k >= s_.size()) return "the end of the text";
        unsigned char c = static_cast<unsigned char>(s_[k]);
        // Visible ASCII is quoted; a space, a control character or a byte of a longer character is
        // clearer as a hex value.
        if (c > 0x20 && c < 0x7F) return std::string("'") + char(c) + "'";
        return FoundByte(c);
    }
    static std::string FoundByte(unsigned char c) {
        static const char kHex[] = "0123456789ABCDEF";
        // One hex digit per half byte: 0xE9 gives index 14, 'E', then index 9, '9'.
        return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xF];
    }

    // For Run, which returns the problem directly. The parsing steps return bool instead and leave
    // the details in problem_, which Run passes on when Value fails.
    std::optional<SyntaxProblem> Fail(std::string message) {
        return SyntaxProblem{i_, std::move(message)};
    }
    bool FailBool(std::string message) { return FailAt(i_, std::move(message)); }
    bool FailAt(size_t offset, std::string message) {
        problem_ = SyntaxProblem{offset, std::move(message)};
        return false;
    }

    // A view, so the text must stay alive while the locator is used.
    std::string_view s_;
    size_t i_ = 0;
    std::optional<SyntaxProblem> problem_;
};

// Decides whether Child can write a key after a dot or must quote it. A key starting with a digit
// is not plain, which also keeps a path from looking like a line number in JsonError.
bool IsPlainKey(std::string_view key) {
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The switch has already established the type, so the unchecked value_unsafe reads are valid.
std::string NumberText(simdjson::dom::element e) {
    switch (e.type()) {
        case simdjson::dom::element_type::INT64:
            return std::to_string(int64_t(e.get_int64().value_unsafe()));
        case simdjson::dom::element_type::UINT64:
            return std::to_string(uint64_t(e.get_uint64().value_unsafe()));
        case simdjson::dom::element_type::DOUBLE: {
            char buffer[64];
            // Writes the shortest text that reads back as the same double, so 0.1 appears as 0.1.
            // The buffer is ample for that form.
            auto r = std::to_chars(buffer, buffer + sizeof buffer, e.get_double().value_unsafe());
            return std::string(buffer, r.ptr);
        }
        default:
            return "";
    }
}

// Completes the "found ..." half of type errors. Numbers include their value, while strings and
// containers are named by kind to keep the message short.
std::string DescribeFound(simdjson::dom::element e) {
    switch (e.type()) {
        case simdjson::dom::element_type::ARRAY:
            return "an array";
        case simdjson::dom::element_type::OBJECT:
            return "an object";
        case simdjson::dom::element_type::INT64:
        case simdjson::dom::element_type::UINT64:
            return "the integer " + NumberText(e);
        case simdjson::dom::element_type::DOUBLE:
            return "the number " + NumberText(e);
        case simdjson::dom::element_type::STRING:
            return "a string";
        case simdjson::dom::element_type::BOOL:
            return "a boolean";
        case simdjson::dom::element_type::NULL_VALUE:
            return "null";
    }
    return "a value";
}

}  // namespace

// A place starting with a digit is a line and column and joins as "a.json:3:7: message"; another
// is a path and joins as "a.json: items[2].hp: message". The base class is initialised before the
// members, so the strings are read before they are moved.
JsonError::JsonError(std::string source, std::string where, std::string message)
    : std::runtime_error(
          source +
          (where.empty() ? "" : (where[0] >= '0' && where[0] <= '9' ? ":" + where : ": " + where)) +
          ": " + message),
      source_(std::move(source)),
      where_(std::move(where)),
      message_(std::move(message)) {}

std::string_view JsonTypeName(JsonType type) {
    switch (type) {
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "a boolean";
        case JsonType::Int:
            return "an integer";
        case JsonType::Float:
            return "a number";
        case JsonType::String:
            return "a string";
        case JsonType::Array:
            return "an array";
        case JsonType::Object:
            return "an object";
    }
    return "a value";
}

// Lines end at '\n' and columns count characters. In "a\né!" the '!' has offset 4: the newline
// sets column 1, the first byte of é makes it 2, and its second byte adds nothing. An offset past
// the end is treated as the end.
TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    TextPosition pos;
    size_t end = offset < text.size() ? offset : text.size();
    for (size_t k = 0; k < end; ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == '\n') {
            ++pos.line;
            pos.column = 1;
        } else if ((c & 0xC0) != 0x80) {  // count characters, not continuation bytes
            ++pos.column;
        }
    }
    return pos;
}

// ---- JsonValue ----

JsonValue::JsonValue(simdjson::dom::element element, std::shared_ptr<const std::string> source,
                     std::string path)
    : element_(element), source_(std::move(source)), path_(std::move(path)) {}

JsonType JsonValue::type() const {
    switch (element_.type()) {
        case simdjson::dom::element_type::ARRAY:
            return JsonType::Array;
        case simdjson::dom::element_type::OBJECT:
            return JsonType::Object;
        // Both integer kinds are Int, so an Int value can still be too large for AsInt64.
        case simdjson::dom::element_type::INT64:
        case simdjson::dom::element_type::UINT64:
            return JsonType::Int;
        case simdjson::dom::element_type::DOUBLE:
            return JsonType::Float;
        case simdjson::dom::element_type::STRING:
            return JsonType::String;
        case simdjson::dom::element_type::BOOL:
            return JsonType::Bool;
        case simdjson::dom::element_type::NULL_VALUE:
            return JsonType::Null;
    }
    return JsonType::Null;
}

// Builds the error without throwing it. An empty path belongs to the top value and is shown as
// "(root)".
JsonError JsonValue::Error(std::string message) const {
    return JsonError(*source_, path_.empty() ? "(root)" : path_, std::move(message));
}

// Always throws, so code after a call to it can rely on the type test having passed.
void JsonValue::ThrowType(std::string_view expected) const {
    throw Error("expected " + std::string(expected) + ", found " + DescribeFound(element_));
}

bool JsonValue::AsBool() const {
    bool v;
    if (element_.get_bool().get(v) != simdjson::SUCCESS) ThrowType("a boolean");
    return v;
}

int64_t JsonValue::AsInt64() const {
    switch (element_.type()) {
        case simdjson::dom::element_type::INT64:
            return element_.get_int64().value_unsafe();
        case simdjson::dom::element_type::UINT64:
            // simdjson uses this kind just for integers above the int64 maximum, so the value
            // cannot fit; 9223372036854775808 is the smallest.
            throw Error("integer " + NumberText(element_) + " is out of range");
        case simdjson::dom::element_type::DOUBLE: {
            double d = element_.get_double().value_unsafe();
            // A whole number written as a float is accepted: 3.0 and 3e2 read as 3 and 300, while
            // 2.5 is a type error.
            if (d != std::floor(d)) ThrowType("an integer");
            // 2^63 is exactly representable; anything at or past it does not fit.
            if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
                throw Error("integer " + NumberText(element_) + " is out of range");
            return int64_t(d);
        }
        default:
            ThrowType("an integer");
    }
}

int JsonValue::AsInt() const {
    int64_t v = AsInt64();
    // Checked in 64 bits before narrowing, so 2147483648 is an error where int has 32 bits instead
    // of wrapping.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw Error("integer " + std::to_string(v) + " is out of range");
    return int(v);
}

// Accepts every number kind. Integers beyond 2^53 may round to the nearest double:
// 9007199254740993 becomes 9007199254740992.
double JsonValue::AsDouble() const {
    switch (element_.type()) {
        case simdjson::dom::element_type::INT64:
            return double(element_.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return double(element_.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            return element_.get_double().value_unsafe();
        default:
            ThrowType("a number");
    }
}

float JsonValue::AsFloat() const {
    double d = AsDouble();
    // Past half a unit above the largest float, the value would round to infinity.
    const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The largest float is 2^128 - 2^104 and its neighbours are 2^104 apart, so the limit is 2^128
    // - 2^103. The limit itself would also round to infinity, hence >= rather than >.
    if (std::fabs(d) >= limit) throw Error("number " + NumberText(element_) + " is out of range");
    return float(d);
}

// The view points into the parser's memory; copy it if it has to outlive the document.
std::string_view JsonValue::AsString() const {
    std::string_view v;
    if (element_.get_string().get(v) != simdjson::SUCCESS) ThrowType("a string");
    return v;
}

// Extends the path used in error messages: from "items[2]", key "hp" gives items[2].hp and key
// "max speed" gives items[2]["max speed"].
JsonValue JsonValue::Child(simdjson::dom::element e, std::string_view key) const {
    std::string path = path_;
    if (IsPlainKey(key)) {
        // At the root there is nothing to separate, so the path does not begin with a dot.
        if (!path.empty()) path += '.';
        path += key;
    } else {
        // Keys that would read ambiguously in a dotted path are quoted.
        path += "[\"";
        path += key;
        path += "\"]";
    }
    return JsonValue(e, source_, std::move(path));
}

JsonValue JsonValue::Child(simdjson::dom::element e, size_t index) const {
    return JsonValue(e, source_, path_ + "[" + std::to_string(index) + "]");
}

// nullopt means the field is missing; a field set to null comes back as a value. Asking something
// other than an object throws. The lookup scans the fields in order, so repeated lookups in a big
// object are better done with Members.
std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    simdjson::dom::object object;
    if (element_.get_object().get(object) != simdjson::SUCCESS) ThrowType("an object");
    simdjson::dom::element e;
    if (object.at_key(key).get(e) != simdjson::SUCCESS) return std::nullopt;
    return Child(e, key);
}

JsonValue JsonValue::operator[](std::string_view key) const {
    std::optional<JsonValue> v = Find(key);
    // Reported at this value's path, because the missing field has none of its own.
    if (!v) throw Error("missing field '" + std::string(key) + "'");
    return *v;
}

// Keeps the document's order and repeated keys. The keys are views into the parser's memory, while
// each value carries its own path string.
std::vector<std::pair<std::string_view, JsonValue>> JsonValue::Members() const {
    simdjson::dom::object object;
    if (element_.get_object().get(object) != simdjson::SUCCESS) ThrowType("an object");
    std::vector<std::pair<std::string_view, JsonValue>> out;
    for (auto field : object) out.emplace_back(field.key, Child(field.value, field.key));
    return out;
}

size_t JsonValue::size() const {
    simdjson::dom::array array;
    // Failure here just means this is not an array; the type error comes after the object test has
    // failed too.
    if (element_.get_array().get(array) == simdjson::SUCCESS) return array.size();
    simdjson::dom::object object;
    if (element_.get_object().get(object) == simdjson::SUCCESS) return object.size();
    ThrowType("an array or an object");
}

JsonValue JsonValue::At(size_t index) const {
    simdjson::dom::array array;
    if (element_.get_array().get(array) != simdjson::SUCCESS) ThrowType("an array");
    simdjson::dom::element e;
    // at walks the array from its start, so a loop over all elements should use Items instead.
    if (array.at(index).get(e) != simdjson::SUCCESS)
        throw Error("index " + std::to_string(index) + " is past the end (" +
                    std::to_string(array.size()) + " elements)");
    return Child(e, index);
}

std::vector<JsonValue> JsonValue::Items() const {
    simdjson::dom::array array;
    if (element_.get_array().get(array) != simdjson::SUCCESS) ThrowType("an array");
    std::vector<JsonValue> out;
    size_t index = 0;
    // The index goes into each element's path, so an error in the third one names [2].
    for (simdjson::dom::element e : array) out.push_back(Child(e, index++));
    return out;
}

// Bulk read that builds no JsonValue or path per element. Returns the index of the first element
// that is not a number, or nullopt when there is none. Numbers are appended to out and stay there
// on failure: [1, 2.5, "x"] adds 1 and 2.5 and returns 2.
std::optional<size_t> JsonValue::ReadNumbers(std::vector<double>& out) const {
    simdjson::dom::array array;
    if (element_.get_array().get(array) != simdjson::SUCCESS) ThrowType("an array");
    size_t index = 0;
    for (simdjson::dom::element e : array) {
        switch (e.type()) {
            case simdjson::dom::element_type::INT64:
                out.push_back(double(e.get_int64().value_unsafe()));
                break;
            case simdjson::dom::element_type::UINT64:
                out.push_back(double(e.get_uint64().value_unsafe()));
                break;
            case simdjson::dom::element_type::DOUBLE:
                out.push_back(e.get_double().value_unsafe());
                break;
            default:
                return index;
        }
        ++index;
    }
    return std::nullopt;
}

// A missing field and an explicit null both give the default; a field of another type still
// throws, so mistakes in content are not hidden. The other Get methods follow the same rule.
bool JsonValue::GetBool(std::string_view key, bool defaultValue) const {
    auto v = Find(key);
    return v && !v->IsNull() ? v->AsBool() : defaultValue;
}

int JsonValue::GetInt(std::string_view key, int defaultValue) const {
    auto v = Find(key);
    // Range and whole-number checks come from AsInt, so 2.0 gives 2 and 2.5 throws.
    return v && !v->IsNull() ? v->AsInt() : defaultValue;
}

double JsonValue::GetDouble(std::string_view key, double defaultValue) const {
    auto v = Find(key);
    return v && !v->IsNull() ? v->AsDouble() : defaultValue;
}

float JsonValue::GetFloat(std::string_view key, float defaultValue) const {
    auto v = Find(key);
    return v && !v->IsNull() ? v->AsFloat() : defaultValue;
}

std::string JsonValue::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Find(key);
    // Both choices are views; the copy made here lets the result outlive the document.
    return std::string(v && !v->IsNull() ? v->AsString() : defaultValue);
}

// ---- JsonDocument ----

std::optional<JsonDocument> JsonDocument::ParseImpl(std::string_view text, std::string sourceName,
                                                    std::optional<JsonError>* error) {
    JsonDocument doc;
    // On the heap because root_ points into the parser: moving the document moves the pointer, not
    // the parser, and root_ stays valid.
    doc.parser_ = std::make_unique<simdjson::dom::parser>();
    // Shared with the values, so they can name the source in errors without copying the string.
    doc.source_ = std::make_shared<const std::string>(std::move(sourceName));
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not content.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // simdjson reads in blocks past the end of the text and needs the padding. The parser keeps
    // its own copy of strings and numbers, so this buffer can go when the function returns.
    simdjson::padded_string padded(text);
    simdjson::error_code code = doc.parser_->parse(padded).get(doc.root_);
    if (code == simdjson::SUCCESS) return doc;

    // These codes concern size and memory rather than syntax, so there is no position to look for
    // and the place is left empty.
    if (code == simdjson::CAPACITY || code == simdjson::MEMALLOC) {
        error->emplace(*doc.source_, "",
                       std::string("cannot parse: ") + simdjson::error_message(code));
    } else if (std::optional<SyntaxProblem> problem = SyntaxLocator(text).Run()) {
        // Uses the same view the locator scanned, so a removed byte-order mark does not shift the
        // column.
        TextPosition pos = PositionOfOffset(text, problem->offset);
        error->emplace(*doc.source_, std::to_string(pos.line) + ":" + std::to_string(pos.column),
                       problem->message);
    } else {
        // The locator found nothing: report the parser's own words at the start.
        error->emplace(*doc.source_, "1:1", simdjson::error_message(code));
    }
    return std::nullopt;
}

std::optional<JsonDocument> JsonDocument::TryParse(std::string_view text, std::string sourceName,
                                                   std::string& error) {
    std::optional<JsonError> problem;
    std::optional<JsonDocument> doc = ParseImpl(text, std::move(sourceName), &problem);
    // ParseImpl fills problem on each path that returns nullopt, so it can be read here. On
    // success error is left untouched.
    if (!doc) error = problem->what();
    return doc;
}

JsonDocument JsonDocument::Parse(std::string_view text, std::string sourceName) {
    std::optional<JsonError> problem;
    std::optional<JsonDocument> doc = ParseImpl(text, std::move(sourceName), &problem);
    if (!doc) throw *problem;
    // The explicit move is needed because the document owns its parser through a unique_ptr and
    // cannot be copied.
    return std::move(*doc);
}

// Read failures and syntax errors arrive in the same string, both starting with the path.
std::optional<JsonDocument> JsonDocument::TryParseFile(const std::filesystem::path& path,
                                                       std::string& error) {
    std::string text;
    std::string readError;
    if (!ReadFileText(path, text, readError)) {
        error = path.string() + ": cannot read file: " + readError;
        return std::nullopt;
    }
    return TryParse(text, path.string(), error);
}

// The throwing twin of TryParseFile. A read failure has no place in the text, so the message goes
// straight from the path to the reason.
JsonDocument JsonDocument::ParseFile(const std::filesystem::path& path) {
    std::string text;
    std::string readError;
    if (!ReadFileText(path, text, readError))
        throw JsonError(path.string(), "", "cannot read file: " + readError);
    return Parse(text, path.string());
}

// The empty path is the start from which Child builds the paths of all values below.
JsonValue JsonDocument::root() const {
    return JsonValue(root_, source_, "");
}

bool ReadFileText(const std::filesystem::path& path, std::string& out, std::string& error) {
    FileReadError failure;
    // The size limit is handed to the reader; a refusal comes back as a reason like other
    // failures.
    if (ReadOutsideFile(path, kMaxTextFileBytes, &out, &failure)) return true;
    error = failure.reason;
    return false;
}

}  // namespace engine
