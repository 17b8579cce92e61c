/*
 * Moves curtains, letterbox bars and a shaken node by writing their positions directly or through
 * tweens. The curtain and letterbox animators look up their nodes once, then either start a
 * sequence or, for a duration of zero or less, set the end state at once. The shake is different:
 * events raise its intensity, and Update turns that into a random offset from a stored origin
 * until it has decayed.
 */
#include "game/effects/stage_frame_effects.h"

#include <algorithm>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events.h"
#include "game/core/settings_keys.h"

namespace game {

namespace {

void RaisePause(bool pause) {
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, pause}});
}

// A node's height as laid out, or as sized before the first layout.
float NodeHeight(const engine::GameObject* node) {
    if (!node || !node->rectTransform()) return 0;
    const engine::RectTransform& rt = *node->rectTransform();
    // A height of 0 is taken to mean that no layout has run yet, so the configured size stands in.
    return rt.rect.height > 0 ? rt.rect.height : rt.sizeDelta.y;
}

void SetAnchoredX(engine::GameObject* node, float x) {
    if (node && node->rectTransform()) node->rectTransform()->anchoredPosition.x = x;
}

void SetAnchoredY(engine::GameObject* node, float y) {
    if (node && node->rectTransform()) node->rectTransform()->anchoredPosition.y = y;
}

engine::GameObject* NodeOf(const engine::Ref<engine::Image>& image) {
    return image ? image->gameObject() : nullptr;
}

}  // namespace

// --- curtains ---

void CurtainAnimator::DescribeFields(engine::ComponentTypeBuilder<CurtainAnimator>& f) {
    f.Field("leftCurtain", &CurtainAnimator::leftCurtain)
        .Field("rightCurtain", &CurtainAnimator::rightCurtain);
}

// Awake and ToggleCurtain both call this, and the flag makes the first caller do the lookup, so
// toggling does not depend on Awake having run.
void CurtainAnimator::FetchNodes() {
    if (fetched_) return;
    fetched_ = true;
    leftRect_ = NodeOf(leftCurtain);
    rightRect_ = NodeOf(rightCurtain);
    canvasGroup_ = gameObject()->GetComponent<engine::FadeGroup>();
    // The fade needs a group, so one is added when the object has none.
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::FadeGroup>();
}

void CurtainAnimator::Awake() {
    FetchNodes();
    canvasGroup_->alpha = 0;
    ToggleCurtain(false, 0);
}

// flag true draws the curtains in and fades them up; false moves them apart, fades them out and
// ends with the object inactive.
void CurtainAnimator::ToggleCurtain(bool flag, float transitionDuration) {
    FetchNodes();
    // The offset used along x is the node's height. With both heights at 1080, the parted curtains
    // rest at -1080 and 1080.
    const float leftX = flag ? kDrawnInX : -NodeHeight(leftRect_);
    const float rightX = flag ? -kDrawnInX : NodeHeight(rightRect_);
    const float alpha = flag ? 1.0f : 0.0f;
    // Also needed when parting, so that the motion can be seen; the end of either path switches
    // the object off again.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (transitionDuration > 0) {
        // The pause event goes out with true here and with false on completion. An instant change
        // raises neither.
        RaisePause(true);
        isAnimating_ = true;
        engine::Ref<CurtainAnimator> self(this);
        // All three tweens are inserted at time 0, so they run together instead of one after
        // another.
        engine::TweenManager::Instance()
            .Sequence()
            .Insert(0, engine::DoAnchorPosX(leftRect_, leftX, transitionDuration))
            .Insert(0, engine::DoAnchorPosX(rightRect_, rightX, transitionDuration))
            .Insert(0, engine::DoFade(canvasGroup_, alpha, transitionDuration))
            .SetTarget(this)
            .OnComplete([self, flag] {
                // The reference is resolved only now because the component may be gone by the time
                // the sequence ends.
                CurtainAnimator* curtains = self.get();
                if (!curtains) return;
                curtains->isAnimating_ = false;
                if (!flag) curtains->gameObject()->SetActive(false);
                RaisePause(false);
            });
    } else {
        SetAnchoredX(leftRect_, leftX);
        SetAnchoredX(rightRect_, rightX);
        canvasGroup_->alpha = alpha;
        gameObject()->SetActive(flag);
    }
}

