// The extras: pictures, rooms and music met in play unlock them in the record kept beside the
// saves (and read back from it); an unreadable record is kept aside and the extras start empty;
// the gallery and the music room on the shipped Main scene, driven by keyboard, mouse and touch
// through the engine's input on a fixed clock, and the music room playing a piece with its
// progress and loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/audio_source.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/audio/audio_manager.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/back_stack.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/screens/extras_progress.h"
#include "game/screens/extras_screens.h"
#include "game/screens/title_screen.h"
#include "game/stage/stage_manager.h"
#include "tests/game/persistence/test_files.h"
#include "tests/game/screens/title_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("Extras.json.unreadable-")) out.push_back(e.path());
    return out;
}

// The record alone, in a scratch data folder.
class ExtrasRecordTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Application::SetPersistentDataPath(data_.path().string());
        ExtrasProgress::ResetForTests();
    }
    void TearDown() override {
        ExtrasProgress::ResetForTests();
        engine::Application::SetPersistentDataPath("");
        EngineFixture::TearDown();
    }
    persistence_test::ScratchDir data_;
};

TEST_F(ExtrasRecordTest, AnUnreadableRecordIsKeptAsideAndTheExtrasStartEmpty) {
    const char* bad[] = {
        "{not json",
        R"({"version": 2, "seen": ["stageimages/keyring"], "heard": []})",
        R"({"version": 1, "seen": "stageimages/keyring", "heard": []})",
        "",
    };
    for (const char* bytes : bad) {
        SCOPED_TRACE(bytes);
        for (const fs::path& old : KeptAside(data_.path())) fs::remove(old);
        { std::ofstream(ExtrasProgress::FilePath(), std::ios::binary) << bytes; }
        ExtrasProgress::ResetForTests();
        const size_t before = errors().size();
        EXPECT_FALSE(ExtrasProgress::IsSeen("stageimages/keyring"));
        ASSERT_EQ(errors().size(), before + 1);
        EXPECT_NE(errors().back().find("kept as"), std::string::npos) << errors().back();
        const auto aside = KeptAside(data_.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), bytes);
        EXPECT_FALSE(fs::exists(ExtrasProgress::FilePath()));
        // The next unlock starts a fresh record that reads back.
        EXPECT_TRUE(ExtrasProgress::MarkSeen("stageimages/vent"));
        ExtrasProgress::ResetForTests();
        EXPECT_TRUE(ExtrasProgress::IsSeen("stageimages/vent"));
        EXPECT_EQ(errors().size(), before + 1);
        fs::remove(ExtrasProgress::FilePath());
        ExtrasProgress::ResetForTests();
    }
}

TEST_F(ExtrasRecordTest, ABadGalleryOrMusicFileIsAnErrorNamingItAndListsNothing) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"entries\": [", "Data/Gallery.json:1:"},
        {R"({"entries": [{"key": "stageimages/vent"}]})", "caption"},
        {R"({"entries": {}})", "entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteContentFile("Data/Gallery.json", c.text);
        std::string error;
        EXPECT_TRUE(extras::ReadGallery("Data/Gallery", error).empty());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("Gallery"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(extras::ReadMusicRoom("Data/NoSuchFile", error).empty());
    EXPECT_EQ(error, "no data file Data/NoSuchFile.json");
    WriteContentFile("Data/MusicRoom.json", R"({"pieces": [{"key": "music/a", "title": "A"}]})");
    auto pieces = extras::ReadMusicRoom("Data/MusicRoom", error);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].title, "A");
}

// The shipped Main scene on the headless platform runner, in a scratch data folder.
class ExtrasTest : public testing::TitleFixture {
  protected:
    ExtrasTest() { titleWaitFrames = int(10 / dt()); }

