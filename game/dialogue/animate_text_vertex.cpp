/*
 * Reveals a laid-out text letter by letter by moving the corners of each letter's quad and setting
 * its colours. AnimateVertices is the driver: it copies the untouched layout, then once per frame
 * has ApplyFrame place each drawn letter from that copy at its own progress, until the last drawn
 * letter is done. The virtual letter functions supply offset, rotation, scale and colour; the
 * defaults here leave a letter as laid out. The public flags animating and skipCalled steer a
 * running reveal from outside: clearing the first stops it, setting the second completes it.
 */
#include "game/dialogue/animate_text_vertex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/curve.h"
#include "engine/core/time.h"
#include "engine/services/application.h"

namespace game {

// Without keys t comes back as it is, not clamped: 1.5 gives 1.5, whereas a keyed curve holds its
// last value.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    return engine::EvaluateLinearCurve(keys, t);
}

void AnimateTextVertex::RegisterPivotNames() {
    engine::RegisterEnum<LetterPivot>({{"center", LetterPivot::center},
                                       {"baselineCenter", LetterPivot::baselineCenter},
                                       {"baselineLeft", LetterPivot::baselineLeft},
                                       {"baselineRight", LetterPivot::baselineRight}});
}

// The lookup is repeated on each call for as long as the Ref is empty, so the result may be null
// and callers must check it.
engine::Text* AnimateTextVertex::m_TextComponent() {
    if (!_m_TextComponent) _m_TextComponent = GetComponent<engine::Text>();
    return _m_TextComponent.get();
}

engine::Sequence AnimateTextVertex::AnimateTextSequence() {
    // Phones and tablets show every line whole.
    if (engine::Application::isMobilePlatform()) co_return;
    co_await AnimateVertices();
}

// Has no platform check, unlike AnimateTextSequence, so this path animates on phones and tablets
// too.
void AnimateTextVertex::AnimateText() {
    StartSequence(AnimateVertices());
}

// A skip with no reveal running is ignored. AnimateVertices does not clear skipCalled when it
// begins, so a flag left over would complete the next reveal in its first frame.
void AnimateTextVertex::Skip() {
    if (animating && !skipCalled) skipCalled = true;
}

engine::Vector3 AnimateTextVertex::LetterTranslateFunction(float, int, int) {
    return {0, 0, 0};
}

engine::Vector3 AnimateTextVertex::LetterRotateFunction(float, int, int) {
    return {0, 0, 0};
}

// The neutral scale is one, not zero: zero would collapse the letter onto its pivot.
engine::Vector3 AnimateTextVertex::LetterScaleFunction(float, int, int) {
    return {1, 1, 1};
}

engine::Color32 AnimateTextVertex::LetterColorFunction(engine::Color32 originalColor, float, int,
                                                       int) {
    return originalColor;
}

engine::Color32 AnimateTextVertex::AlphaFromCurve(engine::Color32 color, float value) {
    // Curves may overshoot; the byte holds 0 to 255.
    const float scaled = std::clamp(value * 255.0f, 0.0f, 255.0f);
    // The cast drops the fraction: 0.5 gives 127.5 and is stored as 127. A value of 1.2 gives 306,
    // which the clamp has already brought to 255; casting a float outside the byte's range would
    // be undefined.
    color.a = static_cast<std::uint8_t>(scaled);
    return color;
}

namespace {

// Translation * rotation * scale, applied to a point.
struct LetterTransform {
    float m[3][3];
    engine::Vector3 t;

