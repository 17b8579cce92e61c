/*
 * Converts the save list to indented JSON and back, with the SaveRecord field lists driving both
 * directions. For writing, RecordWriter walks a record and feeds keys and values to JsonWriter,
 * which handles commas and layout. For reading, the text is validated in full, then
 * JsonRecordReader turns the same field list into a table of member readers and JsonReader matches
 * the object's keys against it as they come. Reading is strict: an unknown, repeated or missing
 * member ends it, and the first failure leaves its reason in the caller's error string with a path
 * such as "DataList[0].GameState.playerName".
 */
#include "game/persistence/save_json.h"

#include <simdjson.h>

#include "engine/services/json_writer.h"
#include "game/persistence/save_fields.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace game {
namespace {

// ---- Writing ----

// Appends `s` as a JSON string literal; invalid UTF-8 sequences become U+FFFD.
void AppendString(std::string& out, std::string_view s) {
    out += engine::JsonWriter::Quote(s);
}

// JSON has no literals for NaN or the infinities, so they are written as strings.
// JsonReader::Float accepts exactly these three spellings, so the two must change together.
void AppendFloat(std::string& out, float f) {
    if (std::isnan(f)) {
        out += "\"NaN\"";
    } else if (std::isinf(f)) {
        out += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[32];
        // Without a precision, to_chars gives the shortest text that reads back as the same float,
        // whatever the locale: 0.1f is written as 0.1. The buffer is ample for that form, so the
        // error code is not looked at.
        const auto res = std::to_chars(buf, buf + sizeof buf, f);
        out.append(buf, res.ptr);
    }
}

// Builds the text piece by piece with two spaces of indent per open container. Callers must pair
// each Begin with its End and, inside an object, call Key before each value; nothing here checks
// that.
class JsonWriter {
  public:
    // Moves the text out, so the writer is finished after this call.
    std::string Take() { return std::move(out_); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view name) {
        Separator();
        AppendString(out_, name);
        out_ += ": ";
        // Set after Separator has run, since Separator would clear the flag and leave out the
        // comma and line break that belong before the key.
        afterKey_ = true;
    }
    void Null() { Scalar("null"); }
    void Bool(bool b) { Scalar(b ? "true" : "false"); }
    void Float(float f) {
        Separator();
        AppendFloat(out_, f);
    }
    void String(const std::optional<std::string>& s) {
        if (!s) return Null();
        Separator();
        AppendString(out_, *s);
    }

  private:
    // Before a value or key: a comma after an earlier sibling, then a new line and indent.
    void Separator() {
        // The value after a key stays on the key's line, and the key has already been counted as
        // the child, so the value must not be counted again.
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        // No container is open at the top level, so the outermost value starts without a line
        // break.
        if (!counts_.empty()) {
            // The old count decides the comma: the first child sees 0 and gets none, the second
            // sees 1 and gets one.
            if (counts_.back()++ > 0) out_ += ',';
            NewLine();
        }
    }
    void NewLine() {
        out_ += '\n';
        out_.append(counts_.size() * 2, ' ');
    }
    void Scalar(std::string_view text) {
        Separator();
        out_ += text;
    }
    void Open(char c) {
        // Runs before the push so that the new container counts as a child of its parent;
        // afterwards the comma and the indent would be worked out for the wrong level.
        Separator();
        out_ += c;
        counts_.push_back(0);
    }
    void Close(char c) {
        // Read before the pop, which in turn comes before NewLine so that the closing bracket
        // lines up with the parent's indent. A container without children closes on the same line,
        // as {} or [].
        const bool empty = counts_.back() == 0;
        counts_.pop_back();
        if (!empty) NewLine();
        out_ += c;
    }

    std::string out_;
    // One entry per open container, innermost last, holding how many children it has so far; its
    // size is the indent depth.
    std::vector<int> counts_;
    bool afterKey_ = false;
};

// Writes a record as an object of its fields, in field-list order.
class RecordWriter {
  public:
    explicit RecordWriter(JsonWriter& w) : w_(w) {}

    template <SaveRecordType T>
    void Write(const T& record) {
        w_.BeginObject();
        SaveRecord<T>::Fields(*this, record);
        w_.EndObject();
    }

