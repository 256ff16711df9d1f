/*
 * Drives components through frames stepped by hand and checks which hooks run, in what order and
 * in which frame. Recorders append "label.Hook" lines to a shared journal, and TakeJournal returns
 * the lines gathered since the last take, so each check covers only what happened after the one
 * before. Hooks that run inside a call such as SetActive or Destroy show up before the next
 * rt.Step(); Start, Update and LateUpdate show up only after it. The last tests check poses and
 * physics step counts directly instead of through the journal.
 */
#include "CoreFixture.h"

#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, AddingToActiveObjectAwakesAndEnablesAtOnceStartsNextFrame) {
    SceneObject* o = Make("A");
    // Awake and OnEnable run inside this call because the object is already active, so both lines
    // are in the journal before any frame is stepped.
    AddRecorder(o, "a");
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable"));
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, SubtreeActivationRunsAllAwakesBeforeAnyEnable) {
    SceneObject* parent = Make("P");
    // The parent is hidden before anything is attached, which holds back the hooks of both
    // recorders until one SetActive(true) releases them together.
    parent->SetActive(false);
    SceneObject* child = Make("C", parent);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "nothing runs on an inactive object";
    parent->SetActive(true);
    // The subtree is walked twice, parent before child each time: once for Awake, once for
    // OnEnable. A component may therefore rely in OnEnable on every Awake of the activated subtree
    // having run.
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Awake", "c.Awake", "p.OnEnable", "c.OnEnable"));
}

// A component whose Awake hides another object (as a level manager hides the player).
class Hider : public Component {
    MS_COMPONENT(Hider)
  public:
    Ref<SceneObject> target;
    void Awake() override {
        Journal().push_back("hider.Awake");
        // Runs in the middle of the activation of the common root, so the set of objects to wake
        // changes while the engine is working through it.
        target->SetActive(false);
    }
};

TEST_F(LifecycleTest, ObjectHiddenDuringAwakeGetsNoHooksUntilShown) {
    SceneObject* root = Make("Root");
    root->SetActive(false);
    SceneObject* manager = Make("Manager", root);
    SceneObject* player = Make("Player", root);
    // The recorder is attached before the Hider, yet hider.Awake has to come first. The order
    // follows the hierarchy, where Manager was created ahead of Player, and not the order of
    // attachment.
    AddRecorder(player, "player");
    auto* hider = manager->AddComponent<Hider>();
    // Must be set before the root is shown, because Awake dereferences it and an empty Ref throws.
    hider->target = player;
    root->SetActive(true);
    // Neither player.Awake nor player.OnEnable may appear: the player is checked again when its
    // turn comes, not just once at the start of the activation.
    EXPECT_THAT(TakeJournal(), ElementsAre("hider.Awake"));
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    player->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("player.Awake", "player.OnEnable"));
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("player.Start", "player.Update", "player.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationDisablesAndPendingStartWaitsForNextActivation) {
    SceneObject* o = Make("A");
    AddRecorder(o, "a");
    o->SetActive(false);
    // No frame was stepped between attaching and hiding, so Start is still owed at this point.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    rt.Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "no Start while inactive";
    o->SetActive(true);
    rt.Step();
    // Awake is missing because it runs once per component, while OnEnable repeats on each
    // activation. OnEnable comes from SetActive, the other three from the step after it.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DisablingOnlyTheComponentStopsItsHooks) {
    SceneObject* o = Make("A");
    Recorder* r = AddRecorder(o, "a");
    rt.Step();
    // Discards the lines of the first frame, Start among them, so that the later checks can show
    // Start does not come back after re-enabling.
    TakeJournal();
    r->SetEnabled(false);
    rt.Step();
    r->SetEnabled(true);
    // A frame was stepped between the two calls, so the absence of a.Update between these lines is
    // what proves that a disabled component is skipped.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnEnable"));
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAndEmptiesRefsAtOnce) {
    SceneObject* o = Make("A");
    SceneObject* child = Make("B", o);
    AddRecorder(o, "a");
    AddRecorder(child, "b");
    Ref<SceneObject> refObj(o);
    Ref<Recorder> refChild(child->GetComponent<Recorder>());
    TakeJournal();
    Destroy(o);
    // The whole subtree is disabled before any part of it gets OnDestroy, and all four hooks run
    // inside Destroy without waiting for a step.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
    EXPECT_FALSE(refObj);
    EXPECT_FALSE(refChild);
    // Testing an empty Ref as a bool gives false, but reaching through it with the arrow throws,
    // so code that may hold a dead target has to test first.
    EXPECT_THROW(refChild->label, MissingReference);
    EXPECT_EQ(Active().Find("A"), nullptr) << "a dead object is not found";
    EXPECT_EQ(o->name, "A") << "its memory stays valid until the end of the frame";
    rt.Step();
    EXPECT_TRUE(Active().Roots().empty());
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "a destroyed object gets no further hooks";
}

