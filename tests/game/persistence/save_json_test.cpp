// The JSON form of the save records: its exact shape, float text, and the errors of reading it.
#include "game/persistence/save_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/game/persistence/test_files.h"

namespace {

using game::SaveData;
using game::SaveDataList;

// Pins down the JSON form of the save records by writing lists, comparing the text, and reading it
// back. The first tests cover whole records: a round trip of the samples and one exact text with
// its member order and indentation. The later ones take single concerns, namely floats, broken
// UTF-8 and the messages for bad input. Reading reports failure through an empty result plus an
// error string, which names the path of the offending member where there is one.
TEST(SaveJson, EverySampleSurvivesWritingAndReading) {
    for (const auto& sample : persistence_test::SampleSaves()) {
        SCOPED_TRACE(sample.name);
        const std::string json = game::SaveDataListToJson(sample.list);
        std::string error;
        auto back = game::SaveDataListFromJson(json, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, sample.list);
    }
}

TEST(SaveJson, HasTheRecordsShape) {
    SaveData slot;
    slot.SaveTime = "May 02, 2026 7:05 AM";
    // The story state is a string that happens to hold JSON, so it must come out escaped and not
    // as a nested object.
    slot.StoryState = "{\"a\":1}";
    // The values are positional and follow the declared order of the members, so inserting or
    // reordering a member there shifts every value after it.
    slot.StageStage = game::StageManagerState{
        {{{"closeup,x"}, std::nullopt}},
        {{game::StageCharacterState{"mara", "sad", -1.0f, 12.5f, false, true}}},
        true,
        false,
        true};
    slot.GameState = game::GameManagerGameState{"Ada", std::nullopt, {0.1f, 2.0f}, true};
    slot.DialogState = game::DialogViewDialogState{false, true, false, false, false, "mara", ""};
    // Three kinds of entry: a filled slot, an absent one that is written as a bare null, and a
    // default one that is written as an object whose members are all null.
    const SaveDataList list{{{slot, std::nullopt, SaveData{}}}};
    EXPECT_EQ(game::SaveDataListToJson(list), R"({
  "DataList": [
    {
      "SaveTime": "May 02, 2026 7:05 AM",
      "StoryState": "{\"a\":1}",
      "StageStage": {
        "StageShowImagesActive": [
          "closeup,x",
          null
        ],
        "StageCharacters": [
          {
            "Name": "mara",
            "Expression": "sad",
            "FaceDirection": -1,
            "xPosition": 12.5,
            "Exited": false,
            "IsTalking": true
          }
        ],
        "isSepia": true,
        "hasBlackOverlay": false,
        "hasWhiteOverlay": true
      },
      "GameState": {
        "playerName": "Ada",
        "environment": null,
        "screenShakeData": {
          "shakeDecay": 0.1,
          "shakeIntensity": 2
        },
        "inConversation": true
      },
      "DialogState": {
        "awaitingTooManyChoices": false,
        "awaitingArcadeChoices": true,
        "awaitingWhoDunnitChoices": false,
        "awaitingLibraryChoices": false,
        "isShowingBespokeChoices": false,
        "currentSpeaker": "mara",
        "currentDialog": ""
      },
      "AudioState": null
    },
    null,
    {
      "SaveTime": null,
      "StoryState": null,
      "StageStage": null,
      "GameState": null,
      "DialogState": null,
      "AudioState": null
    }
  ]
}
)");
    // An absent list and an empty list are different values and must stay apart in the text: null
    // for the first, [] for the second.
    EXPECT_EQ(game::SaveDataListToJson(SaveDataList{}), "{\n  \"DataList\": null\n}\n");
    EXPECT_EQ(game::SaveDataListToJson(SaveDataList{{{}}}), "{\n  \"DataList\": []\n}\n");
}

// The text of a float in shakeDecay, and the float read back from that text.
std::pair<std::string, float> FloatThroughJson(float f) {
    SaveData slot;
    slot.GameState = game::GameManagerGameState{};
    slot.GameState->screenShakeData.shakeDecay = f;
    const std::string json = game::SaveDataListToJson(SaveDataList{{{slot}}});
    // 14 is the length of the searched text: ten letters, two quotes, a colon and a space. The
    // value ends at the next comma, which is there because shakeIntensity follows shakeDecay.
    const auto start = json.find("\"shakeDecay\": ") + 14;
    std::string text = json.substr(start, json.find(',', start) - start);
    std::string error;
    auto back = game::SaveDataListFromJson(json, error);
    EXPECT_TRUE(back) << error;
    // A function that returns a value cannot use ASSERT, so this return keeps the line below from
    // dereferencing an empty result.
    if (!back) return {text, 0.0f};
    return {text, (*back->DataList)[0]->GameState->screenShakeData.shakeDecay};
}

