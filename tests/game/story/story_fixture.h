// StoryFixture: a running engine with the story spine's managers (EventManager, GameManager
// with a HUD fade group and a screens root, StoryManager on the Pump test story) and a
// stand-in dialogue box that records what the spine asks of it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/fade_group.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/story/dialog_port.h"
#include "game/story/stage_port.h"
#include "game/story/story_manager.h"
#include "tests/support/engine_fixture.h"

namespace game::testing {

// Records the calls as short strings: "click:1", "line:<text>", "spoken:<speaker>|<text>",
// "choices", "close", "reset", "fadeout:<duration>", "fadein:<duration>", "flag:<name>=<0|1>",
// "call:<operation>".
class DialogRecorder : public DialogPort {
  public:
    // In call order and never trimmed here: tests clear it before a step, so that what it holds
    // afterwards came from that step alone.
    std::vector<std::string> calls;
    bool clickInput = false;
    // Clearing calls leaves this as it was, so a test can still read a line shown before the
    // clear.
    std::string shown;  // the last line, "speaker|text" for spoken ones
    // Holds one completion: a second FadeIn before the first is run replaces it, and the first
    // then never runs.
    std::function<void()> pendingFadeIn;

    void ToggleClickInput(bool flag) override {
        clickInput = flag;
        calls.push_back(std::string("click:") + (flag ? "1" : "0"));
    }
    void UpdateDialog(const std::string& text) override {
        shown = text;
        calls.push_back("line:" + text);
    }
    void UpdateDialog(const std::string& speaker, const std::string& text) override {
        shown = speaker + "|" + text;
        calls.push_back("spoken:" + shown);
    }
    void ShowChoices() override { calls.push_back("choices"); }
    void Close() override { calls.push_back("close"); }
    void ResetState() override { calls.push_back("reset"); }
    // A fade that also clears the dialogue gets a suffix: a duration of 0.5 with clearDialog true
    // is recorded as "fadeout:0.5:clear", without it as "fadeout:0.5".
    void FadeOut(float duration, bool clearDialog) override {
        calls.push_back("fadeout:" + Format(duration) + (clearDialog ? ":clear" : ""));
    }
    // The fade's completion runs when the test calls pendingFadeIn.
    void FadeIn(float duration, std::function<void()> onComplete) override {
        calls.push_back("fadein:" + Format(duration));
        pendingFadeIn = std::move(onComplete);
    }
    void SetChoiceFlag(const std::string& field, bool value) override {
        calls.push_back("flag:" + field + "=" + (value ? "1" : "0"));
    }
    void ChoiceScreenCall(const std::string& operation) override {
        calls.push_back("call:" + operation);
    }
    // Compares whole entries, not prefixes: "fadeout:0.5" does not match a recorded
    // "fadeout:0.5:clear".
    bool Saw(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

  private:
    // Stream formatting drops trailing zeros, so 1.0f gives "1" and 0.5f gives "0.5"; expected
    // strings in tests must be written that way.
    static std::string Format(float f) {
        std::ostringstream out;
        out << f;
        return out.str();
    }
};

// Stands in for the stage: records the tags the story driver hands over.
class RecordingStage : public StagePort {
  public:
    std::vector<std::string> tags;
    std::vector<std::string> speakers;
    void CharacterSpeaks(const std::string& speaker) override { speakers.push_back(speaker); }
    // Only the tag is kept; the second argument is ignored.
    void ParseTag(const std::string& tag, const std::string&) override { tags.push_back(tag); }
};

// The story starts inside SetUp, so a subclass that changes static StoryManager settings, such as
// a launch story, must do so before calling this SetUp.
class StoryFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
        // Both ports go in before the scene loads, so that the calls made as the story starts
        // reach the recorders.
        DialogPort::Install(&dialog);
        StagePort::Install(&stage);
        // The scene below names this asset as "Story/Pump", without the extension, so the file has
        // to be in place before the load.
        WriteContentFile("Story/Pump.json",
                         ReadFile(std::string(NIGHTCAR_STORY_TEST_DIR) + "/Pump.json"));
        ASSERT_TRUE(LoadSceneJson("StoryTest", R"({"objects": [
            {"name": "EventManager", "components": [{"type": "EventManager"}]},
            {"name": "Canvas", "children": [
                {"name": "HUD", "components": [{"type": "FadeGroup"}]},
                {"name": "Screens"}
            ]},
            {"name": "GameManager", "components": [{"type": "GameManager",
                "asyncScreensRoot": {"ref": "Canvas/Screens"}, "HUD": {"ref": "Canvas/HUD"}}]},
            {"name": "StoryManager", "components": [{"type": "StoryManager",
                "inkJSONAsset": {"asset": "Story/Pump"}}]}
        ]})"));
        StepFrames(1);  // GameManager starts the story
        ASSERT_NE(story(), nullptr);
        ASSERT_NE(game(), nullptr);
        // Drops what the story's start recorded, so tests begin with empty lists; dialog.shown and
        // stage.speakers are kept.
        dialog.calls.clear();
        stage.tags.clear();
    }
    void TearDown() override {
        // The ports were given the addresses of this fixture's members, so they are taken out
        // while those members still exist.
        DialogPort::Remove(&dialog);
        StagePort::Remove(&stage);
        PortableAssetsDispatcher::ResetForTests();
        PortableAssets::ResetForTests();
        EngineFixture::TearDown();
    }

    // Binary mode keeps line endings as they are in the file. An unreadable path fails the test
    // without stopping it, and the result is then an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in) << "cannot read " << path;
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Looked up on each call rather than stored, so the result follows the current instance.
    StoryManager* story() { return StoryManager::Instance(); }
    GameManager* game() { return GameManager::Instance(); }
    // Dereferences game(), so it needs a live GameManager.
    engine::FadeGroup* hud() { return game()->HUD.get(); }

    DialogRecorder dialog;
    RecordingStage stage;
    // An alias, not a copy: clearing tags in a test empties the stage's own list.
    std::vector<std::string>& tags = stage.tags;
};

}  // namespace game::testing
