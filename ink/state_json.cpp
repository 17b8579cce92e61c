// Saved-state JSON: writing the whole story state in the layout inkjs uses (inkSaveVersion
// 10) and loading it back, validating every field so a broken save gives a clear error.
#include <simdjson.h>

#include <cmath>
#include <string>

#include "ink/runtime.h"

namespace ink::detail {

namespace {

// Takes int64_t so that the int32 counters, indices and seeds widen without loss before printing.
void AppendInt(std::string& o, int64_t v) {
    o += std::to_string(v);
}

// Keys go through the JSON string writer because names and paths may hold characters that need
// escaping. The separating comma is left to the caller.
void Key(std::string& o, std::string_view k) {
    AppendJsonString(o, k);
    o += ':';
}

}  // namespace

// Writes one value in the form StateLoader::ParseValue reads back, so a change to either switch
// needs its match in the other. It adds no comma, and it turns ids into names because names, not
// table indexes, are what a save stores.
void Runtime::WriteValue(std::string& o, const RValue& v) const {
    switch (v.k) {
        case VK::Bool:
            o += v.b ? "true" : "false";
            break;
        case VK::Int:
            AppendInt(o, v.i);
            break;
        case VK::Float: {
            // JSON cannot express NaN, so it is saved as a zero that still loads as a float.
            if (std::isnan(v.f)) {
                o += "0.0";
            } else if (std::isinf(v.f)) {
                // JSON has no infinity either, so the largest finite double of the same sign is
                // written.
                o += v.f > 0 ? "1.7976931348623157e308" : "-1.7976931348623157e308";
            } else {
                std::string s = FormatFloat(v.f);
                // The loader tells floats from ints only by spelling. A float formatted as 3 must
                // become 3.0, or it would come back as an Int; a result like 1e+20 already has an
                // exponent and is left alone.
                if (s.find_first_of(".e") == std::string::npos) s += ".0";
                o += s;
            }
            break;
        }
        case VK::String:
            // A newline is saved without the caret that marks other text, and ParseValue tests for
            // exactly this form.
            if (v.IsNewline()) {
                o += "\"\\n\"";
            } else {
                // The caret separates text from control words: the text void is saved as ^void,
                // while a bare void is the Void value. The loader strips one character, so text
                // that itself starts with a caret survives as well.
                std::string t = "^";
                t.append(v.str());
                AppendJsonString(o, t);
            }
            break;
        case VK::Divert:
            o += "{\"^->\":";
            AppendJsonString(o, v.str());
            o += '}';
            break;
        case VK::VarPtr:
            o += "{\"^var\":";
            AppendJsonString(o, names[v.name]);
            o += ",\"ci\":";
            AppendInt(o, v.ci);
            o += '}';
            break;
        case VK::List: {
            o += "{\"list\":{";
            bool first = true;
            for (auto& x : v.l->items) {
                if (!first) o += ',';
                first = false;
                const ListItemInfo& info = listItems[x.item];
                const std::string& origin = listDefs[info.def].name;
                // The key is origin, dot, item name, so item red with value 2 in list colors gives
                // "colors.red":2. A definition without a name is written as a question mark, which
                // the loader turns back into an empty origin.
                Key(o, (origin.empty() ? std::string("?") : origin) + "." + info.name);
                AppendInt(o, x.value);
            }
            o += '}';
            // Items already name their origin in their keys. An empty list has no keys, so its
            // origins are listed separately or the link to its definitions would be lost.
            if (v.l->items.empty() && !v.l->origins.empty()) {
                o += ",\"origins\":[";
                for (size_t i = 0; i < v.l->origins.size(); ++i) {
                    if (i) o += ',';
                    AppendJsonString(o, listDefs[v.l->origins[i]].name);
                }
                o += ']';
            }
            o += '}';
            break;
        }
        case VK::Void:
            o += "\"void\"";
            break;
        case VK::Glue:
            o += "\"<>\"";
            break;
        case VK::BeginStr:
            o += "\"str\"";
            break;
        case VK::BeginTag:
            o += "\"#\"";
            break;
        case VK::EndTag:
            o += "\"/#\"";
            break;
        case VK::Cmd:
            // For a command, ci is an index into kCmdNames, not the context index it is for a
            // variable pointer. The name is saved, and the loader searches the table to recover
            // the index.
            AppendJsonString(o, kCmdNames[v.ci]);
            break;
        case VK::Tag:
            o += "{\"#\":";
            AppendJsonString(o, v.str());
            o += '}';
            break;
        case VK::None:
            // Null reads back as an empty value. The loader accepts that on the evaluation stack,
            // refuses it in the output stream, and takes it as "use the default" for a global.
            o += "null";
            break;
    }
}

// Serves both the running threads and the threads kept by choices. Elements are written in stack
// order, bottom first, and ParseThread pushes them back in the same order.
void Runtime::WriteThread(std::string& o, const Thread& t) const {
    o += "{\"callstack\":[";
    for (size_t i = 0; i < t.stack.size(); ++i) {
        const Element& e = t.stack[i];
        if (i) o += ',';
        o += '{';
        // A null pointer is shown by leaving out both cPath and idx. The two go together: the
        // loader insists on idx once it has seen cPath.
        if (!e.ptr.null()) {
            Key(o, "cPath");
            AppendJsonString(o, ContainerPath(e.ptr.c));
            o += ",\"idx\":";
            AppendInt(o, e.ptr.i);
            o += ',';
        }
        o += "\"exp\":";
        o += e.inExpr ? "true" : "false";
        o += ",\"type\":";
        AppendInt(o, e.type);
        // Empty temporaries are left out, and the loader treats the missing field as no
        // temporaries.
        if (!e.temps.empty()) {
            o += ",\"temp\":{";
            for (size_t j = 0; j < e.temps.size(); ++j) {
                if (j) o += ',';
                Key(o, names[e.temps[j].first]);
                WriteValue(o, e.temps[j].second);
            }
            o += '}';
        }
        o += '}';
    }
    o += "],\"threadIndex\":";
    AppendInt(o, t.index);
    if (!t.prev.null()) {
        o += ",\"previousContentObject\":";
        AppendJsonString(o, PathOfObject(t.prev.c, t.prev.i));
    }
    o += '}';
}

// Builds the text by plain appending, without changing the runtime. Only the current flow is
// written, as the single entry of "flows". Optional sections bring their own leading comma, so
// leaving one out still gives valid JSON.
std::string Runtime::StateToJson() const {
    std::string o;
    // The size is only an estimate to cut down on reallocation; the string grows past it when
    // needed.
    o.reserve(1024 + countedList.size() * 24);
    o += "{\"flows\":{";
    Key(o, flow.name);
    o += "{\"callstack\":{\"threads\":[";
    for (size_t i = 0; i < flow.threads.size(); ++i) {
        if (i) o += ',';
        WriteThread(o, flow.threads[i]);
    }
    o += "],\"threadCounter\":";
    AppendInt(o, flow.threadCounter);
    o += "},\"outputStream\":[";
    for (size_t i = 0; i < flow.output.size(); ++i) {
        if (i) o += ',';
        WriteValue(o, flow.output[i]);
    }
    o += ']';
    bool hasChoiceThreads = false;
    for (auto& c : flow.choices) {
        bool live = false;
        // A choice made on a thread that is still running needs only its index, since the loader
        // copies the thread from the call stack. With threads 0 and 2 running, a choice from
        // thread 1 has its thread written here under the key "1".
        for (auto& t : flow.threads) live = live || t.index == c->thread.index;
        if (live) continue;
        // The object is opened by the first thread that needs saving, so a state without such
        // threads has no "choiceThreads" field.
        o += hasChoiceThreads ? "," : ",\"choiceThreads\":{";
        hasChoiceThreads = true;
        Key(o, std::to_string(c->thread.index));
        WriteThread(o, c->thread);
    }
    if (hasChoiceThreads) o += '}';
    o += ",\"currentChoices\":[";
    for (size_t i = 0; i < flow.choices.size(); ++i) {
        const ChoiceR& c = *flow.choices[i];
        if (i) o += ',';
        o += "{\"text\":";
        AppendJsonString(o, c.text);
        o += ",\"index\":";
        AppendInt(o, c.index);
        o += ",\"originalChoicePath\":";
        AppendJsonString(o, ChoiceSourcePath(c));
        // This index is how the loader finds the choice's thread again, first among the running
        // threads and then in "choiceThreads".
        o += ",\"originalThreadIndex\":";
        AppendInt(o, c.thread.index);
        o += ",\"targetPath\":";
        AppendJsonString(o, ChoiceTargetPath(c));
        o += ",\"isInvisibleDefault\":";
        o += c.invisible ? "true" : "false";
        if (!c.tags.empty()) {
            o += ",\"tags\":[";
            for (size_t j = 0; j < c.tags.size(); ++j) {
                if (j) o += ',';
                AppendJsonString(o, c.tags[j]);
            }
            o += ']';
        }
        o += '}';
    }
    o += "]}},\"currentFlowName\":";
    AppendJsonString(o, flow.name);
    o += ",\"variablesState\":{";
    bool first = true;
    for (uint32_t name : globalOrder) {
        if (!globalDefined[name]) continue;
        // Globals still equal to their declared value are left out and the loader fills them in
        // from the story. So a variable declared as 5 and never changed becomes 7 on loading if
        // the story now declares 7.
        if (defaultDefined[name] && ValuesEqual(globals[name], defaultGlobals[name])) continue;
        if (!first) o += ',';
        first = false;
        Key(o, names[name]);
        WriteValue(o, globals[name]);
    }
    o += "},\"evalStack\":[";
    for (size_t i = 0; i < evalStack.size(); ++i) {
        if (i) o += ',';
        WriteValue(o, evalStack[i]);
    }
    o += ']';
    // A missing target stands for no pending divert.
    if (!diverted.null()) {
        o += ",\"currentDivertTarget\":";
        AppendJsonString(o, PointerPath(diverted));
    }
    o += ",\"visitCounts\":{";
    first = true;
    // Walks only the containers registered as counted. A zero can be skipped because loading
    // resets the counts before it applies the saved ones.
    for (uint32_t c : countedList) {
        if (visitCounts[c] == 0) continue;
        if (!first) o += ',';
        first = false;
        Key(o, ContainerPath(c));
        AppendInt(o, visitCounts[c]);
    }
    o += "},\"turnIndices\":{";
    first = true;
    for (uint32_t c : countedList) {
        // INT32_MIN marks a container with no recorded turn. Turn 0 is a real value and has to be
        // written.
        if (turnIndices[c] == INT32_MIN) continue;
        if (!first) o += ',';
        first = false;
        Key(o, ContainerPath(c));
        AppendInt(o, turnIndices[c]);
    }
    o += "},\"turnIdx\":";
    AppendInt(o, turnIndex);
    o += ",\"storySeed\":";
    AppendInt(o, storySeed);
    o += ",\"previousRandom\":";
    AppendInt(o, previousRandom);
    // The loader checks inkSaveVersion against its minimum of 8 and does not read
    // inkFormatVersion.
    o += ",\"inkSaveVersion\":10,\"inkFormatVersion\":21}";
    return o;
}

// ------------------------------------------------------------------ loading

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Carries a validation error from any depth of StateLoader up to LoadStateJson, which turns it
// into a false return and a message.
struct StateFail {
    std::string message;
};

// Turns parsed JSON into values and checks them on the way. Results go to the caller's objects and
// the running flow is left alone, but names are interned and warnings added on the runtime as it
// works.
struct StateLoader {
    Runtime& rt;
    // Where in the state the loader is (set per thread and per choice, for error messages).
    const char* ctx = "state";
    // A negative index means the context has no number, and Fail then prints the context alone.
    int64_t ctxIndex = -1;

