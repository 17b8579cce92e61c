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

// ---- Records to graph ----

class GraphBuilder {
  public:
    explicit GraphBuilder(nrbf::Graph& graph) : graph_(graph) {}

    nrbf::Value String(const std::optional<std::string>& s) {
        if (!s) return nrbf::Value();
        if (s->empty()) {
            if (!empty_) empty_ = &graph_.NewString("");
            return empty_;
        }
        return &graph_.NewString(*s);
    }

    void AddString(nrbf::ClassObject& obj, std::string name, const std::optional<std::string>& s) {
        obj.Add(std::move(name), TypeInfo::String(), String(s));
    }

    nrbf::ClassObject& Build(const StageCharacterState& c) {
        auto& obj = graph_.NewClass(std::string(types::kStageCharacterState), Library());
        AddString(obj, "Name", c.Name);
        AddString(obj, "Expression", c.Expression);
        obj.AddSingle("FaceDirection", c.FaceDirection);
        obj.AddSingle("xPosition", c.xPosition);
        obj.AddBool("Exited", c.Exited);
        obj.AddBool("IsTalking", c.IsTalking);
        return obj;
    }

    nrbf::ClassObject& Build(const StageManagerState& s) {
        auto& obj = graph_.NewClass(std::string(types::kStageManagerState), Library());
        if (s.StageShowImagesActive) {
            auto& arr = graph_.NewArray(TypeInfo::String());
            for (const auto& item : *s.StageShowImagesActive) arr.Append(String(item));
            obj.AddObject("StageShowImagesActive", &arr, TypeInfo::StringArray());
        } else {
            obj.AddNull("StageShowImagesActive", TypeInfo::StringArray());
        }
        const TypeInfo characterArray = ClassType(std::string(types::kStageCharacterState) + "[]");
        if (s.StageCharacters) {
            auto& arr = graph_.NewArray(ClassType(types::kStageCharacterState));
            for (const auto& item : *s.StageCharacters) {
                arr.Append(item ? nrbf::Value(Build(*item)) : nrbf::Value());
            }
            obj.AddObject("StageCharacters", &arr, characterArray);
        } else {
            obj.AddNull("StageCharacters", characterArray);
        }
        obj.AddBool("isSepia", s.isSepia);
        obj.AddBool("hasBlackOverlay", s.hasBlackOverlay);
        obj.AddBool("hasWhiteOverlay", s.hasWhiteOverlay);
        return obj;
    }

    nrbf::ClassObject& Build(const GameManagerGameState& g) {
        auto& obj = graph_.NewClass(std::string(types::kGameState), Library());
        AddString(obj, "playerName", g.playerName);
        AddString(obj, "environment", g.environment);
        auto& shake = graph_.NewStruct(std::string(types::kScreenShakeData), Library());
        shake.AddSingle("shakeDecay", g.screenShakeData.shakeDecay);
        shake.AddSingle("shakeIntensity", g.screenShakeData.shakeIntensity);
        obj.AddObject("screenShakeData", &shake, ClassType(types::kScreenShakeData));
        obj.AddBool("inConversation", g.inConversation);
        return obj;
    }

    nrbf::ClassObject& Build(const DialogViewDialogState& d) {
        auto& obj = graph_.NewClass(std::string(types::kDialogState), Library());
        obj.AddBool("awaitingTooManyChoices", d.awaitingTooManyChoices);
        obj.AddBool("awaitingArcadeChoices", d.awaitingArcadeChoices);
        obj.AddBool("awaitingWhoDunnitChoices", d.awaitingWhoDunnitChoices);
        obj.AddBool("awaitingLibraryChoices", d.awaitingLibraryChoices);
        obj.AddBool("isShowingBespokeChoices", d.isShowingBespokeChoices);
        AddString(obj, "currentSpeaker", d.currentSpeaker);
        AddString(obj, "currentDialog", d.currentDialog);
        return obj;
    }

