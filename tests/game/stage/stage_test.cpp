// The stage on a small scene (the shipped environment, stage and dialogue box templates, a
// loading screen and a fixture story), stepped on a fixed clock: characters gliding, fading,
// changing expression and facing, the speaker lit and raised; colour fades; the stage's saved
// state through the save codec; room switches and a missing room; tags applied twice after a
// nested continuation; the interrogation letterbox; the screen shake.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/effects/stage_frame_effects.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_input.h"
#include "game/persistence/save_codec.h"
#include "game/screens/loading_screen.h"
#include "game/stage/environment_view.h"
#include "game/stage/stage_manager.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "engine/services/resources.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// A fixed clock step that adds up exactly.
constexpr float kDt = 1.0f / 64.0f;

constexpr const char* kScene = R"({"objects": [
    {"name": "EventManager", "components": [{"type": "EventManager"}]},
    {"name": "Canvas", "rect": {},
     "components": [{"type": "Canvas"},
                    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                     "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}],
     "children": [
        {"template": "PortableAssets/Templates/Environment"},
        {"template": "PortableAssets/Templates/Stage"},
        {"name": "HUD", "rect": {}, "components": [{"type": "FadeGroup"}]},
        {"template": "PortableAssets/Templates/DialogBox"},
        {"name": "Screens", "rect": {}},
        {"name": "LoadingScreen", "rect": {},
         "components": [{"type": "FadeGroup"}, {"type": "LoadingScreen"}]}
     ]},
    {"name": "GameManager", "components": [{"type": "GameManager",
        "asyncScreensRoot": {"ref": "Canvas/Screens"}, "HUD": {"ref": "Canvas/HUD"},
        "currentEnvironment": {"ref": "Canvas/Environment"}}]},
    {"name": "StoryManager", "components": [{"type": "StoryManager",
        "inkJSONAsset": {"asset": "Story/Stage"}}]}
]})";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string RoomJson(const std::string& name, int width = 1920) {
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [)" + std::to_string(width) +
           R"(, 1080]},
        "children": [{"name": "Characters", "rect": {}, "components": [{"type": "FadeGroup"}]}]})";
}

class StageTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
        MobileInput::ResetForTests();
        // A scratch content folder that sees the shipped art and templates, with the fixture
        // story and two bare rooms of its own beside the shipped rooms.
        const std::filesystem::path shipped = engine::Resources::Root();
        WriteContentFile("Story/Stage.json",
                         ReadFile(std::string(NIGHTCAR_STAGE_TEST_DIR) + "/Stage.json"));
        const std::filesystem::path scratch = engine::Resources::Root();
        for (const char* folder : {"Fonts", "Data"})
            std::filesystem::create_directory_symlink(shipped / folder, scratch / folder);
        std::filesystem::create_directories(scratch / "PortableAssets");
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "PortableAssets"))
            if (entry.path().filename() != "Environments")
                std::filesystem::create_symlink(
                    entry.path(), scratch / "PortableAssets" / entry.path().filename());
        for (const char* room : {"testroom", "otherroom"})
            WriteContentFile(std::string("PortableAssets/Environments/") + room + ".json",
                             RoomJson(room));
        WriteContentFile("PortableAssets/Environments/wideroom.json", RoomJson("wideroom", 3000));
        engine::Resources::Rescan();
        ASSERT_TRUE(LoadSceneJson("StageTest", kScene)) << ::testing::PrintToString(errors());
        StepSeconds(0.5f, kDt);  // the first line opens the box, which shows the stage
        ASSERT_NE(stage(), nullptr);
        ASSERT_FLOAT_EQ(stage()->canvasGroup()->alpha, 1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        MobileInput::ResetForTests();
        PortableAssetsDispatcher::ResetForTests();
        PortableAssets::ResetForTests();
        EngineFixture::TearDown();
    }
    StageManager* stage() { return StageManager::Instance(); }
    StoryManager* story() { return StoryManager::Instance(); }
    DialogView* box() { return DialogView::Instance(); }
    EnvironmentView* environment() { return GameManager::Instance()->GetEnvironment(); }
    void MoveTo(const std::string& room) {
        EventManager::TriggerEvent(events::MoveToEnvironment,
                                   EventMessage{{keys::DestinationKey, room}});
    }
};

