// The playthrough's own files beside the save file: the resume point and the slot histories
// read back what was written, and an unreadable one (damaged, another version) is kept aside
// under a time-stamped name and ignored with an error, the save file untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/application.h"
#include "game/persistence/playthrough_files.h"
#include "game/persistence/save_file.h"
#include "tests/game/persistence/test_files.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using persistence_test::ReadText;
using persistence_test::ScratchDir;
using persistence_test::WriteText;

// Each test works on real files in a scratch directory that SetUp installs as the persistent data
// path, so the functions under test find it without being given a path. Sample supplies the resume
// point that is written and compared, and KeptAside finds files that a failed read has set aside.
// One test follows the good path and requires that nothing is logged as an error. The other plants
// bad files and matches the logged error against the file that was kept.
class PlaythroughFilesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Application::SetPersistentDataPath(data_.path().string());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Application::SetPersistentDataPath("");
    }
    // Matches on the prefix because the rest of the name varies with the time. Returns bare file
    // names, not paths, so callers join them to data_ again and can also look for them in error
    // texts.
    std::vector<std::string> KeptAside(const std::string& file) {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            if (entry.path().filename().string().starts_with(file + ".unreadable-"))
                kept.push_back(entry.path().filename().string());
        return kept;
    }
    // Builds the same value on every call, so a test can compare what it read with a fresh
    // Sample(). The dialog text holds quotes, a tab and a non-ASCII letter, so faulty escaping
    // would show up as a mismatch.
    static ResumePoint Sample() {
        ResumePoint point;
        point.slot.SaveTime = "March 03, 2026 9:05 PM";
        point.slot.StoryState = R"({"inkSaveVersion":10,"flows":{}})";
        point.slot.GameState.emplace();
        point.slot.GameState->playerName = "Wren";
        point.slot.GameState->environment = "cabin_nine";
        point.slot.GameState->inConversation = true;
        point.slot.DialogState.emplace();
        point.slot.DialogState->currentSpeaker = "Train";
        point.slot.DialogState->currentDialog = "NOW DEPARTING. \"Quoted\", a tab\tand é.";
        point.slot.AudioState = "Library1";
        point.history = {{"", "Rain streaks the windows.", false},
                         {"Ottoline", "Ticket, please.", false},
                         {"", "Ask who made the other booking.", true}};
        return point;
    }

    // GoogleTest builds a new fixture for each test, so each one has its own ScratchDir object,
    // which is still alive while TearDown runs.
    ScratchDir data_;
};

TEST_F(PlaythroughFilesTest, TheResumePointAndSlotHistoriesReadBackWhatWasWritten) {
    EXPECT_FALSE(playthrough_files::HasResumePoint());
    EXPECT_FALSE(playthrough_files::ReadResumePoint());
    std::string error;
    ASSERT_TRUE(playthrough_files::WriteResumePoint(Sample(), error)) << error;
    EXPECT_TRUE(playthrough_files::HasResumePoint());
    auto back = playthrough_files::ReadResumePoint();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Sample());
    EXPECT_NE(ReadText(data_ / playthrough_files::kResumeFileName).find("\"version\":1"),
              std::string::npos);

    // With no history file yet, the read gives one empty history per requested slot, not a
    // failure.
    EXPECT_EQ(playthrough_files::ReadSlotHistories(3), std::vector<History>(3));
    // Slot 2 is written before slot 0, so the second write has to keep what the first one stored.
    // Slot 1 is never written and must read back empty.
    ASSERT_TRUE(playthrough_files::WriteSlotHistory(2, 3, Sample().history, error)) << error;
    ASSERT_TRUE(playthrough_files::WriteSlotHistory(0, 3, {{"Bram", "Evening.", false}}, error));
    const std::vector<History> slots = playthrough_files::ReadSlotHistories(3);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0], (History{{"Bram", "Evening.", false}}));
    EXPECT_TRUE(slots[1].empty());
    EXPECT_EQ(slots[2], Sample().history);
    // With three slots the valid indexes are 0 to 2, so index 3 is refused.
    EXPECT_FALSE(playthrough_files::WriteSlotHistory(3, 3, {}, error));
    // Neither touches the save file.
    EXPECT_FALSE(std::filesystem::exists(data_ / kSaveFileName));
    // Covers the whole test: neither the reads of absent files nor the refused write may log an
    // error.
    EXPECT_TRUE(errors().empty());
}

TEST_F(PlaythroughFilesTest, AnUnreadableFileIsKeptAsideAndIgnoredWithAnError) {
    std::string good;
    {
        std::string error;
        ASSERT_TRUE(playthrough_files::WriteResumePoint(Sample(), error));
        good = ReadText(data_ / playthrough_files::kResumeFileName);
    }
    std::string newer = good;
    // The 11 replaced characters are exactly "version":1 with its quotes, so the digit is the one
    // thing that differs from a good file.
    newer.replace(newer.find("\"version\":1"), 11, "\"version\":2");
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "ResumePoint.json"},
        {"not JSON", "\x01\x02 not json", "ResumePoint.json"},
        {"no version", R"({"slot":"","history":[]})", "no version"},
        {"a later version", newer, "version 2"},
        {"a broken slot", R"({"version":1,"slot":"{}","history":[]})", "slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files kept aside by the previous case would otherwise be counted too, and the check for
        // exactly one would fail.
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            std::filesystem::remove(entry.path());
        WriteText(data_ / playthrough_files::kResumeFileName, c.text);
        logs().Clear();
        EXPECT_FALSE(playthrough_files::ReadResumePoint());
        // Must come after the read, which is what moves the bad file away from its normal name.
        EXPECT_FALSE(playthrough_files::HasResumePoint());
        const auto kept = KeptAside(playthrough_files::kResumeFileName);
        ASSERT_EQ(kept.size(), 1u);
        // The kept copy must hold the same text as the bad file, so nothing is lost by setting it
        // aside.
        EXPECT_EQ(ReadText(data_ / kept[0]), c.text);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(c.says), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find(kept[0]), std::string::npos) << errors()[0];
    }

    // The slot histories likewise; the next write starts a fresh file.
    WriteText(data_ / playthrough_files::kSlotHistoryFileName, "{\"version\":1,\"slots\":[[{]]}");
    // Drops the error left by the last case of the loop, so the count below covers the history
    // read alone.
    logs().Clear();
    EXPECT_EQ(playthrough_files::ReadSlotHistories(3), std::vector<History>(3));
    EXPECT_EQ(KeptAside(playthrough_files::kSlotHistoryFileName).size(), 1u);
    EXPECT_EQ(errors().size(), 1u);
    std::string error;
    ASSERT_TRUE(playthrough_files::WriteSlotHistory(1, 3, Sample().history, error)) << error;
    EXPECT_EQ(playthrough_files::ReadSlotHistories(3)[1], Sample().history);
}

}  // namespace
}  // namespace game
