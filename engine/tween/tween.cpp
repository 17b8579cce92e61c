#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace engine {
namespace detail {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

enum class TweenStatus { Waiting, Running, Completed, Killed };

// One timeline: a delay, then `loops` runs of `duration` seconds. Subclasses say what a point
// of a run does to their target. Local time is absolute (not accumulated per call), so a
// sequence can place its children exactly.
class TweenNode {
  public:
    virtual ~TweenNode() = default;

    const void* target = nullptr;
    Ease ease = kDefaultEase;
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool nested = false;  // driven by a sequence, not by the manager
    std::function<void()> onComplete;

    TweenStatus status = TweenStatus::Waiting;
    bool started = false;
    double elapsed = 0;

    bool done() const { return status == TweenStatus::Completed || status == TweenStatus::Killed; }
    bool forever() const { return loops < 0; }
    // Delay plus all loops; infinite when looping forever.
    double Length() const { return forever() ? kForever : delay + duration * loops; }

    void AdvanceBy(double dt) { AdvanceTo(elapsed + dt); }

    // Moves to local time t (kForever = to the end).
    void AdvanceTo(double t) {
        if (done()) return;
        const double end = Length();
        elapsed = std::min(t, end);
        if (t < delay) return;
        if (!Start()) return;
        if (t >= end || duration <= 0) {
            FinishRun();
            return;
        }
        const double active = t - delay;
        auto loop = (long long)(active / duration);
        double local = active - double(loop) * duration;
        if (!forever() && loop >= loops) {
            loop = loops - 1;
            local = duration;
        }
        Apply(loop, local);
    }

    void Kill(bool complete) {
        if (done()) return;
        if (!complete) {
            MarkKilled();
            return;
        }
        if (!Start()) return;
        CompleteNow();
        if (done()) return;
        Finish();
    }

    // Drops every closure once the manager lets go of the tween, so captured objects are freed
    // even while handles live on.
    virtual void Release() { onComplete = nullptr; }

    virtual void MarkKilled() { status = TweenStatus::Killed; }

    // Back to the start of a run, keeping captured start values (looping sequences).
    virtual void Rewind() {
        if (status == TweenStatus::Completed) status = TweenStatus::Running;
        elapsed = 0;
    }

    // Kills this tween and any nested tween on target; returns how many.
    virtual int KillTarget(const void* t, bool complete) {
        if (target != t || done()) return 0;
        Kill(complete);
        return 1;
    }
    virtual bool Tweens(const void* t) const { return !done() && target == t; }

  protected:
    // Reads start values when the delay is over. False when a callback ended the tween.
    bool Start() {
        if (started) return !done();
        started = true;
        status = TweenStatus::Running;
        Begin();
        return !done();
    }
    virtual void Begin() {}
    // A point in loop number `loop`, local in [0, duration).
    virtual void Apply(long long loop, double local) = 0;
    // The end of the last run, reached by time.
    virtual void ApplyEnd() = 0;
    // The end state when killed with complete = true.
    virtual void CompleteNow() { ApplyEnd(); }

    // Progress in a run, turned around on the backward runs of a yoyo.
    double RunProgress(long long loop, double local) const {
        const double p = local / duration;
        return loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - p : p;
    }
    // Progress at the very end: the last run of a yoyo with an even count ends at the start.
    double EndProgress() const {
        return loopType == LoopType::Yoyo && !forever() && loops % 2 == 0 ? 0 : 1;
    }

  private:
    void FinishRun() {
        ApplyEnd();
        if (done()) return;
        Finish();
    }
    void Finish() {
        status = TweenStatus::Completed;
        if (onComplete) {
            auto callback = onComplete;  // the callback may replace or release its own slot
            callback();
        }
    }
};

namespace {

float Lerp(float a, float b, float t) {
    return std::lerp(a, b, t);
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

}  // namespace

// A value moved from its start to its end along the curve.
template <class T, class Getter, class Setter>
class ValueNode final : public TweenNode {
  public:
    Getter getter;
    Setter setter;
    T start{}, end{};
    bool hasFrom = false;

    void Release() override {
        TweenNode::Release();
        getter = nullptr;
        setter = nullptr;
    }

  protected:
    void Begin() override {
        if (!hasFrom && getter) start = getter();
    }
    void Apply(long long loop, double local) override { Set(RunProgress(loop, local)); }
    void ApplyEnd() override { Set(EndProgress()); }

