// Timed sequences: C++20 coroutines owned by a component, resumed once per frame by the
// engine (after every Update, before tweens advance). A sequence is a function returning
// Sequence that co_awaits waits:
//
//   Sequence Fade() {
//       co_await WaitForSeconds(0.5f);          // scaled game time (stands still at scale 0)
//       co_await WaitForSecondsRealtime(1);     // real time
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await tween;                         // an engine::Tween: until it is no longer active
//       co_await Other();                       // a nested sequence, run to its end
//       co_await handle;                        // a sequence started elsewhere, until it ends
//   }
//   StartSequence(Fade());                      // a Component member
//
// Starting runs the body at once up to its first wait. Every wait resumes at the earliest in the
// next frame; a nested sequence that never waits continues its caller at once. A sequence stops
// (its frame destroyed, no more code runs) when stopped, when its component's object is
// deactivated in the hierarchy or destroyed, or when its code throws (the error is logged).
// Stopping a sequence from inside itself takes effect at its next wait.
// Write sequences as member functions or free functions taking what they need as parameters:
// a capturing lambda coroutine dies with its captures (the lambda object), not with the frame.
#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Sequence;
class SequenceRunner;

namespace detail {
struct SequenceTask;
}

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrameWait {};
inline NextFrameWait NextFrame() {
    return {};
}
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// A started sequence, for StopSequence and for waiting on it. Empty handles are not running.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const SequenceHandle& a, const SequenceHandle& b) {
        return !a.task_.owner_before(b.task_) && !b.task_.owner_before(a.task_);
    }

  private:
    friend class SequenceRunner;
    friend struct SequencePromise;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceTask> task) : task_(std::move(task)) {}
    std::weak_ptr<detail::SequenceTask> task_;
};

struct SequencePromise;

class Sequence {
  public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    explicit operator bool() const { return bool(handle_); }

  private:
    friend class SequenceRunner;
    friend struct SequencePromise;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// The coroutine machinery behind Sequence; game code never names it.
struct SequencePromise {
    detail::SequenceTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the caller, when nested

    Sequence get_return_object() { return Sequence(Sequence::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Sequence::Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct NestedAwaiter {
        Sequence child;
        bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
        std::coroutine_handle<> await_suspend(Sequence::Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrameWait w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    // Anything with `bool IsActive() const` (a tween handle): until it is no longer active.
    template <class H>
        requires requires(const H& h) {
            { h.IsActive() } -> std::convertible_to<bool>;
        }
    WaitAwaiter await_transform(const H& handle) {
        return await_transform(WaitWhile([handle] { return bool(handle.IsActive()); }));
    }
    WaitAwaiter await_transform(const SequenceHandle& handle);
    NestedAwaiter await_transform(Sequence&& child) { return {std::move(child)}; }
};

// Runs every started sequence; owned by the Engine.
class SequenceRunner {
  public:
    SequenceRunner();
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the body up to its first wait. owner may be null (engine-owned sequences).
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAll(const Component* owner);
    // The frame's resume step: every sequence whose wait is over continues, in start order.
    void ResumeDue();
    // Stops everything (engine shutdown).
    void Clear();
    int RunningCount() const;
    int RunningCount(const Component* owner) const;

  private:
    void Run(const std::shared_ptr<detail::SequenceTask>& task);
    void Finish(detail::SequenceTask& task);

    std::vector<std::shared_ptr<detail::SequenceTask>> tasks_;
};

}  // namespace engine
