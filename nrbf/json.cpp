// JSON view of a graph. Reference objects are listed once, flat, so shared objects and cycles
// print finitely and deep chains print without deep recursion; only value types nest.
#include "nrbf/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace nrbf {
namespace {

// Encodes one code point as UTF-8 in one to four bytes. U+20AC takes the three-byte branch: 0xE0 |
// 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC. It does not check its input for range;
// JsonWriter's text passes through NextCodePoint afterwards or before, which does.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`, or returns U+FFFD and advances one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The cast to an unsigned byte matters where char is signed: a lead byte such as 0xE2 would
    // otherwise become a negative number before the mask tests. The caller must pass an `i` below
    // s.size().
    auto b0 = static_cast<std::uint8_t>(s[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Tests for truncation before any continuation byte is read. With two bytes left and a lead
    // byte that wants two more, 2 <= 2 holds and the lead byte alone is replaced.
    if (s.size() - i <= extra) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Stepping over just the lead byte, not the whole attempted sequence, lets a valid
            // character that follows a broken one still be decoded. For E2 41 the result is U+FFFD
            // and then 'A'.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Indexed by the number of continuation bytes: the smallest code point that needs that length.
    // C0 80 decodes to 0, which is below 0x80, so this overlong form is rejected, as are
    // surrogates and values above 0x10FFFF.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

// JSON has no literals for NaN or the infinities, so they are written as strings. Finite values
// use to_chars, which ignores the locale and gives the shortest text that reads back to the same
// float or double; 64 bytes are ample for that.
template <class F>
void AppendFloat(std::string& out, F v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
    } else if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
}

// Writes one graph and is used once: Run moves the text out of out_. The graph is held by
// reference and must outlive the writer, and ids_ is keyed by object address, so the objects must
// not be replaced meanwhile.
class JsonWriter {
  public:
    // Gives each listed object a printable id. Objects that have one keep it, negative ids
    // included; those with id 0 get numbers counted up from one past the largest positive id. With
    // ids 3, 0, 7, 0 the two zeros become 8 and 9. The maximum needs its own pass, since an object
    // with id 0 may stand before the largest id.
    explicit JsonWriter(const Graph& graph) : graph_(graph) {
        std::int32_t next = 1;
        for (const auto& o : graph.objects()) {
            if (o->id > 0) next = std::max(next, o->id + 1);
        }
        for (const auto& o : graph.objects()) ids_[o.get()] = o->id != 0 ? o->id : next++;
    }

    std::string Run() {
        out_ += "{\n  \"root\": ";
        AppendValue(graph_.root);
        out_ += ",\n  \"objects\": [";
        bool first = true;
        for (const auto& o : graph_.objects()) {
            // Strings and value types are printed inside whatever holds them, so listing them here
            // as well would repeat them.
            if (o->kind() == ObjectKind::String) continue;
            if (o->kind() == ObjectKind::Class && static_cast<const ClassObject&>(*o).isValueType) {
                continue;
            }
            out_ += first ? "\n    " : ",\n    ";
            first = false;
            if (o->kind() == ObjectKind::Class) {
                AppendClass(static_cast<const ClassObject&>(*o));
            } else {
                AppendArray(static_cast<const ArrayObject&>(*o));
            }
        }
        // `first` is still true when nothing was listed, and then the bracket closes on the same
        // line, giving an empty [].
        out_ += first ? "]\n}" : "\n  ]\n}";
        return std::move(out_);
    }

  private:
    // Objects of another graph (a caller's mistake) print as id 0 rather than failing.
    void Id(const Object& o) {
        auto it = ids_.find(&o);
        out_ += std::to_string(it != ids_.end() ? it->second : 0);
    }

    // Writes values and declared types as two parallel objects in the same member order, so the
    // values stay easy to read. Member values go back through AppendValue, which may call this
    // method again for a nested value type.
    void AppendClass(const ClassObject& c) {
        out_ += "{\"$id\": ";
        Id(c);
        out_ += ", \"class\": ";
        AppendJsonString(out_, c.name);
        if (!c.library.empty()) {
            out_ += ", \"library\": ";
            AppendJsonString(out_, c.library);
        }
        if (c.isValueType) out_ += ", \"valueType\": true";
        out_ += ", \"members\": {";
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            if (i) out_ += ", ";
            AppendJsonString(out_, c.members[i].name);
            out_ += ": ";
            AppendValue(c.members[i].value);
        }
        out_ += "}, \"types\": {";
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            if (i) out_ += ", ";
            AppendJsonString(out_, c.members[i].name);
            out_ += ": ";
            AppendJsonString(out_, c.members[i].type.Describe());
        }
        out_ += "}}";
    }

