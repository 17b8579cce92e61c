#include "game/persistence/save_json.h"

#include <simdjson.h>

#include "engine/services/json_writer.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace game {
namespace {

// ---- Writing ----

// Appends `s` as a JSON string literal; invalid UTF-8 sequences become U+FFFD.
void AppendString(std::string& out, std::string_view s) { out += engine::JsonWriter::Quote(s); }

void AppendFloat(std::string& out, float f) {
    if (std::isnan(f)) {
        out += "\"NaN\"";
    } else if (std::isinf(f)) {
        out += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, f);
        out.append(buf, res.ptr);
    }
}

class JsonWriter {
  public:
    std::string Take() { return std::move(out_); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view name) {
        Separator();
        AppendString(out_, name);
        out_ += ": ";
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
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!counts_.empty()) {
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
        Separator();
        out_ += c;
        counts_.push_back(0);
    }
    void Close(char c) {
        const bool empty = counts_.back() == 0;
        counts_.pop_back();
        if (!empty) NewLine();
        out_ += c;
    }

    std::string out_;
    std::vector<int> counts_;
    bool afterKey_ = false;
};

void Write(JsonWriter& w, const GameManagerScreenShakeData& d) {
    w.BeginObject();
    w.Key("shakeDecay"), w.Float(d.shakeDecay);
    w.Key("shakeIntensity"), w.Float(d.shakeIntensity);
    w.EndObject();
}

void Write(JsonWriter& w, const GameManagerGameState& g) {
    w.BeginObject();
    w.Key("playerName"), w.String(g.playerName);
    w.Key("environment"), w.String(g.environment);
    w.Key("screenShakeData"), Write(w, g.screenShakeData);
    w.Key("inConversation"), w.Bool(g.inConversation);
    w.EndObject();
}

void Write(JsonWriter& w, const DialogViewDialogState& d) {
    w.BeginObject();
    w.Key("awaitingTooManyChoices"), w.Bool(d.awaitingTooManyChoices);
    w.Key("awaitingArcadeChoices"), w.Bool(d.awaitingArcadeChoices);
    w.Key("awaitingWhoDunnitChoices"), w.Bool(d.awaitingWhoDunnitChoices);
    w.Key("awaitingLibraryChoices"), w.Bool(d.awaitingLibraryChoices);
    w.Key("isShowingBespokeChoices"), w.Bool(d.isShowingBespokeChoices);
    w.Key("currentSpeaker"), w.String(d.currentSpeaker);
    w.Key("currentDialog"), w.String(d.currentDialog);
    w.EndObject();
}

void Write(JsonWriter& w, const StageCharacterState& c) {
    w.BeginObject();
    w.Key("Name"), w.String(c.Name);
    w.Key("Expression"), w.String(c.Expression);
    w.Key("FaceDirection"), w.Float(c.FaceDirection);
    w.Key("xPosition"), w.Float(c.xPosition);
    w.Key("Exited"), w.Bool(c.Exited);
    w.Key("IsTalking"), w.Bool(c.IsTalking);
    w.EndObject();
}

void Write(JsonWriter& w, const std::string& s) {
    w.String(s);
}

template <class T>
void Write(JsonWriter& w, const std::optional<T>& v) {
    if (!v) return w.Null();
    Write(w, *v);
}

template <class T>
void Write(JsonWriter& w, const std::vector<T>& items) {
    w.BeginArray();
    for (const auto& item : items) Write(w, item);
    w.EndArray();
}

void Write(JsonWriter& w, const StageManagerState& s) {
    w.BeginObject();
    w.Key("StageShowImagesActive"), Write(w, s.StageShowImagesActive);
    w.Key("StageCharacters"), Write(w, s.StageCharacters);
    w.Key("isSepia"), w.Bool(s.isSepia);
    w.Key("hasBlackOverlay"), w.Bool(s.hasBlackOverlay);
    w.Key("hasWhiteOverlay"), w.Bool(s.hasWhiteOverlay);
    w.EndObject();
}