  private:
    void Set(double p) {
        if (setter) setter(Lerp(start, end, EaseValue(ease, float(p))));
    }
};

using FloatNode = ValueNode<float, TweenManager::FloatGetter, TweenManager::FloatSetter>;
using Vec2Node = ValueNode<Vector2, TweenManager::Vec2Getter, TweenManager::Vec2Setter>;
using Vec3Node = ValueNode<Vector3, TweenManager::Vec3Getter, TweenManager::Vec3Setter>;

namespace {

// A punch: swings between offsets from the start value, ending on the start value.
class PunchNode final : public TweenNode {
  public:
    TweenManager::Vec3Getter getter;
    TweenManager::Vec3Setter setter;
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1;

    void Release() override {
        TweenNode::Release();
        getter = nullptr;
        setter = nullptr;
    }

  protected:
    void Begin() override {
        if (getter) base_ = getter();
        BuildSwings();
    }

    void Apply(long long, double local) override {
        // Find the swing holding local; swings are few (vibrato * duration).
        size_t i = 0;
        while (i + 1 < swingEnds_.size() && local >= swingEnds_[i]) ++i;
        const double from = i == 0 ? 0 : swingEnds_[i - 1];
        const double length = swingEnds_[i] - from;
        const float s = length > 0 ? float((local - from) / length) : 1;
        const Vector3 previous = i == 0 ? Vector3{} : offsets_[i - 1];
        Set(Lerp(previous, offsets_[i], EaseValue(ease, s)));
    }
    void ApplyEnd() override { Set({}); }

  private:
    void Set(const Vector3& offset) {
        if (setter) setter({base_.x + offset.x, base_.y + offset.y, base_.z + offset.z});
    }

    // Offset of a swing: the punch direction scaled to at most `strength`.
    Vector3 Along(float strength, float sign) const {
        const float length = std::sqrt(punch.x * punch.x + punch.y * punch.y + punch.z * punch.z);
        const float scale = length > strength && length > 0 ? strength / length : 1;
        return {punch.x * scale * sign, punch.y * scale * sign, punch.z * scale * sign};
    }

    void BuildSwings() {
        const int count = std::max(2, int(float(vibrato) * float(duration)));
        const float strength = std::sqrt(punch.x * punch.x + punch.y * punch.y + punch.z * punch.z);
        const float decay = strength / float(count);
        const float bounce = std::clamp(elasticity, 0.0f, 1.0f);
        offsets_.assign(size_t(count), Vector3{});
        // Swing k lasts in proportion to k + 1: quick first kick, slower settling.
        const double weights = double(count) * (count + 1) / 2;
        swingEnds_.assign(size_t(count), 0);
        double end = 0;
        for (int k = 0; k < count; ++k) {
            end += duration * (k + 1) / weights;
            swingEnds_[size_t(k)] = end;
            const float left = strength - decay * float(k);
            if (k == count - 1) {
                offsets_[size_t(k)] = {};
            } else if (k == 0) {
                offsets_[size_t(k)] = punch;
            } else if (k % 2 == 1) {
                offsets_[size_t(k)] = Along(left * bounce, -1);
            } else {
                offsets_[size_t(k)] = Along(left, 1);
            }
        }
        swingEnds_.back() = duration;
    }

    Vector3 base_;
    std::vector<Vector3> offsets_;
    std::vector<double> swingEnds_;
};

// A zero-length item whose completion is the callback.
class CallbackNode final : public TweenNode {
  protected:
    void Apply(long long, double) override {}
    void ApplyEnd() override {}
};

}  // namespace

class SequenceNode final : public TweenNode {
  public:
    struct Item {
        double start;
        double end;
        std::shared_ptr<TweenNode> node;
    };

    SequenceNode() { ease = Ease::Linear; }

    // Places a child; the caller has checked it may be placed.
    void Place(double at, std::shared_ptr<TweenNode> child) {
        child->nested = true;
        if (child->forever()) {
            Log::Error("tween: a tween looping forever cannot go into a sequence; it runs once");
            child->loops = 1;
        }
        at = std::max(0.0, at);
        const double end = at + child->Length();
        items_.push_back({at, end, std::move(child)});
        lastStart_ = at;
        duration = std::max(duration, end);
    }
    void AddInterval(double seconds) {
        lastStart_ = duration;
        duration += std::max(0.0, seconds);
    }
    double lastStart() const { return lastStart_; }

