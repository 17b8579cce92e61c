/*
 * Checks sequences, the coroutines that a component starts and the engine resumes frame by frame.
 * StartSequence runs the body up to its first wait; later steps resume it when that wait is over,
 * until it ends, is stopped or throws. The tests record frame numbers to pin down how long waits
 * take and how nested sequences and tweens hand over to their waiters. Others check what stops a
 * sequence, and that one can stop or destroy its own host while it is running.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

class Host : public Component {};

// Sets a flag when destroyed: shows that a stopped sequence's locals are released.
struct Guard {
    // Points to a flag in the test, which has to outlive the sequence that holds the Guard.
    bool* released;
    ~Guard() { *released = true; }
};

class Sequences : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("Host");
        host = object->AddComponent<Host>();
    }

  public:
    GameObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> trace;
};

// The frame in which a wait of one second ends, per time scale and kind of wait (dt 0.1 s).
TEST_F(Sequences, WaitsUnderTimeScales) {
    struct Case {
        float scale;
        bool realtime;
        int expectedFrame;  // -1: never within 40 frames
    };
    // With 0.1 s frames, one second takes 10 frames at scale 1. At scale 0.5 each frame counts as
    // 0.05 s, so it takes 20, and at scale 0 it never ends. Realtime waits ignore the scale and
    // take 10 each time.
    for (Case tc : {Case{1, false, 10}, Case{0.5f, false, 20}, Case{0, false, -1},
                    Case{0, true, 10}, Case{0.5f, true, 10}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << tc.scale << (tc.realtime ? " real" : ""));
        Time::SetTimeScale(tc.scale);
        int resumedAt = -1;
        // The body takes what it needs as parameters rather than captures: parameters are kept
        // with the coroutine, while captures stay in the lambda object.
        auto body = [](bool realtime, int& at) -> Sequence {
            if (realtime)
                co_await WaitForSecondsRealtime(1);
            else
                co_await WaitForSeconds(1);
            at = Time::frameCount();
        };
        int start = Time::frameCount();
        host->StartSequence(body(tc.realtime, resumedAt));
        for (int i = 0; i < 40 && resumedAt < 0; ++i) engine().Step(0.1f);
        EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, tc.expectedFrame);
        // The wait at scale 0 is still pending here and holds a reference to resumedAt, so it must
        // be stopped before that variable goes out of scope.
        host->StopAllSequences();
    }
    // The time scale is global, so it is set back to normal for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(Sequences, StartRunsToTheFirstWaitAndEveryWaitTakesAtLeastAFrame) {
    auto body = [](std::vector<std::string>& t) -> Sequence {
        // This runs inside StartSequence, before any frame is stepped, hence "begin 0".
        t.push_back("begin " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        t.push_back("next " + std::to_string(Time::frameCount()));
        // Even a wait of zero seconds lasts until the next frame, so "zero" comes one frame after
        // "next".
        co_await WaitForSeconds(0);
        t.push_back("zero " + std::to_string(Time::frameCount()));
        int calls = 0;
        co_await WaitUntil([&] { return ++calls == 2; });  // false in frame 3, true in 4
        t.push_back("until " + std::to_string(Time::frameCount()));
    };
    SequenceHandle h = host->StartSequence(body(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin 0"}));
    StepFrames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin 0", "next 1", "zero 2", "until 4"}));
    EXPECT_FALSE(h.IsRunning());
}

// Without the wait the child ends in one go, and parent and child both finish inside StartSequence
// in frame 0. With it, 0.2 s at 0.1 s a frame ends in frame 2.
Sequence Child(std::vector<std::string>& t, bool waits) {
    t.push_back("child");
    if (waits) co_await WaitForSeconds(0.2f);
    t.push_back("child done " + std::to_string(Time::frameCount()));
}

Sequence Parent(std::vector<std::string>& t, bool waits) {
    // The parent goes on in the same frame in which the child ends, without losing a frame: both
    // lines carry the number 2.
    co_await Child(t, waits);
    t.push_back("parent " + std::to_string(Time::frameCount()));
}

TEST_F(Sequences, NestedSequencesContinueTheirCallerWhenTheyEnd) {
    host->StartSequence(Parent(trace, false));
    EXPECT_EQ(trace, (std::vector<std::string>{"child", "child done 0", "parent 0"}));
    trace.clear();
    host->StartSequence(Parent(trace, true));
    StepFrames(3, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"child", "child done 2", "parent 2"}));
}

TEST_F(Sequences, WaitForATweenAndForAnotherSequence) {
    float value = 0;
    Tween tween = TweenManager::Instance().To(
        &value, [&] { return value; }, [&](float v) { value = v; }, 1, 0.3f);
    int completedIn = -1;
    // The completion frame is recorded rather than assumed, and the expected lines are worked out
    // from it.
    tween.OnComplete([&] { completedIn = Time::frameCount(); });
    auto waitTween = [](Tween t, std::vector<std::string>& log) -> Sequence {
        co_await t;
        log.push_back("tween " + std::to_string(Time::frameCount()));
    };
    SequenceHandle first = host->StartSequence(waitTween(tween, trace));
    auto waitOther = [](SequenceHandle other, std::vector<std::string>& log) -> Sequence {
        co_await other;
        log.push_back("other " + std::to_string(Time::frameCount()));
    };
    host->StartSequence(waitOther(first, trace));
    StepFrames(8, 0.1f);
    // Waits see the completion in the frame after the one in which tweens advanced to the end;
    // a wait on a sequence that ended earlier in the same resume step ends in that step.
    EXPECT_FLOAT_EQ(value, 1);
    ASSERT_GT(completedIn, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"tween " + std::to_string(completedIn + 1),
                                               "other " + std::to_string(completedIn + 1)}));
}

TEST_F(Sequences, StopRules) {
    auto forever = [](bool& released, int& steps) -> Sequence {
        // The Guard lives in the coroutine's own storage, so its flag turns true only when the
        // stopped sequence is really released, not merely no longer resumed.
        Guard g{&released};
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Sequences&, SequenceHandle&)> act;
        // Three things must agree with this flag: the handle no longer runs, the locals are
        // released and the step count stands still.
        bool stops;
    };
    std::vector<Case> cases = {
        {"StopSequence", [](Sequences& t, SequenceHandle& h) { t.host->StopSequence(h); }, true},
        {"StopAllSequences", [](Sequences& t, SequenceHandle&) { t.host->StopAllSequences(); },
         true},
        {"deactivating the object",
         [](Sequences& t, SequenceHandle&) { t.object->SetActive(false); }, true},
        {"deactivating a parent",
         [](Sequences& t, SequenceHandle&) {
             GameObject* p = GameObject::Create("Parent");
             t.object->SetParent(p);
             p->SetActive(false);
         },
         true},
        {"destroying the component", [](Sequences& t, SequenceHandle&) { Destroy(t.host); }, true},
        {"destroying the object", [](Sequences& t, SequenceHandle&) { Destroy(t.object); }, true},
        {"disabling the component does not stop it",
         [](Sequences& t, SequenceHandle&) { t.host->SetEnabled(false); }, false},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets its own object, because some actions destroy or deactivate it.
        object = GameObject::Create("Host");
        host = object->AddComponent<Host>();
        Ref<GameObject> alive(object);
        bool released = false;
        int steps = 0;
        SequenceHandle h = host->StartSequence(forever(released, steps));
        StepFrames(2);
        tc.act(*this, h);
        // Gives a deferred Destroy the end of a frame to take effect before the steps are counted.
        StepFrames(1);
        int stepsAfter = steps;
        StepFrames(2);
        EXPECT_EQ(!h.IsRunning(), tc.stops);
        EXPECT_EQ(released, tc.stops);
        EXPECT_EQ(steps == stepsAfter, tc.stops);
        // Ends the sequence that survives the last case while the released and steps variables it
        // refers to still exist. After "destroying the object" the Ref is empty and the call gets
        // null.
        DestroyImmediate(alive.get());
    }
}

TEST_F(Sequences, StoppingItselfTakesEffectAtItsNextWait) {
    auto body = [](Sequences& t) -> Sequence {
        t.trace.push_back("a");
        co_await NextFrame();
        // Running code is not cut off: "b" is still recorded, and the sequence ends at the wait
        // after it.
        t.object->SetActive(false);  // stops this very sequence
        t.trace.push_back("b");
        co_await NextFrame();
        t.trace.push_back("never");
    };
    host->StartSequence(body(*this));
    StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
}

class SelfDestroyer : public Component {
  public:
    std::string after;
    Sequence Run() {
        co_await NextFrame();
        DestroyImmediate(gameObject());
        after = name();  // still valid memory: freed once the sequence has returned
        co_await NextFrame();
        after = "never";
    }
    Sequence Outer(int& steps) {
        co_await Inner(steps);
        ++steps;  // never: the nested stop ends the whole sequence
    }
    Sequence Inner(int& steps) {
        ++steps;
        co_await NextFrame();
        // Stopping from the inner sequence lets it run on to its next wait. The count is 1 before
        // the first wait and 2 after this call, and neither the third step here nor the one in
        // Outer is reached.
        StopAllSequences();
        ++steps;
        co_await NextFrame();
        ++steps;
    }
};

TEST_F(Sequences, DestroyingOrStoppingFromInsideASequenceIsSafe) {
    auto* self = GameObject::Create("Self")->AddComponent<SelfDestroyer>();
    // Taken before the run, because self dangles once the sequence has destroyed its object.
    Ref<SelfDestroyer> ref(self);
    self->StartSequence(self->Run());
    StepFrames(3);
    EXPECT_FALSE(ref);

    auto* nested = GameObject::Create("Nested")->AddComponent<SelfDestroyer>();
    int steps = 0;
    SequenceHandle h = nested->StartSequence(nested->Outer(steps));
    StepFrames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Sequences, InactiveObjectsCannotStartSequencesAndErrorsStopThem) {
    object->SetActive(false);
    bool ran = false;
    auto body = [](bool& r) -> Sequence {
        r = true;
        co_return;
    };
    // Calling body only creates the sequence; StartSequence is what runs it. Here the start is
    // refused, so the body is never entered and the returned handle is not running.
    EXPECT_FALSE(host->StartSequence(body(ran)).IsRunning());
    EXPECT_FALSE(ran);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "A sequence cannot start on \"Host\": the object is inactive or being destroyed");

    object->SetActive(true);
    auto failing = []() -> Sequence {
        // Waiting first makes the error arise while a frame is stepped rather than inside
        // StartSequence. It is logged with the object's name and does not reach the test.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    SequenceHandle h = host->StartSequence(failing());
    StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(errors().back(), "A sequence on \"Host\" stopped with an error: broken step");
}

}  // namespace
}  // namespace engine::testing
