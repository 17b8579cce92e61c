/*
 * Runs tween sequences on a hand-stepped clock and checks when their items start, finish and call
 * back. Tests build a timeline from tracked tweens and noting callbacks, call Step to advance the
 * clock and then the tweens, and compare the recorded start times, values and event order.
 * Sequences must be assembled before the first Step that reaches them, since a started one refuses
 * new items. Steps are mostly binary fractions such as 0.125, so the summed times are exact and
 * can be compared with ==.
 */
#include <map>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_clock.h"

namespace engine::testing {
namespace {

class TweenSequenceTest : public TweenTest {
  protected:
    // A linear 0 -> 1 tween on a named slot that records when it started, when it ended and
    // the order of events.
    Tween Tracked(const std::string& name, float duration) {
        // std::map never moves its elements, so this pointer stays valid as more slots are added.
        // The new slot starts at 0, and its address is also the tween's target.
        float* value = &values[name];
        return tweens
            .To(
                value,
                [this, name, value] {
                    // The getter runs when the tween reads its start value, which is what makes
                    // this the start time.
                    started[name] = Time::time();
                    return *value;
                },
                [value](float v) { *value = v; }, 1, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { events.push_back(name + " done"); });
    }
    std::function<void()> Note(const std::string& what) {
        // The clock is read when the callback runs, not when it is scheduled; std::to_string
        // writes six decimals, hence "2.500000".
        return [this, what] { events.push_back(what + " at " + std::to_string(Time::time())); };
    }

    std::map<std::string, float> values;
    std::map<std::string, float> started;
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    TweenSequence s = tweens.Sequence();
    s.Append(Tracked("a", 1))
        .Join(Tracked("b", 0.5f))  // with a, at 0
        .Append(Tracked("c", 1))   // after the longest so far, at 1
        .Insert(0.25f, Tracked("d", 0.25f))
        .AppendInterval(0.5f)       // 2 .. 2.5
        .Join(Tracked("e", 0.25f))  // at the interval's start, 2
        .AppendCallback(Note("callback"))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // 19 frames reach 2.375, one frame short of the end, so the sequence must still be active.
    Step(0.125f, 19);
    const std::map<std::string, float> expected = {
        {"a", 0.125f}, {"b", 0.125f}, {"c", 1}, {"d", 0.25f}, {"e", 2}};
    // Start values are read on the first frame at or after each start time.
    EXPECT_EQ(started, expected);
    EXPECT_TRUE(s.IsActive());
    Step(0.125f);
    EXPECT_TRUE(s.IsComplete());
    // b and d both end at 0.5 and finish in the order they were added; the sequence's own
    // completion comes after the callback at its end.
    EXPECT_EQ(events, (std::vector<std::string>{"b done", "d done", "a done", "c done", "e done",
                                                "callback at 2.500000", "sequence at 2.500000"}));
    for (auto& [name, v] : values) EXPECT_EQ(v, 1) << name;
}

TEST_F(TweenSequenceTest, LaterTweensOnTheSameValueTakeOverFromTheEarlierOnes) {
    // A slide in and out of one value: the second tween starts where the first ended.
    float x = 530;
    auto slide = [&](float end, float duration) {
        return tweens.To(
            &x, [&] { return x; }, [&](float v) { x = v; }, end, duration);
    };
    TweenSequence s = tweens.Sequence();
    s.Append(slide(202, 0.5f).SetEase(Ease::OutCirc))
        .AppendInterval(0.5f)
        .Append(slide(530, 0.5f).SetEase(Ease::Linear));
    Step(0.5f);
    EXPECT_EQ(x, 202);
    // The clock is now at 1.25, halfway through the second slide, which runs from 1 to 1.5: 202 +
    // 328 x 0.5 = 366. Reading its start value when the sequence was built would have given 530
    // and no movement.
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 202 + (530 - 202) * 0.5f);
    // One big frame crossing everything still ends on the final value.
    float y = 0;
    TweenSequence big = tweens.Sequence();
    big.Append(tweens.To(
                   &y, [&] { return y; }, [&](float v) { y = v; }, 5, 1))
        .Append(tweens.To(
            &y, [&] { return y; }, [&](float v) { y = v; }, -3, 1));
    Step(10);
    EXPECT_EQ(y, -3);
    EXPECT_TRUE(big.IsComplete());
}

// The items are added out of order on purpose. The second frame jumps from 0.25 to 2.25 and
// crosses the rest, so the notes share one clock time and only their order shows the timeline.
TEST_F(TweenSequenceTest, CallbacksRunInTimeOrderEvenWhenOneFrameCrossesThemAll) {
    TweenSequence s = tweens.Sequence();
    s.InsertCallback(1.5f, Note("late"))
        .InsertCallback(0, Note("first"))
        .InsertCallback(0.5f, Note("middle"))
        .OnComplete(Note("end"));
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"first at 0.250000"}));
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"first at 0.250000", "middle at 2.250000",
                                                "late at 2.250000", "end at 2.250000"}));
}

