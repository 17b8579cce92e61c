// StageManager: the layer between the room and the dialogue box. Owns the characters on stage
// (by key, in entry order), the image slots (by lower-cased name), the black, white and sepia
// overlays, the letterbox and curtains, and the stage's fade group; every staging operation the
// story's commands and tags ask for is an operation here. It is the story's stage (StagePort),
// and turns what is on stage into a State for save files and back.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "game/core/event_manager.h"
#include "game/effects/stage_frame_effects.h"
#include "game/stage/stage_character.h"
#include "game/stage/stage_show_image.h"
#include "game/stage/stage_state.h"
#include "game/stage/story_tags.h"
#include "game/story/stage_port.h"
#include "ink/story.h"

namespace game {

class StageManager : public engine::Component, public StagePort, public StageDirections {
  public:
    using State = StageManagerState;
    using Callback = std::function<void()>;

    // Where a character stands when the stage has no position of the asked name.
    static constexpr float kOffStageX = 1470;
    static constexpr const char* kInterrogationVariable = "IN_INTERROGATION";
    static constexpr const char* kPoetryCurtainsVariable = "POETRY_CURTAINS_ACTIVE";

    engine::Ref<StageCharacter> characterTemplate;
    engine::Ref<engine::FadeGroup> darkenBg;
    engine::Ref<engine::Image> overlayBlack;
    engine::Ref<engine::Image> overlayWhite;
    engine::Ref<engine::Image> overlaySepia;
    engine::Ref<LetterboxAnimator> letterbox;
    engine::Ref<CurtainAnimator> curtains;
    engine::Ref<engine::GameObject> speakerPositions;
    engine::Ref<engine::GameObject> speakersRoot;
    engine::Ref<engine::FadeGroup> charactersCanvasGroup;

    static void DescribeFields(engine::ComponentTypeBuilder<StageManager>& f);

    static StageManager* Instance() { return _instance.get(); }

    // --- characters ---
    void CharacterSpeaks(const std::string& name) override;
    void EnterCharacter(const std::string& name) override;
    void SetExpression(const std::string& character, const std::string& expression) override;
    void FaceDirection(const std::string& character, const std::string& direction) override;
    void AnimateCharacterIn(const std::string& name, const std::string& direction) override;
    void ExitCharacter(const std::string& name, const std::string& direction) override;
    void ExitAllCharacters(const std::string& direction) override;
    void MoveCharacter(const std::string& characterName, const std::string& toStagePosition,
                       const std::string& fromStagePosition) override;
    void PositionCharacter(const std::string& characterName,
                           const std::string& stagePosition) override;
    void BringToFront(const std::string& characterName) override;
    void ClearCharacters() override;

    // The character registered under key, or null.
    StageCharacter* GetCharacter(const std::string& key) const;
    // The registered keys in registry order.
    std::vector<std::string> CharacterKeys() const;
    const std::string& currentSpeaker() const { return currentSpeaker_; }

    // --- images ---
    void ShowImage(const std::string& dictionaryKey, const std::string& assetKey,
                   float fadeImgDuration, bool continueOnFadeIn, bool overridePrefix);
    void HideImage(const std::string& dictionaryKey);
    void ClearCloseups();
    void FadeToTempBG(const std::string& assetKey, const std::string& fadeColor);
    // The slot under key, or null.
    StageShowImage* GetSlot(const std::string& key) const;

    // --- stage and overlays ---
    void ToggleStage(bool flag, float fadeDuration);
    void FadeOutCharacters(float duration, Callback onComplete);
    void FadeInCharacters(float duration, Callback onComplete);
    void ClearStage();
    void ClearStageForNewGame();
    void FadeToBlack(float duration, Callback onComplete);
    void FadeToWhite(float duration, Callback onComplete);
    void FadeFromBlack(float duration, Callback onComplete);
    void FadeFromWhite(float duration, Callback onComplete);
    void FadeFromBlackOnly(float duration, Callback onComplete);
    void FadeToColor(engine::Image* overlay, engine::Color color, float duration,
                     Callback onComplete);
    void FadeFromColor(engine::Image* overlay, float duration, Callback onComplete);
    void ToggleLetterBox(bool flag, float duration);
    void ToggleSepiaFilter(bool flag);
    bool IsAnimatingFade() const { return isAnimatingFade_; }
    // The stage's own fade group.
    engine::FadeGroup* canvasGroup() const { return canvasGroup_; }

    State GetState() const;
    void LoadState(const State& state);

    // StagePort: a tag of the current story line.
    void ParseTag(const std::string& tag, const std::string& speaker) override;

    static bool IsPlayerCharacter(const std::string& name);
    static bool AllowPlayerOnStage();
    float GetStagePositionX(const std::string& pos) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnStoryInitialized(EventMessage* message);
    void ObserveStoryVariables();
    void StopObservingStoryVariables();
    void OnInterrogationChanged(bool value);
    void OnPoetryCurtainsChanged(bool value);
    // The letterbox and curtains as the story's variables ask, over duration.
    void ApplyStoryFrame(float duration);
    void RemoveCharacter(const std::string& key);
    // Whether the player rule keeps the key off the stage.
    static bool PlayerRuleForbids(const std::string& name);
    engine::Sequence FadeToTempBGSequence(std::string key, engine::Ref<engine::Image> cover);

    static inline engine::Ref<StageManager> _instance;

    std::vector<std::pair<std::string, engine::Ref<StageCharacter>>> charactersOnStage_;
    std::vector<std::pair<std::string, engine::Ref<StageShowImage>>> closeupImageViews_;
    std::string currentSpeaker_;
    engine::FadeGroup* canvasGroup_ = nullptr;
    bool isAnimatingFade_ = false;
    bool listeningForStory_ = false;
    std::vector<ink::Story::ObserverId> observers_;
    ink::Story* observedStory_ = nullptr;
};

}  // namespace game
