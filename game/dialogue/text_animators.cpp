/*
 * Turns a letter's progress p into an offset, a scale and a color for four text reveals. Each hook
 * evaluates a curve at p and uses the result to blend from a start value to an end value, or to
 * set the alpha. The hooks change no member and ignore the letter's index and the letter count, so
 * letters differ only by the p and the original color they are given. ThinkTextAnimation also
 * starts its own sequence and raises an event at the end.
 */
#include "game/dialogue/text_animators.h"

#include "game/core/event_manager.h"
#include "game/core/events.h"

namespace game {

namespace {
// The resting pose of DialogTextAnimator, which has no end fields of its own: no offset and full
// size.
const engine::Vector3 kZero{0, 0, 0};
const engine::Vector3 kOne{1, 1, 1};
}  // namespace

// --- DialogTextAnimator ---

void DialogTextAnimator::DescribeFields(engine::ComponentTypeBuilder<DialogTextAnimator>& f) {
    DescribeBase(f);
    f.Field("startScale", &DialogTextAnimator::startScale)
        .Field("scaleCurve", &DialogTextAnimator::scaleCurve)
        .Field("alphaCurve", &DialogTextAnimator::alphaCurve)
        .Field("startOffset", &DialogTextAnimator::startOffset)
        .Field("offsetCurve", &DialogTextAnimator::offsetCurve);
}

// A curve value of 0 puts the letter at startOffset and 1 at its own place. With a startOffset y
// of -20, a value of 0.25 gives -15. A zero startOffset switches the movement off whatever the
// curve does.
engine::Vector3 DialogTextAnimator::LetterTranslateFunction(float p, int, int) {
    return Lerp(startOffset, kZero, offsetCurve.Evaluate(p));
}

// With startScale at its default of one, both ends are equal and the letter keeps its size
// throughout.
engine::Vector3 DialogTextAnimator::LetterScaleFunction(float p, int, int) {
    return Lerp(startScale, kOne, scaleCurve.Evaluate(p));
}

engine::Color32 DialogTextAnimator::LetterColorFunction(engine::Color32 originalColor, float p, int,
                                                        int) {
    return AlphaFromCurve(originalColor, alphaCurve.Evaluate(p));
}

// --- ThinkTextAnimation ---

void ThinkTextAnimation::DescribeFields(engine::ComponentTypeBuilder<ThinkTextAnimation>& f) {
    DescribeBase(f);
    f.Field("startOffset", &ThinkTextAnimation::startOffset)
        .Field("endOffset", &ThinkTextAnimation::endOffset)
        .Field("offsetXCurve", &ThinkTextAnimation::offsetXCurve)
        .Field("offsetYCurve", &ThinkTextAnimation::offsetYCurve)
        .Field("alphaCurve", &ThinkTextAnimation::alphaCurve)
        .Field("startScale", &ThinkTextAnimation::startScale)
        .Field("endScale", &ThinkTextAnimation::endScale)
        .Field("scaleCurve", &ThinkTextAnimation::scaleCurve);
}

// Separate curves for x and y let the path bend. From (0, 0) to (10, 20), with tx 0.5 and ty 0.25,
// the letter is at (5, 5). The blend is not clamped, so a curve value above 1 overshoots
// endOffset. The z of both offsets is unused.
engine::Vector3 ThinkTextAnimation::LetterTranslateFunction(float p, int, int) {
    const float tx = offsetXCurve.Evaluate(p);
    const float ty = offsetYCurve.Evaluate(p);
    return {startOffset.x + (endOffset.x - startOffset.x) * tx,
            startOffset.y + (endOffset.y - startOffset.y) * ty, 1};
}

engine::Vector3 ThinkTextAnimation::LetterScaleFunction(float p, int, int) {
    return Lerp(startScale, endScale, scaleCurve.Evaluate(p));
}

engine::Color32 ThinkTextAnimation::LetterColorFunction(engine::Color32 originalColor, float p, int,
                                                        int) {
    return AlphaFromCurve(originalColor, alphaCurve.Evaluate(p));
}

// Only announces the shake: whatever listens for the event has to carry it out, with the strength
// taken from the message.
void ThinkTextAnimation::OnAnimationComplete() {
    EventManager::TriggerEvent(events::ShakeThinkText,
                               EventMessage{{keys::intensity, kShakeIntensity}});
}

void ThinkTextAnimation::OnEnable() {
    // A new sequence is made on each enable, so hiding and showing the object starts the reveal
    // again.
    StartSequence(AnimateTextSequence());
}

// --- VertexScaleIn ---

void VertexScaleIn::DescribeFields(engine::ComponentTypeBuilder<VertexScaleIn>& f) {
    DescribeBase(f);
    f.Field("startScale", &VertexScaleIn::startScale)
        .Field("endScale", &VertexScaleIn::endScale)
        .Field("scaleCurve", &VertexScaleIn::scaleCurve)
        .Field("alphaCurve", &VertexScaleIn::alphaCurve);
}

// No translate hook is overridden here, so this class adds no movement of its own. From a scale of
// 0 to 1, a curve value of 0.3 draws the letter at 0.3 of its size.
engine::Vector3 VertexScaleIn::LetterScaleFunction(float p, int, int) {
    return Lerp(startScale, endScale, scaleCurve.Evaluate(p));
}

engine::Color32 VertexScaleIn::LetterColorFunction(engine::Color32 originalColor, float p, int,
                                                   int) {
    return AlphaFromCurve(originalColor, alphaCurve.Evaluate(p));
}

// --- VertexTranslateIn ---

void VertexTranslateIn::DescribeFields(engine::ComponentTypeBuilder<VertexTranslateIn>& f) {
    DescribeBase(f);
    f.Field("startOffset", &VertexTranslateIn::startOffset)
        .Field("endOffset", &VertexTranslateIn::endOffset)
        .Field("offsetCurve", &VertexTranslateIn::offsetCurve)
        .Field("alphaCurve", &VertexTranslateIn::alphaCurve);
}

// endOffset is where letters stay once the curve reaches 1, so a value other than zero leaves them
// shifted from their laid-out place.
engine::Vector3 VertexTranslateIn::LetterTranslateFunction(float p, int, int) {
    return Lerp(startOffset, endOffset, offsetCurve.Evaluate(p));
}

engine::Color32 VertexTranslateIn::LetterColorFunction(engine::Color32 originalColor, float p, int,
                                                       int) {
    return AlphaFromCurve(originalColor, alphaCurve.Evaluate(p));
}

}  // namespace game