    // Puts the current place in front of the message: with context "thread" and index 1 the text
    // starts with "thread 1: ". It never returns, so the helpers below can end with it instead of
    // a return value.
    [[noreturn]] void Fail(const std::string& m) {
        std::string where = ctx;
        if (ctxIndex >= 0) where += " " + std::to_string(ctxIndex);
        throw StateFail{where + ": " + m};
    }
    // Only the pointer is kept, so the text must outlive the loader; callers pass string literals.
    // Leaving out the index also clears one set earlier.
    void At(const char* c, int64_t i = -1) {
        ctx = c;
        ctxIndex = i;
    }

    // simdjson's get returns an error code where zero is success, so a true result here means the
    // wrong type. The returned object is a view into the parser's document, not a copy.
    object Obj(element e, const char* what) {
        object o;
        if (e.get_object().get(o)) Fail(std::string(what) + " must be an object");
        return o;
    }
    array Arr(element e, const char* what) {
        array a;
        if (e.get_array().get(a)) Fail(std::string(what) + " must be an array");
        return a;
    }
    // For optional fields: a missing key gives false and no error. A key whose value is null
    // counts as present.
    bool Field(object o, std::string_view key, element& out) { return !o[key].get(out); }
    element Need(object o, std::string_view key) {
        element e;
        if (o[key].get(e)) Fail("missing \"" + std::string(key) + "\"");
        return e;
    }
    // A number written as a double is accepted and cut toward zero, so 3.0 and 3.7 both give 3.
    // Strings and booleans are refused.
    int32_t Int(element e, const char* what) {
        int64_t i;
        if (!e.get_int64().get(i)) return static_cast<int32_t>(i);
        double d;
        if (!e.get_double().get(d) && std::isfinite(d)) return static_cast<int32_t>(d);
        Fail(std::string(what) + " must be an integer");
    }
    std::string_view Str(element e, const char* what) {
        std::string_view s;
        if (e.get_string().get(s)) Fail(std::string(what) + " must be a string");
        return s;
    }
    // Numbers are accepted too: 0 is false and other integers are true.
    bool Bool(element e, const char* what) {
        bool b;
        if (!e.get_bool().get(b)) return b;
        int64_t i;
        if (!e.get_int64().get(i)) return i != 0;
        Fail(std::string(what) + " must be a boolean");
    }