    template <class T>
    void AddRecord(nrbf::ClassObject& obj, std::string name, std::string_view typeName,
                   const std::optional<T>& record) {
        if (record) {
            obj.AddObject(std::move(name), &Build(*record), ClassType(typeName));
        } else {
            obj.AddNull(std::move(name), ClassType(typeName));
        }
    }

    nrbf::ClassObject& Build(const SaveData& d) {
        auto& obj = graph_.NewClass(std::string(types::kSaveData), Library());
        AddString(obj, "SaveTime", d.SaveTime);
        AddString(obj, "StoryState", d.StoryState);
        AddRecord(obj, "StageStage", types::kStageManagerState, d.StageStage);
        AddRecord(obj, "GameState", types::kGameState, d.GameState);
        AddRecord(obj, "DialogState", types::kDialogState, d.DialogState);
        AddString(obj, "AudioState", d.AudioState);
        return obj;
    }

    nrbf::ClassObject& Build(const SaveDataList& list) {
        auto& obj = graph_.NewClass(std::string(types::kSaveDataList), Library());
        const TypeInfo slot = ClassType(types::kSaveData);
        if (list.DataList) {
            std::vector<nrbf::Value> items;
            items.reserve(list.DataList->size());
            for (const auto& d : *list.DataList) {
                items.push_back(d ? nrbf::Value(Build(*d)) : nrbf::Value());
            }
            // A list filled by Add calls: one modification per item.
            auto& dataList =
                graph_.NewList(slot, items, std::nullopt, static_cast<std::int32_t>(items.size()));
            obj.AddObject("DataList", &dataList, TypeInfo::SystemClass(nrbf::ListClassName(slot)));
        } else {
            obj.AddNull("DataList", TypeInfo::SystemClass(nrbf::ListClassName(slot)));
        }
        return obj;
    }

  private:
    static std::string Library() { return std::string(kSaveLibrary); }

    nrbf::Graph& graph_;
    nrbf::StringObject* empty_ = nullptr;
};

// ---- Graph to records ----

nrbf::Error At(const std::string& path, std::string what) {
    return nrbf::Error{path + ": " + std::move(what)};
}

// Prefixes a member lookup's error with the path of the object it was made on.
template <class T>
bool Take(nrbf::Result<T> result, const std::string& path, T& out, nrbf::Error& error) {
    if (!result) {
        error = At(path, result.error().message);
        return false;
    }
    out = std::move(result.value());
    return true;
}

class RecordReader {
  public:
    nrbf::Error error;

    bool Fail(const std::string& path, std::string what) {
        error = At(path, std::move(what));
        return false;
    }

    // Checks that `obj` is an instance of `typeName`.
    bool IsClass(const nrbf::ClassObject* obj, std::string_view typeName, const std::string& path) {
        if (obj->name != typeName) {
            return Fail(
                path, "expected an instance of " + std::string(typeName) + ", found " + obj->name);
        }
        return true;
    }

    bool Bool(const nrbf::ClassObject& obj, std::string_view name, const std::string& path,
              bool& out) {
        return Take(obj.GetBool(name), path, out, error);
    }
    bool Single(const nrbf::ClassObject& obj, std::string_view name, const std::string& path,
                float& out) {
        return Take(obj.GetSingle(name), path, out, error);
    }
    bool String(const nrbf::ClassObject& obj, std::string_view name, const std::string& path,
                std::optional<std::string>& out) {
        return Take(obj.GetString(name), path, out, error);
    }

    // A member holding an instance of `typeName`, or null.
    bool Record(const nrbf::ClassObject& obj, std::string_view name, std::string_view typeName,
                const std::string& path, const nrbf::ClassObject*& out) {
        if (!Take(obj.GetClass(name), path, out, error)) return false;
        return !out || IsClass(out, typeName, path + "." + std::string(name));
    }

