// The field lists: they name every member as the file does, and every member (and every absent
// or extra item) survives both the JSON form and the MS-NRBF file.
#include "game/persistence/save_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/persistence/save_codec.h"
#include "game/persistence/save_json.h"

namespace {

using game::SaveDataList;
using game::SaveRecord;
using game::SaveRecordType;

// A slot with every record present and one item in each array, so that every field is reached.
SaveDataList FullList() {
    game::SaveData slot;
    slot.SaveTime = "time";
    slot.StoryState = "story";
    slot.AudioState = "audio";
    auto& stage = slot.StageStage.emplace();
    stage.StageShowImagesActive.emplace().push_back("image");
    auto& character = stage.StageCharacters.emplace().emplace_back().emplace();
    character.Name = "name";
    character.Expression = "expression";
    slot.GameState.emplace().playerName = "player";
    slot.GameState->environment = "room";
    slot.DialogState.emplace().currentSpeaker = "speaker";
    slot.DialogState->currentDialog = "line";
    SaveDataList list;
    list.DataList.emplace().push_back(slot);
    return list;
}

// Walks the field lists over a list and offers one change per case: a flipped bool, another
// float, another or an absent string, an absent record or array, an array with a null item more.
// Applies case number `target` (when given) and records every member path and case.
class Cases {
  public:
    explicit Cases(int target = -1) : target_(target) {}

    std::vector<std::string> paths;  // each member once, in visiting order
    std::vector<std::string> cases;  // "path: change"

    template <SaveRecordType T>
    void Walk(const std::string& path, T& record) {
        std::string saved = std::exchange(path_, path);
        SaveRecord<T>::Fields(*this, record);
        path_ = std::move(saved);
    }

    template <class V, class... Tag>
    void operator()(std::string_view name, V& member, Tag...) {
        const std::string path =
            path_.empty() ? std::string(name) : path_ + "." + std::string(name);
        paths.push_back(path);
        Member(path, member);
    }

  private:
    bool Case(const std::string& path, const char* change) {
        cases.push_back(path + ": " + change);
        return int(cases.size()) - 1 == target_;
    }

    void Member(const std::string& path, bool& v) {
        if (Case(path, "flipped")) v = !v;
    }
    void Member(const std::string& path, float& v) {
        if (Case(path, "another float")) v = 100.25f + float(cases.size());
    }
    void Member(const std::string& path, std::optional<std::string>& v) {
        if (Case(path, "another string")) v = "värde " + std::to_string(cases.size());
        if (Case(path, "absent")) v.reset();
    }
    template <SaveRecordType T>
    void Member(const std::string& path, T& record) {
        Walk(path, record);
    }
    template <SaveRecordType T>
    void Member(const std::string& path, std::optional<T>& record) {
        if (Case(path, "absent")) record.reset();
        if (record) Walk(path, *record);
    }
    template <class T>
    void Member(const std::string& path, std::optional<std::vector<std::optional<T>>>& items) {
        if (Case(path, "absent")) items.reset();
        if (Case(path, "a null item more") && items) items->emplace_back();
        if (!items) return;
        for (size_t i = 0; i < items->size(); ++i) {
            auto& item = (*items)[i];
            if (!item) continue;
            const std::string sub = path + "[" + std::to_string(i) + "]";
            if constexpr (SaveRecordType<T>) {
                Member(sub, item);
            } else {
                if (Case(sub, "another string")) item = "item " + std::to_string(cases.size());
            }
        }
    }

    int target_;
    std::string path_;
};

TEST(SaveFields, NameEveryMemberAsTheFileDoes) {
    SaveDataList list = FullList();
    Cases walk;
    walk.Walk("", list);
    const std::string slot = "DataList[0].";
    const std::vector<std::string> expected = {
        "DataList",
        slot + "SaveTime",
        slot + "StoryState",
        slot + "StageStage",
        slot + "StageStage.StageShowImagesActive",
        slot + "StageStage.StageCharacters",
        slot + "StageStage.StageCharacters[0].Name",
        slot + "StageStage.StageCharacters[0].Expression",
        slot + "StageStage.StageCharacters[0].FaceDirection",
        slot + "StageStage.StageCharacters[0].xPosition",
        slot + "StageStage.StageCharacters[0].Exited",
        slot + "StageStage.StageCharacters[0].IsTalking",
        slot + "StageStage.isSepia",
        slot + "StageStage.hasBlackOverlay",
        slot + "StageStage.hasWhiteOverlay",
        slot + "GameState",
        slot + "GameState.playerName",
        slot + "GameState.environment",
        slot + "GameState.screenShakeData",
        slot + "GameState.screenShakeData.shakeDecay",
        slot + "GameState.screenShakeData.shakeIntensity",
        slot + "GameState.inConversation",
        slot + "DialogState",
        slot + "DialogState.awaitingTooManyChoices",
        slot + "DialogState.awaitingArcadeChoices",
        slot + "DialogState.awaitingWhoDunnitChoices",
        slot + "DialogState.awaitingLibraryChoices",
        slot + "DialogState.isShowingBespokeChoices",
        slot + "DialogState.currentSpeaker",
        slot + "DialogState.currentDialog",
        slot + "AudioState",
    };
    EXPECT_EQ(walk.paths, expected);
}

TEST(SaveFields, EveryFieldSurvivesJsonAndTheSaveFile) {
    const SaveDataList base = FullList();
    Cases all;
    SaveDataList scratch = base;
    all.Walk("", scratch);
    // Every member has a case of its own (value records through their members).
    for (const std::string& path : all.paths) {
        bool covered = false;
        for (const std::string& c : all.cases) covered = covered || c.rfind(path, 0) == 0;
        EXPECT_TRUE(covered) << path;
    }
    for (size_t k = 0; k < all.cases.size(); ++k) {
        SCOPED_TRACE(all.cases[k]);
        SaveDataList changed = base;
        Cases one(static_cast<int>(k));
        one.Walk("", changed);
        ASSERT_NE(changed, base);

        const std::string json = game::SaveDataListToJson(changed);
        std::string error;
        auto fromJson = game::SaveDataListFromJson(json, error);
        ASSERT_TRUE(fromJson) << error;
        EXPECT_EQ(*fromJson, changed);

        auto bytes = game::EncodeSaveData(changed, error);
        ASSERT_TRUE(bytes) << error;
        auto fromFile = game::DecodeSaveData(*bytes, error);
        ASSERT_TRUE(fromFile) << error;
        EXPECT_EQ(*fromFile, changed);
        // Both forms carry the same records: the file read back writes the same JSON.
        EXPECT_EQ(game::SaveDataListToJson(*fromFile), json);
    }
}

}  // namespace