    // Reverses WriteValue. The JSON type is decided first, so 3 becomes an Int and 3.0 a Float;
    // strings are then told apart by prefix or exact text, and objects by which key they hold.
    RValue ParseValue(element e) {
        switch (e.type()) {
            case element_type::INT64:
            case element_type::UINT64:
                return RValue::Int(Int(e, "a value"));
            case element_type::DOUBLE:
                return RValue::Float(double(e));
            case element_type::BOOL:
                return RValue::Bool(bool(e));
            case element_type::NULL_VALUE:
                return RValue();
            case element_type::STRING: {
                std::string_view s(e);
                // Tested before the control words, so that ^<> is the text <> and not a glue
                // marker. The emptiness check protects the access to the first character.
                if (!s.empty() && s[0] == '^') return RValue::Str(s.substr(1));
                if (s == "\n") return RValue::Str("\n");
                if (s == "<>") return RValue::Simple(VK::Glue);
                if (s == "void") return RValue::Simple(VK::Void);
                // Three table entries have value kinds of their own and must come back as those
                // kinds, because WriteValue emits them separately from Cmd. The others become Cmd
                // with the table index in ci.
                for (int i = 0; i < kCmdCount; ++i) {
                    if (s == kCmdNames[i]) {
                        if (i == kBeginString) return RValue::Simple(VK::BeginStr);
                        if (i == kBeginTag) return RValue::Simple(VK::BeginTag);
                        if (i == kEndTag) return RValue::Simple(VK::EndTag);
                        RValue r = RValue::Simple(VK::Cmd);
                        r.ci = i;
                        return r;
                    }
                }
                Fail("unknown value \"" + std::string(s) + "\"");
            }
            case element_type::ARRAY:
                Fail("a container cannot appear in a saved state");
            case element_type::OBJECT: {
                object o(e);
                element v;
                // The first matching key decides the kind, and other keys in the object are
                // ignored.
                if (Field(o, "^->", v)) return RValue::Str(Str(v, "a divert target"), VK::Divert);
                if (Field(o, "^var", v)) {
                    // Stays -1 when the save gives no context index.
                    int32_t ci = -1;
                    element c;
                    if (Field(o, "ci", c)) ci = Int(c, "\"ci\"");
                    return RValue::VarPtr(rt.InternName(Str(v, "a variable pointer")), ci);
                }
                if (Field(o, "#", v)) return RValue::Str(Str(v, "a tag"), VK::Tag);
                if (Field(o, "list", v)) {
                    auto* l = new ListRep();
                    // l still points at the list inside holder, so the items and origins added
                    // below are part of the value returned.
                    RValue holder = RValue::ListOf(l);
                    for (auto f : Obj(v, "\"list\"")) {
                        std::string_view key = f.key;
                        // Splits at the first dot: colors.red gives origin colors and item red,
                        // and further dots stay in the item name.
                        size_t dot = key.find('.');
                        if (dot == std::string_view::npos)
                            Fail("list item \"" + std::string(key) + "\" needs an origin");
                        std::string_view origin = key.substr(0, dot);
                        int32_t val = Int(f.value, "a list item value");
                        uint32_t id = rt.ListItemId(origin == "?" ? std::string_view() : origin,
                                                    key.substr(dot + 1), val);
                        // Keys can repeat in JSON, so an item already in the list is skipped and
                        // the first value wins.
                        bool dup = false;
                        for (auto& x : l->items) dup = dup || x.item == id;
                        if (!dup) l->items.push_back(ListItemV{id, val});
                    }
                    element orig;
                    // Read whether or not the list has items, although WriteValue emits it only
                    // for empty lists.
                    if (Field(o, "origins", orig)) {
                        for (element n : Arr(orig, "\"origins\""))
                            l->origins.push_back(rt.ListDefId(Str(n, "an origin")));
                    }
                    return holder;
                }
                Fail("unrecognised object in saved state");
            }
        }
        Fail("unreadable value");
    }

