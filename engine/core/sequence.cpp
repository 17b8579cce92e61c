/*
 * Runs coroutines in steps, with one SequenceTask per started sequence. Start resumes the body
 * until it suspends; awaiting a wait records its kind, frame and deadline or condition in the
 * task, and ResumeDue later tests that record and resumes the innermost coroutine through Run. A
 * nested sequence becomes the task's leaf until it ends and hands control back to its caller.
 * Endings go through Finish, which drops the task and destroys its frames; a sequence whose code
 * is still on the stack is only flagged, and Run finishes it once it suspends.
 */
#include "engine/core/sequence.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace engine {
namespace detail {

enum class WaitKind { None, Scaled, Realtime, Frame, Until, While, Other };

struct SequenceTask {
    Sequence root;  // owns the outermost coroutine frame (and, through it, nested ones)
    std::coroutine_handle<> leaf;  // the innermost running coroutine: resumed when due
    // Serves only for comparison and for telling ownerless sequences apart; the component itself
    // is reached through owner.
    const Component* ownerPtr = nullptr;
    Ref<Component> owner;
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    int frame = 0;  // frame in which the wait began; waits end in a later frame
    std::function<bool()> predicate;
    std::weak_ptr<SequenceTask> other;
    bool running = false;
    // stopRequested bars further resuming, done means the outermost body reached its end, and
    // finished means Finish has taken the task off the list.
    bool stopRequested = false;
    bool done = false;
    bool finished = false;
};

}  // namespace detail

namespace {

using detail::SequenceTask;
using detail::WaitKind;

// Deadlines meet accumulated float frame times; this absorbs their rounding.
constexpr double kTimeEpsilon = 1e-5;

void BeginWait(SequenceTask* task, WaitKind kind) {
    if (!task) return;
    task->wait = kind;
    task->frame = Time::frameCount();
}

std::string OwnerName(const SequenceTask& task) {
    if (Component* c = task.owner.get(); c && c->gameObject())
        return " on \"" + c->gameObject()->path() + "\"";
    return "";
}

}  // namespace

bool SequenceHandle::IsRunning() const {
    auto t = task_.lock();
    // The finished test is needed because a snapshot in the runner can keep the task alive after
    // it has ended.
    return t && !t->finished;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// A nested sequence passes control straight back to its caller, unless a stop was requested
// meanwhile; then nothing resumes and control returns to Run. The outermost one only sets done,
// since its frame stays suspended here until Finish destroys it.
std::coroutine_handle<> SequencePromise::FinalAwaiter::await_suspend(Sequence::Handle h) noexcept {
    SequencePromise& p = h.promise();
    if (p.continuation) {
        if (p.task && !p.task->stopRequested) {
            p.task->leaf = p.continuation;
            return p.continuation;
        }
        return std::noop_coroutine();
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

// The exception goes no further: the coroutine moves on to its final suspend, where stopRequested
// keeps a caller from continuing. An error in a nested sequence therefore ends the whole chain,
// and the caller cannot catch it.
void SequencePromise::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("A sequence" + (task ? OwnerName(*task) : std::string()) +
               " stopped with an error: " + what);
    if (task) task->stopRequested = true;
}

// The child shares the parent's task, so its waits are recorded there, and it starts at once
// without going back to the runner. It lives in the awaiter inside the parent's frame, so
// destroying the outermost frame destroys it too.
std::coroutine_handle<> SequencePromise::NestedAwaiter::await_suspend(
    Sequence::Handle parent) noexcept {
    SequencePromise& child_promise = child.handle_.promise();
    child_promise.task = parent.promise().task;
    child_promise.continuation = parent;
    if (child_promise.task) child_promise.task->leaf = child.handle_;
    return child.handle_;
}

SequencePromise::WaitAwaiter SequencePromise::await_transform(WaitForSeconds w) {
    BeginWait(task, WaitKind::Scaled);
    // The deadline is a fixed point on the scaled clock: 0.5 seconds awaited at time 12 gives
    // 12.5, however the time scale changes meanwhile.
    if (task) task->deadline = Time::timeAsDouble() + double(w.seconds);
    return {};
}

SequencePromise::WaitAwaiter SequencePromise::await_transform(WaitForSecondsRealtime w) {
    BeginWait(task, WaitKind::Realtime);
    if (task) task->deadline = Time::unscaledTimeAsDouble() + double(w.seconds);
    return {};
}

SequencePromise::WaitAwaiter SequencePromise::await_transform(NextFrameWait) {
    BeginWait(task, WaitKind::Frame);
    return {};
}

SequencePromise::WaitAwaiter SequencePromise::await_transform(WaitUntil w) {
    BeginWait(task, WaitKind::Until);
    if (task) task->predicate = std::move(w.predicate);
    return {};
}

SequencePromise::WaitAwaiter SequencePromise::await_transform(WaitWhile w) {
    BeginWait(task, WaitKind::While);
    if (task) task->predicate = std::move(w.predicate);
    return {};
}

// Holds the other task weakly; an empty handle or a task already released counts as ended, so the
// wait is over in the next frame.
SequencePromise::WaitAwaiter SequencePromise::await_transform(const SequenceHandle& handle) {
    BeginWait(task, WaitKind::Other);
    if (task) task->other = handle.task_;
    return {};
}

// SequenceRunner

SequenceRunner::SequenceRunner() = default;

SequenceRunner::~SequenceRunner() {
    Clear();
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    if (!sequence) return {};
    if (owner && (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() ||
                  owner->IsDestroying())) {
        std::string where = owner->gameObject() ? owner->gameObject()->path() : "";
        Log::Error("A sequence cannot start on \"" + where +
                   "\": the object is inactive or being destroyed");
        return {};
    }
    auto task = std::make_shared<SequenceTask>();
    task->root = std::move(sequence);
    task->leaf = task->root.handle_;
    // The body has not begun, as sequences start suspended. The task pointer must be set before
    // Run, because waits are recorded through it, and the task must be listed so that StopAll can
    // find it from inside the body.
    task->root.handle_.promise().task = task.get();
    task->ownerPtr = owner;
    task->owner = owner;
    tasks_.push_back(task);
    Run(task);
    return SequenceHandle(task);
}

void SequenceRunner::Run(const std::shared_ptr<SequenceTask>& task) {
    task->running = true;
    // The old wait is cleared before resuming, because the body records its next one during
    // resume.
    task->wait = WaitKind::None;
    task->predicate = nullptr;
    World* world = World::Current();
    if (world) world->EnterCall();
    task->leaf.resume();
    task->running = false;
    // Handles both a normal end and a stop requested while the body was running, when its frame
    // could not be destroyed.
    if (task->done || task->stopRequested) Finish(*task);
    if (world) world->ExitCall();
}

void SequenceRunner::Finish(SequenceTask& task) {
    if (task.finished) return;
    task.finished = true;
    task.predicate = nullptr;
    // Destroying the frames runs the destructors of the sequence's locals; keep the task alive.
    auto keep =
        std::find_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t.get() == &task; });
    // Locals are destroyed in reverse order, so frames goes before self, and the task outlives the
    // destructors that run with the frames. With finished already set, a nested call to Finish
    // returns at once.
    std::shared_ptr<SequenceTask> self = keep != tasks_.end() ? *keep : nullptr;
    if (keep != tasks_.end()) tasks_.erase(keep);
    Sequence frames = std::move(task.root);
}