    // One field, as the field list calls it.
    template <class V, class... Tag>
    void operator()(std::string_view name, const V& value, Tag...) {
        // The tag is dropped, because a .NET list and an array look the same in JSON.
        w_.Key(name);
        Write(value);
    }

  private:
    // These overloads peel a member's type layer by layer. DataList goes through the optional
    // overload, then the vector one, then the optional one again for each item, and reaches the
    // public record Write, whose constraint keeps it from taking strings, vectors or optionals.
    void Write(bool b) { w_.Bool(b); }
    void Write(float f) { w_.Float(f); }
    void Write(const std::string& s) { w_.String(s); }
    template <class T>
    void Write(const std::optional<T>& v) {
        // An absent member is written as null rather than left out, because the reader rejects an
        // object that lacks one of its fields.
        if (!v) return w_.Null();
        Write(*v);
    }
    template <class T>
    void Write(const std::vector<T>& items) {
        w_.BeginArray();
        for (const auto& item : items) Write(item);
        w_.EndArray();
    }

    JsonWriter& w_;
};

// ---- Reading ----

using simdjson::ondemand::json_type;
using Value = simdjson::ondemand::value;

// Typed reads on top of simdjson's on-demand values, each returning false once the error is set.
// Such a value is read from the text as it is consumed, so each one is meant to be taken once and
// in document order.
class JsonReader {
  public:
    explicit JsonReader(std::string& error) : error_(error) {}

    // Always returns false, so a caller can record the reason and give up in one statement.
    bool Fail(const std::string& path, std::string_view what) {
        error_ = (path.empty() ? std::string("top level") : path) + ": " + std::string(what);
        return false;
    }
    bool Fail(const std::string& path, simdjson::error_code code) {
        return Fail(path, std::string("malformed JSON (") + simdjson::error_message(code) + ")");
    }