TEST_F(TweenSequenceTest, KillCompletingRunsWhatIsLeftInTimelineOrder) {
    TweenSequence s = tweens.Sequence();
    s.Append(Tracked("a", 1))
        .AppendCallback(Note("between"))
        .Append(Tracked("b", 1))
        .OnComplete(Note("sequence"));
    Step(0.5f);
    // Completing finishes a from halfway, runs the callback and carries b, which never started, to
    // its end. The clock does not move, so both notes say 0.5.
    s.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a done", "between at 0.500000", "b done",
                                                "sequence at 0.500000"}));
    EXPECT_EQ(values["a"], 1);
    EXPECT_EQ(values["b"], 1);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenSequenceTest, KillWithoutCompletingStopsChildrenAndRunsNothing) {
    Tween a = Tracked("a", 1);
    TweenSequence s = tweens.Sequence();
    s.Append(a).AppendCallback(Note("between")).OnComplete(Note("sequence"));
    Step(0.5f);
    s.Kill();
    Step(1, 3);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(values["a"], 0.5f);
    // The handle kept from before Append still reports on the nested tween, so it shows that the
    // child stopped too.
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, KillTargetStopsNestedTweensAndTheSequenceGoesOn) {
    float gone = 0;
    int setsAfterKill = 0;
    bool killed = false;
    TweenSequence s = tweens.Sequence();
    s.Insert(0, tweens.To(
                    &gone, [&] { return gone; },
                    [&](float v) {
                        // Counts only calls made after the kill, since the setter runs normally
                        // before it.
                        if (killed) ++setsAfterKill;
                        gone = v;
                    },
                    1, 2))
        .Insert(0, Tracked("kept", 1))
        .OnComplete(Note("sequence"));
    Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&gone));
    EXPECT_EQ(tweens.KillTarget(&gone), 1);
    killed = true;
    EXPECT_FALSE(tweens.IsTweening(&gone));
    Step(0.5f, 4);
    EXPECT_EQ(setsAfterKill, 0);
    EXPECT_EQ(values["kept"], 1);
    EXPECT_TRUE(s.IsComplete());
    // The killed tween still holds its 2 s on the timeline, so the sequence ends at 2 and not when
    // "kept" ends at 1.
    EXPECT_EQ(events.back(), "sequence at 2.000000");
}

