// AnimateTextVertex: the per-letter vertex animation of a text label. The whole line is laid out
// at once; each letter then runs from progress 0 to 1 over `duration`, starting `letterDelay`
// after the letter before it, and subclasses say what a letter looks like at a progress by
// overriding the four letter functions (translation, rotation, scale, colour). Also owns
// AnimationCurve, the key-list curves those subclasses take from the scene.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/text/text_info.h"
#include "engine/ui/text.h"

namespace game {

// A curve through keys (x = time, y = value), sorted by time, linear between keys and held flat
// beyond the first and last. Without keys it is the identity line from (0, 0) to (1, 1).
struct AnimationCurve {
    std::vector<engine::Vector2> keys{{0, 0}, {1, 1}};

    float Evaluate(float t) const;
    static void DescribeFields(engine::StructBuilder<AnimationCurve>& f) {
        f.Field("keys", &AnimationCurve::keys);
    }
};

class AnimateTextVertex : public engine::Component {
  public:
    // The point a letter is scaled and rotated about.
    enum class LetterPivot { center = 0, baselineCenter = 1, baselineLeft = 2, baselineRight = 3 };

    float duration = 1;
    float letterDelay = 0.1f;
    LetterPivot pivot = LetterPivot::center;
    bool hasTextChanged = false;  // kept for scene data; no behaviour reads it
    bool animating = false;
    bool skipCalled = false;
    bool debug = false;  // kept for scene data; no behaviour reads it
    bool initialized = false;

    static void DescribeFields(engine::ComponentTypeBuilder<AnimateTextVertex>& f) {
        DescribeBase(f);
    }

    // The text on this object, found on first use.
    engine::Text* m_TextComponent();

    // The reveal: ends at once on a mobile platform, otherwise when AnimateVertices ends.
    engine::Sequence AnimateTextSequence();
    // Starts AnimateVertices without waiting for it.
    void AnimateText();
    // The per-frame animation itself.
    engine::Sequence AnimateVertices();
    // Finish every letter in the next frame.
    void Skip();

    // Per-letter functions: p is the letter's progress (0 to 1), index its position among all
    // characters of the text, numCharacters the text's character count.
    virtual engine::Vector3 LetterTranslateFunction(float p, int index, int numCharacters);
    // Euler angles in degrees (applied z, then x, then y).
    virtual engine::Vector3 LetterRotateFunction(float p, int index, int numCharacters);
    virtual engine::Vector3 LetterScaleFunction(float p, int index, int numCharacters);
    virtual engine::Color32 LetterColorFunction(engine::Color32 originalColor, float p, int index,
                                                int numCharacters);
    virtual void OnAnimationComplete() {}

    // Keeps the colour's red, green and blue; alpha = the integer part of value * 255.
    static engine::Color32 AlphaFromCurve(engine::Color32 color, float value);
    static engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
        return a + (b - a) * t;
    }

  protected:
    template <class T>
    static void DescribeBase(engine::ComponentTypeBuilder<T>& f) {
        RegisterPivotNames();
        f.Field("duration", &T::duration)
            .Field("letterDelay", &T::letterDelay)
            .Field("pivot", &T::pivot)
            .Field("hasTextChanged", &T::hasTextChanged)
            .Field("debug", &T::debug);
    }
    static void RegisterPivotNames();
    void Start() override { initialized = true; }

  private:
    // One frame: every visible letter placed from the source copy at its progress. Returns
    // whether the last visible letter finished.
    bool ApplyFrame(engine::Text& text, const std::vector<engine::TextMeshInfo>& source,
                    double startTime);

    engine::Ref<engine::Text> _m_TextComponent;
};

}  // namespace game