    // Resolves a saved container path with three outcomes: an exact match, a nearby container with
    // a warning, or failure. The index is passed through unchecked, and ParseThread tests it
    // against the container found.
    Pointer ContainerPointer(std::string_view path, int32_t idx) {
        auto f = rt.ContentAtPath(path, rt.root, false);
        // An approximation that falls back to the root says nothing about where the story was, so
        // it fails. One that stops at a deeper container still gives a usable position.
        if (!f.isContainer() || (f.approximate && f.container == rt.root))
            Fail("When loading state, internal story location couldn't be found: " +
                 std::string(path) + ". Has the story changed since this save data was created?");
        if (f.approximate)
            rt.Warning("When loading state, exact internal story location couldn't be found: '" +
                       std::string(path) + "', so it was approximated to '" +
                       rt.ContainerPath(f.container) +
                       "' to recover. Has the story changed since this save data was created?");
        return Pointer{f.container, idx};
    }

    // Rebuilds one thread from its call stack elements, bottom first. Errors carry the context set
    // by the caller, which is either a running thread or a choice's thread.
    Thread ParseThread(element e) {
        object o = Obj(e, "a thread");
        Thread t;
        t.index = Int(Need(o, "threadIndex"), "\"threadIndex\"");
        for (element el : Arr(Need(o, "callstack"), "\"callstack\"")) {
            object eo = Obj(el, "a call stack element");
            Element x;
            int32_t type = Int(Need(eo, "type"), "\"type\"");
            // Checked before narrowing to uint8_t, where 256 would wrap to 0 and pass for a valid
            // type.
            if (type < 0 || type > 2)
                Fail("unknown call stack element type " + std::to_string(type));
            x.type = static_cast<uint8_t>(type);
            element cp;
            if (Field(eo, "cPath", cp)) {
                element idx = Need(eo, "idx");
                x.ptr = ContainerPointer(Str(cp, "\"cPath\""), Int(idx, "\"idx\""));
                const Container& C = rt.containers[x.ptr.c];
                // Both ends are wider than the content: -1 lies before the first item and count
                // just past the last. A container of 3 items accepts -1 to 3. The cast keeps the
                // comparison signed, so -1 is not read as a huge number.
                if (x.ptr.i < -1 || x.ptr.i > static_cast<int32_t>(C.count))
                    Fail("index " + std::to_string(x.ptr.i) + " is outside container '" +
                         rt.ContainerPath(x.ptr.c) + "'");
            }
            element ex;
            if (Field(eo, "exp", ex)) x.inExpr = Bool(ex, "\"exp\"");
            element temps;
            if (Field(eo, "temp", temps)) {
                for (auto f : Obj(temps, "\"temp\"")) {
                    // Saved names are text while temporaries are keyed by id, so each name is
                    // interned to get its id in this runtime.
                    uint32_t name = rt.InternName(f.key);
                    x.temps.emplace_back(name, ParseValue(f.value));
                }
            }
            t.stack.push_back(std::move(x));
        }
        if (t.stack.empty()) Fail("a thread needs at least one call stack element");
        element prev;
        if (Field(o, "previousContentObject", prev)) {
            std::string_view p = Str(prev, "\"previousContentObject\"");
            // PointerAtPath reports a bad path by throwing StoryError. LoadStateJson's outer
            // handler takes only StateFail, so the error is converted here and gains the current
            // context.
            try {
                t.prev = rt.PointerAtPath(p);
            } catch (const StoryError& err) {
                Fail(err.message);
            }
        }
        return t;
    }