TEST_F(StageTest, CharactersGlideAndFadeByPerFrameSmoothing) {
    stage()->EnterCharacter("bram");
    StageCharacter* bram = stage()->GetCharacter("bram");
    ASSERT_NE(bram, nullptr);
    EXPECT_FLOAT_EQ(bram->opacity(), 0);
    EXPECT_EQ(bram->currentExpression(), "default");
    const float left = stage()->GetStagePositionX("left");
    const float right = stage()->GetStagePositionX("right");
    EXPECT_FLOAT_EQ(left, -430);
    EXPECT_FLOAT_EQ(stage()->GetStagePositionX("nowhere"), StageManager::kOffStageX);

    // The portraits arrive with the next frame (before its update at the latest); from then
    // the fade-in runs at rate 12 per second.
    StepFrames(8, kDt);
    EXPECT_GE(bram->opacity(), 1 - std::pow(1 - 12 * kDt, 7.0f) - 1e-4f);
    EXPECT_LE(bram->opacity(), 1 - std::pow(1 - 12 * kDt, 8.0f) + 1e-4f);

    // A jump to the from-position, then a glide at rate 3 per second.
    stage()->MoveCharacter("bram", "right", "left");
    EXPECT_FLOAT_EQ(bram->anchoredPosition().x, left);
    EXPECT_TRUE(bram->isAnimating());
    StepFrames(8, kDt);
    StepFrames(56, kDt);
    const float expected = right + (left - right) * std::pow(1 - 3 * kDt, 64.0f);
    EXPECT_FLOAT_EQ(bram->opacity(), 1);
    EXPECT_NEAR(bram->anchoredPosition().x, expected, 0.01f);
    // Arrival: within 0.1 it snaps and stops.
    StepSeconds(4, kDt);
    EXPECT_FLOAT_EQ(bram->anchoredPosition().x, right);
    EXPECT_FALSE(bram->isAnimating());

    // An exit with no direction from the right half goes further right, fading at rate 9,
    // and ends transparent, still registered.
    stage()->ExitCharacter("bram", "");
    EXPECT_FLOAT_EQ(bram->targetAnchoredPosition().x, right + 150);
    StepFrames(8, kDt);
    EXPECT_NEAR(bram->opacity(), std::pow(1 - 9 * kDt, 8.0f), 0.02f);
    StepSeconds(4, kDt);
    EXPECT_FLOAT_EQ(bram->opacity(), 0);
    EXPECT_EQ(stage()->CharacterKeys(), std::vector<std::string>{"bram"});
    stage()->EnterCharacter("bram");  // back at once
    EXPECT_FLOAT_EQ(bram->opacity(), 1);
    EXPECT_FALSE(bram->isExiting());
}

TEST_F(StageTest, ExpressionsAndFacing) {
    stage()->EnterCharacter("ottoline");
    StageCharacter* ottoline = stage()->GetCharacter("ottoline");
    stage()->SetExpression("ottoline", "happy");  // before the portraits: only recorded
    EXPECT_FALSE(ottoline->hasExpressions());
    EXPECT_EQ(ottoline->currentExpression(), "happy");
    StepFrames(2, kDt);
    ASSERT_TRUE(ottoline->hasExpressions());
    const auto happy = PortableAssets::GetPortrait("ottoline", "happy");
    ASSERT_TRUE(happy);
    EXPECT_EQ(ottoline->shownSprite(), happy);

    stage()->SetExpression("ottoline", "worried");
    EXPECT_EQ(ottoline->shownSprite(), PortableAssets::GetPortrait("ottoline", "worried"));
    // An expression the art does not have falls back to the character's default portrait.
    stage()->SetExpression("ottoline", "grumpy");
    EXPECT_EQ(ottoline->currentExpression(), "grumpy");
    EXPECT_EQ(ottoline->shownSprite(), PortableAssets::GetPortrait("ottoline", "default"));

    EXPECT_FLOAT_EQ(ottoline->facing(), 1);  // the art faces left
    stage()->FaceDirection("ottoline", "Right");
    EXPECT_FLOAT_EQ(ottoline->facing(), -1);
    stage()->FaceDirection("ottoline", "up");
    EXPECT_FLOAT_EQ(ottoline->facing(), -1);
    stage()->FaceDirection("ottoline", "left");
    EXPECT_FLOAT_EQ(ottoline->facing(), 1);

    // Characters not on stage are ignored without a word; the train has no face to load.
    stage()->SetExpression("nobody", "happy");
    stage()->FaceDirection("nobody", "right");
    stage()->EnterCharacter("train");
    StepFrames(2, kDt);
    EXPECT_FALSE(stage()->GetCharacter("train")->hasExpressions());
    EXPECT_FLOAT_EQ(stage()->GetCharacter("train")->opacity(), 0);  // never fades in
    EXPECT_TRUE(warnings().empty()) << ::testing::PrintToString(warnings());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());

    // A character with no portraits at all keeps the template's image, and says why.
    stage()->EnterCharacter("stranger");
    StepFrames(2, kDt);
    EXPECT_EQ(errors(),
              std::vector<std::string>{"Failed to load addressable sprite atlas: portraits/stranger"});
    EXPECT_EQ(stage()->GetCharacter("stranger")->shownSprite(), nullptr);
}

