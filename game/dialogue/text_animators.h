// The letter animations built on AnimateTextVertex: DialogTextAnimator (the dialogue box's line
// settles in from an offset and a scale while fading in), ThinkTextAnimation (a thought-bubble
// text that shakes the screen once it is all shown), and the general-purpose VertexScaleIn and
// VertexTranslateIn for texts placed in scenes. Curves and vectors are scene data.
#pragma once

#include "engine/core/type_registry.h"
#include "game/dialogue/animate_text_vertex.h"

namespace game {

class DialogTextAnimator : public AnimateTextVertex {
  public:
    engine::Vector3 startScale{1, 1, 1};
    AnimationCurve scaleCurve;
    AnimationCurve alphaCurve;
    engine::Vector3 startOffset;
    AnimationCurve offsetCurve;

    static void DescribeFields(engine::ComponentTypeBuilder<DialogTextAnimator>& f);

    engine::Vector3 LetterTranslateFunction(float p, int index, int numCharacters) override;
    engine::Vector3 LetterScaleFunction(float p, int index, int numCharacters) override;
    engine::Color32 LetterColorFunction(engine::Color32 originalColor, float p, int index,
                                        int numCharacters) override;
};

class ThinkTextAnimation : public AnimateTextVertex {
  public:
    static constexpr float kShakeIntensity = 50;

    engine::Vector3 startOffset;
    engine::Vector3 endOffset;
    AnimationCurve offsetXCurve;
    AnimationCurve offsetYCurve;
    AnimationCurve alphaCurve;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};
    AnimationCurve scaleCurve;

    static void DescribeFields(engine::ComponentTypeBuilder<ThinkTextAnimation>& f);

    engine::Vector3 LetterTranslateFunction(float p, int index, int numCharacters) override;
    engine::Vector3 LetterScaleFunction(float p, int index, int numCharacters) override;
    engine::Color32 LetterColorFunction(engine::Color32 originalColor, float p, int index,
                                        int numCharacters) override;
    // Raises "ShakeThinkText" with "intensity" 50.
    void OnAnimationComplete() override;

  protected:
    // A thought reveals itself whenever it is shown.
    void OnEnable() override;
};

class VertexScaleIn : public AnimateTextVertex {
  public:
    engine::Vector3 startScale;
    engine::Vector3 endScale{1, 1, 1};
    AnimationCurve scaleCurve;
    AnimationCurve alphaCurve;

    static void DescribeFields(engine::ComponentTypeBuilder<VertexScaleIn>& f);

    engine::Vector3 LetterScaleFunction(float p, int index, int numCharacters) override;
    engine::Color32 LetterColorFunction(engine::Color32 originalColor, float p, int index,
                                        int numCharacters) override;
};

class VertexTranslateIn : public AnimateTextVertex {
  public:
    engine::Vector3 startOffset;
    engine::Vector3 endOffset;
    AnimationCurve offsetCurve;
    AnimationCurve alphaCurve;

    static void DescribeFields(engine::ComponentTypeBuilder<VertexTranslateIn>& f);

    engine::Vector3 LetterTranslateFunction(float p, int index, int numCharacters) override;
    engine::Color32 LetterColorFunction(engine::Color32 originalColor, float p, int index,
                                        int numCharacters) override;
};

}  // namespace game
