/*
 * Converts between the save records and a generic MS-NRBF object graph, and between that graph and
 * file bytes. The field list of a record type, SaveRecord<T>::Fields, drives both directions: it
 * hands names and values to a visitor, whose overloads, picked by C++ type, either add a member to
 * the graph or read one from it. Encoding builds the graph and passes it to nrbf::Write; decoding
 * parses the bytes with nrbf::Read, then checks names, types and nulls while it fills the records.
 * Reading stops at the first mismatch, and the path carried down through nested records tells
 * where that was.
 */
#include "game/persistence/save_codec.h"

#include <string>
#include <utility>

#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace game {
namespace {

namespace types = save_types;
using nrbf::TypeInfo;

TypeInfo ClassType(std::string_view name) {
    return TypeInfo::Class(std::string(name), std::string(kSaveLibrary));
}

// Two layers of absence: the outer optional is a null array or list, the inner one a null entry. A
// null collection, an empty one and one holding a single null are three different values, and both
// directions keep them apart.
template <class T>
using OptionalItems = std::optional<std::vector<std::optional<T>>>;

// An empty path stands for the root, so no leading dot appears: Join("", "DataList") is
// "DataList", and Join("DataList[2]", "GameState") is "DataList[2].GameState".
std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// ---- Records to graph ----

class GraphBuilder {
  public:
    explicit GraphBuilder(nrbf::Graph& graph) : graph_(graph) {}

    // The record's object: a class, or a struct for a value record. Its members follow the
    // field list; the objects they refer to are created in that order, which fixes the ids.
    template <SaveRecordType T>
    nrbf::ClassObject& Build(const T& record) {
        std::string name(SaveRecord<T>::kTypeName);
        // This reference stays in use while the field visit below builds nested objects, so it
        // depends on the graph not moving existing objects when new ones are created.
        auto& obj = SaveRecord<T>::kIsValueType ? graph_.NewStruct(std::move(name), Library())
                                                : graph_.NewClass(std::move(name), Library());
        Members members{*this, obj};
        SaveRecord<T>::Fields(members, record);
        return obj;
    }

  private:
    // Field visitor that adds what it is given to `obj`. Overload resolution on the C++ type
    // decides the declared member type; arrays and lists of records share one C++ type,
    // OptionalItems<T>, so the AsList tag is what selects a List.
    struct Members {
        GraphBuilder& b;
        nrbf::ClassObject& obj;

        void operator()(std::string_view name, bool v) { obj.AddBool(std::string(name), v); }
        void operator()(std::string_view name, float v) { obj.AddSingle(std::string(name), v); }
        void operator()(std::string_view name, const std::optional<std::string>& s) {
            obj.Add(std::string(name), TypeInfo::String(), b.String(s));
        }
        template <SaveRecordType T>
        void operator()(std::string_view name, const T& record) {
            static_assert(SaveRecord<T>::kIsValueType, "a class record member is optional");
            obj.AddObject(std::string(name), &b.Build(record), ClassType(SaveRecord<T>::kTypeName));
        }
        template <SaveRecordType T>
        void operator()(std::string_view name, const std::optional<T>& record) {
            // The declared type is needed in both branches: a null member still states which class
            // it could hold.
            const TypeInfo type = ClassType(SaveRecord<T>::kTypeName);
            if (record) {
                obj.AddObject(std::string(name), &b.Build(*record), type);
            } else {
                obj.AddNull(std::string(name), type);
            }
        }
        // string[]
        void operator()(std::string_view name, const OptionalItems<std::string>& items) {
            if (!items) {
                obj.AddNull(std::string(name), TypeInfo::StringArray());
                return;
            }
            // Created before its items, so the array takes its place in the creation order ahead
            // of the strings it refers to.
            auto& arr = b.graph_.NewArray(TypeInfo::String());
            for (const auto& item : *items) arr.Append(b.String(item));
            obj.AddObject(std::string(name), &arr, TypeInfo::StringArray());
        }
        // Record[]
        template <SaveRecordType T>
        void operator()(std::string_view name, const OptionalItems<T>& items) {
            const TypeInfo arrayType = ClassType(std::string(SaveRecord<T>::kTypeName) + "[]");
            if (!items) {
                obj.AddNull(std::string(name), arrayType);
                return;
            }
            auto& arr = b.graph_.NewArray(ClassType(SaveRecord<T>::kTypeName));
            for (const auto& item : *items)
                arr.Append(item ? nrbf::Value(b.Build(*item)) : nrbf::Value());
            obj.AddObject(std::string(name), &arr, arrayType);
        }
        // List<Record>
        template <SaveRecordType T>
        void operator()(std::string_view name, const OptionalItems<T>& items, AsList) {
            const TypeInfo item = ClassType(SaveRecord<T>::kTypeName);
            const TypeInfo listType = TypeInfo::SystemClass(nrbf::ListClassName(item));
            if (!items) {
                obj.AddNull(std::string(name), listType);
                return;
            }
            // NewList takes the finished values, so here the items are built first and the list
            // object after them, the reverse of the arrays above. Changing that order would change
            // the ids.
            std::vector<nrbf::Value> values;
            values.reserve(items->size());
            for (const auto& d : *items)
                values.push_back(d ? nrbf::Value(b.Build(*d)) : nrbf::Value());
            // A list filled by Add calls: one modification per item.
            auto& list = b.graph_.NewList(item, values, std::nullopt,
                                          static_cast<std::int32_t>(values.size()));
            obj.AddObject(std::string(name), &list, listType);
        }
    };

