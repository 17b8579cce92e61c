/*
 * Builds JSON text by appending to one string as calls arrive, with no tree in between. A stack
 * with one entry per open object or array counts what has been written at that depth, which
 * decides commas, line breaks and indentation. Keys and values pass through BeforeValue, which
 * puts the separator in front, so nothing has to be taken back when a container closes. In an
 * object, Key must come directly before its value.
 */
#include "engine/services/json_writer.h"

#include "engine/services/utf8.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

void AppendQuoted(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    size_t i = 0;
    while (i < s.size()) {
        // Unsigned, because where char is signed a byte such as 0xC3 would be negative and miss
        // the 0x80 test below.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            size_t n = Utf8SequenceLength(s, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
                // Only the bad byte is skipped, so valid text right after it survives.
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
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
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(char(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}

// Works in the type it is given: 0.1f gives "0.1", while widening it to double first would give
// "0.10000000149011612".
template <class F>
std::string FormatShortest(F value) {
    // to_chars would write "inf" or "nan", which JSON does not allow.
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Keep the value a number with a fraction when read back ("1.0", not "1").
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

JsonWriter::JsonWriter(bool pretty, int indent) : pretty_(pretty), indent_(indent) {}

void JsonWriter::NewLine() {
    out_.push_back('\n');
    out_.append(stack_.size() * size_t(indent_), ' ');
}

// For {"a":1,"b":2}, key "a" raises count from 0 to 1 without a comma, its value only clears
// afterKey_, and key "b" finds count 1 and writes the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& level = stack_.back();
    if (level.count++ > 0) out_.push_back(',');
    if (pretty_) NewLine();
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    out_.push_back(bracket);
    stack_.push_back({bracket == '{', 0});
}

void JsonWriter::Close(char bracket) {
    if (stack_.empty()) return;
    bool hadItems = stack_.back().count > 0;
    // Popped before NewLine, so the bracket gets the indentation of the outer level; an empty
    // container stays "{}" or "[]".
    stack_.pop_back();
    afterKey_ = false;
    if (pretty_ && hadItems) NewLine();
    out_.push_back(bracket);
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendQuoted(out_, key);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the end comes from result.ptr; the longest int64_t takes
    // 20 characters.
    out_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    BeforeValue();
    out_ += FormatShortest(value);
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    BeforeValue();
    out_ += FormatShortest(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

// Counts as one value for commas; the text is neither checked nor re-indented in pretty mode.
JsonWriter& JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out_.append(json);
    return *this;
}

std::string JsonWriter::Quote(std::string_view value) {
    std::string out;
    AppendQuoted(out, value);
    return out;
}

std::string JsonWriter::FormatFloat(float value) {
    return FormatShortest(value);
}
std::string JsonWriter::FormatDouble(double value) {
    return FormatShortest(value);
}

}  // namespace engine
