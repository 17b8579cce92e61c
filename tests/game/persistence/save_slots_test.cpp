// The save slots in the running game (the Main scene, the opening conversation): what a save
// writes, what the slot screen shows and what a load restores, the damaged files and slots a
// player can meet, and the file the game writes read back by a real .NET BinaryFormatter.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_json.h"
#include "game/story/story_manager.h"
#include "tests/game/persistence/test_files.h"
#include "tests/game/support/title_skip.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using persistence_test::ReadBytes;
using persistence_test::ReadText;
using persistence_test::RunProgram;
using persistence_test::ScratchDir;
using persistence_test::WriteBytes;
using persistence_test::WriteText;

// Drives the save slots through the real Main scene: events open the screen, row buttons save or
// load, and the results are read from the file, the rows and the live story. SetUp brings the game
// to the first whole line of the opening conversation, which each fixture test takes as its
// starting point. Files go to a scratch directory, where tests also plant prepared or damaged ones
// before opening the screen. The two plain tests at the end check the time and room texts without
// a scene.
class SaveSlotsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the scene loads, so that objects which look up the path on start already get
        // the scratch directory.
        engine::Application::SetPersistentDataPath(data_.path().string());
        engine::RegisterUITypes();
        RegisterGameTypes();
        // The lambda reads room_ at the time of the call, so the room is whatever the member holds
        // when a save is made.
        GameManager::SetEnvironmentNameSource([this] { return room_; });
        ASSERT_TRUE(LoadScene("Main")) << ::testing::PrintToString(errors());
        ASSERT_TRUE(testing::SkipTitleToOpening([&] { StepFrames(1); }));
        // Saved and restored lines are compared by their text, so the tests begin only when a line
        // is present, fully shown and ready for a click.
        ASSERT_TRUE(StepUntil([&] {
            return !View().currentDialog.empty() && !View().textAnimating &&
                   View().clickInputEnabled();
        }));
        ASSERT_NE(Slots(), nullptr);
    }
    void TearDown() override {
        // The source installed in SetUp captures this fixture, so it has to go before the fixture
        // is destroyed; a later call would reach a dead object.
        GameManager::SetEnvironmentNameSource({});
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
        engine::Application::SetPersistentDataPath("");
    }

    SaveDataManager* Slots() { return SaveDataManager::Instance(); }
    StoryManager& Story() { return *StoryManager::Instance(); }
    DialogView& View() { return *DialogView::Instance(); }
    std::filesystem::path File() { return data_ / kSaveFileName; }

    // A tap on the box once its line is whole; true when the next line is shown whole.
    void Advance() {
        // The change of line is detected by its text alone, so this works only where the next line
        // differs from the present one. Two equal lines in a row would make the second wait fail.
        ASSERT_TRUE(StepUntil([&] { return View().clickInputEnabled() && !View().textAnimating; }));
        const std::string before = View().currentDialog;
        View().OnClickContinue();
        ASSERT_TRUE(StepUntil([&] {
            return View().currentDialog != before && !View().textAnimating &&
                   View().clickInputEnabled();
        }));
    }
    void OpenSave() { EventManager::TriggerEvent(events::OpenSaveMenu); }
    void OpenLoad() { EventManager::TriggerEvent(events::OpenLoadMenu); }
    // Rows exist only while the screen is open; at() throws on a missing index instead of reading
    // beyond the list.
    SaveFileView& Row(int i) { return *Slots()->rows().at(size_t(i)).get(); }
    void ClickRow(int i) { Row(i).button->Press(); }

    SaveDataList ReadBack() {
        std::string error;
        auto list = ReadSaveFile(File(), error);
        EXPECT_TRUE(list) << error;
        // After a failed read the caller gets a list whose DataList is absent; the failure itself
        // is already recorded by the EXPECT above.
        return list ? *list : SaveDataList{};
    }
    // Has just the time, player and room that a row shows, plus a minimal story text. The stage,
    // dialog and audio records stay absent.
    static SaveData Filled(const std::string& playerName, const std::string& room) {
        SaveData slot;
        slot.SaveTime = "March 03, 2026 9:05 PM";
        slot.StoryState = "{}";
        slot.GameState.emplace();
        slot.GameState->playerName = playerName;
        slot.GameState->environment = room;
        return slot;
    }
    // Writes the file directly and not through the screen, so a test can plant any number of
    // slots, null ones included. Call it before opening the screen, which then shows them.
    void WriteSlots(std::vector<std::optional<SaveData>> slots) {
        SaveDataList list;
        list.DataList = std::move(slots);
        std::string error;
        ASSERT_TRUE(WriteSaveFile(File(), list, error)) << error;
    }
    std::vector<std::filesystem::path> KeptAside() {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            if (entry.path().filename().string().starts_with("SaveData.data.unreadable-"))
                kept.push_back(entry.path());
        return kept;
    }

    ScratchDir data_;
    std::string room_ = "SleeperCorridor";
};

