// StoryManager: owns the running ink story. Creates it when the game starts, pumps it line by
// line (commands to InkParser, spoken and narrated lines to the dialogue box, tags after each
// line, choices when it stops), holds and resumes it for timed waits that check the game has
// not moved on, and exposes the story's variables, knots and state to the rest of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/services/resources.h"
#include "game/core/game_flow.h"
#include "game/story/story_outline.h"
#include "ink/story.h"

namespace game {

class StoryManager : public engine::Component {
  public:
    // The compiled story, set in the scene.
    std::shared_ptr<engine::TextAsset> inkJSONAsset;
    // Speaker of the last spoken line, lower-cased and trimmed; "" after narration.
    std::string currentSpeaker;

    // Called with every newly created story.
    static inline std::vector<std::function<void(ink::Story&)>> OnCreateStory;
    // Called with every line the pump takes from the story (commands too) and the story path
    // ("knot.stitch") it was taken at: autoplay's coverage watches the story through it.
    static inline std::function<void(const std::string& path, const std::string& line)> OnLine;

    // The line shown when the story has stopped with neither text nor choices.
    static constexpr const char* kNoContentText =
        "ERROR: Story cannot continue and has no dialog choices";
    static constexpr const char* kPlayerNameVariable = "PLAYER_NAME";

    static void DescribeFields(engine::ComponentTypeBuilder<StoryManager>& f);

    static StoryManager* Instance() { return _instance.get(); }
    // The running story; null before StartStory (or when the story asset would not load).
    ink::Story* story() const { return _story.get(); }

    // A story played instead of the scene's (nightcar --story): set before the scene starts.
    // The knot, when not empty, is where the story starts instead of its top.
    struct Launch {
        std::shared_ptr<engine::TextAsset> story;
        std::string knot;
    };
    static void SetLaunch(std::optional<Launch> launch) { launch_ = std::move(launch); }
    // The story to play instead of the scene's, if any: screens that precede the story (splash,
    // title, name entry) open straight into it when one is set.
    static const std::optional<Launch>& launch() { return launch_; }

    // Creates the story from inkJSONAsset (or the launch story), raises "StoryInitialized" and
    // runs to the first stop (from the launch knot when one is given).
    void StartStory();
    // The pump: advances until a line is shown, a command takes over or choices are offered.
    // Re-entrant: a command may call it again before it returns.
    void Continue();
    // How many times the story has been continued (Continue, GoToKnot): a hold taken by a
    // command is stale once this has moved on.
    std::uint64_t pumps() const { return pumps_; }
    // Routes one non-command line to the dialogue box and, when spoken, the speaker to the stage.
    // Returns the speaker as written ("" for narration).
    std::string UpdateDialog(const std::string& text);
    // Holds the story and continues after delay seconds of game time, unless the game moved on.
    void DelayedContinue(float delay);
    engine::Sequence WaitThenContinue(float delay,
                                      GameStateSnapshot gameStateSnapshot);

    void GoToKnot(const std::string& knotIn);
    // With one knot argument, passed as it is (a bool stays a bool, a string a string).
    void GoToKnot(const std::string& knotIn, const ink::Value& arguments);

    void EvaluateFunction(const std::string& function, const std::string& param);
    void SetVariable(const std::string& variable, const ink::Value& value);
    ink::Value GetVariableState(const std::string& variable) const;
    ink::Story::ObserverId ObserveVariable(const std::string& variable,
                                           ink::Story::VariableObserver onChange);
    void StopObservingVariable(ink::Story::ObserverId id);
    std::string GetPlayerName() const;

    void ParseAllCurrentTags();
    // One tag as a stage direction, through the installed stage (StagePort); ignored with none.
    void ParseTag(const std::string& tag);

    // Lower-cased, then trimmed.
    static std::string SanitizeString(const std::string& stringIn);

    // Replaces the story state from saved JSON (the story is not continued). False, with the
    // reason logged, when there is no story or the JSON is not a state of it.
    bool LoadStoryState(const std::string& inkJson, bool inConversation);
    // The story state as JSON ("" without a story).
    std::string GetStoryStateJson() const;

    // Puts a saved story state into the running story and continues from it. The state may
    // come from another version of the story: `where` is the story path it was saved at. When
    // the state does not load, or that path no longer exists, the story starts over at the
    // nearest knot that does (the saved global variables kept where they still load) and
    // `warning` says so. Returns the path the story went on at. Without `thenContinue` the
    // story is only positioned (a save load, whose environment switch continues it).
    std::string ResumeFromState(const std::string& stateJson, const std::string& where,
                                std::string* warning = nullptr, bool thenContinue = true);
    // Replaces the running story by a new compiled version of it and takes the player back to
    // the line they were reading (ResumeFromState with the state at the last stop). False, with
    // `error`, when the new text is not a playable story; the running one then goes on.
    bool ReloadStory(std::shared_ptr<engine::TextAsset> asset, std::string& error,
                     std::string* warning = nullptr);
    // The outline of the running story (null before it exists).
    const StoryOutline* outline() const;
    // Live reload: keep the state before each pump so a reload can show that line again.
    static void KeepReloadPoint(bool keep) { keepReloadPoint_ = keep; }
    // The story path ("knot.stitch") of the line the player is reading.
    const std::string& lastStopPath() const { return lastStopPath_; }
    // The story path the line on screen was taken at ("" before the first): the seen-lines
    // record tells lines apart by it and their text.
    const std::string& linePath() const { return linePath_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<ink::Story> CreateStory(const std::shared_ptr<engine::TextAsset>& source,
                                            std::string& error);

    static inline engine::Ref<StoryManager> _instance;
    static inline std::optional<Launch> launch_;
    std::unique_ptr<ink::Story> _story;
    std::uint64_t pumps_ = 0;
    // The state and path before the pump last ran, so that a reload can show that line again.
    std::string lastStopState_;
    std::string lastStopPath_;
    std::string linePath_;
    int pumpDepth_ = 0;
    // The text of the last line sent to the dialogue box (without its speaker).
    std::string lastShownText_;
    // Built on first use from outlineSource_ (the story's text).
    mutable std::optional<StoryOutline> outline_;
    mutable std::shared_ptr<engine::TextAsset> outlineSource_;
    static inline bool keepReloadPoint_ = false;
};

}  // namespace game