void SequenceRunner::Stop(const SequenceHandle& handle) {
    auto task = handle.task_.lock();
    if (!task || task->finished) return;
    task->stopRequested = true;
    if (!task->running) Finish(*task);
}

void SequenceRunner::StopAll(const Component* owner) {
    if (!owner) return;
    // Finish erases from tasks_, so the loop walks a copy.
    auto snapshot = tasks_;
    for (auto& task : snapshot) {
        if (task->ownerPtr != owner || task->finished) continue;
        task->stopRequested = true;
        if (!task->running) Finish(*task);
    }
}

void SequenceRunner::ResumeDue() {
    // The copy keeps start order and leaves out sequences started during this pass; they have
    // already run to their first wait.
    auto snapshot = tasks_;
    int frame = Time::frameCount();
    for (auto& task : snapshot) {
        if (task->finished || task->running) continue;
        if (task->ownerPtr) {
            Component* owner = task->owner.get();
            if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
                task->stopRequested = true;
                Finish(*task);
                continue;
            }
        }
        // Even a wait of zero seconds recorded in frame 10 is not over before frame 11.
        if (frame <= task->frame) continue;
        bool due = false;
        try {
            switch (task->wait) {
                case WaitKind::None:
                case WaitKind::Frame:
                    due = true;
                    break;
                case WaitKind::Scaled:
                    // With a deadline of 2.5, a clock at 2.499995 already counts as due, so
                    // rounding does not cost an extra frame.
                    due = Time::timeAsDouble() + kTimeEpsilon >= task->deadline;
                    break;
                case WaitKind::Realtime:
                    due = Time::unscaledTimeAsDouble() + kTimeEpsilon >= task->deadline;
                    break;
                case WaitKind::Until:
                    due = !task->predicate || task->predicate();
                    break;
                case WaitKind::While:
                    due = !task->predicate || !task->predicate();
                    break;
                case WaitKind::Other: {
                    auto other = task->other.lock();
                    due = !other || other->finished;
                    break;
                }
            }
        } catch (const std::exception& e) {
            Log::Error("A sequence" + OwnerName(*task) +
                       " stopped: its wait condition failed: " + e.what());
            task->stopRequested = true;
            Finish(*task);
            continue;
        }
        if (due && !task->finished) Run(task);
    }
}

void SequenceRunner::Clear() {
    auto snapshot = tasks_;
    for (auto& task : snapshot) {
        // Also reached from the destructor; a sequence still running is only flagged, as in Stop.
        task->stopRequested = true;
        if (!task->running) Finish(*task);
    }
}

int SequenceRunner::RunningCount() const {
    // Finished tasks leave the list at once, so its size is the count.
    return int(tasks_.size());
}

int SequenceRunner::RunningCount(const Component* owner) const {
    return int(
        std::count_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t->ownerPtr == owner; }));
}

}  // namespace engine
