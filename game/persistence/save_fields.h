// The one description of the save records: each record's .NET type name and its members in file
// order, under the member names the file carries. The JSON writer and reader and the MS-NRBF
// encoder and decoder all visit these lists, so a new member is one line here (besides the
// member itself in its record).
//
// A field list calls `a(name, member)` for every member, on a const record when writing and a
// mutable one when reading. Member types an archive must handle: bool, float,
// std::optional<std::string>, a value record (stored inline, never absent), std::optional of a
// record, and std::optional<std::vector<std::optional<X>>> of strings or records (an array; or,
// with the tag kAsList, a .NET List<X>).
#pragma once

#include <string_view>

#include "game/persistence/save_data.h"

namespace game {

// .NET full names of the records (nested types are joined to their owner with "+").
namespace save_types {
inline constexpr std::string_view kSaveDataList = "SaveDataList";
inline constexpr std::string_view kSaveData = "SaveData";
inline constexpr std::string_view kStageManagerState = "StageManager+State";
inline constexpr std::string_view kStageCharacterState = "StageCharacter+State";
inline constexpr std::string_view kGameState = "GameManager+GameState";
inline constexpr std::string_view kScreenShakeData = "GameManager+ScreenShakeData";
inline constexpr std::string_view kDialogState = "DialogView+DialogState";
}  // namespace save_types

// Marks a sequence that .NET keeps in a List<T> rather than in an array.
struct AsList {};
inline constexpr AsList kAsList{};

// One specialisation per record: kTypeName, kIsValueType (a .NET struct) and Fields.
template <class T>
struct SaveRecord;

template <class T>
concept SaveRecordType = requires {
    SaveRecord<T>::kTypeName;
};

template <>
struct SaveRecord<GameManagerScreenShakeData> {
    static constexpr std::string_view kTypeName = save_types::kScreenShakeData;
    static constexpr bool kIsValueType = true;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("shakeDecay", r.shakeDecay);
        a("shakeIntensity", r.shakeIntensity);
    }
};

template <>
struct SaveRecord<GameManagerGameState> {
    static constexpr std::string_view kTypeName = save_types::kGameState;
    static constexpr bool kIsValueType = false;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("playerName", r.playerName);
        a("environment", r.environment);
        a("screenShakeData", r.screenShakeData);
        a("inConversation", r.inConversation);
    }
};

template <>
struct SaveRecord<DialogViewDialogState> {
    static constexpr std::string_view kTypeName = save_types::kDialogState;
    static constexpr bool kIsValueType = false;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("awaitingTooManyChoices", r.awaitingTooManyChoices);
        a("awaitingArcadeChoices", r.awaitingArcadeChoices);
        a("awaitingWhoDunnitChoices", r.awaitingWhoDunnitChoices);
        a("awaitingLibraryChoices", r.awaitingLibraryChoices);
        a("isShowingBespokeChoices", r.isShowingBespokeChoices);
        a("currentSpeaker", r.currentSpeaker);
        a("currentDialog", r.currentDialog);
    }
};

template <>
struct SaveRecord<StageCharacterState> {
    static constexpr std::string_view kTypeName = save_types::kStageCharacterState;
    static constexpr bool kIsValueType = false;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("Name", r.Name);
        a("Expression", r.Expression);
        a("FaceDirection", r.FaceDirection);
        a("xPosition", r.xPosition);
        a("Exited", r.Exited);
        a("IsTalking", r.IsTalking);
    }
};

template <>
struct SaveRecord<StageManagerState> {
    static constexpr std::string_view kTypeName = save_types::kStageManagerState;
    static constexpr bool kIsValueType = false;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("StageShowImagesActive", r.StageShowImagesActive);
        a("StageCharacters", r.StageCharacters);
        a("isSepia", r.isSepia);
        a("hasBlackOverlay", r.hasBlackOverlay);
        a("hasWhiteOverlay", r.hasWhiteOverlay);
    }
};

template <>
struct SaveRecord<SaveData> {
    static constexpr std::string_view kTypeName = save_types::kSaveData;
    static constexpr bool kIsValueType = false;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("SaveTime", r.SaveTime);
        a("StoryState", r.StoryState);
        // "StageStage" is how the file spells it.
        a("StageStage", r.StageStage);
        a("GameState", r.GameState);
        a("DialogState", r.DialogState);
        a("AudioState", r.AudioState);
    }
};

template <>
struct SaveRecord<SaveDataList> {
    static constexpr std::string_view kTypeName = save_types::kSaveDataList;
    static constexpr bool kIsValueType = false;
    template <class A, class R>
    static void Fields(A& a, R& r) {
        a("DataList", r.DataList, kAsList);
    }
};

}  // namespace game
