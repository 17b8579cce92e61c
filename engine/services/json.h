// JSON reading for engine data (scenes, templates, settings, levels): parses text with simdjson
// into a DOM and walks it through JsonValue, whose accessors know their own path in the document
// ("objects[3].components[1].speed") so that every type error names file, path and the problem.
#pragma once

#include <simdjson.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A malformed document or a value of the wrong shape. what() is the full message:
// "<source>:<line>:<column>: <message>" for syntax errors,
// "<source>: <path>: <message>" for values ("<source>: (root): ..." at the top level).
class JsonError : public std::runtime_error {
  public:
    JsonError(std::string source, std::string where, std::string message);

    const std::string& source() const { return source_; }
    // "12:5" for syntax errors, the value path for shape errors.
    const std::string& where() const { return where_; }
    const std::string& message() const { return message_; }

  private:
    std::string source_;
    std::string where_;
    std::string message_;
};

enum class JsonType { Null, Bool, Int, Float, String, Array, Object };

// "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
std::string_view JsonTypeName(JsonType type);

// Position of a byte offset in text: 1-based line, and 1-based column counted in characters.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition PositionOfOffset(std::string_view text, size_t offset);

// A view of one value in a JsonDocument; valid while the document lives.
class JsonValue {
  public:
    JsonValue(simdjson::dom::element element, std::shared_ptr<const std::string> source,
              std::string path);

    JsonType type() const;
    bool IsNull() const { return type() == JsonType::Null; }
    bool IsBool() const { return type() == JsonType::Bool; }
    // Integers are numbers too: IsNumber() is true for both Int and Float.
    bool IsNumber() const { return type() == JsonType::Int || type() == JsonType::Float; }
    bool IsString() const { return type() == JsonType::String; }
    bool IsArray() const { return type() == JsonType::Array; }
    bool IsObject() const { return type() == JsonType::Object; }

    // Where this value sits: "" for the root, "objects[3].components[1].speed" below it.
    const std::string& path() const { return path_; }
    // The document's source name (usually its file path).
    const std::string& source() const { return *source_; }

    // Typed reads; each throws JsonError naming source and path when the type does not fit.
    bool AsBool() const;
    // Accepts integers and integral numbers such as 2.0; range-checked.
    int AsInt() const;
    int64_t AsInt64() const;
    // Accepts any number.
    double AsDouble() const;
    float AsFloat() const;
    std::string_view AsString() const;

    // Object members. Find returns nullopt for a missing key; operator[] throws
    // "missing field 'key'". Both throw when this value is not an object.
    std::optional<JsonValue> Find(std::string_view key) const;
    JsonValue operator[](std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key).has_value(); }
    // Members in document order.
    std::vector<std::pair<std::string_view, JsonValue>> Members() const;

    // Array elements. At throws when out of range or not an array.
    size_t size() const;  // elements of an array, members of an object
    JsonValue At(size_t index) const;
    std::vector<JsonValue> Items() const;
    // A large array of numbers read in one pass without a JsonValue per element: every element
    // appended to out as a double. Returns the index of the first element that is not a number
    // (out then holds the ones before it), or nothing when all are. Throws when not an array.
    std::optional<size_t> ReadNumbers(std::vector<double>& out) const;

    // Optional fields with defaults: missing or null -> the default; present with the wrong
    // type -> JsonError (content mistakes are loud).
    bool GetBool(std::string_view key, bool defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // A JsonError about this value, for checks the accessors cannot make
    // (for example "unknown field 'sped'" or "expected one of linear, out-quad").
    JsonError Error(std::string message) const;

    simdjson::dom::element raw() const { return element_; }

  private:
    JsonValue Child(simdjson::dom::element e, std::string_view key) const;
    JsonValue Child(simdjson::dom::element e, size_t index) const;
    [[noreturn]] void ThrowType(std::string_view expected) const;

    simdjson::dom::element element_;
    std::shared_ptr<const std::string> source_;
    std::string path_;
};

// One parsed document. Owns the parser memory that its JsonValues point into; movable.
class JsonDocument {
  public:
    // Throws JsonError "<source>:<line>:<column>: <what is wrong>" for malformed text. A leading
    // UTF-8 byte-order mark is skipped (positions then count from after it).
    static JsonDocument Parse(std::string_view text, std::string sourceName);
    // Reads and parses a file; the source name is the path as given. Throws JsonError also
    // when the file cannot be read ("<path>: cannot read file: <reason>").
    static JsonDocument ParseFile(const std::filesystem::path& path);

    // Non-throwing forms, for loaders: nullopt and the same message in error.
    static std::optional<JsonDocument> TryParse(std::string_view text, std::string sourceName,
                                                std::string& error);
    static std::optional<JsonDocument> TryParseFile(const std::filesystem::path& path,
                                                    std::string& error);

    JsonValue root() const;
    const std::string& source() const { return *source_; }

  private:
    JsonDocument() = default;
    static std::optional<JsonDocument> ParseImpl(std::string_view text, std::string sourceName,
                                                 std::optional<JsonError>* error);

    std::unique_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
    std::shared_ptr<const std::string> source_;
};

// Reads a whole text file (content, JSON) into out; false (and a reason without the path in
// error) when it cannot. Goes through ReadOutsideFile, so only a regular file of at most
// kMaxTextFileBytes is read.
inline constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t{64} << 20;
bool ReadFileText(const std::filesystem::path& path, std::string& out, std::string& error);

}  // namespace engine