    // Reads an object whose members are exactly `fields`, in any order.
    using Field = std::pair<std::string_view, std::function<bool(Value&, const std::string&)>>;
    // Members are handled in the order of the text, not of `fields`, and `seen` records which have
    // turned up. The path grows with the nesting: "SaveTime" inside "DataList[1]" is reported as
    // "DataList[1].SaveTime".
    bool Object(Value& v, const std::string& path, const std::vector<Field>& fields) {
        simdjson::ondemand::object obj;
        // Checked ahead of get_object so that a wrong type is reported as "expected an object"
        // rather than as malformed JSON.
        if (!IsType(v, path, json_type::object, "an object")) return false;
        if (auto err = v.get_object().get(obj)) return Fail(path, err);
        std::vector<bool> seen(fields.size(), false);
        for (auto field : obj) {
            std::string_view key;
            if (auto err = field.unescaped_key().get(key)) return Fail(path, err);
            const std::string sub = path.empty() ? std::string(key) : path + "." + std::string(key);
            size_t i = 0;
            while (i < fields.size() && fields[i].first != key) ++i;
            if (i == fields.size()) return Fail(sub, "unknown member");
            // Without this check, a repeated member would overwrite the first value.
            if (seen[i]) return Fail(sub, "member given twice");
            seen[i] = true;
            Value fv;
            if (auto err = field.value().get(fv)) return Fail(sub, err);
            // The member's reader has already set the error, with a more exact path, so it is only
            // passed on.
            if (!fields[i].second(fv, sub)) return false;
        }
        // With several members missing, the first in field-list order is the one named.
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!seen[i]) {
                const std::string name(fields[i].first);
                return Fail(path.empty() ? name : path + "." + name, "missing member");
            }
        }
        return true;
    }

    bool Bool(Value& v, const std::string& path, bool& out) {
        if (!IsType(v, path, json_type::boolean, "true or false")) return false;
        if (auto err = v.get_bool().get(out)) return Fail(path, err);
        return true;
    }

    bool Float(Value& v, const std::string& path, float& out) {
        json_type t;
        if (auto err = v.type().get(t)) return Fail(path, err);
        if (t == json_type::string) {
            std::string_view s;
            if (auto err = v.get_string().get(s)) return Fail(path, err);
            if (s == "NaN")
                out = std::nanf("");
            else if (s == "Infinity")
                out = INFINITY;
            else if (s == "-Infinity")
                out = -INFINITY;
            else
                return Fail(path, "expected a number (or \"NaN\", \"Infinity\", \"-Infinity\")");
            return true;
        }
        if (t != json_type::number) return Fail(path, "expected a number");
        // Parse the token itself as a float: going through double could round twice.
        std::string_view token = v.raw_json_token();
        // The raw token can carry the white space that follows it, such as "0.5" and a line break.
        // The check below wants from_chars to use up the whole token, so the blanks have to go
        // first.
        while (!token.empty() && (token.back() == ' ' || token.back() == '\n' ||
                                  token.back() == '\r' || token.back() == '\t')) {
            token.remove_suffix(1);
        }
        // The double itself is not used: get_double checks the number's syntax and consumes the
        // value, while the result comes from the token taken beforehand.
        double check;
        if (auto err = v.get_double().get(check)) return Fail(path, err);
        const auto res = std::from_chars(token.data(), token.data() + token.size(), out);
        // A number can be valid as a double and still not fit here: 1e40 passes get_double and is
        // refused at this point.
        if (res.ec == std::errc::result_out_of_range) {
            return Fail(path, "number out of the range of a 32-bit float");
        }
        if (res.ec != std::errc() || res.ptr != token.data() + token.size()) {
            return Fail(path, "expected a number");
        }
        return true;
    }

    // Returns through `isNull` whether the value is JSON null (and consumes it if so).
    bool Null(Value& v, const std::string& path, bool& isNull) {
        // Asking for the type does not consume the value, so when it is not null the caller can
        // still read it.
        json_type t;
        if (auto err = v.type().get(t)) return Fail(path, err);
        isNull = t == json_type::null;
        if (isNull) {
            bool really;
            if (auto err = v.is_null().get(really)) return Fail(path, err);
            if (!really) return Fail(path, "malformed null");
        }
        return true;
    }

    // Keeps null and "" apart: null empties the optional, while "" leaves it holding an empty
    // string.
    bool String(Value& v, const std::string& path, std::optional<std::string>& out) {
        bool isNull;
        if (!Null(v, path, isNull)) return false;
        if (isNull) {
            out.reset();
            return true;
        }
        return String(v, path, out.emplace());
    }

    bool String(Value& v, const std::string& path, std::string& out) {
        if (!IsType(v, path, json_type::string, "a string or null")) return false;
        std::string_view s;
        if (auto err = v.get_string().get(s)) return Fail(path, err);
        // Copies the characters, since the view points into the parser's buffer and would not
        // outlive the parser.
        out.assign(s);
        return true;
    }

    template <class T, class ReadItem>
    bool Array(Value& v, const std::string& path, std::optional<std::vector<T>>& out,
               ReadItem readItem) {
        bool isNull;
        if (!Null(v, path, isNull)) return false;
        // Null leaves the optional empty, while [] goes on to give an empty vector, matching what
        // RecordWriter writes for each.
        out.reset();
        if (isNull) return true;
        if (!IsType(v, path, json_type::array, "an array or null")) return false;
        simdjson::ondemand::array arr;
        if (auto err = v.get_array().get(arr)) return Fail(path, err);
        auto& items = out.emplace();
        for (auto element : arr) {
            const std::string sub = path + "[" + std::to_string(items.size()) + "]";
            // Far above any real save (three slots, a handful of characters), and a bound on
            // the records a hostile file can make before the save's own size check.
            constexpr size_t kMaxItems = 65536;
            // Tested before the item is added, so exactly 65536 items pass and the next one, index
            // 65536, fails.
            if (items.size() == kMaxItems)
                return Fail(sub, "more than " + std::to_string(kMaxItems) + " items");
            Value ev;
            if (auto err = element.get(ev)) return Fail(sub, err);
            // The item is created in the vector and filled in place. The reference holds because
            // the vector does not grow again until readItem has returned.
            if (!readItem(ev, sub, items.emplace_back())) return false;
        }
        return true;
    }

    // An optional record: null, or an object read by `read`.
    template <class T, class Read>
    bool Optional(Value& v, const std::string& path, std::optional<T>& out, Read read) {
        bool isNull;
        if (!Null(v, path, isNull)) return false;
        out.reset();
        if (isNull) return true;
        // The record is created first and filled in place, so a failed read leaves it partly
        // filled; the top-level caller then drops the whole list.
        return read(v, path, out.emplace());
    }

  private:
    bool IsType(Value& v, const std::string& path, json_type want, std::string_view what) {
        json_type t;
        if (auto err = v.type().get(t)) return Fail(path, err);
        if (t != want) return Fail(path, "expected " + std::string(what));
        return true;
    }

    std::string& error_;
};