TEST_F(StageTest, TheSpeakerIsLitAndRaisedTheOthersDim) {
    stage()->CharacterSpeaks("bram");
    StageCharacter* bram = stage()->GetCharacter("bram");
    ASSERT_NE(bram, nullptr);
    EXPECT_FLOAT_EQ(bram->characterImage->color.r, 1);
    EXPECT_FLOAT_EQ(bram->targetAnchoredPosition().y, StageCharacter::kSpeakingRise);
    EXPECT_EQ(stage()->currentSpeaker(), "bram");
    StepFrames(4, kDt);
    EXPECT_NEAR(bram->anchoredPosition().y, 30 * (1 - std::pow(1 - 12 * kDt, 4.0f)), 0.01f);

    stage()->CharacterSpeaks("ottoline");
    StageCharacter* ottoline = stage()->GetCharacter("ottoline");
    EXPECT_EQ(stage()->CharacterKeys(), (std::vector<std::string>{"bram", "ottoline"}));
    EXPECT_FLOAT_EQ(ottoline->characterImage->color.r, 1);
    const engine::Color dim = bram->characterImage->color;
    EXPECT_FLOAT_EQ(dim.r, StageCharacter::kListeningBrightness);
    EXPECT_FLOAT_EQ(dim.g, StageCharacter::kListeningBrightness);
    EXPECT_FLOAT_EQ(dim.b, StageCharacter::kListeningBrightness);
    EXPECT_FLOAT_EQ(bram->targetAnchoredPosition().y, 0);
    StepSeconds(2, kDt);
    EXPECT_FLOAT_EQ(bram->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(ottoline->anchoredPosition().y, 30);
    EXPECT_TRUE(ottoline->GetState().IsTalking);  // lit and fully visible
    EXPECT_FALSE(bram->GetState().IsTalking);

    // The player speaks from the dialogue box, never from the stage; the others dim.
    stage()->CharacterSpeaks("Pellam");
    stage()->CharacterSpeaks("pellam");
    EXPECT_EQ(stage()->GetCharacter("pellam"), nullptr);
    EXPECT_FLOAT_EQ(ottoline->characterImage->color.r, StageCharacter::kListeningBrightness);
    EXPECT_EQ(stage()->currentSpeaker(), "ottoline");
}

TEST_F(StageTest, ColourFadesRunLinearlyAndCallBackWhenTheBoxIsBack) {
    engine::Image* black = stage()->overlayBlack.get();
    bool done = false;
    stage()->FadeToBlack(1, [&] { done = true; });
    EXPECT_TRUE(black->gameObject()->activeSelf());
    EXPECT_TRUE(stage()->IsAnimatingFade());
    StepSeconds(0.5f, kDt);
    EXPECT_NEAR(black->color.a, 0.5f, 0.02f);
    EXPECT_FALSE(done);
    StepSeconds(0.55f, kDt);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(black->color.a, 1);
    EXPECT_FALSE(stage()->IsAnimatingFade());
    EXPECT_FALSE(box()->clickInputEnabled());

    // Without a duration the callback runs before the call returns.
    done = false;
    stage()->FadeToBlack(0, [&] { done = true; });
    EXPECT_TRUE(done);

    // Back from black: the callback waits for the box's 0.2 s fade-in (and the characters').
    done = false;
    stage()->FadeFromBlack(0, [&] { done = true; });
    StepSeconds(0.15f, kDt);
    EXPECT_FALSE(done);
    EXPECT_FALSE(black->gameObject()->activeSelf());
    StepSeconds(0.5f, kDt);
    EXPECT_TRUE(done);
    EXPECT_TRUE(box()->clickInputEnabled());
}

TEST_F(StageTest, TheStageStateSurvivesTheSaveCodec) {
    stage()->CharacterSpeaks("bram");
    stage()->PositionCharacter("bram", "left");
    stage()->FaceDirection("bram", "right");
    stage()->CharacterSpeaks("ottoline");
    stage()->PositionCharacter("ottoline", "right");
    stage()->SetExpression("ottoline", "worried");
    stage()->ShowImage("closeup", "evidence1", 0.3f, /*continueOnFadeIn=*/false, false);
    stage()->ToggleSepiaFilter(true);
    StepSeconds(2, kDt);
    stage()->ExitCharacter("ottoline", "");
    StepSeconds(2, kDt);
    const StageManager::State before = stage()->GetState();
    ASSERT_EQ(before.StageShowImagesActive->size(), 1u);
    EXPECT_EQ(*before.StageShowImagesActive->at(0), "closeup,StageImages/evidence1");
    ASSERT_EQ(before.StageCharacters->size(), 2u);
    EXPECT_EQ(*before.StageCharacters->at(0), (StageCharacterState{"bram", "default", -1, -430,
                                                                   false, false}));
    EXPECT_EQ(*before.StageCharacters->at(1), (StageCharacterState{"ottoline", "worried", 1, 580,
                                                                   true, false}));
    EXPECT_TRUE(before.isSepia);
    EXPECT_FALSE(before.hasBlackOverlay);

    SaveDataList list;
    list.DataList.emplace();
    SaveData slot;
    slot.StageStage = before;
    list.DataList->push_back(slot);
    std::string error;
    auto bytes = EncodeSaveData(list, error);
    ASSERT_TRUE(bytes) << error;
    auto decoded = DecodeSaveData(*bytes, error);
    ASSERT_TRUE(decoded) << error;
    StageManager::State saved = *decoded->DataList->at(0)->StageStage;
    EXPECT_EQ(saved, before);
    // Entries that are not "slot,key" are skipped.
    saved.StageShowImagesActive->push_back("nocomma");
    saved.StageShowImagesActive->push_back("closeup,a,b");

    stage()->ClearStageForNewGame();
    StepFrames(2, kDt);
    EXPECT_TRUE(stage()->CharacterKeys().empty());
    EXPECT_EQ(stage()->GetState(), (StageManager::State{std::vector<std::optional<std::string>>{},
                                                        std::vector<std::optional<StageCharacterState>>{},
                                                        false, false, false}));
    stage()->LoadState(saved);
    StepSeconds(2, kDt);
    EXPECT_EQ(stage()->GetState(), before);
    // The picture came back without moving the story on.
    EXPECT_EQ(box()->currentDialog, "Top line.");
    EXPECT_FLOAT_EQ(stage()->GetCharacter("ottoline")->opacity(), 0);
}

TEST_F(StageTest, ARoomSwitchShowsTheLoadingScreenSwapsRoomsAndGoesToTheRoomsKnot) {
    MoveTo("testroom");
    StepFrames(2, kDt);
    EXPECT_EQ(environment()->GetEnvironmentKey(), "Environments/testroom");
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "testroom");
    EXPECT_EQ(box()->currentDialog, "Arrived in the test room.");
    engine::Ref<engine::GameObject> oldRoom(environment()->fullEnvironment());
    ASSERT_TRUE(oldRoom);

    std::vector<std::string> order;
    static const char kShown = 0, kHidden = 0;
    auto roomState = [&] {
        engine::GameObject* room = environment()->fullEnvironment();
        const bool oldThere = oldRoom && !oldRoom->IsDestroying();
        return std::string(oldThere ? "old room in" : "old room gone") +
               (room && room != oldRoom.get() && room->GetSiblingIndex() == 0 ? ", new room first"
                                                                              : "");
    };
    EventListener onShow(this, &kShown, [&](EventMessage*) {
        order.push_back("loading shown: " + roomState());
    });
    EventListener onHide(this, &kHidden, [&](EventMessage*) {
        order.push_back("loading hidden: " + roomState() + ", story still at \"" +
                        story()->story()->currentText() + "\"");
    });
    EventManager::StartListening(events::ShowLoadingScreen, onShow);
    EventManager::StartListening(events::HideLoadingScreen, onHide);
    MoveTo("otherroom");
    EXPECT_TRUE(LoadingScreen::Instance()->IsVisible());
    EXPECT_FALSE(box()->clickInputEnabled());
    StepFrames(2, kDt);
    EventManager::StopListening(events::ShowLoadingScreen, onShow);
    EventManager::StopListening(events::HideLoadingScreen, onHide);
    // The room's knot is chosen once the loading screen is gone.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "loading shown: old room in",
                         "loading hidden: old room gone, new room first, story still at "
                         "\"Arrived in the test room.\n\""}));
    EXPECT_FALSE(LoadingScreen::Instance()->IsVisible());
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "otherroom");
    EXPECT_EQ(box()->currentDialog, "Arrived in the other room.");
    EXPECT_FLOAT_EQ(environment()->characters()->alpha, 0);  // in conversation: stage up
    EXPECT_FLOAT_EQ(stage()->canvasGroup()->alpha, 1);
    StepUntil([&] { return !box()->textAnimating; }, 600, kDt);

    // Outside a conversation the stage goes and the room's own characters show.
    stage()->EnterCharacter("bram");
    EventManager::TriggerEvent(events::MoveToEnvironment,
                               EventMessage{{keys::DestinationKey, std::string("testroom")},
                                            {keys::GoToTopKnot, false},
                                            {keys::InConversation, false}});
    StepFrames(2, kDt);
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "testroom");
    EXPECT_FLOAT_EQ(stage()->canvasGroup()->alpha, 0);
    EXPECT_TRUE(stage()->CharacterKeys().empty());
    EXPECT_FLOAT_EQ(environment()->characters()->alpha, 1);
    EXPECT_EQ(box()->currentDialog, "Arrived in the other room.");  // the story stayed
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(StageTest, AMissingRoomLetsTheStoryGoOnInTheRoomItWasIn) {
    MoveTo("testroom");
    StepFrames(2, kDt);
    story()->GoToKnot("MissingRoom");
    EXPECT_TRUE(LoadingScreen::Instance()->IsVisible());
    StepFrames(2, kDt);
    // The room's own error, then the command's, naming the story path.
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Failed to load Environments/nowhere",
                            "ChangeEnvironment(nowhere) at story path MissingRoom.2: no room "
                            "\"nowhere\"; the story goes on"}));
    EXPECT_FALSE(LoadingScreen::Instance()->IsVisible());
    EXPECT_EQ(box()->currentDialog, "After the missing room.");
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "testroom");
    EXPECT_TRUE(StepUntil([&] { return box()->clickInputEnabled(); }, 600, kDt));
}

