// StageCharacter: one character standing on the stage. Shows the portrait of its current
// expression, faces left or right by flipping the portrait, rises and brightens while it speaks,
// glides between stage positions, and slides and fades in when it enters and out when it exits,
// all by per-frame smoothing towards targets (no tweens). Its State goes into save files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/graphic.h"
#include "game/core/event_manager.h"
#include "game/assets/asset_catalog.h"
#include "game/stage/stage_state.h"

namespace game {

class StageCharacter : public engine::Component {
  public:
    using State = StageCharacterState;
    using PortraitList = std::vector<std::shared_ptr<engine::Sprite>>;

    // Brightness of a character listening to someone else.
    static constexpr float kListeningBrightness = 0.8f;
    // How far the speaker rises, and how far entrances and exits slide.
    static constexpr float kSpeakingRise = 30;
    static constexpr float kSlideOffset = 150;
    static constexpr float kFadeInRate = 12;

    bool isActiveOnStage = true;
    engine::Ref<engine::Image> characterImage;
    float speedX = 3;
    float speedY = 12;
    // The fade-out rate per second, and also how long an in-place fade lasts in seconds.
    float fadeSpeed = 9;

    static void DescribeFields(engine::ComponentTypeBuilder<StageCharacter>& f);

    void Initialize(const std::string& characterName, const std::string& initialExpression);
    void Initialize(const State& state);
    void SetExpression(const std::string& expressionIn);
    void SetSpeaking(bool flag);
    void SetPosition(float x);
    void SetTargetPosition(float x);
    void BringToFront();
    void FaceDirection(const std::string& direction);
    void AnimateIn(const std::string& startFrom);
    void Exit(const std::string& direction);
    void ReEnter();
    void LoadState(const State& state);
    State GetState() const;

    const std::string& characterName() const { return characterName_; }
    const std::string& currentExpression() const { return currentExpression_; }
    const std::string& assetKey() const { return assetKey_; }
    bool isAnimating() const { return isAnimating_; }
    bool isExiting() const { return isExiting_; }
    bool isWaiting() const { return isWaiting_; }
    engine::Vector2 targetAnchoredPosition() const { return target_; }
    // The stage manager moves a character to a named position by writing these.
    void SetTargetX(float x) { target_.x = x; }
    void SetAnimating(bool flag) { isAnimating_ = flag; }
    // The UI position the character is at now.
    engine::Vector2 anchoredPosition() const;
    float opacity() const;
    // The portrait node's horizontal scale: 1 faces as drawn (left), -1 flipped (right).
    float facing() const;
    // True once the portraits have loaded.
    bool hasExpressions() const { return characterExpressions_ != nullptr; }
    // The portrait shown now (null: the template's empty image).
    std::shared_ptr<engine::Sprite> shownSprite() const;

    void OnPlayerPrefUpdated(EventMessage* message);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    using ExpressionMap = std::map<std::string, std::shared_ptr<engine::Sprite>>;

    void OnPortraitsLoaded(AssetCatalog::ListHandle<engine::Sprite>& handle);
    std::shared_ptr<engine::Sprite> GetExpressionSprite(const std::string& expression) const;
    void Deactivate();
    void SetOpacity(float alpha);
    void SetFacing(float scale);
    void SetAnchoredPosition(engine::Vector2 p);
    engine::Sequence FadeInPlace(bool isExit);

    std::shared_ptr<engine::Sprite> emptySprite_;
    // Keys lower-cased: names are matched ignoring case.
    std::unique_ptr<ExpressionMap> characterExpressions_;
    std::string characterName_;
    std::string currentExpression_;
    std::string assetKey_;
    std::shared_ptr<AssetCatalog::ListHandle<engine::Sprite>> asynchOperationHandle_;
    bool isWaiting_ = false;
    bool isAnimating_ = false;
    bool isExiting_ = false;
    // "ReducedMotion": a character stands at its place at once instead of gliding there.
    bool reducedMotion_ = false;
    engine::Vector2 target_;
};

}  // namespace game
