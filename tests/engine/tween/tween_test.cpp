/*
 * Creates tweens on local floats and vectors, advances time by hand, and checks the values, handle
 * states, callbacks and logged errors that result. A tween is made through Float or tweens.To,
 * configured by chained calls on the returned handle, and then moved by Step, which runs the
 * manager's update pass. Several tests depend on the order within that pass, where an earlier
 * tween's callback can kill, finish or create others. Closures capture locals by reference, so
 * those locals must live for as long as the tween can still run. Midway values are compared with
 * float tolerance, while end values checked with EXPECT_EQ must land exactly on the target.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_clock.h"

namespace engine::testing {
namespace {

TEST_F(TweenTest, DefaultCurveIsOutQuadAndStartIsReadWhenTheTweenStarts) {
    float value = 0;
    Tween t = Float(value, 10, 1);
    value = 2;  // changed after creation, before the first update: the tween starts from here
    Step(0.5f);
    // Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, so the value is 2 + 8 * 0.75 = 8. Had
    // the start been read at creation, it would be 7.5.
    EXPECT_FLOAT_EQ(value, 2 + 8 * 0.75f);
    EXPECT_TRUE(t.IsActive());
    Step(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, NamedCurveAndUnknownNameKeepsCurveWithError) {
    float a = 0, b = 0;
    Float(a, 1, 1).SetEase("in-quad");
    Float(b, 1, 1).SetEase("sideways");
    // Half time tells the two curves apart: in-quad gives 0.5^2 = 0.25, and the out-quad kept
    // after the bad name gives 0.75.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_TRUE(LoggedError("tween: unknown ease \"sideways\", keeping out-quad"));
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheValueWhenItEnds) {
    float value = 0;
    bool done = false;
    Tween t =
        Float(value, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
    Step(0.25f);
    EXPECT_FALSE(t.IsStarted());
    value = 0.5f;  // moved during the delay: the tween takes it as its start
    Step(0.25f);
    // The delay is used up exactly here, so the tween counts as started with no progress yet, and
    // the value stays at the 0.5 just read.
    EXPECT_TRUE(t.IsStarted());
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Step(0.25f);
    EXPECT_FALSE(done);
    Step(0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1);
    // Elapsed includes the delay: 0.5 s of waiting plus 1 s of running.
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
}

TEST_F(TweenTest, FromSetsTheValueAtOnceUnlessAskedNotTo) {
    float a = 5, b = 5;
    Float(a, 1, 1).SetEase(Ease::Linear).From(0);
    // Passing false puts off the write, so b keeps 5 until the first update, which then
    // interpolates from 0 just as it does for a.
    Float(b, 1, 1).SetEase(Ease::Linear).From(0, false);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdateNotAtCreation) {
    float value = 1;
    int calls = 0;
    // From(1) matches the current value, so the change to 0 below can come only from the update.
    Tween t = Float(value, 0, 0).From(1).OnComplete([&] { ++calls; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(value, 1);
    Step(0.01f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(calls, 1);
    Step(0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TweensCreatedInACallbackStartAtTheNextUpdate) {
    float first = 0, second = 0;
    // Declared before the callback that assigns it by reference, so the handle outlives the
    // callback and can be checked afterwards.
    Tween next;
    Float(first, 1, 0.25f).OnComplete([&] { next = Float(second, 1, 1).SetEase(Ease::Linear); });
    Step(0.25f);
    ASSERT_TRUE(next.IsActive());
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(next.IsStarted());
    Step(0.25f);
    // A quarter of a second gives exactly a quarter of the way, so none of the frame that created
    // the tween was counted.
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, TimeScaleAppliesOnlyToScaledTweens) {
    struct Case {
        float scale;
        bool unscaled;
        float after1s;  // linear 0 -> 1 over 1 s, after four frames of 0.25 s real time
    };
    const Case cases[] = {
        {1, false, 1}, {0.5f, false, 0.5f}, {0, false, 0}, {0.5f, true, 1}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " unscaled " << c.unscaled);
        // The manager and the clock are shared by all the cases. Clearing first also drops an
        // unfinished tween of the previous case, whose target was a loop local that no longer
        // exists.
        tweens.Clear();
        Time::Reset();
        Time::SetTimeScale(c.scale);
        float value = 0;
        Tween t = Float(value, 1, 1).SetEase(Ease::Linear).SetUnscaled(c.unscaled);
        Step(0.25f, 4);
        // With scale 0.5, four frames give 4 * 0.25 * 0.5 = 0.5 s of scaled time, but still 1 s
        // for an unscaled tween.
        EXPECT_FLOAT_EQ(value, c.after1s);
        EXPECT_EQ(t.IsComplete(), c.after1s == 1);
    }
}

TEST_F(TweenTest, KillWithoutCompletingFreezesAndRunsNothing) {
    float value = 0;
    bool done = false;
    Tween t = Float(value, 1, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Step(0.5f);
    t.Kill();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    // A killed tween is neither active nor complete, which lets a caller tell being stopped from
    // having finished.
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndOnceEvenBeforeItStarted) {
    float running = 0, waiting = 3;
    int doneRunning = 0, doneWaiting = 0;
    Tween a = Float(running, 1, 1).OnComplete([&] { ++doneRunning; });
    // Still waiting out its 5 s delay when killed, so completing it has to jump over both the
    // delay and the run.
    Tween b = Float(waiting, 7, 1).SetDelay(5).OnComplete([&] { ++doneWaiting; });
    Step(0.25f);
    a.Kill(true);
    b.Kill(true);
    EXPECT_EQ(running, 1);
    EXPECT_EQ(waiting, 7);
    EXPECT_TRUE(a.IsComplete());
    EXPECT_TRUE(b.IsComplete());
    a.Kill(true);  // a finished tween: nothing happens twice
    // Six more seconds pass the moment when b would have ended by itself (5 + 1 s), so a second
    // callback would show up in the counts.
    Step(1, 6);
    EXPECT_EQ(doneRunning, 1);
    EXPECT_EQ(doneWaiting, 1);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenEndsOrTheManagerIsCleared) {
    // The setter closure becomes the sole owner of this integer, so the weak pointer expires
    // exactly when the closure is destroyed, even though two handles still exist.
    auto owned = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owned;
    float value = 0;
    Tween t = tweens.To(
        &value, [&value] { return value; },
        [&value, owned = std::move(owned)](float v) { value = v; }, 1, 0.25f);
    Tween copy = t;
    Step(0.25f);
    EXPECT_TRUE(copy.IsComplete());
    // The manager let go of the tween: its closures (and what they captured) are freed.
    EXPECT_TRUE(watch.expired());
    t.Kill(true);
    // Setters on a finished tween do nothing: the new callback is not run, and the state stays
    // complete.
    t.SetEase(Ease::InBack).SetDelay(1).OnComplete([] { FAIL(); });
    EXPECT_TRUE(t.IsComplete());

    Tween pending = Float(value, 0, 1);
    tweens.Clear();
    EXPECT_FALSE(pending.IsActive());
    // After Clear there is no tween left to complete, so the value stays at 1 instead of jumping
    // to the target 0.
    pending.Kill(true);
    EXPECT_EQ(value, 1);

    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsComplete());
    EXPECT_FALSE(bool(empty));
}

TEST_F(TweenTest, FreeingCapturedStateMayCallBackIntoTheManager) {
    // What a finished tween captured is destroyed when the manager lets go of it; that
    // destructor may itself use the manager (an owner unregistering its other tweens).
    struct CallsBack {
        TweenManager* manager;
        float* other;
        ~CallsBack() {
            if (manager) {
                manager->KillTarget(other);
                manager->Clear();
            }
        }
    };
    float value = 0, other = 0;
    // The temporary passed to make_shared also runs the destructor, at the end of this statement.
    // That is harmless here because no tween exists yet.
    auto guard = std::make_shared<CallsBack>(CallsBack{&tweens, &other});
    tweens.To(
        &value, nullptr, [&value, guard](float v) { value = v; }, 1, 0.25f);
    // Leaves the setter closure as the last owner, so the destructor runs when the manager frees
    // the finished tween during Step.
    guard.reset();
    Tween second = Float(other, 1, 1);
    Step(0.25f);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillTargetEndsOnlyThatTargetsTweens) {
    float a = 0, b = 0;
    int doneA = 0;
    Float(a, 1, 1).OnComplete([&] { ++doneA; });
    Float(a, 2, 1).SetDelay(1).OnComplete([&] { ++doneA; });
    Tween other = Float(b, 1, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // The count includes the second tween, which is still in its 1 s delay.
    EXPECT_EQ(tweens.KillTarget(&a), 2);
    const float frozen = a;
    Step(0.5f);
    EXPECT_EQ(a, frozen);
    EXPECT_EQ(doneA, 0);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(other.IsComplete());
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

TEST_F(TweenTest, KillTargetCompletingRunsCallbacks) {
    float volume = 0.5f;
    bool stopped = false;
    Float(volume, 0, 2).OnComplete([&] { stopped = true; });
    Step(0.5f);
    EXPECT_EQ(tweens.KillTarget(&volume, true), 1);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(volume, 0);
}

TEST_F(TweenTest, KillingFromCallbacksIsSafe) {
    float a = 0, b = 0, c = 0;
    // Filled in after the callback is attached. The callback holds references to the handles, so
    // it sees the values they have when Step runs.
    Tween tb, tc;
    // a finishes first in the update pass and kills b (later in the same pass) and itself.
    Tween ta = Float(a, 1, 0.25f);
    ta.OnComplete([&] {
        tb.Kill();
        ta.Kill(true);
        tweens.KillTarget(&c, true);
    });
    tb = Float(b, 1, 1).SetEase(Ease::Linear);
    tc = Float(c, 1, 1);
    Step(0.25f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // killed before its turn in this pass
    // Completing kill from inside the pass: c jumps to its target even though its own run has
    // barely begun.
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(ta.IsComplete());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsComplete());

    // Clearing everything from inside a callback.
    float d = 0, e = 0;
    Float(d, 1, 0.25f).OnComplete([&] { tweens.Clear(); });
    Tween te = Float(e, 1, 1);
    Step(0.25f);
    EXPECT_FALSE(te.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Step(0.25f);
    EXPECT_EQ(e, 0);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCanRunForever) {
    float restart = 0, yoyo = 0, forever = 0;
    Tween r = Float(restart, 1, 1).SetEase(Ease::Linear).SetLoops(2);
    Tween y = Float(yoyo, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tween f = Float(forever, 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // One full run plus a quarter. Restart begins again from 0 and reaches 0.25, while yoyo is on
    // its way back, at 1 - 0.25 = 0.75.
    Step(1.25f);
    EXPECT_FLOAT_EQ(restart, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    Step(0.75f);
    EXPECT_EQ(restart, 1);
    // Two yoyo runs end where they began, so a completed tween may finish on its start value.
    EXPECT_EQ(yoyo, 0);
    EXPECT_TRUE(r.IsComplete());
    EXPECT_TRUE(y.IsComplete());
    Step(0.25f, 41);  // 12.25 s: an even number of runs plus a quarter
    EXPECT_FLOAT_EQ(forever, 0.25f);
    EXPECT_TRUE(f.IsActive());
    // An endless tween has no last run, so completing it goes to the target value.
    f.Kill(true);
    EXPECT_EQ(forever, 1);
}

TEST_F(TweenTest, VectorTweensMoveAllComponents) {
    Vector3 position{1, 2, 3};
    Tween t = tweens
                  .To(
                      &position, [&] { return position; }, [&](const Vector3& v) { position = v; },
                      Vector3{3, 2, -1}, 1)
                  .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(position.x, 2);
    EXPECT_FLOAT_EQ(position.y, 2);
    EXPECT_FLOAT_EQ(position.z, 1);
    t.From(Vector3{0, 0, 0});  // too late: already started
    EXPECT_TRUE(LoggedError("tween: From set on a tween that already started"));
    Vector2 cart{0, 0};
    tweens
        .To(
            &cart, [&] { return cart; }, [&](const Vector2& v) { cart = v; }, {-1, -14}, 1)
        .SetEase(Ease::Linear)
        .From(Vector2{1, 2});
    // From has already written the start, before any update.
    EXPECT_EQ(cart, (Vector2{1, 2}));
    Step(0.5f);
    EXPECT_EQ(position, (Vector3{3, 2, -1}));
    // Halfway from (1, 2) to (-1, -14) is (0, -6).
    EXPECT_FLOAT_EQ(cart.x, 0);
    EXPECT_FLOAT_EQ(cart.y, -6);
}

TEST_F(TweenTest, MisuseIsLoggedNotFatal) {
    float value = 0;
    // Without a setter there is nowhere to write, so the returned handle is inactive.
    Tween none = tweens.To(&value, nullptr, nullptr, 1, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(LoggedError("tween: To(float) needs a setter; no tween created"));
    Tween t = Float(value, 1, 1);
    t.From(Vector3{});
    EXPECT_TRUE(LoggedError("tween: From(Vector3) used on a tween that is not a Vector3 tween"));
    Step(0.5f);
    t.SetDelay(2);
    EXPECT_TRUE(LoggedError("tween: delay set on a tween that already started"));
    // The nested Update is refused with an error, since the outer pass is still running the
    // callback.
    Float(value, 0, 0.25f).OnComplete([&] { tweens.Update(); });
    Step(0.25f);
    EXPECT_TRUE(
        LoggedError("tween: TweenManager::Update called from inside a tween callback; ignored"));
}

}  // namespace
}  // namespace engine::testing