    void Release() override {
        TweenNode::Release();
        for (auto& item : items_) item.node->Release();
        items_.clear();
    }
    void MarkKilled() override {
        TweenNode::MarkKilled();
        for (auto& item : items_) {
            if (!item.node->done()) item.node->MarkKilled();
        }
    }
    void Rewind() override {
        TweenNode::Rewind();
        loop_ = 0;
        for (auto& item : items_) item.node->Rewind();
    }
    int KillTarget(const void* t, bool complete) override {
        if (done()) return 0;
        if (target == t) {
            Kill(complete);
            return 1;
        }
        int count = 0;
        // Index loop: a completion callback may not add items (the sequence has started or is
        // locked), but it may kill things, which only changes states.
        for (size_t i = 0; i < items_.size(); ++i) count += items_[i].node->KillTarget(t, complete);
        return count;
    }
    bool Tweens(const void* t) const override {
        if (done()) return false;
        if (target == t) return true;
        return std::any_of(items_.begin(), items_.end(),
                           [t](const Item& item) { return item.node->Tweens(t); });
    }

  protected:
    void Begin() override {
        // Earlier items first, so later ones on the same value take over from them.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
    }

    void Apply(long long loop, double local) override {
        // Finish the current run and start the next ones when time crossed a loop boundary.
        while (loop_ < loop) {
            RunTo(kForever);
            if (done()) return;
            ++loop_;
            for (auto& item : items_) item.node->Rewind();
        }
        RunTo(local);
    }
    void ApplyEnd() override {
        const long long last = forever() ? loop_ : loops - 1;
        if (loop_ < last) Apply(last, 0);
        if (done()) return;
        RunTo(kForever);
    }
    void CompleteNow() override {
        for (size_t i = 0; i < items_.size() && !done(); ++i) items_[i].node->Kill(true);
    }

  private:
    void RunTo(double local) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (done()) return;  // a callback killed or completed the sequence
            Item& item = items_[i];
            if (local < item.start) break;
            if (item.node->done()) continue;
            item.node->AdvanceTo(local >= item.end ? kForever : local - item.start);
        }
    }

    std::vector<Item> items_;
    double lastStart_ = 0;
    long long loop_ = 0;
};

}  // namespace detail

using detail::TweenStatus;

// ---- Tween ----

Tween& Tween::SetEase(Ease ease) {
    if (node_) node_->ease = ease;
    return *this;
}

Tween& Tween::SetEase(std::string_view easeName) {
    if (!node_) return *this;
    if (auto ease = EaseFromName(easeName)) {
        node_->ease = *ease;
    } else {
        Log::Error("tween: unknown ease \"" + std::string(easeName) + "\", keeping " +
                   std::string(EaseName(node_->ease)));
    }
    return *this;
}