    LetterTransform(engine::Vector3 translate, engine::Vector3 eulerDegrees,
                    engine::Vector3 scale) {
        constexpr float kRad = 3.14159265358979f / 180.0f;
        const float cx = std::cos(eulerDegrees.x * kRad), sx = std::sin(eulerDegrees.x * kRad);
        const float cy = std::cos(eulerDegrees.y * kRad), sy = std::sin(eulerDegrees.y * kRad);
        const float cz = std::cos(eulerDegrees.z * kRad), sz = std::sin(eulerDegrees.z * kRad);
        // R = Ry * Rx * Rz (z first, then x, then y).
        const float r[3][3] = {
            {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
            {cx * sz, cx * cz, -sx},
            {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
        };
        const float s[3] = {scale.x, scale.y, scale.z};
        // Scaling the columns of R makes the scale act before the rotation, along the letter's own
        // unrotated axes.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = r[i][j] * s[j];
        t = translate;
    }
    engine::Vector3 Apply(engine::Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
};

// Characters may exist without any quads, as in a text of spaces. Such a text has no last visible
// letter to complete on, so AnimateVertices leaves before its loop.
bool HasAnyVertices(const engine::TextInfo& info) {
    for (const engine::TextMeshInfo& mesh : info.meshInfo)
        if (!mesh.vertices.empty()) return true;
    return false;
}

}  // namespace

engine::Sequence AnimateTextVertex::AnimateVertices() {
    // Set before the first wait, so that callers see the reveal as running, and can skip it, from
    // the moment it starts.
    animating = true;
    // Start sets initialized; a reveal begun before that gives the object one frame to get there.
    if (!initialized) co_await engine::NextFrame();

    engine::Text* text = m_TextComponent();
    if (!text || !text->fontAsset()) {
        animating = false;
        co_return;
    }
    // Builds the layout now, so that a text assigned earlier in this frame is the one measured and
    // copied below.
    text->ForceMeshUpdate();
    const engine::TextInfo& info = text->textInfo();
    if (info.meshInfo.empty() || info.characterCount == 0 || !HasAnyVertices(info)) {
        animating = false;
        co_return;
    }

    // Every frame starts again from the untouched layout, so nothing accumulates.
    std::vector<engine::TextMeshInfo> source = text->textInfo().CopyMeshInfoVertexData();
    int sourceLayout = text->layoutCount();
    // Scaled game time: the reveal stands still while the game is paused.
    const double startTime = engine::Time::timeAsDouble();

    // Clearing animating from outside ends the loop at its next check, without
    // OnAnimationComplete.
    while (animating) {
        text = m_TextComponent();
        if (!text) {
            animating = false;
            break;
        }
        // A new layout (the label was resized) replaces the positions animated from.
        if (text->layoutCount() != sourceLayout) {
            source = text->textInfo().CopyMeshInfoVertexData();
            sourceLayout = text->layoutCount();
        }
        // Both flags are reset before the callback, so OnAnimationComplete already sees the reveal
        // as finished. The sequence itself ends one frame later, after the wait below.
        if (ApplyFrame(*text, source, startTime)) {
            animating = false;
            skipCalled = false;
            OnAnimationComplete();
        }
        co_await engine::NextFrame();
    }
}

bool AnimateTextVertex::ApplyFrame(engine::Text& text,
                                   const std::vector<engine::TextMeshInfo>& source,
                                   double startTime) {
    engine::TextInfo& info = text.textInfo();
    const int count = std::min(info.characterCount, int(info.characterInfo.size()));
    // The completion test belongs to the last character that is drawn: a text ending in white
    // space (or anything else without a quad) still completes.
    int lastVisible = -1;
    for (int i = count - 1; i >= 0 && lastVisible < 0; --i)
        if (info.characterInfo[i].isVisible) lastVisible = i;

    // Read once, so that all letters of a frame are placed for the same instant.
    const double now = engine::Time::timeAsDouble();
    bool completed = false;
    for (int index = 0; index < count; ++index) {
        const engine::TextCharacterInfo& ch = info.characterInfo[index];
        if (!ch.isVisible) continue;
        const int m = ch.materialReferenceIndex;
        const int v = ch.vertexIndex;
        // A letter whose mesh or corners are not present in both the copy and the live mesh is
        // left alone, which keeps the indexing below in range if the two differ in size.
        if (m < 0 || m >= int(info.meshInfo.size()) || m >= int(source.size())) continue;
        engine::TextMeshInfo& live = info.meshInfo[m];
        const std::vector<engine::Vector3>& from = source[m].vertices;
        if (v < 0 || v + 4 > int(from.size()) || v + 4 > int(live.vertices.size())) continue;

        float p = 1;
        if (!skipCalled) {
            // With duration 1 and letterDelay 0.1, letter 3 starts at 0.3 s and at 0.8 s has p =
            // 0.5. Spaces count in index, so they take up their delay too. The subtraction is done
            // in double because a float clock gets coarse in a long session.
            p = float((now - (startTime + double(letterDelay) * index)) / double(duration));
            if (!(p > 0)) p = 0;  // negative (not started yet), or a zero duration's NaN
            if (p > 1) p = 1;
        }

        // Corners v and v + 2 lie diagonally opposite, so their average is the middle of the quad.
        const engine::Vector3 bl = from[v];
        const engine::Vector3 tr = from[v + 2];
        engine::Vector3 offset;
        switch (pivot) {
            case LetterPivot::center:
                offset = (bl + tr) * 0.5f;
                break;
            case LetterPivot::baselineCenter:
                offset = {(bl.x + tr.x) / 2, ch.baseLine, 0};
                break;
            case LetterPivot::baselineLeft:
                offset = {bl.x, ch.baseLine, 0};
                break;
            case LetterPivot::baselineRight:
                // The sum of both edges, as the scenes were tuned with.
                offset = {bl.x + tr.x, ch.baseLine, 0};
                break;
        }

        const LetterTransform transform(LetterTranslateFunction(p, index, count),
                                        LetterRotateFunction(p, index, count),
                                        LetterScaleFunction(p, index, count));
        // Each corner is taken relative to the pivot, transformed and put back. With the pivot at
        // x = 10 and scale 0.5, a corner at 12 lands on (12 - 10) * 0.5 + 10 = 11.
        for (int k = 0; k < 4; ++k)
            live.vertices[v + k] = transform.Apply(from[v + k] - offset) + offset;

        // Starts from the character's own colour, not the live vertex colour, so a fade does not
        // compound from frame to frame.
        const engine::Color32 color = LetterColorFunction(ch.color, p, index, count);
        if (v + 4 <= int(live.colors32.size()))
            for (int k = 0; k < 4; ++k) live.colors32[v + k] = color;

        if (index == lastVisible && p >= 1) completed = true;
    }
    // The loop only edits the arrays; this call hands the finished frame to the text.
    text.UpdateVertexData();
    return completed;
}

}  // namespace game