// --- letterbox ---

void LetterboxAnimator::DescribeFields(engine::ComponentTypeBuilder<LetterboxAnimator>& f) {
    f.Field("topBar", &LetterboxAnimator::topBar).Field("bottomBar", &LetterboxAnimator::bottomBar);
}

void LetterboxAnimator::FetchNodes() {
    if (fetched_) return;
    fetched_ = true;
    topRect_ = NodeOf(topBar);
    bottomRect_ = NodeOf(bottomBar);
}

void LetterboxAnimator::Awake() {
    FetchNodes();
    ToggleLetterbox(false, 0);
}

// Unlike the curtains, the bars raise no pause event and do not change whether their object is
// active.
void LetterboxAnimator::ToggleLetterbox(bool flag, float transitionDuration) {
    FetchNodes();
    // Shown bars rest at 0. Hidden ones are moved by their own height, the top one up and the
    // bottom one down, so a height of 120 gives 120 and -120.
    const float topY = flag ? 0 : NodeHeight(topRect_);
    const float bottomY = flag ? 0 : -NodeHeight(bottomRect_);
    if (transitionDuration > 0) {
        isAnimating_ = true;
        engine::Ref<LetterboxAnimator> self(this);
        engine::TweenManager::Instance()
            .Sequence()
            .Insert(0, engine::DoAnchorPosY(topRect_, topY, transitionDuration))
            .Insert(0, engine::DoAnchorPosY(bottomRect_, bottomY, transitionDuration))
            .SetTarget(this)
            .OnComplete([self] {
                if (LetterboxAnimator* bars = self.get()) bars->isAnimating_ = false;
            });
    } else {
        SetAnchoredY(topRect_, topY);
        SetAnchoredY(bottomRect_, bottomY);
    }
}

// A variant of the shown state in which the top bar goes to 0 but the bottom bar stops at its own
// constant.
void LetterboxAnimator::ActivateInterrogationLetterbox(float transitionDuration) {
    FetchNodes();
    if (transitionDuration > 0) {
        isAnimating_ = true;
        // The bottom bar jumps to a fixed start, so its slide is the same whatever state it was
        // in, while the top bar moves from where it is.
        SetAnchoredY(bottomRect_, kInterrogationBottomStartY);
        engine::Ref<LetterboxAnimator> self(this);
        engine::TweenManager::Instance()
            .Sequence()
            .Insert(0, engine::DoAnchorPosY(topRect_, 0, transitionDuration))
            .Insert(0, engine::DoAnchorPosY(bottomRect_, kInterrogationBottomY, transitionDuration))
            .SetTarget(this)
            .OnComplete([self] {
                if (LetterboxAnimator* bars = self.get()) bars->isAnimating_ = false;
            });
    } else {
        SetAnchoredY(topRect_, 0);
        SetAnchoredY(bottomRect_, kInterrogationBottomY);
    }
}

// --- screen shake ---

namespace {

// A UI node moves by its anchored position (the layout pass derives its local position from
// it); any other node by its local position.
engine::Vector3 NodePosition(engine::GameObject& node) {
    if (engine::RectTransform* rt = node.rectTransform())
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, node.transform().localPosition.z};
    return node.transform().localPosition;
}

void SetNodePosition(engine::GameObject& node, const engine::Vector3& p) {
    if (engine::RectTransform* rt = node.rectTransform()) {
        rt->anchoredPosition = {p.x, p.y};
        // Anchored positions have only x and y, so depth is written separately.
        node.transform().localPosition.z = p.z;
    } else {
        node.transform().localPosition = p;
    }
}

// Draws points in the cube from -1 to 1 and rejects those outside the unit ball, which leaves an
// even spread without favouring the corners. About half the draws are accepted, so the loop ends
// quickly.
engine::Vector3 RandomInsideUnitSphere() {
    // The fixed seed gives the same series on each run, and all shaking nodes draw from this one
    // generator.
    static std::mt19937 generator{0x5eed};
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (;;) {
        engine::Vector3 r{unit(generator), unit(generator), unit(generator)};
        if (r.x * r.x + r.y * r.y + r.z * r.z <= 1.0f) return r;
    }
}

}  // namespace