    // Seconds per frame of the fixed clock.
    double dt() const { return options.fixedDt; }
    void Seconds(double s) { Frames(int(s / dt() + 0.5)); }
    void Key(engine::Key key) { PressKey(key, 1); }
    // A click or tap once the target is laid out.
    void Click(const engine::Component& target) {
        Frames(1);
        MainSceneFixture::Click(*target.gameObject());
    }
    void Tap(const engine::Component& target) {
        Frames(1);
        MainSceneFixture::Tap(*target.gameObject());
    }
    // The title's "Extras" button leads to the Extras screen.
    ExtrasScreen* OpenExtras() {
        engine::Button* extras = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == "Extras") extras = b;
        EXPECT_NE(extras, nullptr);
        if (!extras) return nullptr;
        Click(*extras);
        FramesUntil([] { return engine::FindObjectOfType<ExtrasScreen>() != nullptr; });
        Frames(1);
        return engine::FindObjectOfType<ExtrasScreen>();
    }
    template <class Entries>
    static int IndexOf(const Entries& entries, const std::string& key) {
        for (int i = 0; i < int(entries.size()); ++i)
            if (entries[i].key == key) return i;
        ADD_FAILURE() << key << " is not listed";
        return -1;
    }
    engine::AudioSource* Music() { return AudioManager::Instance()->musicSource.get(); }

};

// Whole pieces of music go by in long frames.
class ExtrasMusicTest : public ExtrasTest {
  protected:
    void SetUp() override {
        options.fixedDt = 0.25;
        ExtrasTest::SetUp();
    }
};

TEST_F(ExtrasTest, PicturesRoomsAndMusicMetInPlayUnlockAndPersistOutsideTheSaveFile) {
    // The title's music was heard as the game opened.
    ASSERT_TRUE(FramesUntil([] { return ExtrasProgress::IsHeard("music/title"); }));
    StageManager* stage = StageManager::Instance();
    ASSERT_NE(stage, nullptr);
    stage->ShowImage("closeup", "Keyring", 0.1f, false, false);
    EXPECT_TRUE(FramesUntil([] { return ExtrasProgress::IsSeen("stageimages/keyring"); }));
    stage->ShowImage("closeup", "NoSuchPicture", 0.1f, false, false);  // never shown
    EventManager::TriggerEvent(events::MoveToEnvironment,
                               EventMessage{{keys::DestinationKey, std::string("Lounge")}});
    EXPECT_TRUE(FramesUntil([] { return ExtrasProgress::IsSeen("environments/lounge"); }));
    AudioManager::Instance()->PlayAddressableMusic("Diningcar1", 0);
    EXPECT_TRUE(FramesUntil([] { return ExtrasProgress::IsHeard("music/diningcar1"); }));
    Frames(5);
    EXPECT_FALSE(ExtrasProgress::IsSeen("stageimages/nosuchpicture"));

    // On disk in its own file, read back by a later run; the save file is not touched.
    auto doc = engine::JsonDocument::Parse(ReadAll(ExtrasProgress::FilePath()), "Extras.json");
    EXPECT_EQ(doc.root()["version"].AsInt(), ExtrasProgress::kVersion);
    std::vector<std::string> seen;
    for (auto& v : doc.root()["seen"].Items()) seen.emplace_back(v.AsString());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "stageimages/keyring"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "environments/lounge"), seen.end());
    EXPECT_FALSE(fs::exists(dataDir() / "SaveData.data"));
    ExtrasProgress::ResetForTests();
    EXPECT_TRUE(ExtrasProgress::IsSeen("stageimages/keyring"));
    EXPECT_TRUE(ExtrasProgress::IsHeard("music/diningcar1"));
    EXPECT_FALSE(ExtrasProgress::IsSeen("stageimages/vent"));
}