    // A null string becomes a null value, not an object. Empty strings share a single object, made
    // on first use, while other strings get a new object per call even when their text is equal.
    nrbf::Value String(const std::optional<std::string>& s) {
        if (!s) return nrbf::Value();
        if (s->empty()) {
            if (!empty_) empty_ = &graph_.NewString("");
            return empty_;
        }
        return &graph_.NewString(*s);
    }

    static std::string Library() { return std::string(kSaveLibrary); }

    nrbf::Graph& graph_;
    // Null until the first empty string is met, then a pointer to an object held by graph_.
    nrbf::StringObject* empty_ = nullptr;
};

// ---- Graph to records ----

nrbf::Error At(const std::string& path, std::string what) {
    return nrbf::Error{path + ": " + std::move(what)};
}

// Prefixes a member lookup's error with the path of the object it was made on.
template <class T>
bool Take(nrbf::Result<T> result, const std::string& path, T& out, nrbf::Error& error) {
    // `out` is written only on success. A null member is not a failure: it arrives as a successful
    // result holding a null pointer or an empty optional, and the callers test for that.
    if (!result) {
        error = At(path, result.error().message);
        return false;
    }
    out = std::move(result.value());
    return true;
}

// Reads records out of a graph by walking the same field lists as the builder. The methods return
// false on failure, with the reason in `error`; a null where null is allowed counts as success.
class NrbfRecordReader {
  public:
    nrbf::Error error;

    // Reads the members of `obj` (already known to be a T) at `path` ("" for the root).
    template <SaveRecordType T>
    bool Read(const nrbf::ClassObject& obj, const std::string& path, T& out) {
        // At the root there is no path yet, so lookup errors are reported at the type name. `path`
        // itself stays empty, which keeps the type name out of the paths given to nested records.
        Members members{*this, obj, path,
                        path.empty() ? std::string(SaveRecord<T>::kTypeName) : path};
        SaveRecord<T>::Fields(members, out);
        return members.ok;
    }

  private:
    // Visits the field list, stopping at the first error (later members are left as they are).
    struct Members {
        NrbfRecordReader& r;
        const nrbf::ClassObject& obj;
        const std::string& path;
        std::string where;  // the path member lookup errors are reported at
        // The overloads return nothing, so they cannot tell the field list to stop; each one
        // checks this flag first instead. Without that, a later lookup could overwrite the first
        // error, or a later success could turn the result back to true.
        bool ok = true;