    // Shared by both save layouts, which differ only in where the elements come from. Threads must
    // be read before choices, because a choice copies its thread from flow.threads.
    // choiceThreadsEl is meaningful only when hasChoiceThreads is true.
    void ParseFlow(Flow& flow, element callstackEl, element outputEl, element choicesEl,
                   bool hasChoiceThreads, element choiceThreadsEl) {
        At("callstack");
        object cs = Obj(callstackEl, "\"callstack\"");
        int64_t i = 0;
        for (element t : Arr(Need(cs, "threads"), "\"threads\"")) {
            At("thread", i++);
            flow.threads.push_back(ParseThread(t));
        }
        // Resets the context, which still names the last thread read.
        At("callstack");
        if (flow.threads.empty()) Fail("\"threads\" must not be empty");
        flow.threadCounter = Int(Need(cs, "threadCounter"), "\"threadCounter\"");
        At("outputStream");
        for (element v : Arr(outputEl, "\"outputStream\"")) {
            RValue r = ParseValue(v);
            // Null is a legal value elsewhere in a save, but the output stream has no use for it.
            if (r.k == VK::None) Fail("null is not an output object");
            flow.output.push_back(std::move(r));
        }
        i = 0;
        At("currentChoices");
        for (element c : Arr(choicesEl, "\"currentChoices\"")) {
            At("choice", i++);
            object co = Obj(c, "a choice");
            auto ch = std::make_shared<ChoiceR>();
            ch->text = std::string(Str(Need(co, "text"), "\"text\""));
            element f;
            if (Field(co, "index", f)) ch->index = Int(f, "\"index\"");
            // Both choice paths are kept as text and not looked up here, so a path that no longer
            // exists does not fail at this point.
            ch->sourcePath =
                std::string(Str(Need(co, "originalChoicePath"), "\"originalChoicePath\""));
            ch->originalThreadIndex =
                Int(Need(co, "originalThreadIndex"), "\"originalThreadIndex\"");
            ch->targetPath = std::string(Str(Need(co, "targetPath"), "\"targetPath\""));
            if (Field(co, "isInvisibleDefault", f))
                ch->invisible = Bool(f, "\"isInvisibleDefault\"");
            // An explicit null counts as no tags.
            if (Field(co, "tags", f) && !f.is_null())
                for (element tg : Arr(f, "\"tags\"")) ch->tags.emplace_back(Str(tg, "a tag"));
            bool found = false;
            for (auto& t : flow.threads) {
                if (t.index == ch->originalThreadIndex) {
                    // The thread is copied, so the choice keeps its own call stack while the
                    // running thread moves on.
                    ch->thread = t;
                    found = true;
                    break;
                }
            }
            // Mirrors StateToJson, which stores a choice's thread separately only when it is not
            // among the running ones. The key is the index as decimal text.
            if (!found) {
                element te;
                std::string key = std::to_string(ch->originalThreadIndex);
                if (!hasChoiceThreads || Obj(choiceThreadsEl, "\"choiceThreads\"")[key].get(te))
                    Fail("no thread " + key + " for the choice");
                At("choice thread", ch->originalThreadIndex);
                ch->thread = ParseThread(te);
            }
            flow.choices.push_back(std::move(ch));
        }
    }
};

}  // namespace