TEST_F(SaveSlotsTest, FirstRunShowsThreeEmptySlotsAndSavingIntoTheSecondWritesThree) {
    OpenSave();
    ASSERT_EQ(Slots()->rows().size(), 3u);
    EXPECT_TRUE(Slots()->gameObject()->activeSelf());
    EXPECT_EQ(Slots()->titleText->text, "SAVE");
    EXPECT_EQ(Slots()->descriptionText->text, "Select file to overwrite");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).slotNumber->text, std::to_string(i + 1));
        // Save mode: every row can be chosen, with an opaque backing and the empty look.
        EXPECT_TRUE(Row(i).button->interactable);
        EXPECT_EQ(Row(i).capsuleBacking->color.a, 1.0f);
        EXPECT_TRUE(Row(i).noFileDataElements[0]->enabled());
        EXPECT_FALSE(Row(i).fileWithDataElements[0]->enabled());
    }
    // Opening the screen on a first run must neither create a file nor log an error; only the
    // click below writes.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(errors().empty());

    ClickRow(1);
    const SaveDataList list = ReadBack();
    ASSERT_TRUE(list.DataList);
    ASSERT_EQ(list.DataList->size(), 3u);
    // The slots that were not chosen are written as default records, not as nulls.
    EXPECT_EQ((*list.DataList)[0], SaveData{});
    EXPECT_EQ((*list.DataList)[2], SaveData{});
    const SaveData& saved = *(*list.DataList)[1];
    ASSERT_TRUE(saved.StoryState);
    // Saving does not move the story on, so the live state can still be compared with the saved
    // text.
    EXPECT_EQ(*saved.StoryState, Story().GetStoryStateJson());
    ASSERT_TRUE(saved.GameState);
    EXPECT_EQ(saved.GameState->environment, "SleeperCorridor");
    EXPECT_EQ(saved.GameState->playerName, Story().GetPlayerName());
    EXPECT_TRUE(saved.GameState->inConversation);
    ASSERT_TRUE(saved.DialogState);
    EXPECT_EQ(saved.DialogState->currentDialog, View().currentDialog);
    EXPECT_EQ(saved.AudioState, "Library1");
    EXPECT_TRUE(saved.StageStage);  // the stage record, from the live stage
    // The row turned to the filled look without reopening; the screen stays open.
    EXPECT_TRUE(Row(1).fileWithDataElements[0]->enabled());
    EXPECT_FALSE(Row(1).noFileDataElements[0]->enabled());
    EXPECT_EQ(Row(1).locationName->text, "Sleeper Corridor");
    EXPECT_EQ(Row(1).playerName->text, Story().GetPlayerName());
    EXPECT_EQ(Row(1).dateTime->text, *saved.SaveTime);
    EXPECT_TRUE(Slots()->gameObject()->activeSelf());
}

TEST_F(SaveSlotsTest, AFileOfFiveEntriesShowsAndKeepsTheFirstThree) {
    WriteSlots({Filled("A", "Lounge"), Filled("B", "Lounge"), Filled("C", "Lounge"),
                Filled("D", "Lounge"), Filled("E", "Lounge")});
    OpenSave();
    // The list is cut to three on reading, so D and E are already gone from memory before anything
    // is saved.
    ASSERT_EQ(Slots()->slots().size(), 3u);
    EXPECT_EQ(Row(2).playerName->text, "C");
    // A save writes the whole list in memory, so the file shrinks from five entries to three, with
    // C still the last.
    ClickRow(0);
    const SaveDataList list = ReadBack();
    ASSERT_EQ(list.DataList->size(), 3u);
    EXPECT_EQ((*list.DataList)[2]->GameState->playerName, "C");
}