TEST_F(ExtrasTest, GalleryByKeyboardOpensWhatWasSeenLargeAndLeavesTheRestAsSilhouettes) {
    for (const char* key : {"backgrounds/diningcar", "environments/lounge", "stageimages/cake1"})
        ExtrasProgress::MarkSeen(key);
    ExtrasScreen* extras = OpenExtras();
    ASSERT_NE(extras, nullptr);
    GalleryScreen& gallery = *extras->gallery;
    Key(engine::Key::Return);  // the menu's first button
    ASSERT_TRUE(gallery.isOpen());
    EXPECT_FALSE(extras->menu->activeSelf());
    const auto& entries = gallery.entries();
    ASSERT_GE(entries.size(), 134u);

    // Cell 0 (seen) shows its picture; cell 1 (not seen) a silhouette.
    auto picture = [&](int cell) {
        return gallery.cells[cell]->gameObject()->Find("Picture")->GetComponent<engine::Image>();
    };
    EXPECT_EQ(picture(0)->color, engine::Color::White());
    EXPECT_TRUE(picture(0)->sprite);
    EXPECT_EQ(picture(1)->color, GalleryScreen::kSilhouette);

    // Arrows move over the grid, rows of four.
    Key(engine::Key::Right);
    EXPECT_EQ(gallery.selected(), 1);
    Key(engine::Key::Down);
    EXPECT_EQ(gallery.selected(), 5);
    Key(engine::Key::Left);
    Key(engine::Key::Up);
    EXPECT_EQ(gallery.selected(), 0);
    Key(engine::Key::Up);  // nothing above the first row
    EXPECT_EQ(gallery.selected(), 0);
    // A locked picture does not open.
    Key(engine::Key::Right);
    Key(engine::Key::Return);
    EXPECT_EQ(gallery.viewing(), -1);
    // The first one opens large with its caption; the arrows step through the seen ones only.
    Key(engine::Key::Left);
    Key(engine::Key::Return);
    ASSERT_EQ(gallery.viewing(), 0);
    EXPECT_TRUE(gallery.viewer->activeSelf());
    EXPECT_EQ(gallery.viewerCaption->text, entries[0].caption);
    EXPECT_EQ(gallery.viewerPicture->sprite, picture(0)->sprite);
    Key(engine::Key::Right);
    EXPECT_EQ(gallery.viewing(), IndexOf(entries, "environments/lounge"));
    EXPECT_TRUE(gallery.viewerPicture->sprite);  // the room's backdrop
    Key(engine::Key::Right);
    // A seen picture whose file is missing shows the fallback card, and says so.
    ASSERT_EQ(gallery.viewing(), IndexOf(entries, "stageimages/cake1"));
    if (!extras::PictureFor("stageimages/cake1")) {
        EXPECT_EQ(gallery.viewerPicture->sprite, gallery.fallbackPicture);
        EXPECT_NE(gallery.viewerCaption->text.find("missing"), std::string::npos);
    }
    // On round the seen ones (the opening may have shown more), back to the first.
    for (int i = 0; i < 20 && gallery.viewing() != 0; ++i) {
        Key(engine::Key::Right);
        EXPECT_TRUE(gallery.IsUnlocked(gallery.viewing())) << gallery.viewing();
    }
    EXPECT_EQ(gallery.viewing(), 0);

    // Escape closes the picture, then the gallery, then the extras.
    Key(engine::Key::Escape);
    EXPECT_EQ(gallery.viewing(), -1);
    EXPECT_TRUE(gallery.isOpen());
    Key(engine::Key::Escape);
    EXPECT_FALSE(gallery.isOpen());
    EXPECT_TRUE(extras->menu->activeSelf());
    // Pages follow the selection.
    gallery.Open();
    gallery.Select(GalleryScreen::kPerPage);
    EXPECT_EQ(gallery.page(), 1);
    EXPECT_EQ(gallery.pageLabel->text, "Page 2 of " + std::to_string(gallery.pageCount()));
    Key(engine::Key::Escape);
    Key(engine::Key::Escape);
    EXPECT_TRUE(FramesUntil([] { return engine::FindObjectOfType<TitleScreen>() != nullptr; }));
    EXPECT_EQ(engine::FindObjectOfType<ExtrasScreen>(), nullptr);
}