// Creates an object with a recorder during its Update.
class Spawner : public Component {
    MS_COMPONENT(Spawner)
  public:
    bool done = false;
    void Update() override {
        // Without this guard every frame would spawn another object, and the second step would add
        // a new s.Awake and s.OnEnable to the journal.
        if (done) return;
        done = true;
        SceneObject* o = GetObject().GetScene()->CreateObject("Spawned");
        auto r = std::make_unique<Recorder>();
        // The label is set before attaching because Awake and OnEnable run inside AttachComponent
        // and would otherwise be recorded without it.
        r->label = "s";
        o->AttachComponent(std::move(r));
    }
};

TEST_F(LifecycleTest, ObjectCreatedMidFrameGetsStartAndUpdateFromNextFrame) {
    Make("Spawner")->AddComponent<Spawner>();
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("s.Awake", "s.OnEnable"))
        << "no Start, Update or LateUpdate in the frame it was created";
    rt.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("s.Start", "s.Update", "s.LateUpdate"));
}

TEST_F(LifecycleTest, HookExceptionIsLoggedWithTypeAndHookAndPlayGoesOn) {
    class Thrower : public Component {
        MS_COMPONENT(Thrower)
      public:
        Ref<SceneObject> missing;
        // The Ref is never assigned, so the arrow throws MissingReference in the middle of the
        // hook.
        void Update() override { missing->SetActive(false); }
    };
    Make("T")->AddComponent<Thrower>();
    // Created after the thrower so that its Update comes later in the same frame. Finding its line
    // shows that the exception ended one hook and not the whole update pass.
    AddRecorder(Make("After"), "after");
    ExpectErrorLine("Thrower.Update: missing reference");
    rt.Step();
    auto j = TakeJournal();
    EXPECT_NE(std::find(j.begin(), j.end(), "after.Update"), j.end());
}

TEST_F(LifecycleTest, PauseReachesActiveComponents) {
    AddRecorder(Make("A"), "a");
    SceneObject* hidden = Make("H");
    AddRecorder(hidden, "h");
    hidden->SetActive(false);
    TakeJournal();
    rt.SetPaused(true);
    rt.SetPaused(false);
    // The hidden object's recorder adds no h.Pause or h.Resume.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Pause", "a.Resume"));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPose) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    a->SetPosition({10, 0, 0});
    a->SetRotation(Quat::Euler(0, 90, 0));
    b->SetPosition({1, 2, 3});
    // With true the world pose is kept and the local pose is recomputed, so b stays at (1,2,3)
    // although its new parent is moved and turned.
    b->SetParent(a, true);
    EXPECT_TRUE(ApproxEqual(b->Position(), {1, 2, 3}));
    b->SetParent(nullptr, true);
    EXPECT_TRUE(ApproxEqual(b->Position(), {1, 2, 3}));
    b->SetLocalPosition({0, 0, 1});
    // With false the local pose is kept and the world pose follows from the parent: the offset
    // (0,0,1) turns into (1,0,0), and adding the parent's (10,0,0) gives (11,0,0).
    b->SetParent(a, false);
    // Local (0,0,1) under a parent turned 90 degrees about Y lands at +X.
    EXPECT_TRUE(ApproxEqual(b->Position(), {11, 0, 0}));
    EXPECT_EQ(Active().Find("A/B"), b);
}

TEST_F(LifecycleTest, FixedUpdateRunsAtTheFixedStepAndNotWhileTimeIsStopped) {
    class Counter : public Component {
        MS_COMPONENT(Counter)
      public:
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = Make("C")->AddComponent<Counter>();
    rt.RunSeconds(1.0);
    // One second divided by 0.02 s is 50 steps; the tolerance of one allows for a step that falls
    // just across the last frame boundary.
    EXPECT_NEAR(c->steps, 50, 1) << "0.02 s steps";
    Time::SetTimeScale(0);
    int before = c->steps;
    rt.RunSeconds(1.0);
    EXPECT_EQ(c->steps, before);
    Time::SetTimeScale(1);
    before = c->steps;
    // Unclamped, 30 s would ask for 1500 fixed steps in a single frame.
    rt.Step(30.0); // a long gap (back from the background) is clamped and not caught up
    EXPECT_LE(c->steps - before, rt.TimeData().maxPhysicsStepsPerFrame);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), rt.TimeData().maximumDeltaTime);
}

} // namespace
} // namespace engine::test
