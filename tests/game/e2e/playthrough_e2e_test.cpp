// The playthrough over time, played through the Main scene headless with the real rooms, stage
// and music: stepping back over a choice (taken again differently) and over a room change, with
// the HUD's Back button (mouse and touch), the wheel and Page Up; the history log opened with H
// and its button, closed with Escape, and kept with a manual save and its load.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/ui_probe.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/audio/audio_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/persistence/playthrough_recorder.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/save_file.h"
#include "game/screens/playthrough_screens.h"
#include "game/screens/title_screen.h"
#include "game/stage/stage_manager.h"
#include "game/story/story_manager.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game {
namespace {

class PlaythroughTest : public testing::MainSceneFixture {
  protected:
    PlaythroughTest() {
        options.draw = false;  // no pixel is read by these tests
        options.skipTitle = true;
        options.maxFrames = 400;
    }

    DialogView& view() { return *DialogView::Instance(); }
    PlaythroughRecorder& recorder() { return *PlaythroughRecorder::Instance(); }
    ReadingControls& controls() { return *engine::FindObjectOfType<ReadingControls>(); }

    // Waits for a line to be whole with taps on (its reveal skipped by a click on the text).
    bool LineShown() {
        if (!FramesUntil([&] { return view().clickInputEnabled() && view().textAnimating; }))
            return false;
        Click(*view().mainText->gameObject());
        return FramesUntil([&] { return view().clickInputEnabled() && !view().textAnimating; });
    }
    // Space, then the next line whole.
    bool Next() {
        PressKey(engine::Key::Space);
        return LineShown();
    }
    size_t Choices() {
        StoryManager* story = StoryManager::Instance();
        return story->story() ? story->story()->currentChoices().size() : 0;
    }
    // Until the story offers choices (their buttons up).
    bool ToChoices() {
        for (int i = 0; i < 20 && Choices() == 0; ++i) {
            PressKey(engine::Key::Space);
            if (!FramesUntil([&] {
                    return Choices() > 0 || (view().clickInputEnabled() && view().textAnimating);
                }))
                return false;
            if (Choices() > 0) break;
            Click(*view().mainText->gameObject());
            if (!FramesUntil([&] { return view().clickInputEnabled() && !view().textAnimating; }))
                return false;
        }
        return FramesUntil([&] {
            return !view().choicesRoot->GetComponentsInChildren<DialogChoiceButton>().empty();
        });
    }