    void AppendArray(const ArrayObject& a) {
        out_ += "{\"$id\": ";
        Id(a);
        out_ += ", \"array\": ";
        AppendJsonString(out_, a.MemberType().Describe());
        out_ += ", \"itemType\": ";
        AppendJsonString(out_, a.itemType.Describe());
        // The order must match the numbering of ArrayShape. The remainder keeps the index inside
        // the three entries.
        static constexpr const char* kShapes[] = {"Single", "Jagged", "Rectangular"};
        out_ += ", \"shape\": \"";
        out_ += kShapes[static_cast<int>(a.shape) % 3];
        out_ += "\", \"lengths\": [";
        for (std::size_t i = 0; i < a.lengths.size(); ++i) {
            if (i) out_ += ", ";
            out_ += std::to_string(a.lengths[i]);
        }
        out_ += "]";
        // Written only for arrays that carry lower bounds; the decoder fills them for array types
        // 3 to 5 and leaves them empty otherwise.
        if (!a.lowerBounds.empty()) {
            out_ += ", \"lowerBounds\": [";
            for (std::size_t i = 0; i < a.lowerBounds.size(); ++i) {
                if (i) out_ += ", ";
                out_ += std::to_string(a.lowerBounds[i]);
            }
            out_ += "]";
        }
        out_ += ", \"items\": [";
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            if (i) out_ += ", ";
            AppendValue(a.items[i]);
        }
        out_ += "]}";
    }

    // The order of the tests matters: null goes first, because the last branch dereferences
    // AsObject(). What reaches that branch is an array or a class instance that is not a value
    // type, and it prints as a reference into the flat list.
    void AppendValue(const Value& v) {
        if (v.IsNull()) {
            out_ += "null";
        } else if (const Primitive* p = v.AsPrimitive()) {
            AppendPrimitive(*p);
        } else if (const StringObject* s = v.AsString()) {
            AppendJsonString(out_, s->value);
        } else if (const ClassObject* c = v.AsClass(); c && c->isValueType) {
            // open_ holds the value types now being printed, outermost first. Meeting one of them
            // again means a cycle, and 64 open ones is the nesting limit; in both cases a
            // reference is written in place of the body, which bounds the recursion.
            for (const ClassObject* open : open_) {
                if (open == c || open_.size() >= 64) {
                    out_ += "{\"$ref\": ";
                    Id(*c);
                    out_ += "}";
                    return;
                }
            }
            open_.push_back(c);
            AppendClass(*c);
            open_.pop_back();
        } else {
            out_ += "{\"$ref\": ";
            Id(*v.AsObject());
            out_ += "}";
        }
    }

    void AppendPrimitive(const Primitive& p) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out_ += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    AppendFloat(out_, v);
                } else if constexpr (std::is_same_v<T, Char>) {
                    // Char, Decimal, TimeSpan and DateTime are wrapped in a one-key object naming
                    // the type, so a reader can tell a Char from a string and ticks from a plain
                    // integer.
                    std::string s;
                    AppendUtf8(s, v.code);
                    out_ += "{\"Char\": ";
                    AppendJsonString(out_, s);
                    out_ += "}";
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    out_ += "{\"Decimal\": ";
                    AppendJsonString(out_, v.text);
                    out_ += "}";
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    out_ += "{\"TimeSpan\": " + std::to_string(v.ticks) + "}";
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    out_ += "{\"DateTime\": " + std::to_string(v.ticks()) +
                            ", \"kind\": " + std::to_string(v.kind()) + "}";
                } else {
                    // The remaining alternatives are integers. std::to_string promotes the 8-bit
                    // ones to int, so a byte of 65 prints as 65 and not as the letter A.
                    out_ += std::to_string(v);
                }
            },
            p);
    }

    const Graph& graph_;
    std::unordered_map<const Object*, std::int32_t> ids_;
    std::vector<const ClassObject*> open_;
    std::string out_;
};

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = NextCodePoint(text, i);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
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
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    AppendUtf8(out, c);
                }
        }
    }
    out += '"';
}

std::string ToJson(const Graph& graph) {
    return JsonWriter(graph).Run();
}

}  // namespace nrbf
