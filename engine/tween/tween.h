// Tweens: values driven from a start to an end over time, advanced once per frame by the
// TweenManager, and tween sequences that place tweens and callbacks on one timeline.
//
// Creating (all return a handle; the tween starts at the next TweenManager::Update):
//   auto& tweens = TweenManager::Instance();
//   Tween t = tweens.To(target, getter, setter, end, duration);        // float
//   Tween v = tweens.To(target, vecGetter, vecSetter, end, duration);   // Vector2, Vector3
//   Tween p = tweens.Punch(target, getter, setter, punch, duration, vibrato, elasticity);
//   TweenSequence s = tweens.Sequence();
// Configuring (chainable, before the tween starts): SetEase(Ease | "in-quad") (default
// out-quad; ignored on sequences), SetDelay(seconds), From(value) (sets the target to value at
// once and tweens from there), SetUnscaled() (real time: runs while the time scale is 0),
// SetLoops(count, LoopType) (-1 = forever), SetTarget(ptr), OnComplete(callback).
// Sequences: Append(tween), Join(tween) (same start as the last item added), Insert(time, tween),
// AppendInterval(seconds), AppendCallback(cb), InsertCallback(time, cb). A tween placed in a
// sequence is driven by it; its own time mode is ignored. Looping sequences always restart.
// Ending: handle.Kill(complete) or TweenManager::KillTarget(target, complete). Completing jumps
// to the end value and runs the completion callbacks still due (a sequence runs its remaining
// children's callbacks in timeline order, then its own). Killing without completing leaves the
// values where they are and runs nothing.
// Handles are cheap shared references: copying is fine, and a handle stays safe to query and
// to kill after its tween finished, was killed or the manager was cleared. IsActive() is true
// until the tween completes or is killed; IsComplete() only after it completed (by reaching
// its end or by Kill(true)). A coroutine awaits a tween by waiting until !IsActive().
// Safety: killing or creating tweens inside any callback is allowed; created tweens start at
// the next Update. A target that goes away must be passed to KillTarget first (the engine does
// this for destroyed objects), after which no getter or setter of its tweens runs again, also
// for tweens nested in sequences.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
class TweenNode;
class SequenceNode;
}  // namespace detail

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards
};

class Tween {
  public:
    Tween() = default;  // an empty handle: inactive, every call is a no-op

    Tween& SetEase(Ease ease);
    // Unknown names log an error and keep the current curve.
    Tween& SetEase(std::string_view easeName);
    Tween& SetDelay(float seconds);
    // Starts from value instead of the current one; setNow writes it to the target at once.
    // The value's type must match the tween's (float, Vector2 or Vector3).
    Tween& From(float value, bool setNow = true);
    Tween& From(Vector2 value, bool setNow = true);
    Tween& From(Vector3 value, bool setNow = true);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(const void* target);
    // Replaces any earlier completion callback.
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween; complete = jump to the end and run the completion callbacks.
    void Kill(bool complete = false);

    bool IsActive() const;    // not yet completed or killed
    bool IsComplete() const;  // reached its end (or was killed with complete = true)
    bool IsStarted() const;   // its delay is over and it has begun moving its target
    const void* Target() const;
    // One loop's length, without delay (a sequence: the end of its last item).
    float Duration() const;
    // Seconds since it began, delay included.
    float Elapsed() const;

    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.node_ == b.node_; }

  protected:
    friend class TweenManager;
    friend class TweenSequence;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    std::shared_ptr<detail::TweenNode> node_;
};

// A timeline of tweens, intervals and callbacks. Items are placed before the sequence starts
// (adding to a started sequence, or adding a tween that already runs on its own or inside
// another sequence, logs an error and is ignored). Times are seconds from the sequence's start.
class TweenSequence : public Tween {
  public:
    TweenSequence() = default;

    TweenSequence& Append(const Tween& tween);
    TweenSequence& Join(const Tween& tween);
    TweenSequence& Insert(float atTime, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float atTime, std::function<void()> callback);

    // The common settings, returning the sequence for chaining.
    TweenSequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    TweenSequence& SetUnscaled(bool unscaled = true) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    TweenSequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    TweenSequence& SetTarget(const void* target) {
        Tween::SetTarget(target);
        return *this;
    }
    TweenSequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

  private:
    friend class TweenManager;
    explicit TweenSequence(std::shared_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}
    detail::SequenceNode* sequence() const;
};

class TweenManager {
  public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;
    using Vec2Getter = std::function<Vector2()>;
    using Vec2Setter = std::function<void(const Vector2&)>;
    using Vec3Getter = std::function<Vector3()>;
    using Vec3Setter = std::function<void(const Vector3&)>;

    // The engine's one manager.
    static TweenManager& Instance();

    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens the value read by getter to end over duration seconds, writing it through setter.
    // The start value is read when the tween starts (after its delay). A missing setter logs an
    // error and returns an inactive handle.
    Tween To(const void* target, FloatGetter getter, FloatSetter setter, float end, float duration);
    Tween To(const void* target, Vec2Getter getter, Vec2Setter setter, Vector2 end, float duration);
    Tween To(const void* target, Vec3Getter getter, Vec3Setter setter, Vector3 end, float duration);
    // Shakes the vector away from its start value and back: it first swings by punch, then
    // vibrato * duration swings in all (at least 2) alternate around the start with shrinking
    // strength; elasticity in [0, 1] scales how far the backward swings reach. It ends exactly
    // on the start value. Each swing is eased with the tween's curve (out-quad by default).
    Tween Punch(const void* target, Vec3Getter getter, Vec3Setter setter, Vector3 punch,
                float duration, int vibrato = 10, float elasticity = 1);
    // An empty sequence; fill it before the next Update.
    TweenSequence Sequence();

    // Advances every running tween by Time's scaled or unscaled delta of this frame.
    void Update();

    // Kills every tween on target, also tweens on it nested in sequences (the sequence itself
    // goes on). Returns how many were killed.
    int KillTarget(const void* target, bool complete = false);
    // Kills everything without completing (a new engine, a new test).
    void Clear();

    // Tweens not yet completed or killed, top level only (sequences count once).
    int ActiveCount() const;
    // Whether a tween on target (top level or nested) is still active.
    bool IsTweening(const void* target) const;

  private:
    friend class TweenSequence;
    void Register(std::shared_ptr<detail::TweenNode> node);

    std::vector<std::shared_ptr<detail::TweenNode>> running_;
    std::vector<std::shared_ptr<detail::TweenNode>> added_;  // start at the next Update
    bool updating_ = false;
};

}  // namespace engine