        void operator()(std::string_view name, bool& v) {
            ok = ok && Take(obj.GetBool(name), where, v, r.error);
        }
        void operator()(std::string_view name, float& v) {
            ok = ok && Take(obj.GetSingle(name), where, v, r.error);
        }
        void operator()(std::string_view name, std::optional<std::string>& v) {
            ok = ok && Take(obj.GetString(name), where, v, r.error);
        }
        template <SaveRecordType T>
        void operator()(std::string_view name, T& out) {
            if (!ok) return;
            const nrbf::ClassObject* record = nullptr;
            ok = r.Record(obj, name, SaveRecord<T>::kTypeName, where, record);
            if (!ok) return;
            const std::string sub = Join(path, name);
            // A value record is always present in .NET; a null here is not something it wrote.
            if (!record) {
                ok = r.Fail(sub,
                            "expected " + std::string(SaveRecord<T>::kTypeName) + ", found null");
                return;
            }
            ok = r.Read(*record, sub, out);
        }
        template <SaveRecordType T>
        void operator()(std::string_view name, std::optional<T>& out) {
            if (!ok) return;
            const nrbf::ClassObject* record = nullptr;
            ok = r.Record(obj, name, SaveRecord<T>::kTypeName, where, record);
            // The optional is engaged only when there is a record to read into it. If reading
            // fails halfway it keeps the partly filled record, which SaveDataListFromGraph
            // discards with the whole list.
            if (ok && record) ok = r.Read(*record, Join(path, name), out.emplace());
        }
        void operator()(std::string_view name, OptionalItems<std::string>& out) {
            if (!ok) return;
            const nrbf::ArrayObject* items = nullptr;
            ok = r.Array(obj, name, where, nrbf::BinaryType::String, {}, items);
            if (!ok || !items) return;
            auto& list = out.emplace();
            const std::string sub = Join(path, name);
            for (size_t i = 0; ok && i < items->items.size(); ++i)
                ok = Take(items->GetString(i), sub, list.emplace_back(), r.error);
        }
        template <SaveRecordType T>
        void operator()(std::string_view name, OptionalItems<T>& out) {
            if (!ok) return;
            const std::string_view typeName = SaveRecord<T>::kTypeName;
            const nrbf::ArrayObject* items = nullptr;
            ok = r.Array(obj, name, where, nrbf::BinaryType::Class, typeName, items);
            if (!ok || !items) return;
            auto& list = out.emplace();
            const std::string arrayPath = Join(path, name);
            for (size_t i = 0; ok && i < items->items.size(); ++i) {
                const std::string sub = arrayPath + "[" + std::to_string(i) + "]";
                const nrbf::ClassObject* item = nullptr;
                ok = Take(items->GetClass(i), arrayPath, item, r.error);
                if (!ok) return;
                auto& slot = list.emplace_back();
                // The type name is checked before any member is read, and a null item leaves its
                // slot empty so that later indices still match the file.
                if (item) ok = r.IsClass(item, typeName, sub) && r.Read(*item, sub, slot.emplace());
            }
        }
        template <SaveRecordType T>
        void operator()(std::string_view name, OptionalItems<T>& out, AsList) {
            if (!ok) return;
            ok = r.List(obj, name, path, where, out);
        }
    };

    bool Fail(const std::string& path, std::string what) {
        error = At(path, std::move(what));
        return false;
    }

    // Checks that `obj` is an instance of `typeName`.
    bool IsClass(const nrbf::ClassObject* obj, std::string_view typeName, const std::string& path) {
        // Compares the type name only; the library the object was declared with plays no part.
        if (obj->name != typeName) {
            return Fail(
                path, "expected an instance of " + std::string(typeName) + ", found " + obj->name);
        }
        return true;
    }

    // A member holding an instance of `typeName`, or null.
    bool Record(const nrbf::ClassObject& obj, std::string_view name, std::string_view typeName,
                const std::string& where, const nrbf::ClassObject*& out) {
        if (!Take(obj.GetClass(name), where, out, error)) return false;
        return !out || IsClass(out, typeName, where + "." + std::string(name));
    }