TEST_F(SaveSlotsTest, OverwritingOneSlotKeepsTheOtherTwoAsTheyWere) {
    // Kept as whole records, so that the comparison after the save covers every member and not
    // only those a row shows.
    const SaveData first = Filled("Ada", "Prologue"), third = Filled("Cy", "Final_Push");
    WriteSlots({first, Filled("Bo", "Lounge"), third});
    OpenSave();
    // Captions of the rooms.
    EXPECT_EQ(Row(0).locationName->text, "Dining Car");
    EXPECT_EQ(Row(2).locationName->text, "Final  Push");
    ClickRow(1);
    const SaveDataList list = ReadBack();
    EXPECT_EQ((*list.DataList)[0], first);
    EXPECT_EQ((*list.DataList)[2], third);
    EXPECT_EQ((*list.DataList)[1]->GameState->environment, "SleeperCorridor");
}

TEST_F(SaveSlotsTest, LoadRestoresTheStoryBeforeTheRoomAndAnnouncesTheLoadTwice) {
    const std::string savedLine = View().currentDialog;
    OpenSave();
    ClickRow(0);
    Slots()->Close();
    // Moves the live story past the saved point; without this, a load that did nothing would still
    // show the right line.
    Advance();
    Advance();
    ASSERT_NE(View().currentDialog, savedLine);

    std::vector<std::string> order;
    int target = 0;
    EventListener loaded(&target, &order, [&](EventMessage*) {
        // Notes the story's text at the moment of the event, which tells whether the old or the
        // restored story was in place by then.
        order.push_back("LoadedSaveState:" + Story().story()->currentText());
    });
    EventListener moved(&target, &savedLine, [&](EventMessage* m) {
        order.push_back("MoveToEnvironment:" +
                        MessageGet<std::string>(m, keys::DestinationKey).value_or("?"));
    });
    EventManager::StartListening(events::LoadedSaveState, loaded);
    EventManager::StartListening(events::MoveToEnvironment, moved);
    // The line the story stands at now, two steps after the save; the first announcement is
    // expected to see it still.
    const std::string lineBeforeLoad = Story().story()->currentText();
    OpenLoad();
    EXPECT_EQ(Slots()->titleText->text, "LOAD");
    EXPECT_EQ(Slots()->descriptionText->text, "Select file to load");
    // Load mode: only the filled slot can be chosen; the empty ones are dimmed.
    EXPECT_TRUE(Row(0).button->interactable);
    EXPECT_FALSE(Row(1).button->interactable);
    EXPECT_FLOAT_EQ(Row(1).capsuleBacking->color.a, 0.2f);
    EXPECT_TRUE(Row(1).noFileDataElements[0]->enabled());
    EXPECT_FALSE(Row(1).buttonElements[0]->enabled());
    ClickRow(0);
    // The callbacks refer to local variables of this test, so they must be removed before it ends.
    EventManager::StopListening(events::LoadedSaveState, loaded);
    EventManager::StopListening(events::MoveToEnvironment, moved);

    // The expected run is: an announcement while the old story is still in place, the move to the
    // saved room, then a second announcement with another story text.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "LoadedSaveState:" + lineBeforeLoad);
    EXPECT_EQ(order[1], "MoveToEnvironment:SleeperCorridor");
    EXPECT_NE(order[2], order[0]);
    EXPECT_EQ(View().currentDialog, savedLine);
    EXPECT_TRUE(View().gameObject()->activeSelf());
    EXPECT_FALSE(Slots()->gameObject()->activeSelf());
    // A successful load closes the screen and drops its rows, so Row() cannot be used after this
    // point.
    EXPECT_TRUE(Slots()->rows().empty());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(SaveSlotsTest, ASaveOutsideAConversationLoadsWithTheBoxClosed) {
    OpenSave();
    ClickRow(0);  // in the conversation
    // The screen stays open from the first save. The second click must therefore record the state
    // at the time of the click, not the one from when the screen was opened.
    GameManager::Instance()->EndConversation("");
    StepFrames(2);
    ASSERT_FALSE(View().gameObject()->activeSelf());
    ClickRow(2);  // outside it
    Slots()->Close();
    OpenLoad();
    // Loading the conversation first opens the box again, so the later load of the third slot has
    // to close it and cannot pass merely by finding it closed.
    ClickRow(0);
    StepFrames(2);
    EXPECT_TRUE(View().gameObject()->activeSelf());
    OpenLoad();
    ClickRow(2);
    StepFrames(2);
    EXPECT_FALSE(View().gameObject()->activeSelf());
    EXPECT_FALSE(GameManager::Instance()->inConversation());
}

// Damaged files: each is kept, the slots show as unreadable, and the next save first moves the
// file aside under a time-stamped name.
TEST_F(SaveSlotsTest, ADamagedFileIsKeptAsideBeforeTheNextSave) {
    WriteSlots({Filled("Ada", "Lounge"), std::nullopt, std::nullopt});
    const std::vector<std::uint8_t> good = ReadBytes(File());
    // The fixed seed gives the same 900 bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(900);
    for (auto& b : noise) b = std::uint8_t(random());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"random bytes", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so that exactly one kept file can be expected
        // below. KeptAside returns a finished list, so nothing is deleted while the directory is
        // being walked.
        for (const auto& kept : KeptAside()) std::filesystem::remove(kept);
        WriteBytes(File(), c.bytes);
        // The error count below must cover this case alone.
        logs().Clear();
        OpenLoad();
        EXPECT_TRUE(Slots()->lastReadFailed());
        ASSERT_EQ(errors().size(), 1u) << ::testing::PrintToString(errors());
        EXPECT_NE(errors()[0].find(File().string()), std::string::npos) << errors()[0];
        // A file that cannot be read marks all three rows, since nothing is known about any single
        // slot.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Row(i).button->interactable);
            EXPECT_TRUE(Row(i).problemText->gameObject()->activeSelf());
            EXPECT_EQ(Row(i).problemText->text, SaveFileView::kUnreadableText);
        }
        EXPECT_EQ(ReadBytes(File()), c.bytes);  // reading never changes it
        Slots()->Close();

        OpenSave();
        ClickRow(0);
        // The save is what moves the damaged file aside. Its bytes must be unchanged, and the last
        // error must give the new path so the player can find it.
        const auto kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        ASSERT_FALSE(errors().empty());
        EXPECT_NE(errors().back().find("kept as " + kept[0].string()), std::string::npos)
            << errors().back();
        EXPECT_EQ(ReadBack().DataList->size(), 3u);
        // Checks a row that was not clicked: the notice must go from the other rows as well once a
        // readable file is in place.
        EXPECT_FALSE(Row(1).problemText->gameObject()->activeSelf());
        Slots()->Close();
    }
}

