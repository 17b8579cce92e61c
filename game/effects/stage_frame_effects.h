// The effects that frame and move the picture: stage curtains drawn in from the sides (they hold
// the story while they move), letterbox bars (cinematic and the taller interrogation layout) and
// a decaying screen shake of one node. The stage owns the curtains and the letterbox; the
// environment view carries the shake that the game manager and the story drive.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "game/core/event_manager.h"

namespace game {

class CurtainAnimator : public engine::Component {
  public:
    engine::Ref<engine::Image> leftCurtain;
    engine::Ref<engine::Image> rightCurtain;

    static constexpr float kDrawnInX = 333;

    static void DescribeFields(engine::ComponentTypeBuilder<CurtainAnimator>& f);

    bool IsAnimating() const { return isAnimating_; }
    void ToggleCurtain(bool flag, float transitionDuration);

  protected:
    void Awake() override;

  private:
    void FetchNodes();
    engine::GameObject* leftRect_ = nullptr;
    engine::GameObject* rightRect_ = nullptr;
    engine::FadeGroup* canvasGroup_ = nullptr;
    bool isAnimating_ = false;
    bool fetched_ = false;
};

class LetterboxAnimator : public engine::Component {
  public:
    engine::Ref<engine::Image> topBar;
    engine::Ref<engine::Image> bottomBar;

    // Where the bottom bar rests in the interrogation layout, and where its slide starts.
    static constexpr float kInterrogationBottomY = 265;
    static constexpr float kInterrogationBottomStartY = 175;

    static void DescribeFields(engine::ComponentTypeBuilder<LetterboxAnimator>& f);

    bool IsAnimating() const { return isAnimating_; }
    void ToggleLetterbox(bool flag, float transitionDuration);
    void ActivateInterrogationLetterbox(float transitionDuration);

  protected:
    void Awake() override;

  private:
    void FetchNodes();
    engine::GameObject* topRect_ = nullptr;
    engine::GameObject* bottomRect_ = nullptr;
    bool isAnimating_ = false;
    bool fetched_ = false;
};

class ScreenShake : public engine::Component {
  public:
    // The intensity one shake can add up to (a little above 1.8, as the story's values expect).
    static constexpr float kMaxIntensity = 1.8000001f;

    engine::Vector3 originPosition;
    float shake_decay = 0;
    float shake_intensity = 0;
    bool is2D = true;
    std::string EventToListenTo;

    static void DescribeFields(engine::ComponentTypeBuilder<ScreenShake>& f);

    // Adds to the intensity, clamped to 0..kMaxIntensity.
    void Shake(float intensity);
    void OnShakeEvent(EventMessage* message);
    void OnPlayerPrefUpdated(EventMessage* message);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool originStored_ = false;
    // "ReducedMotion": the shake runs its course (and is saved) but never moves the node.
    bool reducedMotion_ = false;
    std::string listeningTo_;
};

}  // namespace game