    // A member holding a one-dimensional zero-based array whose items are declared as
    // `itemKind` (and, for classes, named `itemClass`), or null.
    bool Array(const nrbf::ClassObject& obj, std::string_view name, const std::string& path,
               nrbf::BinaryType itemKind, std::string_view itemClass,
               const nrbf::ArrayObject*& out) {
        if (!Take(obj.GetArray(name), path, out, error)) return false;
        if (!out) return true;
        const std::string sub = path + "." + std::string(name);
        bool zeroBased = true;
        for (auto b : out->lowerBounds) zeroBased = zeroBased && b == 0;
        if (out->shape != nrbf::ArrayShape::Single || out->rank() != 1 || !zeroBased) {
            return Fail(sub, "expected a one-dimensional array");
        }
        if (out->itemType.kind != itemKind ||
            (!itemClass.empty() && out->itemType.className != itemClass)) {
            const std::string want =
                itemClass.empty() ? "String" : "Class " + std::string(itemClass);
            return Fail(sub, "expected an array of " + want + ", found an array of " +
                                 out->itemType.Describe());
        }
        return true;
    }

    bool Read(const nrbf::ClassObject& obj, const std::string& path, StageCharacterState& out) {
        return String(obj, "Name", path, out.Name) &&
               String(obj, "Expression", path, out.Expression) &&
               Single(obj, "FaceDirection", path, out.FaceDirection) &&
               Single(obj, "xPosition", path, out.xPosition) &&
               Bool(obj, "Exited", path, out.Exited) && Bool(obj, "IsTalking", path, out.IsTalking);
    }

    bool Read(const nrbf::ClassObject& obj, const std::string& path, StageManagerState& out) {
        const nrbf::ArrayObject* images = nullptr;
        if (!Array(obj, "StageShowImagesActive", path, nrbf::BinaryType::String, {}, images)) {
            return false;
        }
        if (images) {
            auto& list = out.StageShowImagesActive.emplace();
            for (size_t i = 0; i < images->items.size(); ++i) {
                const std::string sub = path + ".StageShowImagesActive";
                if (!Take(images->GetString(i), sub, list.emplace_back(), error)) return false;
            }
        }
        const nrbf::ArrayObject* characters = nullptr;
        if (!Array(obj, "StageCharacters", path, nrbf::BinaryType::Class,
                   types::kStageCharacterState, characters)) {
            return false;
        }
        if (characters) {
            auto& list = out.StageCharacters.emplace();
            for (size_t i = 0; i < characters->items.size(); ++i) {
                const std::string sub = path + ".StageCharacters[" + std::to_string(i) + "]";
                const nrbf::ClassObject* item = nullptr;
                if (!Take(characters->GetClass(i), path + ".StageCharacters", item, error)) {
                    return false;
                }
                auto& slot = list.emplace_back();
                if (!item) continue;
                if (!IsClass(item, types::kStageCharacterState, sub) ||
                    !Read(*item, sub, slot.emplace())) {
                    return false;
                }
            }
        }
        return Bool(obj, "isSepia", path, out.isSepia) &&
               Bool(obj, "hasBlackOverlay", path, out.hasBlackOverlay) &&
               Bool(obj, "hasWhiteOverlay", path, out.hasWhiteOverlay);
    }

    bool Read(const nrbf::ClassObject& obj, const std::string& path, GameManagerGameState& out) {
        if (!String(obj, "playerName", path, out.playerName) ||
            !String(obj, "environment", path, out.environment)) {
            return false;
        }
        const nrbf::ClassObject* shake = nullptr;
        if (!Record(obj, "screenShakeData", types::kScreenShakeData, path, shake)) return false;
        const std::string sub = path + ".screenShakeData";
        // A value record is always present in .NET; a null here is not something it wrote.
        if (!shake)
            return Fail(sub, "expected " + std::string(types::kScreenShakeData) + ", found null");
        return Single(*shake, "shakeDecay", sub, out.screenShakeData.shakeDecay) &&
               Single(*shake, "shakeIntensity", sub, out.screenShakeData.shakeIntensity) &&
               Bool(obj, "inConversation", path, out.inConversation);
    }