TEST(SaveJson, FloatsAreShortestRoundTripText) {
    // The values sit at the edges of float: 1/3 needs eight digits, 16777216 is 2^24, 1e-45 stands
    // for the smallest positive float and 3.4028235e38 for the largest. JSON has no number for
    // infinity or NaN, so those are written as quoted strings.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {-250.5f, "-250.5"},
        {16777216.0f, "16777216"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {-0.0f, "-0"},
        {INFINITY, "\"Infinity\""},
        {-INFINITY, "\"-Infinity\""},
        {NAN, "\"NaN\""},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        const auto [written, back] = FloatThroughJson(value);
        EXPECT_EQ(written, text);
        // The bytes are compared because == takes -0 and 0 as equal. NaN is let through
        // separately, since its bits may differ after the round trip.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value) == 0 ||
                      (std::isnan(back) && std::isnan(value)),
                  true);
    }
}

TEST(SaveJson, BrokenUtf8IsWrittenAsReplacementCharacters) {
    SaveData slot;
    // The literal is split because a hex escape takes in every hex digit that follows, so \xFF
    // directly before b would be read as one longer escape. The length of 8 counts a, FF, b, C3, c
    // and the three bytes of a valid euro sign.
    slot.AudioState = std::string(
        "a\xFF"
        "b\xC3"
        "c\xE2\x82\xAC",
        8);
    const std::string json = game::SaveDataListToJson(SaveDataList{{{slot}}});
    // FF is never valid, and C3 opens a two-byte sequence that c cannot finish. Each becomes the
    // three bytes EF BF BD, while the c after C3 and the euro sign are kept.
    EXPECT_NE(json.find("\"a\xEF\xBF\xBD"
                        "b\xEF\xBF\xBD"
                        "c\xE2\x82\xAC\""),
              std::string::npos)
        << json;
}

TEST(SaveJson, ReadingReportsWhatIsWrongAndWhere) {
    // All members but AudioState, without the outer braces, so that a case can leave that member
    // out, give it the wrong type or add another one after it.
    const std::string emptySlot =
        R"("SaveTime":null,"StoryState":null,"StageStage":null,"GameState":null,"DialogState":null)";
    const std::string shake = R"({"shakeDecay":1,"shakeIntensity":2})";
    // Breaks off after the colon of inConversation, so the case supplies the value and the closing
    // brace.
    const std::string game = R"({"playerName":null,"environment":null,"screenShakeData":)" + shake +
                             R"(,"inConversation":)";
    // Each pair is a text and a part of its expected error. Indexes in the paths count null
    // entries too: with [null,{...}] the faulty slot is DataList[1]. The number 1e39 is valid JSON
    // but lies above the float maximum of about 3.4e38, so it must be refused and not turned into
    // infinity.
    const std::pair<std::string, std::string> cases[] = {
        {"[]", "top level: expected an object"},
        {"{}", "DataList: missing member"},
        {R"({"DataList":[],"Extra":1})", "Extra: unknown member"},
        {R"({"DataList":{}})", "DataList: expected an array or null"},
        {"{\"DataList\":[{" + emptySlot + "}]}", "DataList[0].AudioState: missing member"},
        {"{\"DataList\":[null,{" + emptySlot + R"(,"AudioState":3}]})",
         "DataList[1].AudioState: expected a string or null"},
        {"{\"DataList\":[{" + emptySlot + R"(,"AudioState":null,"Note":""}]})",
         "DataList[0].Note: unknown member"},
        {R"({"DataList":[{"SaveTime":null,"StoryState":null,"StageStage":null,"GameState":)" +
             game + R"("yes"},"DialogState":null,"AudioState":null}]})",
         "DataList[0].GameState.inConversation: expected true or false"},
        {R"({"DataList":[{"SaveTime":null,"StoryState":null,"StageStage":null,"GameState":{"playerName":null,"environment":null,"screenShakeData":null,"inConversation":true},"DialogState":null,"AudioState":null}]})",
         "DataList[0].GameState.screenShakeData: expected an object"},
        {R"({"DataList":[{"SaveTime":null,"StoryState":null,"StageStage":null,"GameState":{"playerName":null,"environment":null,"screenShakeData":{"shakeDecay":1e39,"shakeIntensity":0},"inConversation":true},"DialogState":null,"AudioState":null}]})",
         "DataList[0].GameState.screenShakeData.shakeDecay: number out of the range"},
        {R"({"DataList":[{"SaveTime":null,"StoryState":null,"StageStage":null,"GameState":{"playerName":null,"environment":null,"screenShakeData":{"shakeDecay":"fast","shakeIntensity":0},"inConversation":true},"DialogState":null,"AudioState":null}]})",
         "DataList[0].GameState.screenShakeData.shakeDecay: expected a number"},
        {R"({"DataList":[{"SaveTime":null,"StoryState":null,"StageStage":{"StageShowImagesActive":[1],"StageCharacters":null,"isSepia":false,"hasBlackOverlay":false,"hasWhiteOverlay":false},"GameState":null,"DialogState":null,"AudioState":null}]})",
         "DataList[0].StageStage.StageShowImagesActive[0]: expected a string or null"},
        {R"({"DataList":[]} x)", "malformed JSON"},
        {R"({"DataList":[)", "malformed JSON"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(game::SaveDataListFromJson(json, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