TEST_F(StageTest, AMissingSlotOrPictureKeyGoesOnWithAWarning) {
    story()->GoToKnot("Picture");  // the close-up holds the story until it is in
    EXPECT_NE(box()->currentDialog, "After the picture.");
    StepSeconds(1.2f, kDt);
    EXPECT_NE(box()->currentDialog, "After the picture.");
    StepSeconds(0.2f, kDt);
    EXPECT_EQ(box()->currentDialog, "After the picture.");

    story()->GoToKnot("testroom");
    stage()->ShowImage("nowhere", "evidence1", 0.3f, true, false);
    stage()->HideImage("nowhere");
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "Stage tried to show image evidence1 inside nowhere, but nowhere "
                              "doesn't exist on the stage",
                              "Stage tried to hide StageShowImage nowhere, but it doesn't exist"}));
    // The failed show continued the story at once (here past its end).
    EXPECT_EQ(box()->currentDialog, StoryManager::kNoContentText);
}

TEST_F(StageTest, APictureShownWhileTheLastOneFadesOutTakesTheSlotOver) {
    // The hide's fade-out must not close the slot under the new picture: that left the story
    // waiting on a close-up that could never animate in.
    story()->GoToKnot("PictureSwap");
    ASSERT_TRUE(StepUntil([&] { return box()->currentDialog == "After the second picture."; }, 240, kDt));
    StageShowImage* slot = stage()->GetSlot("closeup");
    ASSERT_NE(slot, nullptr);
    StepSeconds(0.5f, kDt);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(slot->opacity(), 1);
    EXPECT_EQ(slot->AssetKey(), "StageImages/evidence1");
    EXPECT_TRUE(box()->clickInputEnabled());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(StageTest, APictureThatDoesNotLoadIsLoggedAndTheStoryGoesOn) {
    // A close-up and a comic panel whose files are missing: each error is logged once, the
    // clicks come back and the next line shows; nothing waits for a picture that never comes.
    story()->GoToKnot("MissingPictures");
    ASSERT_TRUE(StepUntil([&] { return box()->currentDialog == "After the missing close-up."; }, 120, kDt));
    EXPECT_TRUE(box()->clickInputEnabled());
    story()->Continue();
    ASSERT_TRUE(StepUntil([&] { return box()->currentDialog == "After the missing panel."; }, 120, kDt));
    EXPECT_TRUE(box()->clickInputEnabled());
    const auto logged = errors();
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& e) { return e.starts_with("Asset load unsuccessful: "); }),
              2)
        << ::testing::PrintToString(logged);
}