// Reads a record from an object holding exactly its fields.
class JsonRecordReader {
  public:
    explicit JsonRecordReader(JsonReader& r) : r_(r) {}

    template <SaveRecordType T>
    bool Read(Value& v, const std::string& path, T& out) {
        // The table is built afresh for each object, and its readers hold references into `out`.
        // It must not outlive this call.
        std::vector<JsonReader::Field> fields;
        Collector collector{*this, fields};
        SaveRecord<T>::Fields(collector, out);
        return r_.Object(v, path, fields);
    }

  private:
    // Turns each field of the list into a reader of that member.
    struct Collector {
        JsonRecordReader& self;
        std::vector<JsonReader::Field>& fields;

        template <class V, class... Tag>
        void operator()(std::string_view name, V& member, Tag...) {
            // Captures the record reader's address and the member by reference, not the collector,
            // which is only a means of filling the table. The member's static type picks the
            // ReadValue overload at compile time.
            fields.emplace_back(name, [this_ = &self, &member](Value& v, const std::string& p) {
                return this_->ReadValue(v, p, member);
            });
        }
    };

    bool ReadValue(Value& v, const std::string& path, bool& out) { return r_.Bool(v, path, out); }
    bool ReadValue(Value& v, const std::string& path, float& out) { return r_.Float(v, path, out); }
    bool ReadValue(Value& v, const std::string& path, std::optional<std::string>& out) {
        return r_.String(v, path, out);
    }
    // For a record stored inline. It has no absent state, so a null here fails with "expected an
    // object".
    template <SaveRecordType T>
    bool ReadValue(Value& v, const std::string& path, T& out) {
        return Read(v, path, out);
    }
    template <SaveRecordType T>
    bool ReadValue(Value& v, const std::string& path, std::optional<T>& out) {
        return r_.Optional(v, path, out, [this](Value& iv, const std::string& ip, T& item) {
            return Read(iv, ip, item);
        });
    }
    template <class T>
    bool ReadValue(Value& v, const std::string& path, std::optional<std::vector<T>>& out) {
        // Items go back through ReadValue, so an optional record in the array may be null while an
        // inline one may not.
        return r_.Array(v, path, out, [this](Value& iv, const std::string& ip, T& item) {
            return ReadValue(iv, ip, item);
        });
    }

    JsonReader& r_;
};

}  // namespace

std::string SaveDataListToJson(const SaveDataList& list) {
    JsonWriter w;
    RecordWriter(w).Write(list);
    std::string out = w.Take();
    // Ends the text with a line break, which the writer itself does not add.
    out += '\n';
    return out;
}

std::optional<SaveDataList> SaveDataListFromJson(std::string_view json, std::string& error) {
    JsonReader r(error);
    // simdjson may read a little past the end of its input, so the text is copied into a padded
    // buffer. Both passes below use this one copy.
    const simdjson::padded_string padded(json);
    // A full validating pass first: it also rejects text after the top-level value, which the
    // on-demand reader below would not look at.
    simdjson::dom::parser validator;
    // Only the parse result matters; the tree is not looked at.
    simdjson::dom::element ignored;
    if (auto err = validator.parse(padded).get(ignored)) {
        r.Fail("", err);
        return std::nullopt;
    }
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    if (auto err = parser.iterate(padded).get(doc)) {
        r.Fail("", err);
        return std::nullopt;
    }
    // The value refers to the document, the parser and the padded text, so all three have to stay
    // alive until the record has been read.
    Value root;
    if (auto err = doc.get_value().get(root)) {
        r.Fail("", err);
        return std::nullopt;
    }
    SaveDataList list;
    // A failure part-way drops the list, so the caller gets either a complete list or nullopt with
    // the reason in `error`.
    if (!JsonRecordReader(r).Read(root, "", list)) return std::nullopt;
    return list;
}

}  // namespace game