    // Everything a step back must restore.
    struct Seen {
        std::string line, speaker, room, music;
        StageManagerState stage;
        std::string story;
        size_t choices = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen Now() {
        Seen s;
        s.line = view().currentDialog;
        s.speaker = view().currentSpeaker;
        s.room = GameManager::Instance()->GetEnvironmentName();
        s.music = AudioManager::Instance()->GetState().value_or("");
        s.stage = StageManager::Instance()->GetState();
        s.story = StoryManager::Instance()->GetStoryStateJson();
        s.choices = Choices();
        return s;
    }
    static void ExpectSame(const Seen& a, const Seen& b) {
        EXPECT_EQ(a.line, b.line);
        EXPECT_EQ(a.speaker, b.speaker);
        EXPECT_EQ(a.room, b.room);
        EXPECT_EQ(a.music, b.music);
        EXPECT_TRUE(a.stage == b.stage) << a.line;
        EXPECT_EQ(a.story, b.story) << a.line;
        EXPECT_EQ(a.choices, b.choices);
    }
    // After a step back: the restored line is shown again and taps are back.
    bool Restored(const std::string& line) {
        return FramesUntil([&] {
            return view().currentDialog == line && !view().textAnimating &&
                   (view().clickInputEnabled() || Choices() > 0);
        });
    }
    std::vector<std::string> HistoryTexts() {
        std::vector<std::string> out;
        for (const HistoryEntry& e : recorder().history())
            out.push_back((e.choice ? "> " : e.speaker + ": ") + e.text);
        return out;
    }
};

TEST_F(PlaythroughTest, BackStepsOverAChoiceTakenAgainDifferentlyAndOverARoomChange) {
    ASSERT_TRUE(LineShown());
    EXPECT_FALSE(recorder().CanRewind());
    ASSERT_TRUE(ToChoices());
    const Seen atChoice = Now();
    ASSERT_EQ(atChoice.choices, 2u);
    const std::vector<std::string> historyAtChoice = HistoryTexts();

    Press("Ask who made the other booking.");
    ASSERT_TRUE(LineShown());
    const Seen answer = Now();
    EXPECT_EQ(answer.line, "A telegram from the capital. Paid in cash at the far end, no name given.");
    EXPECT_EQ(HistoryTexts().back(), "Ottoline: " + answer.line);
    EXPECT_EQ(HistoryTexts()[HistoryTexts().size() - 2], "> Ask who made the other booking.");
    ASSERT_TRUE(Next());
    EXPECT_EQ(view().currentDialog, "I'd best finish my round. Ring if you need anything.");

    // Back with the HUD button (mouse), then Page Up: the answer, then the choice again.
    ASSERT_TRUE(controls().backButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(controls().backButton->interactable);
    Click(*controls().backButton->gameObject());
    ASSERT_TRUE(Restored(answer.line));
    ExpectSame(Now(), answer);
    PressKey(engine::Key::PageUp);
    ASSERT_TRUE(Restored(atChoice.line));
    ExpectSame(Now(), atChoice);
    EXPECT_EQ(HistoryTexts(), historyAtChoice);
    ASSERT_TRUE(FramesUntil([&] { return view().choicesRoot->GetComponentsInChildren<DialogChoiceButton>().size() == 2; }));
    Frames(2);

    // The other option this time.
    Press("Ask whether anyone else has been inside.");
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(view().currentDialog, "Only the porter, Bram, turning down the beds at ten.");
    std::vector<std::string> history = HistoryTexts();
    EXPECT_EQ(history[history.size() - 2], "> Ask whether anyone else has been inside.");
    for (const std::string& entry : history)
        EXPECT_EQ(entry.find("A telegram"), std::string::npos) << entry;

    // On to the next room.
    Seen lastInCorridor;
    for (int i = 0; i < 6 && view().currentDialog.rfind("She moves off", 0) != 0; ++i)
        ASSERT_TRUE(Next());
    lastInCorridor = Now();
    EXPECT_EQ(lastInCorridor.room, "sleeper_corridor");
    PressKey(engine::Key::Space);
    ASSERT_TRUE(FramesUntil([&] { return view().currentDialog.rfind("Inside, cabin nine", 0) == 0; }, 600));
    ASSERT_TRUE(FramesUntil([&] { return view().clickInputEnabled() || view().textAnimating; }, 600));
    Frames(2);
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "cabin_nine");

    // The wheel up steps back into the corridor: room, stage, music and line as they were.
    engine::Input::InjectMouseWheel(0, 1);
    ASSERT_TRUE(Restored(lastInCorridor.line));
    ASSERT_TRUE(FramesUntil([&] { return GameManager::Instance()->GetEnvironmentName() == "sleeper_corridor"; }));
    Frames(5);
    ExpectSame(Now(), lastInCorridor);

    // A tap on Back (touch) goes one further; the story then goes on from there as before.
    const size_t steps = recorder().rewindSteps();
    Tap(*controls().backButton->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return recorder().rewindSteps() == steps - 1; }));
    EXPECT_NE(view().currentDialog, lastInCorridor.line);
    ASSERT_TRUE(Restored(view().currentDialog));
    ASSERT_TRUE(Next());
    EXPECT_EQ(view().currentDialog, lastInCorridor.line);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(PlaythroughTest, TheRewindRingKeepsTheLastFiftyStopsAndARunnerLevelIsAWall) {
    ASSERT_TRUE(LineShown());
    // Stops are recorded at line rate; the ring never grows past its depth.
    for (int i = 0; i < 60; ++i) EventManager::TriggerEvent(events::StoryChoicesShown);
    EXPECT_EQ(recorder().rewindSteps(), PlaythroughRecorder::kRewindDepth);
    recorder().ClearRewind();
    EXPECT_FALSE(recorder().CanRewind());
    Frames(2);
    EXPECT_FALSE(controls().backButton->interactable);
    // A level of the runner starts: nothing before it can be stepped back into.
    ASSERT_TRUE(Next());
    ASSERT_TRUE(Next());
    ASSERT_TRUE(recorder().CanRewind());
    GameManager::Instance()->StartMinigame(1, "After_Run");
    EXPECT_FALSE(recorder().CanRewind());
}

TEST_F(PlaythroughTest, TheResumePointIsWrittenAtEachLineAndAsTheAppGoesToTheBackground) {
    ASSERT_TRUE(LineShown());
    const auto path = playthrough_files::ResumePath();
    auto point = playthrough_files::ReadResumePoint();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->slot.DialogState->currentDialog, view().currentDialog);
    ASSERT_TRUE(Next());
    point = playthrough_files::ReadResumePoint();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->slot.DialogState->currentDialog, view().currentDialog);
    EXPECT_EQ(point->history.size(), 2u);
    // Not per frame: frames without a new line leave the file alone.
    std::filesystem::remove(path);
    Frames(10);
    EXPECT_FALSE(std::filesystem::exists(path));
    // SDL's will-enter-background and terminating events write it at once.
    for (Uint32 type : {Uint32(SDL_APP_WILLENTERBACKGROUND), Uint32(SDL_APP_TERMINATING)}) {
        std::filesystem::remove(path);
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Frames(1);
        EXPECT_TRUE(std::filesystem::exists(path)) << type;
    }
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(PlaythroughTest, TheHistoryOpensWithHOrItsButtonClosesWithEscapeAndTravelsWithASave) {
    ASSERT_TRUE(LineShown());
    ASSERT_TRUE(Next());
    ASSERT_TRUE(Next());
    const std::vector<std::string> atSave = HistoryTexts();
    ASSERT_EQ(atSave.size(), 3u);
    EXPECT_EQ(atSave[1], "Train: NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.");

    // H opens it over the story: the lines with their speakers, newest last; Escape closes it.
    HistoryScreen* screen = HistoryScreen::Instance();
    ASSERT_NE(screen, nullptr);
    PressKey(engine::Key::H);
    ASSERT_TRUE(screen->isOpen());
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_FALSE(GameManager::Instance()->CanAdvanceStory());
    const std::string& log = screen->logText->text;
    EXPECT_NE(log.find("<b>Train</b>\nNOW DEPARTING"), std::string::npos) << log;
    EXPECT_LT(log.find("The overnight train"), log.find("Ticket, please"));
    EXPECT_FALSE(controls().backButton->gameObject()->activeSelf());
    const std::string line = view().currentDialog;
    PressKey(engine::Key::Space);  // taps do not reach the story under it
    EXPECT_EQ(view().currentDialog, line);
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(screen->isOpen());
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
    // Its button opens it too; its close button closes it.
    Frames(2);
    Click(*controls().historyButton->gameObject());
    ASSERT_TRUE(screen->isOpen());
    Click(*screen->closeButton->gameObject());
    EXPECT_FALSE(screen->isOpen());

    // A manual save keeps the history beside the save file; a load brings it back.
    SaveDataManager* slots = SaveDataManager::Instance();
    EventManager::TriggerEvent(events::OpenSaveMenu);
    ASSERT_TRUE(FramesUntil([&] { return slots->rows().size() == 3; }));
    slots->SaveIntoSlot(1);
    slots->Close();
    Frames(2);
    ASSERT_TRUE(Next());
    ASSERT_TRUE(Next());
    EXPECT_EQ(HistoryTexts().size(), 5u);
    const auto histories = playthrough_files::ReadSlotHistories(SaveDataManager::kSlotCount);
    ASSERT_EQ(histories.size(), 3u);
    EXPECT_TRUE(histories[0].empty());
    EXPECT_EQ(histories[1].size(), 3u);
    // The save file itself is the three-slot file as ever.
    std::string error;
    auto list = ReadSaveFile(SaveDataManager::SaveFilePath(), error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->DataList->size(), 3u);

    EventManager::TriggerEvent(events::OpenLoadMenu);
    ASSERT_TRUE(FramesUntil([&] { return slots->rows().size() == 3; }));
    slots->LoadSlot(1);
    ASSERT_TRUE(Restored(atSave.back().substr(atSave.back().find(": ") + 2)));
    EXPECT_EQ(HistoryTexts(), atSave);
    // And the resume point carries it too.
    auto point = playthrough_files::ReadResumePoint();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->history, recorder().history());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(PlaythroughTest, TheTitleOffersContinueOnlyForAReadableResumePoint) {
    ASSERT_TRUE(LineShown());
    ASSERT_TRUE(Next());
    const Seen reading = Now();
    auto title = [] { return engine::FindObjectOfType<TitleScreen>(); };

    GameManager::Instance()->QuitToTitle();
    ASSERT_TRUE(FramesUntil([&] { return title() != nullptr; }));
    Frames(5);
    EXPECT_FALSE(recorder().CanRewind());
    ASSERT_TRUE(title()->continueButton->gameObject()->activeInHierarchy());
    Click(*title()->continueButton->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return title() == nullptr; }));
    ASSERT_TRUE(Restored(reading.line));
    Frames(5);
    ExpectSame(Now(), reading);
    EXPECT_EQ(recorder().history().size(), 2u);
    ASSERT_TRUE(Next());

    // A damaged resume point: no Continue, the file put aside with an error.
    GameManager::Instance()->QuitToTitle();
    {
        std::ofstream out(playthrough_files::ResumePath(), std::ios::trunc);
        out << "{\"version\":1,\"slot\":";
    }
    logs().Clear();
    ASSERT_TRUE(FramesUntil([&] { return title() != nullptr; }));
    Frames(5);
    EXPECT_FALSE(title()->continueButton->gameObject()->activeSelf());
    EXPECT_FALSE(playthrough_files::HasResumePoint());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("ResumePoint.json.unreadable-"), std::string::npos) << errors()[0];
    EXPECT_TRUE(title()->newGameButton->gameObject()->activeInHierarchy());
}

