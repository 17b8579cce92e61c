// JSON writing: a small streaming writer for the engine's own output (settings, state, tool
// output). Strings are escaped (control characters as \uXXXX or their short forms, non-ASCII kept
// as UTF-8, invalid UTF-8 bytes replaced by U+FFFD so the output always parses); numbers use the
// shortest form that reads back to the same value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
  public:
    // pretty: members and elements on their own lines, indented by `indent` spaces.
    explicit JsonWriter(bool pretty = false, int indent = 2);

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The next value is this member of the current object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    JsonWriter& UInt(uint64_t value);
    // Shortest round-trip form; integral values get ".0" so they read back as numbers with a
    // fraction, not integers. NaN and infinities have no JSON form and are written as null.
    JsonWriter& Float(float value);
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value already written as JSON text, inserted as is.
    JsonWriter& Raw(std::string_view json);

    // Key and value in one call.
    JsonWriter& Member(std::string_view key, std::string_view value) {
        return Key(key).String(value);
    }
    JsonWriter& Member(std::string_view key, const char* value) { return Key(key).String(value); }
    JsonWriter& Member(std::string_view key, int value) { return Key(key).Int(value); }
    JsonWriter& Member(std::string_view key, int64_t value) { return Key(key).Int(value); }
    JsonWriter& Member(std::string_view key, float value) { return Key(key).Float(value); }
    JsonWriter& Member(std::string_view key, double value) { return Key(key).Double(value); }
    JsonWriter& Member(std::string_view key, bool value) { return Key(key).Bool(value); }

    // The text so far (complete once every object and array is closed).
    const std::string& str() const { return out_; }
    std::string Take() { return std::move(out_); }

    // value as a quoted, escaped JSON string.
    static std::string Quote(std::string_view value);
    // Shortest round-trip text of a number, as Float/Double write it.
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

  private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();

    struct Level {
        bool isObject;
        int count;
    };
    std::string out_;
    std::vector<Level> stack_;
    bool pretty_;
    int indent_;
    bool afterKey_ = false;
};

}  // namespace engine