void ScreenShake::DescribeFields(engine::ComponentTypeBuilder<ScreenShake>& f) {
    f.Field("shake_decay", &ScreenShake::shake_decay)
        .Field("shake_intensity", &ScreenShake::shake_intensity)
        .Field("is2D", &ScreenShake::is2D)
        .Field("EventToListenTo", &ScreenShake::EventToListenTo);
}

void ScreenShake::Start() {
    if (!originStored_) {
        originPosition = NodePosition(*gameObject());
        originStored_ = true;
    }
}

void ScreenShake::OnEnable() {
    // Stored by whichever of OnEnable and Start runs first and kept afterwards, so enabling again
    // in the middle of a shake does not take a displaced position as the origin.
    if (!originStored_) {
        originPosition = NodePosition(*gameObject());
        originStored_ = true;
    }
    // Cached so that Update need not read the setting each frame; OnPlayerPrefUpdated refreshes
    // it.
    reducedMotion_ = settings::ReducedMotionOn();
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&ScreenShake::OnPlayerPrefUpdated>(this));
    if (!EventToListenTo.empty()) {
        // The subscribed name is copied so that OnDisable unsubscribes from the same event even if
        // EventToListenTo has changed since.
        listeningTo_ = EventToListenTo;
        EventManager::StartListening(listeningTo_,
                                     EventListener::Of<&ScreenShake::OnShakeEvent>(this));
    }
}

void ScreenShake::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&ScreenShake::OnPlayerPrefUpdated>(this));
    if (!listeningTo_.empty()) {
        EventManager::StopListening(listeningTo_,
                                    EventListener::Of<&ScreenShake::OnShakeEvent>(this));
        listeningTo_.clear();
    }
}

void ScreenShake::Shake(float intensity) {
    // Shakes add up to the cap. A negative amount weakens the current shake, but not below 0.
    shake_intensity = std::clamp(shake_intensity + intensity, 0.0f, kMaxIntensity);
}

void ScreenShake::OnShakeEvent(EventMessage* message) {
    // Both values are optional: a message with only a decay changes how fast the current shake
    // fades without strengthening it.
    if (auto decay = MessageGet<float>(message, keys::decay)) shake_decay = *decay;
    if (auto intensity = MessageGet<float>(message, keys::intensity)) Shake(*intensity);
}

void ScreenShake::OnPlayerPrefUpdated(EventMessage* message) {
    if (MessageGet<std::string>(message, keys::PlayerPrefKey) == settings::ReducedMotion)
        reducedMotion_ = settings::ReducedMotionOn();
}

void ScreenShake::Update() {
    engine::GameObject& node = *gameObject();
    // With reduced motion the intensity still runs down, but the node is not displaced and control
    // falls through to the restore below. At a time scale of 0 the intensity is kept and the node
    // returns to its origin until time runs again.
    if (shake_intensity > 0 && engine::Time::timeScale() > 0 && reducedMotion_) {
        shake_intensity -= shake_decay * engine::Time::deltaTime();
    } else if (shake_intensity > 0 && engine::Time::timeScale() > 0) {
        const engine::Vector3 r = RandomInsideUnitSphere();
        // The offset is at most a quarter of the intensity: 0.8 moves the node by up to 0.2.
        const float a = shake_intensity * 0.25f;
        // Offsets start from the stored origin and not from the current position, so the node
        // cannot wander off.
        engine::Vector3 p{originPosition.x + r.x * a, originPosition.y + r.y * a,
                          originPosition.z + r.z * a};
        if (is2D) p.z = originPosition.z;
        SetNodePosition(node, p);
        // The decay is per second, so an intensity of 0.3 with a decay of 0.1 lasts about 3
        // seconds. It may end slightly below 0, and the next Update then restores the origin.
        shake_intensity -= shake_decay * engine::Time::deltaTime();
        return;
    }
    const engine::Vector3 p = NodePosition(node);
    const float dx = p.x - originPosition.x, dy = p.y - originPosition.y,
                dz = p.z - originPosition.z;
    // The threshold is a squared distance, about 0.00001 units, which avoids rewriting the
    // position on each frame at rest. Any larger move made elsewhere is also pulled back to the
    // origin.
    if (dx * dx + dy * dy + dz * dz >= 1e-10f) SetNodePosition(node, originPosition);
}

}  // namespace game