// Works in two stages: the whole save is read into local variables, and the runtime's state is
// replaced only after the last check has passed. A failed load therefore returns false with flow,
// globals and counters as they were.
bool Runtime::LoadStateJson(std::string_view json, std::string& error) {
    // Skips a UTF-8 byte order mark. The casts matter where char is signed, since 0xEF would
    // otherwise compare as a negative number.
    if (json.size() >= 3 && static_cast<unsigned char>(json[0]) == 0xEF &&
        static_cast<unsigned char>(json[1]) == 0xBB && static_cast<unsigned char>(json[2]) == 0xBF)
        json.remove_prefix(3);
    // The document and the string views taken from it point into this parser's memory, so it must
    // not parse anything else until loading is done. Text that has to last is copied into strings.
    simdjson::dom::parser& parser = LoadParser();
    element doc;
    // The last argument lets simdjson copy the input into a padded buffer, as a string_view does
    // not promise the spare bytes it reads past the end.
    if (auto err = parser.parse(json.data(), json.size(), true).get(doc)) {
        error = std::string("state JSON is malformed: ") + simdjson::error_message(err);
        return false;
    }
    StateLoader L{*this};
    // Approximated paths add warnings while parsing. Remembering the count lets a failed load drop
    // those and keep the earlier ones.
    size_t warningsBefore = warnings.size();
    try {
        object top = L.Obj(doc, "state JSON");
        element ver;
        if (!L.Field(top, "inkSaveVersion", ver)) L.Fail("ink save format incorrect, can't load.");
        int32_t saveVersion = L.Int(ver, "\"inkSaveVersion\"");
        // Only a lower limit is set: 7 is refused, while 8, 10 and higher numbers go on to the
        // field checks.
        if (saveVersion < 8)
            L.Fail("Ink save format isn't compatible with the current version (saw '" +
                   std::to_string(saveVersion) + "', but minimum is 8), so can't load.");
        Flow newFlow;
        element flows;
        // Two layouts are accepted: named flows under "flows", or a single flow with its fields at
        // the top level.
        if (L.Field(top, "flows", flows)) {
            object fo = L.Obj(flows, "\"flows\"");
            std::string_view chosenName;
            element chosen;
            size_t count = 0;
            for (auto f : fo) {
                ++count;
                // The first flow in the document is the default, and "currentFlowName" is
                // consulted only when there are several. With flows A and B and the name B, B is
                // loaded and A is dropped; with one flow the name is not looked at.
                if (count == 1) {
                    chosenName = f.key;
                    chosen = f.value;
                }
            }
            if (count == 0) L.Fail("\"flows\" has no flow");
            element cur;
            if (count > 1 && L.Field(top, "currentFlowName", cur)) {
                std::string_view want = L.Str(cur, "\"currentFlowName\"");
                element e;
                if (fo[want].get(e)) L.Fail("\"currentFlowName\" names a missing flow");
                chosenName = want;
                chosen = e;
            }
            object flowObj = L.Obj(chosen, "flow");
            newFlow.name = std::string(chosenName);
            element ct;
            // When the field is missing ct holds no usable element, so hasCt travels with it to
            // ParseFlow.
            bool hasCt = L.Field(flowObj, "choiceThreads", ct);
            L.At("flow");
            L.ParseFlow(newFlow, L.Need(flowObj, "callstack"), L.Need(flowObj, "outputStream"),
                        L.Need(flowObj, "currentChoices"), hasCt, ct);
        } else {
            element ct;
            bool hasCt = L.Field(top, "choiceThreads", ct);
            L.ParseFlow(newFlow, L.Need(top, "callstackThreads"), L.Need(top, "outputStream"),
                        L.Need(top, "currentChoices"), hasCt, ct);
        }
        // Globals: saved values, else declared defaults.
        std::vector<std::pair<uint32_t, RValue>> newGlobals;
        L.At("state");
        object vars = L.Obj(L.Need(top, "variablesState"), "\"variablesState\"");
        L.At("variablesState");
        // Goes by the story's declarations, not by the saved keys. A saved variable the story no
        // longer declares is ignored, and a newly declared one gets its default.
        for (uint32_t name : globalOrder) {
            if (!defaultDefined[name]) continue;
            element v;
            if (!vars[names[name]].get(v)) {
                RValue r = L.ParseValue(v);
                // A saved null falls through to the default below, the same as a missing entry.
                if (r.k != VK::None) {
                    newGlobals.emplace_back(name, std::move(r));
                    continue;
                }
            }
            newGlobals.emplace_back(name, defaultGlobals[name]);
        }
        std::vector<RValue> newEval;
        L.At("state");
        element evalEl = L.Need(top, "evalStack");
        L.At("evalStack");
        for (element v : L.Arr(evalEl, "\"evalStack\"")) newEval.push_back(L.ParseValue(v));
        L.At("state");
        Pointer newDiverted;
        element dt;
        if (L.Field(top, "currentDivertTarget", dt)) {
            try {
                newDiverted = PointerAtPath(L.Str(dt, "\"currentDivertTarget\""));
            } catch (const StoryError& err) {
                L.Fail(err.message);
            }
        }
        std::vector<std::pair<uint32_t, int32_t>> newVisits, newTurns;
        // A missing section leaves the result empty, which later means no counts. The key doubles
        // as the error context, so it must be a literal.
        auto readCounts = [&](const char* key, std::vector<std::pair<uint32_t, int32_t>>& out) {
            element e;
            if (!L.Field(top, key, e)) return;
            L.At(key);
            for (auto f : L.Obj(e, key)) {
                int32_t n = L.Int(f.value, "a count");
                // The match must be exact, because an approximate one would credit the count to a
                // different container.
                uint32_t c = ContainerAtExactPath(f.key);
                if (c == kNone) continue;  // content no longer in the story
                out.emplace_back(c, n);
            }
        };
        readCounts("visitCounts", newVisits);
        readCounts("turnIndices", newTurns);
        L.At("state");
        int32_t newTurn = L.Int(L.Need(top, "turnIdx"), "\"turnIdx\"");
        int32_t newSeed = L.Int(L.Need(top, "storySeed"), "\"storySeed\"");
        int32_t newPrev = L.Int(L.Need(top, "previousRandom"), "\"previousRandom\"");

        // Commit.
        flow = std::move(newFlow);
        // The markers are worked out from the output stream, so this has to follow the replacement
        // of flow.
        RecountOutputMarkers();
        for (auto& g : newGlobals) {
            globals[g.first] = std::move(g.second);
            globalDefined[g.first] = 1;
        }
        evalStack = std::move(newEval);
        diverted = newDiverted;
        // The list is the record of which containers hold counts, so they are reset through it
        // before it is cleared. The flags are reset as well, to agree with the emptied list.
        for (uint32_t c : countedList) {
            visitCounts[c] = 0;
            turnIndices[c] = INT32_MIN;
            countedFlag[c] = 0;
        }
        countedList.clear();
        for (auto& v : newVisits) {
            visitCounts[v.first] = v.second;
            // Registers the container again. One with a count that was missing from the list would
            // be left out of the next save and of the next reset.
            TouchCounted(v.first);
        }
        for (auto& t : newTurns) {
            turnIndices[t.first] = t.second;
            TouchCounted(t.first);
        }
        turnIndex = newTurn;
        storySeed = newSeed;
        previousRandom = newPrev;
        // The snapshot and the undo records describe the state just replaced; applying them now
        // would mix old values into the loaded one.
        snapshotActive = false;
        undo.clear();
        // Text, tags and choices prepared from the old flow are marked stale, so the next read
        // builds them from the loaded one.
        OutputDirty();
        choicesDirty = true;
    } catch (const StateFail& f) {
        warnings.resize(warningsBefore);
        error = "state JSON: " + f.message;
        return false;
    }
    return true;
}

}  // namespace ink::detail