std::shared_ptr<engine::TextAsset> StoryFile(const std::string& name) {
    std::ifstream in(std::string(NIGHTCAR_E2E_STORIES) + "/" + name + ".json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_shared<engine::TextAsset>(name, text);
}

TEST_F(PlaythroughTest, AGameSavedBeforeAStoryUpdateGoesOnAtTheNearestKnotAndSaysSo) {
    ASSERT_TRUE(LineShown());
    StoryManager& story = *StoryManager::Instance();
    std::string error;
    ASSERT_TRUE(story.ReloadStory(StoryFile("StoryBefore"), error)) << error;
    story.GoToKnot("corridor");
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(view().currentDialog, "The corridor, as it was.");
    ASSERT_TRUE(Next());
    EXPECT_EQ(view().currentDialog, "The conductor asks for your ticket.");
    SaveData saved = SaveDataManager::CreateSaveState();
    ASSERT_TRUE(saved.StoryState);
    EXPECT_EQ(SaveDataManager::SavedStoryPath(*saved.StoryState), "corridor.ticket");

    // The story is updated: the stitch the save stands in is gone, its knot remains.
    ASSERT_TRUE(story.ReloadStory(StoryFile("StoryAfter"), error)) << error;
    Frames(2);
    std::string warning;
    ASSERT_TRUE(SaveDataManager::LoadFile(saved, &warning));
    EXPECT_NE(warning.find("\"corridor.ticket\" no longer exists"), std::string::npos) << warning;
    EXPECT_NE(warning.find("knot \"corridor\""), std::string::npos) << warning;
    // The box says so instead of the saved line; the saved globals are kept.
    ASSERT_TRUE(Restored(SaveDataManager::kStoryChangedNotice));
    EXPECT_EQ(story.GetVariableState("clues").ToString(), "2");
    // The record now holds what is shown: loaded again (as a resume point would be) it fits.
    EXPECT_EQ(SaveDataManager::SavedStoryPath(*saved.StoryState), "corridor");
    warning.clear();
    ASSERT_TRUE(SaveDataManager::LoadFile(saved, &warning));
    EXPECT_EQ(warning, "");
    ASSERT_TRUE(Restored(SaveDataManager::kStoryChangedNotice));
    // A tap goes on at the knot's top.
    ASSERT_TRUE(Next());
    EXPECT_EQ(view().currentDialog, "The corridor, rewritten.");

    // A state that names no position in any story is still refused, the game left as it was.
    SaveData garbage = saved;
    garbage.StoryState = "{\"inkSaveVersion\": 1}";
    EXPECT_FALSE(SaveDataManager::LoadFile(garbage));
    EXPECT_EQ(view().currentDialog, "The corridor, rewritten.");
}

}  // namespace
}  // namespace game