TEST_F(ExtrasTest, GalleryMusicRoomAndNightRunAnswerTheMouseAndTouch) {
    ExtrasProgress::MarkSeen("backgrounds/diningcar");
    ExtrasProgress::MarkHeard("music/diningcar1");
    ExtrasScreen* extras = OpenExtras();
    ASSERT_NE(extras, nullptr);
    GalleryScreen& gallery = *extras->gallery;
    Tap(*extras->galleryButton);
    ASSERT_TRUE(gallery.isOpen());
    Tap(*gallery.cells[1]);  // not seen
    EXPECT_EQ(gallery.viewing(), -1);
    Tap(*gallery.cells[0]);
    EXPECT_EQ(gallery.viewing(), 0);
    Click(*gallery.viewerClose);
    EXPECT_EQ(gallery.viewing(), -1);
    Click(*gallery.nextPage);
    EXPECT_EQ(gallery.page(), 1);
    Click(*gallery.backButton);
    EXPECT_FALSE(gallery.isOpen());

    MusicRoomScreen& room = *extras->musicRoom;
    Click(*extras->musicRoomButton);
    ASSERT_TRUE(room.isOpen());
    const int piece = IndexOf(room.entries(), "music/diningcar1");
    room.ShowPage(piece / MusicRoomScreen::kPerPage);
    Tap(*room.rows[piece % MusicRoomScreen::kPerPage]);
    EXPECT_EQ(room.playing(), piece);
    Click(*room.loopButton);
    EXPECT_FALSE(room.loop());
    Click(*room.stopButton);
    EXPECT_EQ(room.playing(), -1);
    Click(*room.backButton);

    // Night Run: the runner's attract screen plays the runner's music, which the room then has.
    EXPECT_FALSE(ExtrasProgress::IsHeard("music/minigame"));
    Tap(*extras->runnerButton);
    EXPECT_TRUE(FramesUntil([] { return engine::FindObjectOfType<RunnerGameScreen>() != nullptr; }));
    EXPECT_TRUE(FramesUntil([] { return ExtrasProgress::IsHeard("music/minigame"); }));
    Key(engine::Key::Escape);
    EXPECT_TRUE(FramesUntil([] { return engine::FindObjectOfType<ExtrasScreen>() != nullptr; }));
    EXPECT_EQ(engine::FindObjectOfType<RunnerGameScreen>(), nullptr);
}

TEST_F(ExtrasMusicTest, MusicRoomPlaysAHeardPieceWithProgressLoopAndGivesTheMusicBack) {
    ExtrasProgress::MarkHeard("music/diningcar1");
    ASSERT_TRUE(FramesUntil([&] { return Music()->clip() != nullptr; }));
    const auto titleMusic = Music()->clip();
    ExtrasScreen* extras = OpenExtras();
    ASSERT_NE(extras, nullptr);
    MusicRoomScreen& room = *extras->musicRoom;
    Key(engine::Key::Down);
    Key(engine::Key::Return);
    ASSERT_TRUE(room.isOpen());
    const auto& entries = room.entries();
    ASSERT_EQ(entries.size(), 34u);
    EXPECT_TRUE(room.IsUnlocked(IndexOf(entries, "music/title")));
    const int piece = IndexOf(entries, "music/diningcar1");
    EXPECT_FALSE(room.Play(IndexOf(entries, "music/casino")));  // not heard yet

    // By keyboard: down to the piece, Return plays it from the start.
    while (room.selected() < piece) Key(engine::Key::Down);
    Key(engine::Key::Return);
    ASSERT_EQ(room.playing(), piece);
    ASSERT_TRUE(Music()->clip());
    EXPECT_EQ(Music()->clip()->name(), "Diningcar1");
    EXPECT_EQ(AudioManager::Instance()->GetState(), std::optional<std::string>("diningcar1"));
    const double length = Music()->clip()->length();
    ASSERT_GT(length, 10);
    const double start = room.elapsed();
    Seconds(2);
    EXPECT_NEAR(room.elapsed() - start, 2.0, 0.05);
    EXPECT_NEAR(room.progress(), room.elapsed() / length, 1e-6);
    EXPECT_FLOAT_EQ(room.progressFill->rectTransform()->anchorMax.x, float(room.progress()));
    EXPECT_EQ(room.timeLabel->text, "0:02 / " + extras::FormatTime(length));
    EXPECT_EQ(room.nowPlaying->text, entries[piece].title);

    // Looping (the default) goes round past the end; without it the piece ends there.
    EXPECT_TRUE(room.loop());
    Seconds(length - 1);
    EXPECT_EQ(room.playing(), piece);
    EXPECT_LT(room.elapsed(), 2.0);
    Key(engine::Key::L);
    EXPECT_FALSE(room.loop());
    EXPECT_EQ(room.loopButton->gameObject()->Find("Label")->GetComponent<engine::Text>()->text,
              "Loop: off");
    Seconds(length);
    EXPECT_EQ(room.playing(), -1);
    EXPECT_EQ(room.progress(), 0);
    EXPECT_FALSE(AudioManager::Instance()->GetState());

    // Leaving the room gives back the title's music.
    room.Play(piece);
    Key(engine::Key::Escape);
    EXPECT_FALSE(room.isOpen());
    EXPECT_EQ(Music()->clip(), titleMusic);
}

}  // namespace
}  // namespace game