void Write(JsonWriter& w, const SaveData& d) {
    w.BeginObject();
    w.Key("SaveTime"), w.String(d.SaveTime);
    w.Key("StoryState"), w.String(d.StoryState);
    w.Key("StageStage"), Write(w, d.StageStage);
    w.Key("GameState"), Write(w, d.GameState);
    w.Key("DialogState"), Write(w, d.DialogState);
    w.Key("AudioState"), w.String(d.AudioState);
    w.EndObject();
}

// ---- Reading ----

using simdjson::ondemand::json_type;
using Value = simdjson::ondemand::value;

class JsonReader {
  public:
    explicit JsonReader(std::string& error) : error_(error) {}

    bool Fail(const std::string& path, std::string_view what) {
        error_ = (path.empty() ? std::string("top level") : path) + ": " + std::string(what);
        return false;
    }
    bool Fail(const std::string& path, simdjson::error_code code) {
        return Fail(path, std::string("malformed JSON (") + simdjson::error_message(code) + ")");
    }

    // Reads an object whose members are exactly `fields`, in any order.
    using Field = std::pair<std::string_view, std::function<bool(Value&, const std::string&)>>;
    bool Object(Value& v, const std::string& path, const std::vector<Field>& fields) {
        simdjson::ondemand::object obj;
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
            if (seen[i]) return Fail(sub, "member given twice");
            seen[i] = true;
            Value fv;
            if (auto err = field.value().get(fv)) return Fail(sub, err);
            if (!fields[i].second(fv, sub)) return false;
        }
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
        while (!token.empty() && (token.back() == ' ' || token.back() == '\n' ||
                                  token.back() == '\r' || token.back() == '\t')) {
            token.remove_suffix(1);
        }
        double check;
        if (auto err = v.get_double().get(check)) return Fail(path, err);
        const auto res = std::from_chars(token.data(), token.data() + token.size(), out);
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
        out.assign(s);
        return true;
    }

    template <class T, class ReadItem>
    bool Array(Value& v, const std::string& path, std::optional<std::vector<T>>& out,
               ReadItem readItem) {
        bool isNull;
        if (!Null(v, path, isNull)) return false;
        out.reset();
        if (isNull) return true;
        if (!IsType(v, path, json_type::array, "an array or null")) return false;
        simdjson::ondemand::array arr;
        if (auto err = v.get_array().get(arr)) return Fail(path, err);
        auto& items = out.emplace();
        for (auto element : arr) {
            const std::string sub = path + "[" + std::to_string(items.size()) + "]";
            Value ev;
            if (auto err = element.get(ev)) return Fail(sub, err);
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

bool Read(JsonReader& r, Value& v, const std::string& path, GameManagerScreenShakeData& out) {
    return r.Object(
        v, path,
        {{"shakeDecay", [&](Value& f, auto& p) { return r.Float(f, p, out.shakeDecay); }},
         {"shakeIntensity", [&](Value& f, auto& p) { return r.Float(f, p, out.shakeIntensity); }}});
}

bool Read(JsonReader& r, Value& v, const std::string& path, GameManagerGameState& out) {
    return r.Object(
        v, path,
        {{"playerName", [&](Value& f, auto& p) { return r.String(f, p, out.playerName); }},
         {"environment", [&](Value& f, auto& p) { return r.String(f, p, out.environment); }},
         {"screenShakeData", [&](Value& f, auto& p) { return Read(r, f, p, out.screenShakeData); }},
         {"inConversation", [&](Value& f, auto& p) { return r.Bool(f, p, out.inConversation); }}});
}

bool Read(JsonReader& r, Value& v, const std::string& path, DialogViewDialogState& out) {
    auto flag = [&](bool& b) {
        return [&r, &b](Value& f, const std::string& p) { return r.Bool(f, p, b); };
    };
    return r.Object(
        v, path,
        {{"awaitingTooManyChoices", flag(out.awaitingTooManyChoices)},
         {"awaitingArcadeChoices", flag(out.awaitingArcadeChoices)},
         {"awaitingWhoDunnitChoices", flag(out.awaitingWhoDunnitChoices)},
         {"awaitingLibraryChoices", flag(out.awaitingLibraryChoices)},
         {"isShowingBespokeChoices", flag(out.isShowingBespokeChoices)},
         {"currentSpeaker", [&](Value& f, auto& p) { return r.String(f, p, out.currentSpeaker); }},
         {"currentDialog", [&](Value& f, auto& p) { return r.String(f, p, out.currentDialog); }}});
}

bool Read(JsonReader& r, Value& v, const std::string& path, StageCharacterState& out) {
    return r.Object(
        v, path,
        {{"Name", [&](Value& f, auto& p) { return r.String(f, p, out.Name); }},
         {"Expression", [&](Value& f, auto& p) { return r.String(f, p, out.Expression); }},
         {"FaceDirection", [&](Value& f, auto& p) { return r.Float(f, p, out.FaceDirection); }},
         {"xPosition", [&](Value& f, auto& p) { return r.Float(f, p, out.xPosition); }},
         {"Exited", [&](Value& f, auto& p) { return r.Bool(f, p, out.Exited); }},
         {"IsTalking", [&](Value& f, auto& p) { return r.Bool(f, p, out.IsTalking); }}});
}

// Reads a record type that may be null.
auto OptionalRecord(JsonReader& r) {
    return [&r](Value& v, const std::string& path, auto& out) {
        return r.Optional(v, path, out, [&r](Value& iv, const std::string& ip, auto& item) {
            return Read(r, iv, ip, item);
        });
    };
}

bool Read(JsonReader& r, Value& v, const std::string& path, StageManagerState& out) {
    return r.Object(
        v, path,
        {{"StageShowImagesActive",
          [&](Value& f, auto& p) {
              return r.Array(f, p, out.StageShowImagesActive,
                             [&](Value& iv, const std::string& ip, std::optional<std::string>& s) {
                                 return r.String(iv, ip, s);
                             });
          }},
         {"StageCharacters",
          [&](Value& f, auto& p) { return r.Array(f, p, out.StageCharacters, OptionalRecord(r)); }},
         {"isSepia", [&](Value& f, auto& p) { return r.Bool(f, p, out.isSepia); }},
         {"hasBlackOverlay", [&](Value& f, auto& p) { return r.Bool(f, p, out.hasBlackOverlay); }},
         {"hasWhiteOverlay",
          [&](Value& f, auto& p) { return r.Bool(f, p, out.hasWhiteOverlay); }}});
}

bool Read(JsonReader& r, Value& v, const std::string& path, SaveData& out) {
    return r.Object(
        v, path,
        {{"SaveTime", [&](Value& f, auto& p) { return r.String(f, p, out.SaveTime); }},
         {"StoryState", [&](Value& f, auto& p) { return r.String(f, p, out.StoryState); }},
         {"StageStage", [&](Value& f, auto& p) { return OptionalRecord(r)(f, p, out.StageStage); }},
         {"GameState", [&](Value& f, auto& p) { return OptionalRecord(r)(f, p, out.GameState); }},
         {"DialogState",
          [&](Value& f, auto& p) { return OptionalRecord(r)(f, p, out.DialogState); }},
         {"AudioState", [&](Value& f, auto& p) { return r.String(f, p, out.AudioState); }}});
}

}  // namespace

std::string SaveDataListToJson(const SaveDataList& list) {
    JsonWriter w;
    w.BeginObject();
    w.Key("DataList"), Write(w, list.DataList);
    w.EndObject();
    std::string out = w.Take();
    out += '\n';
    return out;
}

bool SaveDataListFromJson(std::string_view json, SaveDataList& out, std::string& error) {
    JsonReader r(error);
    const simdjson::padded_string padded(json);
    // A full validating pass first: it also rejects text after the top-level value, which the
    // on-demand reader below would not look at.
    simdjson::dom::parser validator;
    simdjson::dom::element ignored;
    if (auto err = validator.parse(padded).get(ignored)) return r.Fail("", err);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    if (auto err = parser.iterate(padded).get(doc)) return r.Fail("", err);
    Value root;
    if (auto err = doc.get_value().get(root)) return r.Fail("", err);
    SaveDataList list;
    const bool ok = r.Object(root, "", {{"DataList", [&](Value& f, auto& p) {
                                             return r.Array(f, p, list.DataList, OptionalRecord(r));
                                         }}});
    if (!ok) return false;
    out = std::move(list);
    return true;
}

}  // namespace game
