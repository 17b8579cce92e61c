/*
 * Checks which lifecycle hooks run, and in what order, as objects are activated, moved, disabled
 * and destroyed. Most tests build a small tree with a Probe on each object, change its state, step
 * frames and compare the shared journal with a list of expected lines. Reading the journal also
 * empties it, so a comparison covers just what happened since the previous one. The remaining
 * tests look at references, logged errors, sibling order, component queries and world positions
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public EngineFixture {
  protected:
    // The journal is one static list for the whole process, so lines left by an earlier test must
    // go before this one starts.
    void SetUp() override {
        EngineFixture::SetUp();
        Journal().clear();
    }
    // Takes what the journal holds and empties it.
    Lines Take() { return std::exchange(Journal(), {}); }

    // A(B, C(D)), every object with a Probe; A starts inactive so nothing has run yet.
    GameObject* Tree() {
        a = GameObject::Create("A");
        a->SetActive(false);
        // Creation order matters: a parent must exist before its child, and B before C makes B the
        // first sibling. Hooks then go down the tree as A, B, C, D, the order the expected lists
        // rely on.
        b = GameObject::Create("B", a);
        c = GameObject::Create("C", a);
        d = GameObject::Create("D", c);
        for (GameObject* o : {a, b, c, d}) o->AddComponent<Probe>();
        return a;
    }

  public:
    // These are public because the actions in the case table reach them through a Lifecycle
    // reference, which protected access would not allow. They are raw pointers and dangle once
    // their object is destroyed, so tests that look at an object after that hold a Ref.
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(Lifecycle, ActivationRunsAwakeAndOnEnableDownTheTreeThenStartBeforeFirstUpdate) {
    Tree();
    EXPECT_TRUE(Take().empty()) << "an inactive tree runs no hooks";
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                             "C.OnEnable", "D.Awake", "D.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "C.Start", "D.Start", "A.Update", "B.Update",
                             "C.Update", "D.Update"}));
    // D goes down with its parent although nobody called SetActive on it, and it comes back the
    // same way when C is activated again.
    c->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"C.OnDisable", "D.OnDisable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"A.Update", "B.Update"}));
    c->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Take(),
              (Lines{"C.OnEnable", "D.OnEnable", "A.Update", "B.Update", "C.Update", "D.Update"}))
        << "Awake and Start run only once";
}

// Each case acts on the tree after one frame has run (all awake and started) and lists the
// hooks that must follow, in order, through one more frame.
struct Case {
    const char* name;
    std::function<void(Lifecycle&)> act;
    Lines expected;
    // Two frames are needed where the effect, such as a Start, falls in the frame after the one
    // that caused it.
    int frames = 1;
};

TEST_F(Lifecycle, TableOfStateChanges) {
    std::vector<Case> cases = {
        {"deactivating an inactive child's parent skips the child",
         [](Lifecycle& t) {
             // B gets its OnDisable here, so deactivating A next reports A, C and D but not B a
             // second time.
             t.b->SetActive(false);
             t.a->SetActive(false);
         },
         {"B.OnDisable", "A.OnDisable", "C.OnDisable", "D.OnDisable"}},
        {"disabling one component",
         [](Lifecycle& t) { t.c->GetComponent<Probe>()->SetEnabled(false); },
         {"C.OnDisable", "A.Update", "B.Update", "D.Update"}},
        {"enabling an enabled component does nothing",
         [](Lifecycle& t) { t.c->GetComponent<Probe>()->SetEnabled(true); },
         {"A.Update", "B.Update", "C.Update", "D.Update"}},
        {"moving under an inactive parent disables, moving back enables",
         [](Lifecycle& t) {
             // Off becomes a second root beside A. Both moves happen before the frame runs, so C
             // and D are enabled again in time for its updates.
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             t.c->SetParent(off);
             t.c->SetParent(t.a);
         },
         {"C.OnDisable", "D.OnDisable", "C.OnEnable", "D.OnEnable", "A.Update", "B.Update",
          "C.Update", "D.Update"}},
        {"deferred destroy: hooks at the end of the frame, no more updates",
         [](Lifecycle& t) { Destroy(t.c); },
         {"A.Update", "B.Update", "C.OnDisable", "D.OnDisable", "C.OnDestroy", "D.OnDestroy"}},
        {"immediate destroy",
         [](Lifecycle& t) { DestroyImmediate(t.c); },
         {"C.OnDisable", "D.OnDisable", "C.OnDestroy", "D.OnDestroy", "A.Update", "B.Update"}},
        {"destroying one component leaves the object",
         [](Lifecycle& t) { DestroyImmediate(t.c->GetComponent<Probe>()); },
         {"C.OnDisable", "C.OnDestroy", "A.Update", "B.Update", "D.Update"}},
        {"destroy during an update: later objects of the frame are not updated",
         [](Lifecycle& t) {
             // A updates first, so C is already marked for destruction when its turn comes. C and
             // D therefore miss this frame's Update, and their hooks follow once the updates are
             // done.
             t.a->GetComponent<Probe>()->onUpdate = [&t](Probe&) { Destroy(t.c); };
         },
         {"A.Update", "B.Update", "C.OnDisable", "D.OnDisable", "C.OnDestroy", "D.OnDestroy"}},
        {"object created during an update starts and updates in the next frame",
         [](Lifecycle& t) {
             t.b->GetComponent<Probe>()->onUpdate = [](Probe& p) {
                 // Clearing the action makes it run once; otherwise the second frame would create
                 // another N. N wakes at once, in the middle of the first frame, but its Start
                 // waits for the next one. It then updates between B and C because it is a child
                 // of B.
                 p.onUpdate = nullptr;
                 GameObject::Create("N", p.gameObject())->AddComponent<Probe>();
             };
         },
         {"A.Update", "B.Update", "N.Awake", "N.OnEnable", "C.Update", "D.Update", "N.Start",
          "A.Update", "B.Update", "N.Update", "C.Update", "D.Update"},
         2},
        {"a component disabled before its first frame gets Start when enabled",
         [](Lifecycle& t) {
             // D now has two Probes, and the label keeps their journal lines apart. Adding the
             // component to an active object runs Awake and OnEnable immediately, so only its
             // Start is still outstanding when it is disabled.
             auto* late = t.d->AddComponent<Probe>("D2");
             late->SetEnabled(false);
             t.a->GetComponent<Probe>()->onUpdate = [late](Probe& p) {
                 p.onUpdate = nullptr;
                 late->SetEnabled(true);
             };
         },
         {"D2.Awake", "D2.OnEnable", "D2.OnDisable", "A.Update", "D2.OnEnable", "B.Update",
          "C.Update", "D.Update", "D2.Start", "A.Update", "B.Update", "C.Update", "D.Update",
          "D2.Update"},
         2},
        {"OnEnable that deactivates its own object",
         [](Lifecycle& t) {
             // C has to go inactive first, so that activating it below runs OnEnable again with
             // the new action in place.
             t.c->SetActive(false);
             t.c->GetComponent<Probe>()->onEnable = [](Probe& p) {
                 p.onEnable = nullptr;
                 // This happens while the activation is still on its way down from C. D is not
                 // reached, so it gets no OnEnable and no second OnDisable, and only A and B
                 // update.
                 p.gameObject()->SetActive(false);
             };
             t.c->SetActive(true);
         },
         {"C.OnDisable", "D.OnDisable", "C.OnEnable", "C.OnDisable", "A.Update", "B.Update"}},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Removes everything the previous case left behind, including extra roots such as Off, so
        // each case starts from a fresh tree.
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
            DestroyImmediate(root);
        Tree();
        a->SetActive(true);
        StepFrames(1);
        // Throws away the lines from the cleanup, the activation and the first frame, so the
        // comparison begins with the action of the case.
        Take();
        tc.act(*this);
        StepFrames(tc.frames);
        EXPECT_EQ(Take(), tc.expected);
    }
}

TEST_F(Lifecycle, RefsReadEmptyOnlyOnceTheObjectIsGone) {
    Tree();
    a->SetActive(true);
    // One reference to the destroyed object, one to its child and one to a component on that
    // child: destroying C must empty all three, but not before the frame ends.
    Ref<GameObject> refC(c), refD(d);
    Ref<Probe> probeD(d->GetComponent<Probe>());
    Destroy(c);
    EXPECT_TRUE(refC && refD && probeD) << "deferred: still live until the end of the frame";
    EXPECT_TRUE(c->IsDestroying());
    StepFrames(1);
    EXPECT_FALSE(refC);
    EXPECT_FALSE(refD);
    EXPECT_TRUE(probeD == nullptr);
    EXPECT_EQ(a->childCount(), 1);
    Destroy(refC.get());  // destroying nothing is harmless
    StepFrames(1);
}

TEST_F(Lifecycle, DestroyImmediateOfItselfInsideUpdateKeepsMemoryUntilTheHookReturns) {
    Tree();
    a->SetActive(true);
    std::string seen;
    b->GetComponent<Probe>()->onUpdate = [&seen](Probe& p) {
        DestroyImmediate(p.gameObject());
        seen = p.name();  // the object is dead but its memory is still there
    };
    // The pointer b cannot show that its object is gone, so a Ref taken beforehand does.
    Ref<GameObject> refB(b);
    StepFrames(1);
    EXPECT_EQ(seen, "B");
    EXPECT_FALSE(refB);
}

TEST_F(Lifecycle, DestroyingAnAncestorDuringActivationStopsTheWalkSafely) {
    Tree();
    // Runs while the SetActive call below is still walking the tree. A and B are awake by then,
    // and C and D have not been reached.
    b->GetComponent<Probe>()->onEnable = [this](Probe&) { DestroyImmediate(a); };
    Ref<GameObject> refA(a);
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.OnDisable",
                             "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}))
        << "C and D never woke, so they get no hooks";
    EXPECT_FALSE(refA);
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

// The Probes never had their Awake, so destroying the tree gives them neither OnDisable nor
// OnDestroy.
TEST_F(Lifecycle, NeverActivatedObjectsGetNoOnDestroy) {
    Tree();
    DestroyImmediate(a);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
    Tree();
    // A updates first, so finding D.Update in the journal shows that the error did not cut the
    // frame short.
    a->GetComponent<Probe>()->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    a->SetActive(true);
    StepFrames(1);
    auto lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "D.Update"), lines.end());
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors()[0], "Update of Probe on \"A\" failed: boom");
}

TEST_F(Lifecycle, SiblingOrderAndFind) {
    Tree();
    GameObject* e = GameObject::Create("E", a);
    EXPECT_EQ(e->GetSiblingIndex(), 2);
    e->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), e);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // An index past the end means the last place: the order goes from E, B, C to E, C, B. Moving C
    // last then gives E, B, C.
    b->SetSiblingIndex(99);
    EXPECT_EQ(a->GetChild(2), b);
    c->SetAsLastSibling();
    EXPECT_EQ((std::vector<GameObject*>{e, b, c}), a->children());
    EXPECT_EQ(a->Find("C/D"), d);
    EXPECT_EQ(a->Find(""), a);
    EXPECT_EQ(a->Find("C/X"), nullptr);
    // Each ".." climbs one parent, here from D to C and on to A.
    EXPECT_EQ(d->Find("../.."), a);
    EXPECT_EQ(d->path(), "A/C/D");
    d->SetParent(nullptr);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().back(), d);
    // Drops earlier messages so that the count below covers just the refused move.
    logs().Clear();
    a->SetParent(c);
    EXPECT_EQ(a->parent(), nullptr) << "an object cannot move under its own descendant";
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(Lifecycle, ComponentQueriesHonourInactiveObjects) {
    Tree();
    a->SetActive(true);
    c->SetActive(false);
    // Without the flag only A and B count, since C is inactive and D is inactive through it. With
    // the flag all four do.
    EXPECT_EQ(a->GetComponentsInChildren<Probe>().size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Probe>(true).size(), 4u);
    EXPECT_EQ(c->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(c->GetComponentInChildren<Probe>(true), c->GetComponent<Probe>());
    // The search starts at the object itself, and D is found although it is inactive through C.
    EXPECT_EQ(d->GetComponentInParent<Probe>(), d->GetComponent<Probe>());
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 4u);
}

TEST_F(Lifecycle, WorldPositionGoesThroughParents) {
    GameObject* p = GameObject::Create("P");
    p->transform().localPosition = {10, 0, 0};
    p->transform().localRotation = 90;
    p->transform().localScale = {2, 2, 1};
    GameObject* q = GameObject::Create("Q", p);
    q->transform().localPosition = {1, 0, 5};
    Vector3 w = q->transform().position();
    // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // (10, 0) to (10, 2). The z value stays 5 because the z scale is 1.
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 5, 1e-4);
    q->SetParent(nullptr);  // world position stays
    EXPECT_NEAR(q->transform().localPosition.y, 2, 1e-4);
    EXPECT_NEAR(q->transform().localRotation, 90, 1e-4);
    q->SetParent(p, false);  // local values stay
    // The detached local position (10, 2) is now read relative to P: scaled to (20, 4), turned to
    // (-4, 20) and moved to (6, 20), so x is 10 - 4.
    EXPECT_NEAR(q->transform().position().x, 10 - 2 * 2, 1e-4);
}

}  // namespace
}  // namespace engine::testing