namespace {
// Timing settings change a tween's length, which a sequence fixed when the tween was placed.
bool TimingLocked(const detail::TweenNode& node, const char* setting) {
    if (node.started || node.done()) {
        Log::Error(std::string("tween: ") + setting + " set on a tween that already started");
        return true;
    }
    if (node.nested) {
        Log::Error(std::string("tween: ") + setting + " set on a tween already in a sequence");
        return true;
    }
    return false;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (node_ && !TimingLocked(*node_, "delay")) node_->delay = std::max(0.0f, seconds);
    return *this;
}

namespace {
template <class Node, class T>
void SetFrom(detail::TweenNode* base, const T& value, bool setNow, const char* kind) {
    auto* node = dynamic_cast<Node*>(base);
    if (!node) {
        Log::Error(std::string("tween: From(") + kind + ") used on a tween that is not a " + kind +
                   " tween");
        return;
    }
    if (node->started) {
        Log::Error("tween: From set on a tween that already started");
        return;
    }
    node->start = value;
    node->hasFrom = true;
    if (setNow && node->setter) node->setter(value);
}
}  // namespace

Tween& Tween::From(float value, bool setNow) {
    if (node_) SetFrom<detail::FloatNode>(node_.get(), value, setNow, "float");
    return *this;
}

Tween& Tween::From(Vector2 value, bool setNow) {
    if (node_) SetFrom<detail::Vec2Node>(node_.get(), value, setNow, "Vector2");
    return *this;
}

Tween& Tween::From(Vector3 value, bool setNow) {
    if (node_) SetFrom<detail::Vec3Node>(node_.get(), value, setNow, "Vector3");
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (node_) node_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (node_ && !TimingLocked(*node_, "loops")) {
        node_->loops = loops < 0 ? -1 : std::max(1, loops);
        node_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (node_) node_->target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (node_ && !node_->done()) node_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!node_) return;
    auto keep = node_;  // a callback may drop the last other reference
    keep->Kill(complete);
}

bool Tween::IsActive() const {
    return node_ && !node_->done();
}
bool Tween::IsComplete() const {
    return node_ && node_->status == TweenStatus::Completed;
}
bool Tween::IsStarted() const {
    return node_ && node_->started;
}
const void* Tween::Target() const {
    return node_ ? node_->target : nullptr;
}
float Tween::Duration() const {
    return node_ ? float(node_->duration) : 0;
}
float Tween::Elapsed() const {
    return node_ ? float(node_->elapsed) : 0;
}

// ---- TweenSequence ----

detail::SequenceNode* TweenSequence::sequence() const {
    return static_cast<detail::SequenceNode*>(node_.get());
}

namespace {
// Whether `child` may be placed into `sequence`; logs why not.
bool CanPlace(const detail::SequenceNode* sequence, const std::shared_ptr<detail::TweenNode>& child,
              const char* operation) {
    auto fail = [operation](const char* why) {
        Log::Error(std::string("tween sequence: ") + operation + " ignored: " + why);
        return false;
    };
    if (!sequence) return fail("empty sequence handle");
    if (sequence->started || sequence->done()) return fail("the sequence already started");
    if (sequence->nested) return fail("the sequence is already inside another sequence");
    if (!child) return fail("empty tween handle");
    if (child.get() == sequence) return fail("a sequence cannot contain itself");
    if (child->nested) return fail("the tween is already in a sequence");
    if (child->started || child->done()) return fail("the tween already started or ended");
    return true;
}
}  // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (CanPlace(sequence(), tween.node_, "Append"))
        sequence()->Place(sequence()->duration, tween.node_);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (CanPlace(sequence(), tween.node_, "Join"))
        sequence()->Place(sequence()->lastStart(), tween.node_);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atTime, const Tween& tween) {
    if (CanPlace(sequence(), tween.node_, "Insert")) sequence()->Place(atTime, tween.node_);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    auto* seq = sequence();
    if (!seq) {
        Log::Error("tween sequence: AppendInterval ignored: empty sequence handle");
    } else if (seq->started || seq->done()) {
        Log::Error("tween sequence: AppendInterval ignored: the sequence already started");
    } else if (seq->nested) {
        Log::Error(
            "tween sequence: AppendInterval ignored: the sequence is already inside another "
            "sequence");
    } else {
        seq->AddInterval(seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    auto node = std::make_shared<detail::CallbackNode>();
    node->onComplete = std::move(callback);
    if (CanPlace(sequence(), node, "AppendCallback")) sequence()->Place(sequence()->duration, node);
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atTime, std::function<void()> callback) {
    auto node = std::make_shared<detail::CallbackNode>();
    node->onComplete = std::move(callback);
    if (CanPlace(sequence(), node, "InsertCallback")) sequence()->Place(atTime, node);
    return *this;
}

// ---- TweenManager ----

TweenManager& TweenManager::Instance() {
    static TweenManager& instance = *[] {
        static TweenManager manager;
        // Every engine advances the tweens once per frame, lets go of the tweens of destroyed
        // objects and stops them all as it shuts down; a new engine starts with none.
        Engine::AddModule([](Engine& engine) {
            manager.Clear();
            engine.AddFrameHook(FramePhase::Animation, [] { manager.Update(); });
            engine.world().AddReleaseHook([](const void* target) { manager.KillTarget(target); });
            engine.AddShutdownHook([] { manager.Clear(); });
        });
        return &manager;
    }();
    return instance;
}

TweenManager::~TweenManager() {
    Clear();
}

void TweenManager::Register(std::shared_ptr<detail::TweenNode> node) {
    added_.push_back(std::move(node));
}

namespace {
template <class Node, class Getter, class Setter, class T>
std::shared_ptr<detail::TweenNode> MakeValueTween(const void* target, Getter getter, Setter setter,
                                                  const T& end, float duration, const char* kind) {
    if (!setter) {
        Log::Error(std::string("tween: To(") + kind + ") needs a setter; no tween created");
        return nullptr;
    }
    auto node = std::make_shared<Node>();
    node->target = target;
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->end = end;
    node->duration = std::max(0.0f, duration);
    return node;
}
}  // namespace

Tween TweenManager::To(const void* target, FloatGetter getter, FloatSetter setter, float end,
                       float duration) {
    auto node = MakeValueTween<detail::FloatNode>(target, std::move(getter), std::move(setter), end,
                                                  duration, "float");
    if (node) Register(node);
    return Tween(node);
}

Tween TweenManager::To(const void* target, Vec2Getter getter, Vec2Setter setter, Vector2 end,
                       float duration) {
    auto node = MakeValueTween<detail::Vec2Node>(target, std::move(getter), std::move(setter), end,
                                                 duration, "Vector2");
    if (node) Register(node);
    return Tween(node);
}

Tween TweenManager::To(const void* target, Vec3Getter getter, Vec3Setter setter, Vector3 end,
                       float duration) {
    auto node = MakeValueTween<detail::Vec3Node>(target, std::move(getter), std::move(setter), end,
                                                 duration, "Vector3");
    if (node) Register(node);
    return Tween(node);
}

Tween TweenManager::Punch(const void* target, Vec3Getter getter, Vec3Setter setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    if (!setter) {
        Log::Error("tween: Punch needs a setter; no tween created");
        return Tween();
    }
    auto node = std::make_shared<detail::PunchNode>();
    node->target = target;
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->punch = punch;
    node->duration = std::max(0.0f, duration);
    node->vibrato = std::max(0, vibrato);
    node->elasticity = elasticity;
    Register(node);
    return Tween(node);
}

TweenSequence TweenManager::Sequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    Register(node);
    return TweenSequence(node);
}

void TweenManager::Update() {
    if (updating_) {
        Log::Error("tween: TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    for (auto& node : added_) running_.push_back(std::move(node));
    added_.clear();

    const double dt = Time::deltaTime();
    const double unscaledDt = Time::unscaledDeltaTime();
    // Tweens created by callbacks go to added_, so running_ keeps its size during the pass.
    for (size_t i = 0; i < running_.size(); ++i) {
        std::shared_ptr<detail::TweenNode> node = running_[i];
        if (node->nested || node->done()) continue;
        node->AdvanceBy(node->unscaled ? unscaledDt : dt);
    }

    // Closures are released after the list is settled: destroying what they captured may call
    // back into the manager.
    std::vector<std::shared_ptr<detail::TweenNode>> finished;
    std::erase_if(running_, [&finished](const std::shared_ptr<detail::TweenNode>& node) {
        if (node->nested) return true;  // its sequence drives it now
        if (!node->done()) return false;
        finished.push_back(node);
        return true;
    });
    updating_ = false;
    for (auto& node : finished) node->Release();
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    // A snapshot: completion callbacks may create tweens while this runs.
    std::vector<std::shared_ptr<detail::TweenNode>> all = running_;
    all.insert(all.end(), added_.begin(), added_.end());
    int count = 0;
    for (auto& node : all) {
        if (!node->nested) count += node->KillTarget(target, complete);
    }
    return count;
}

void TweenManager::Clear() {
    std::vector<std::shared_ptr<detail::TweenNode>> released;
    released.swap(added_);
    for (auto& node : released) {
        if (!node->done()) node->MarkKilled();
    }
    for (auto& node : running_) {
        if (!node->done()) node->MarkKilled();
    }
    // An update pass in progress still walks running_; it releases and drops those at its end.
    if (!updating_) {
        released.insert(released.end(), running_.begin(), running_.end());
        running_.clear();
    }
    for (auto& node : released) node->Release();
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&running_, &added_}) {
        for (const auto& node : *list) count += !node->nested && !node->done();
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto* list : {&running_, &added_}) {
        for (const auto& node : *list) {
            if (!node->nested && node->Tweens(target)) return true;
        }
    }
    return false;
}

}  // namespace engine