TEST_F(SaveSlotsTest, ASlotWhoseStoryDoesNotLoadLeavesTheGameAsItWas) {
    SaveData notJson = Filled("Ada", "Lounge");
    // Two ways to fail: this text breaks off and is not JSON at all, while the second slot holds
    // well-formed JSON that is not a usable story state.
    notJson.StoryState = "{\"flows\": [1, 2";
    SaveData notThisStory = Filled("Bo", "Lounge");
    notThisStory.StoryState = "{\"inkSaveVersion\": 1}";
    WriteSlots({notJson, notThisStory, std::nullopt});
    const std::string stateBefore = Story().GetStoryStateJson();
    const std::string lineBefore = View().currentDialog;
    int loads = 0;
    int target = 0;
    EventListener counter(&target, &loads, [&](EventMessage*) { ++loads; });
    EventManager::StartListening(events::LoadedSaveState, counter);
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        logs().Clear();
        OpenLoad();
        // The file itself reads well, so the row can still be chosen; the bad story text only
        // shows when the load is tried.
        ASSERT_TRUE(Row(slot).button->interactable);
        ClickRow(slot);
        ASSERT_EQ(errors().size(), 1u);
        // Messages count slots from 1 and rows from 0, so row 0 is reported as Save slot 1.
        EXPECT_NE(errors()[0].find("Save slot " + std::to_string(slot + 1)), std::string::npos)
            << errors()[0];
        // The screen stays open and says so on the row.
        EXPECT_TRUE(Slots()->gameObject()->activeSelf());
        EXPECT_EQ(Row(slot).problemText->text, SaveFileView::kDidNotLoadText);
        EXPECT_TRUE(Row(slot).problemText->gameObject()->activeSelf());
        Slots()->Close();
    }
    EventManager::StopListening(events::LoadedSaveState, counter);
    // A good load announces itself even before the story text changes, as the test of the load
    // order shows. Zero announcements therefore mean that the state was refused before listeners
    // heard of it.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Story().GetStoryStateJson(), stateBefore);
    EXPECT_EQ(View().currentDialog, lineBefore);
}