    // A member holding a one-dimensional zero-based array whose items are declared as
    // `itemKind` (and, for classes, named `itemClass`), or null.
    bool Array(const nrbf::ClassObject& obj, std::string_view name, const std::string& where,
               nrbf::BinaryType itemKind, std::string_view itemClass,
               const nrbf::ArrayObject*& out) {
        if (!Take(obj.GetArray(name), where, out, error)) return false;
        if (!out) return true;
        const std::string sub = where + "." + std::string(name);
        bool zeroBased = true;
        for (auto b : out->lowerBounds) zeroBased = zeroBased && b == 0;
        if (out->shape != nrbf::ArrayShape::Single || out->rank() != 1 || !zeroBased) {
            return Fail(sub, "expected a one-dimensional array");
        }
        // This tests the declared element type. For class items the caller still checks the
        // objects one by one, since an element may be null or carry another name.
        if (out->itemType.kind != itemKind ||
            (!itemClass.empty() && out->itemType.className != itemClass)) {
            const std::string want =
                itemClass.empty() ? "String" : "Class " + std::string(itemClass);
            return Fail(sub, "expected an array of " + want + ", found an array of " +
                                 out->itemType.Describe());
        }
        return true;
    }

    // A member holding a List<T>, or null.
    template <SaveRecordType T>
    bool List(const nrbf::ClassObject& obj, std::string_view name, const std::string& path,
              const std::string& where, OptionalItems<T>& out) {
        const std::string listPath = Join(path, name);
        const nrbf::ClassObject* list = nullptr;
        if (!Take(obj.GetClass(name), where, list, error)) return false;
        if (!list) return true;
        const std::string_view typeName = SaveRecord<T>::kTypeName;
        const std::string expected = nrbf::ListClassName(ClassType(typeName));
        // The item type's assembly part may name another version of the game's library.
        const std::string prefix = expected.substr(0, expected.find(',') + 1);
        // The prefix keeps the comma that ends the item type's name, so a type whose name merely
        // begins with the expected one does not match. What follows that comma, the assembly part,
        // is not compared.
        if (!nrbf::IsListClass(*list) || list->name.compare(0, prefix.size(), prefix) != 0) {
            return Fail(listPath,
                        "expected a List of " + std::string(typeName) + ", found " + list->name);
        }
        std::vector<nrbf::Value> items;
        if (!Take(nrbf::ListItems(*list), listPath, items, error)) return false;
        auto& slots = out.emplace();
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string sub = listPath + "[" + std::to_string(i) + "]";
            // The reference stays valid through the nested Read, since `slots` grows again only on
            // the next pass.
            auto& slot = slots.emplace_back();
            // Skipping after the slot was appended keeps a null entry in place: the values record,
            // null, record give three slots with the middle one empty.
            if (items[i].IsNull()) continue;
            const nrbf::ClassObject* item = items[i].AsClass();
            if (!item) {
                return Fail(
                    sub, "expected a " + std::string(typeName) + ", found " + items[i].Describe());
            }
            if (!IsClass(item, typeName, sub) || !Read(*item, sub, slot.emplace())) return false;
        }
        return true;
    }
};

}  // namespace

nrbf::Graph SaveDataListToGraph(const SaveDataList& list) {
    nrbf::Graph graph;
    GraphBuilder builder(graph);
    graph.root = builder.Build(list);
    return graph;
}

std::optional<SaveDataList> SaveDataListFromGraph(const nrbf::Graph& graph, std::string& error) {
    const nrbf::ClassObject* root = graph.root.AsClass();
    if (!root || root->name != types::kSaveDataList) {
        error = "the root object is not a SaveDataList (it is " +
                (root ? root->name : graph.root.Describe()) + ")";
        return std::nullopt;
    }
    NrbfRecordReader reader;
    SaveDataList list;
    if (!reader.Read(*root, "", list)) {
        error = reader.error.ToString();
        return std::nullopt;
    }
    return list;
}

// Two stages with separate errors: bytes that do not parse are reported by the NRBF reader, a
// well-formed graph of the wrong shape by SaveDataListFromGraph.
std::optional<SaveDataList> DecodeSaveData(std::span<const std::uint8_t> bytes,
                                           std::string& error) {
    auto graph = nrbf::Read(bytes);
    if (!graph) {
        error = graph.error().ToString();
        return std::nullopt;
    }
    return SaveDataListFromGraph(graph.value(), error);
}

std::optional<std::vector<std::uint8_t>> EncodeSaveData(const SaveDataList& list,
                                                        std::string& error) {
    auto bytes = nrbf::Write(SaveDataListToGraph(list));
    if (!bytes) {
        error = bytes.error().ToString();
        return std::nullopt;
    }
    return std::move(bytes).value();
}

}  // namespace game
