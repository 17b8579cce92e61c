// StoryManager: owns the running ink story. Creates it when the game starts, pumps it line by
// line (commands to InkParser, spoken and narrated lines to the dialogue box, tags after each
// line, choices when it stops), holds and resumes it for timed waits that check the game has
// not moved on, and exposes the story's variables, knots and state to the rest of the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/services/resources.h"
#include "game/core/game_flow.h"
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

    // The line shown when the story has stopped with neither text nor choices.
    static constexpr const char* kNoContentText =
        "ERROR: Story cannot continue and has no dialog choices";
    static constexpr const char* kPlayerNameVariable = "PLAYER_NAME";

    static void DescribeFields(engine::ComponentTypeBuilder<StoryManager>& f);

    static StoryManager* Instance() { return _instance.get(); }
    // The running story; null before StartStory (or when the story asset would not load).
    ink::Story* story() const { return _story.get(); }

    // Creates the story from inkJSONAsset, raises "StoryInitialized" and runs to the first stop.
    void StartStory();
    // The pump: advances until a line is shown, a command takes over or choices are offered.
    // Re-entrant: a command may call it again before it returns.
    void Continue();
    // Routes one non-command line to the dialogue box and, when spoken, the speaker to the stage.
    void UpdateDialog(const std::string& text);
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

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<StoryManager> _instance;
    std::unique_ptr<ink::Story> _story;
};

}  // namespace game