// A kill between writing the temporary file and the rename leaves the temporary file beside the
// old save, which still reads; the next save goes through.
TEST_F(SaveSlotsTest, ALeftoverTemporaryFileChangesNothing) {
    WriteSlots({Filled("Ada", "Lounge"), std::nullopt, std::nullopt});
    // Named like the save file with a temporary suffix, and filled with text that would fail to
    // read if it were ever taken for the save.
    const auto leftover = data_ / (std::string(kSaveFileName) + ".tmp-99999-0");
    WriteText(leftover, "half a save");
    OpenSave();
    EXPECT_FALSE(Slots()->lastReadFailed());
    EXPECT_EQ(Row(0).playerName->text, "Ada");
    // Saving into a different slot shows two things at once: the write succeeds beside the
    // leftover, and Ada's slot comes from the real file.
    ClickRow(2);
    const SaveDataList list = ReadBack();
    EXPECT_EQ((*list.DataList)[0]->GameState->playerName, "Ada");
    EXPECT_TRUE((*list.DataList)[2]->StoryState);
    EXPECT_TRUE(errors().empty());
}

TEST(SaveTimeTest, EnglishMonthsAndTwelveHourClockWhateverTheLocale) {
    // Takes the locale of the environment, so that month names or AM and PM drawn from it would
    // show up as a mismatch on a non-English system.
    std::setlocale(LC_ALL, "");
    auto at = [](int year, int month, int day, int hour, int minute) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so January 2026 becomes 126 and 0.
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        return SaveDataManager::FormatSaveTime(t);
    };
    // Hours 0 and 12 both show as 12, with AM and PM telling them apart, and 23 becomes 11 PM. Day
    // and minute are padded to two digits but the hour is not, as in 9:05.
    EXPECT_EQ(at(2026, 1, 5, 0, 7), "January 05, 2026 12:07 AM");
    EXPECT_EQ(at(2026, 9, 30, 12, 0), "September 30, 2026 12:00 PM");
    EXPECT_EQ(at(1999, 12, 31, 23, 59), "December 31, 1999 11:59 PM");
    EXPECT_EQ(at(2030, 6, 1, 9, 5), "June 01, 2030 9:05 AM");
}

TEST(SaveCaptionTest, RoomNamesAsCaptions) {
    // The two spaces are intended: an underscore gives one and a capital inside the name another.
    // ConductorCar has only the capital and name_entry only the underscore, so each gets one
    // space. Prologue and MessyDiningCar share a caption that does not follow from their spelling.
    EXPECT_EQ(SaveFileView::LocationCaption("Final_Push"), "Final  Push");
    EXPECT_EQ(SaveFileView::LocationCaption("ConductorCar"), "Conductor Car");
    EXPECT_EQ(SaveFileView::LocationCaption("MessyDiningCar"), "Dining Car");
    EXPECT_EQ(SaveFileView::LocationCaption("Prologue"), "Dining Car");
    EXPECT_EQ(SaveFileView::LocationCaption("name_entry"), "name entry");
}

// The file the game wrote through its slot screen reads in .NET as the same records, and the
// file .NET writes back from them loads in the game.
TEST_F(SaveSlotsTest, TheGamesOwnFileReadsInDotNetAndDotNetsFileLoadsHere) {
    const std::string mono = NIGHTCAR_MONO, peer = NIGHTCAR_SAVE_PEER;
    ASSERT_FALSE(mono.empty() || peer.empty())
        << "Mono was not found when the build was configured: install mono-mcs and "
           "mono-runtime (scripts/setup.sh) and configure again";
    const std::string savedLine = View().currentDialog;
    OpenSave();
    ClickRow(1);
    Slots()->Close();
    const SaveDataList written = ReadBack();

    const auto dumped = data_ / "dotnet.json";
    auto run = RunProgram({mono, peer, "dump", File().string(), dumped.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    auto back = SaveDataListFromJson(ReadText(dumped), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, written);

    const auto dotnetFile = data_ / "dotnet.data";
    // Built from the JSON that .NET dumped, so this file is written wholly by the peer and holds
    // none of our bytes.
    run = RunProgram({mono, peer, "write", dumped.string(), dotnetFile.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Replaces the game's file while the screen is closed; the next opening has to read it from
    // disk again.
    std::filesystem::copy_file(dotnetFile, File(),
                               std::filesystem::copy_options::overwrite_existing);
    // Leaves the saved line first, so that finding it again at the end can only come from the
    // load.
    Advance();
    ASSERT_NE(View().currentDialog, savedLine);
    OpenLoad();
    ASSERT_TRUE(Row(1).button->interactable);
    ClickRow(1);
    EXPECT_EQ(View().currentDialog, savedLine);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

}  // namespace
}  // namespace game