TEST_F(TweenSequenceTest, ASequenceTargetKillsItWhole) {
    int owner = 0;
    TweenSequence s = tweens.Sequence().SetTarget(&owner);
    s.Append(Tracked("a", 1));
    Step(0.5f);
    // One kill is counted, the sequence itself; its child goes with it although the child's target
    // is a different address.
    EXPECT_EQ(tweens.KillTarget(&owner), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsOwnSequence) {
    TweenSequence s = tweens.Sequence();
    // The callback sits at time 0, so it kills the sequence in the first frame, before a can move.
    // Eight frames make 2 s, longer than the whole timeline, to show that nothing resumes.
    s.AppendCallback([&] { s.Kill(); }).Append(Tracked("a", 1)).OnComplete(Note("sequence"));
    Step(0.25f, 8);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(values["a"], 0);
    EXPECT_TRUE(events.empty());

    TweenSequence t = tweens.Sequence();
    // Completing from inside a callback runs the rest at once, b and then OnComplete, within the
    // same frame.
    t.AppendCallback([&] { t.Kill(true); }).Append(Tracked("b", 1)).OnComplete(Note("t"));
    Step(0.25f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(values["b"], 1);
    EXPECT_EQ(events, (std::vector<std::string>{"b done", "t at 2.250000"}));
}

// The child is not marked unscaled itself but follows its sequence's clock. At scale 0.5, two
// frames of 0.25 s give the scaled child 0.25, while the unscaled one gets the full 0.5 and
// reaches 1.
TEST_F(TweenSequenceTest, UnscaledSequencesRunAtTimeScaleZeroAndDriveTheirChildren) {
    Time::SetTimeScale(0);
    TweenSequence scaled = tweens.Sequence();
    scaled.Append(Tracked("scaled", 1));
    TweenSequence unscaled = tweens.Sequence().SetUnscaled();
    unscaled.Append(Tracked("unscaled", 1));
    Step(0.25f, 2);
    EXPECT_EQ(values["scaled"], 0);
    EXPECT_FLOAT_EQ(values["unscaled"], 0.5f);
    Time::SetTimeScale(0.5f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(values["scaled"], 0.25f);
    EXPECT_TRUE(unscaled.IsComplete());
}

TEST_F(TweenSequenceTest, NestedSequencesAndDelaysKeepTheirPlace) {
    TweenSequence inner = tweens.Sequence();
    inner.Append(Tracked("inner", 0.5f)).AppendCallback(Note("inner end"));
    TweenSequence outer = tweens.Sequence().SetDelay(0.5f);
    outer.Append(Tracked("first", 0.5f))
        .Append(inner)
        .Append(Tracked("delayed", 0.25f).SetDelay(0.25f));
    // 0.5 for first, 0.5 for inner, and 0.25 of delay plus 0.25 of running for the last. The
    // sequence's own delay is not counted but shifts every start, so "delayed" begins at 0.5 + 1 +
    // 0.25 = 1.75.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Step(0.25f, 10);
    const std::map<std::string, float> expected = {
        {"first", 0.5f}, {"inner", 1.0f}, {"delayed", 1.75f}};
    EXPECT_EQ(started, expected);
    EXPECT_TRUE(outer.IsComplete());
    EXPECT_TRUE(inner.IsComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"first done", "inner done", "inner end at 1.500000",
                                                "delayed done"}));
}

// Each loop lasts 1 s with its callback at the loop's start, at 0, 1 and 2. The first shows up at
// 0.5, the first frame after 0, and the end at 3 adds no fourth tick.
TEST_F(TweenSequenceTest, LoopingSequencesReplayCallbacks) {
    TweenSequence s = tweens.Sequence().SetLoops(3);
    s.AppendCallback(Note("tick")).AppendInterval(1);
    Step(0.5f, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"tick at 0.500000", "tick at 1.000000",
                                                "tick at 2.000000"}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenSequenceTest, MisplacedItemsAreRejectedWithAnError) {
    Tween a = Tracked("a", 1);
    TweenSequence one = tweens.Sequence();
    one.Append(a);
    TweenSequence two = tweens.Sequence();
    two.Append(a);
    EXPECT_TRUE(LoggedError("tween sequence: Append ignored: the tween is already in a sequence"));
    two.Join(two);
    EXPECT_TRUE(LoggedError("tween sequence: Join ignored: a sequence cannot contain itself"));
    // Starts the first sequence and a with it, which the Insert and SetDelay rejections below
    // depend on.
    Step(0.25f);
    one.Insert(0, Tracked("late", 1));
    EXPECT_TRUE(LoggedError("tween sequence: Insert ignored: the sequence already started"));
    Tween running = Tracked("running", 1);
    Step(0.25f);
    TweenSequence fresh = tweens.Sequence();
    fresh.Append(running);
    EXPECT_TRUE(LoggedError("tween sequence: Append ignored: the tween already started or ended"));
    // A refused tween is left as it was and goes on running by itself.
    EXPECT_TRUE(running.IsActive());
    a.SetDelay(1);
    EXPECT_TRUE(LoggedError("tween: delay set on a tween that already started"));
    Tween b = Tracked("b", 1);
    TweenSequence three = tweens.Sequence();
    three.Append(b);
    b.SetLoops(2);
    EXPECT_TRUE(LoggedError("tween: loops set on a tween already in a sequence"));
    // Two loops would have made b 2 s long after its place was fixed; the refused call leaves the
    // length at 1.
    EXPECT_FLOAT_EQ(three.Duration(), 1);
}

// A sequence of zero length does not complete while it is being built; OnComplete waits for an
// update, so it can still be attached.
TEST_F(TweenSequenceTest, EmptySequenceCompletesOnTheNextUpdate) {
    bool done = false;
    TweenSequence s = tweens.Sequence().OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    Step(0.01f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(s.IsComplete());
}

}  // namespace
}  // namespace engine::testing