TEST_F(StageTest, TheWhiteboardSlidesInAndTheTemporaryBackgroundArrivesUnderCover) {
    auto* board = dynamic_cast<StageShowWhiteboard*>(stage()->GetSlot("whiteboard"));
    ASSERT_NE(board, nullptr);
    auto boardX = [&] { return board->gameObject()->rectTransform()->anchoredPosition.x; };
    // The board continues the story 1.5 s after its picture is in: a 0.5 s slide, then 1 s.
    stage()->ShowImage("whiteboard", "drawing1", 0.3f, true, false);
    StepFrames(2, kDt);
    EXPECT_GT(boardX(), StageShowWhiteboard::kShownX + 100);  // sliding in from the right
    StepSeconds(1.4f, kDt);
    EXPECT_TRUE(board->onScreen());
    EXPECT_FLOAT_EQ(boardX(), StageShowWhiteboard::kShownX);
    EXPECT_EQ(box()->currentDialog, "Top line.");
    StepSeconds(0.15f, kDt);
    EXPECT_EQ(box()->currentDialog, StoryManager::kNoContentText);
    EXPECT_EQ(board->AssetKey(), "StageImages/drawing1");
    stage()->HideImage("whiteboard");
    StepSeconds(0.6f, kDt);
    EXPECT_FALSE(board->gameObject()->activeSelf());
    EXPECT_EQ(board->AssetKey(), "");

    // The temporary background loads behind a 1 s fade to white, then shows and the story
    // goes on; the white stays up for the story to fade from.
    story()->GoToKnot("testroom");
    auto* temp = dynamic_cast<StageShowTempEnvironment*>(stage()->GetSlot("tempbg"));
    ASSERT_NE(temp, nullptr);
    engine::Image* white = stage()->overlayWhite.get();
    stage()->FadeToTempBG("backgrounds/diningcar", "white");
    EXPECT_TRUE(GameManager::Instance()->isStoryProgressionPaused());
    StepSeconds(0.5f, kDt);
    EXPECT_NEAR(white->color.a, 0.5f, 0.03f);
    EXPECT_TRUE(temp->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(temp->opacity(), 0);
    EXPECT_EQ(box()->currentDialog, "Arrived in the test room.");
    StepSeconds(0.6f, kDt);
    EXPECT_FLOAT_EQ(temp->opacity(), 1);
    EXPECT_EQ(temp->AssetKey(), "backgrounds/diningcar");
    EXPECT_FALSE(GameManager::Instance()->isStoryProgressionPaused());
    EXPECT_EQ(box()->currentDialog, StoryManager::kNoContentText);
    EXPECT_TRUE(white->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(white->color.a, 1);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(StageTest, AnEstablishingShotRevealsTheRoomAndItsTitleThenTheStoryGoesOn) {
    MoveTo("testroom");
    StepFrames(2, kDt);
    engine::Image* black = stage()->overlayBlack.get();
    engine::GameObject* card = environment()->roomNameRoot.get();
    ASSERT_TRUE(card);
    engine::GameObject* firstStar = card->Find("StarLeftDark");
    engine::GameObject* secondStar = card->Find("CircleLeftLight");
    ASSERT_TRUE(firstStar && secondStar);

    // A room no wider than the screen: no pan, a 2 s reveal; four stars at 2.5 + i / 4 s.
    EventManager::TriggerEvent(events::DoEstablishingShot,
                               EventMessage{{keys::Title, std::string("Lounge Car")}});
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(environment()->roomNameText->text, "Lounge Car");
    EXPECT_FALSE(GameManager::Instance()->CanAdvanceStory());
    const engine::Color dark = EnvironmentView::GetDarkRoomTitleColor("Lounge Car");
    EXPECT_EQ(card->Find("BackingDark")->GetComponent<engine::Image>()->color, dark);
    StepSeconds(1, kDt);
    EXPECT_NEAR(black->color.a, 0.5f, 0.03f);
    StepSeconds(1.6f, kDt);  // 2.6 s
    EXPECT_FALSE(black->gameObject()->activeSelf());
    EXPECT_GT(firstStar->transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(secondStar->transform().localScale.x, 0);
    StepSeconds(0.2f, kDt);  // 2.8 s
    EXPECT_GT(secondStar->transform().localScale.x, 0);
    EXPECT_TRUE(StepUntil([&] { return !environment()->isPlayingEstablishingShot(); }, 1000, kDt));
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(box()->currentDialog, "Arrived in the test room.");
    // After the box is back and half a second more, the story goes on.
    StepSeconds(1.2f, kDt);
    EXPECT_EQ(box()->currentDialog, StoryManager::kNoContentText);

    // A room far wider than the screen: the shot pans across it for 5 s, revealing over 3 s.
    MoveTo("wideroom");
    StepFrames(2, kDt);
    engine::GameObject* room = environment()->fullEnvironment();
    ASSERT_TRUE(room);
    const float end = room->rectTransform()->anchoredPosition.x;
    EventManager::TriggerEvent(events::DoEstablishingShot,
                               EventMessage{{keys::Title, std::string("Wide Car")}});
    const float start = room->rectTransform()->anchoredPosition.x;
    EXPECT_GT(std::abs(start - end), 400);
    StepSeconds(1.5f, kDt);
    EXPECT_NEAR(black->color.a, 0.5f, 0.03f);
    StepSeconds(3.55f, kDt);
    EXPECT_FLOAT_EQ(room->rectTransform()->anchoredPosition.x, end);
}

TEST_F(StageTest, TagsAfterANestedContinuationApplyTwice) {
    story()->GoToKnot("Twice");
    StageCharacter* bram = stage()->GetCharacter("bram");
    ASSERT_NE(bram, nullptr);
    EXPECT_EQ(box()->currentDialog, "Off I go.");
    // "exit:bram_right" ran once in the nested pump and once more in the outer one.
    EXPECT_FLOAT_EQ(bram->targetAnchoredPosition().x, 300);
    EXPECT_TRUE(bram->isExiting());
}

TEST_F(StageTest, TheInterrogationLetterboxAndThePoetryCurtainsFollowTheStory) {
    LetterboxAnimator* bars = stage()->letterbox.get();
    ASSERT_NE(bars, nullptr);
    engine::GameObject* bottom = bars->bottomBar->gameObject();
    EXPECT_FLOAT_EQ(bottom->rectTransform()->anchoredPosition.y, -130);  // hidden
    story()->GoToKnot("Interrogation");
    EXPECT_FLOAT_EQ(bottom->rectTransform()->anchoredPosition.y, 175);
    StepSeconds(0.6f, kDt);
    EXPECT_FLOAT_EQ(bottom->rectTransform()->anchoredPosition.y, 265);
    EXPECT_FLOAT_EQ(bars->topBar->gameObject()->rectTransform()->anchoredPosition.y, 0);

    // The poetry curtains draw in over 0.6 s, holding the story meanwhile, and out over 0.5 s.
    CurtainAnimator* curtains = stage()->curtains.get();
    ASSERT_NE(curtains, nullptr);
    EXPECT_FALSE(curtains->gameObject()->activeSelf());  // hidden from the start, at once
    EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
    story()->SetVariable(StageManager::kPoetryCurtainsVariable, ink::Value(true));
    EXPECT_TRUE(curtains->gameObject()->activeSelf());
    EXPECT_FALSE(GameManager::Instance()->CanAdvanceStory());
    StepSeconds(0.65f, kDt);
    EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
    EXPECT_FLOAT_EQ(curtains->leftCurtain->gameObject()->rectTransform()->anchoredPosition.x,
                    CurtainAnimator::kDrawnInX);
    EXPECT_FLOAT_EQ(curtains->rightCurtain->gameObject()->rectTransform()->anchoredPosition.x,
                    -CurtainAnimator::kDrawnInX);
    story()->SetVariable(StageManager::kPoetryCurtainsVariable, ink::Value(false));
    StepSeconds(0.55f, kDt);
    EXPECT_FALSE(curtains->gameObject()->activeSelf());
    EXPECT_TRUE(GameManager::Instance()->CanAdvanceStory());
}

TEST_F(StageTest, AShakeDecaysAndTheNodeReturnsToItsOrigin) {
    engine::GameObject* node = InstantiateJson(R"({"name": "Shaker", "position": [10, 20, 5],
        "components": [{"type": "ScreenShake", "is2D": true}]})");
    auto* shake = node->GetComponent<ScreenShake>();
    StepFrames(1, kDt);
    shake->Shake(5);
    EXPECT_FLOAT_EQ(shake->shake_intensity, ScreenShake::kMaxIntensity);
    shake->shake_intensity = 1;
    shake->shake_decay = 2;
    StepFrames(16, kDt);
    EXPECT_NEAR(shake->shake_intensity, 0.5f, 1e-4f);
    const engine::Vector3 p = node->transform().localPosition;
    EXPECT_FLOAT_EQ(p.z, 5);  // 2D: depth kept
    EXPECT_LE(std::hypot(p.x - 10, p.y - 20), 0.25f * 0.5f + 0.01f);
    StepFrames(17, kDt);  // half a second in all, and one frame to come home
    EXPECT_LE(shake->shake_intensity, 0);
    StepFrames(1, kDt);
    EXPECT_FLOAT_EQ(node->transform().localPosition.x, 10);
    EXPECT_FLOAT_EQ(node->transform().localPosition.y, 20);

    // While the game is paused the node stays home and the shake keeps its strength.
    shake->shake_intensity = 1;
    engine::Time::SetTimeScale(0);
    StepFrames(10, kDt);
    EXPECT_FLOAT_EQ(shake->shake_intensity, 1);
    EXPECT_FLOAT_EQ(node->transform().localPosition.x, 10);

    // The story's shake goes to the room's shake through the game manager.
    engine::Time::SetTimeScale(1);
    ScreenShake* roomShake = environment()->screenShake.get();
    ASSERT_NE(roomShake, nullptr);
    EXPECT_TRUE(InkParser::ParseAsFunction(">>>>ScreenShake(1.5, 3)"));
    EXPECT_FLOAT_EQ(roomShake->shake_intensity, 1.5f);
    EXPECT_FLOAT_EQ(roomShake->shake_decay, 3);
    EXPECT_TRUE(InkParser::ParseAsFunction(">>>>ScreenShake(0.5, soon)"));  // not a decay: nothing
    EXPECT_FLOAT_EQ(roomShake->shake_intensity, 1.5f);
    EXPECT_TRUE(InkParser::ParseAsFunction(">>>>ScreenShake(0.7)"));
    EXPECT_FLOAT_EQ(roomShake->shake_intensity, 0.7f);
    EXPECT_FLOAT_EQ(roomShake->shake_decay, 3);
    EXPECT_FLOAT_EQ(GameManager::Instance()->GetState().screenShakeData.shakeIntensity, 0.7f);
}

}  // namespace
}  // namespace game