    bool Read(const nrbf::ClassObject& obj, const std::string& path, DialogViewDialogState& out) {
        return Bool(obj, "awaitingTooManyChoices", path, out.awaitingTooManyChoices) &&
               Bool(obj, "awaitingArcadeChoices", path, out.awaitingArcadeChoices) &&
               Bool(obj, "awaitingWhoDunnitChoices", path, out.awaitingWhoDunnitChoices) &&
               Bool(obj, "awaitingLibraryChoices", path, out.awaitingLibraryChoices) &&
               Bool(obj, "isShowingBespokeChoices", path, out.isShowingBespokeChoices) &&
               String(obj, "currentSpeaker", path, out.currentSpeaker) &&
               String(obj, "currentDialog", path, out.currentDialog);
    }

    template <class T>
    bool OptionalRecord(const nrbf::ClassObject& obj, std::string_view name,
                        std::string_view typeName, const std::string& path, std::optional<T>& out) {
        const nrbf::ClassObject* record = nullptr;
        if (!Record(obj, name, typeName, path, record)) return false;
        return !record || Read(*record, path + "." + std::string(name), out.emplace());
    }

    bool Read(const nrbf::ClassObject& obj, const std::string& path, SaveData& out) {
        return String(obj, "SaveTime", path, out.SaveTime) &&
               String(obj, "StoryState", path, out.StoryState) &&
               OptionalRecord(obj, "StageStage", types::kStageManagerState, path, out.StageStage) &&
               OptionalRecord(obj, "GameState", types::kGameState, path, out.GameState) &&
               OptionalRecord(obj, "DialogState", types::kDialogState, path, out.DialogState) &&
               String(obj, "AudioState", path, out.AudioState);
    }

    bool Read(const nrbf::ClassObject& obj, SaveDataList& out) {
        const std::string path = "DataList";
        const nrbf::ClassObject* list = nullptr;
        if (!Take(obj.GetClass("DataList"), std::string(types::kSaveDataList), list, error)) {
            return false;
        }
        if (!list) return true;
        const std::string expected = nrbf::ListClassName(ClassType(types::kSaveData));
        // The item type's assembly part may name another version of the game's library.
        const std::string prefix = expected.substr(0, expected.find(',') + 1);
        if (!nrbf::IsListClass(*list) || list->name.compare(0, prefix.size(), prefix) != 0) {
            return Fail(path, "expected a List of SaveData, found " + list->name);
        }
        std::vector<nrbf::Value> items;
        if (!Take(nrbf::ListItems(*list), path, items, error)) return false;
        auto& slots = out.DataList.emplace();
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string sub = path + "[" + std::to_string(i) + "]";
            auto& slot = slots.emplace_back();
            if (items[i].IsNull()) continue;
            const nrbf::ClassObject* item = items[i].AsClass();
            if (!item) return Fail(sub, "expected a SaveData, found " + items[i].Describe());
            if (!IsClass(item, types::kSaveData, sub) || !Read(*item, sub, slot.emplace())) {
                return false;
            }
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

nrbf::Result<SaveDataList> SaveDataListFromGraph(const nrbf::Graph& graph) {
    const nrbf::ClassObject* root = graph.root.AsClass();
    if (!root || root->name != types::kSaveDataList) {
        return nrbf::Error{"the root object is not a SaveDataList (it is " +
                           (root ? root->name : graph.root.Describe()) + ")"};
    }
    RecordReader reader;
    SaveDataList list;
    if (!reader.Read(*root, list)) return reader.error;
    return list;
}

nrbf::Result<SaveDataList> DecodeSaveData(std::span<const std::uint8_t> bytes) {
    auto graph = nrbf::Read(bytes);
    if (!graph) return graph.error();
    return SaveDataListFromGraph(graph.value());
}

nrbf::Result<std::vector<std::uint8_t>> EncodeSaveData(const SaveDataList& list) {
    return nrbf::Write(SaveDataListToGraph(list));
}

}  // namespace game
