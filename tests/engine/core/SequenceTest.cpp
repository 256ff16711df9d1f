/*
 * Checks when coroutines and delayed calls owned by a component resume, and what ends them. A
 * started sequence runs up to its first wait at once and goes on during a later rt.Step(),
 * depending on the clock it waits for. Timed sequences stop when their object is deactivated,
 * while delay sequences and CallAfter go on through that and end with their scene or their
 * component. The component writes to an event list owned by the fixture, with frame numbers, so
 * tests can tell in which frame something happened.
 */
#include "CoreFixture.h"

#include "engine/core/Sequence.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

class Sequencer : public Component {
    MS_COMPONENT(Sequencer)
  public:
    std::vector<std::string>* out = nullptr;
    bool flag = false;

    // Waits exactly once, in the way asked for, and brackets the wait with two events. The end
    // event carries the frame number because the frame of resumption is what the tests measure.
    TimedSequence Steps(std::string name, WaitKind kind, double amount) {
        out->push_back(name + ":begin");
        switch (kind) {
        case WaitKind::GameSeconds:
            co_await WaitForSeconds(amount);
            break;
        case WaitKind::RealSeconds:
            co_await WaitForRealSeconds(amount);
            break;
        case WaitKind::NextFrame:
            co_await NextFrame();
            break;
        case WaitKind::EndOfFrame:
            co_await EndOfFrame();
            break;
        case WaitKind::FixedStep:
            co_await NextFixedStep();
            break;
        case WaitKind::Until:
            // The condition reads the member through this each time it is polled, so a test can
            // set flag from outside while the sequence is suspended.
            co_await WaitUntil([this] { return flag; });
            break;
        default:
            break;
        }
        out->push_back(name + ":end@" + std::to_string(Time::FrameCount()));
    }

    // The name is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference could dangle once the caller has returned. The target is a Ref for a similar
    // reason: it may be destroyed during the delay and is looked up again afterwards.
    DelaySequence Later(std::string name, int ms, Ref<SceneObject> target) {
        co_await Delay(ms);
        out->push_back(name + ":delay-end");
        if (SceneObject* t = target.Get()) t->SetActive(false);
    }

    void LateUpdate() override {
        // A Sequencer built by a scene builder has no event list until the test hands it one, so
        // frames before that must write nothing.
        if (out) out->push_back("late@" + std::to_string(Time::FrameCount()));
    }
};

class SequenceTest : public CoreTest {
  protected:
    // Adds a Sequencer to the given object, or to a new one, and points it at the fixture's list.
    // Steps and Later write through that pointer unchecked, so it has to be set before either is
    // started.
    Sequencer* MakeSequencer(SceneObject* o = nullptr) {
        auto* s = (o ? o : Make("S"))->AddComponent<Sequencer>();
        s->out = &events;
        return s;
    }
    bool Has(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    bool HasPrefix(const std::string& p) const {
        // rfind with position 0 matches only at the start of the string, so "w:end" finds
        // "w:end@31" whatever the frame number.
        return std::any_of(events.begin(), events.end(), [&](auto& e) { return e.rfind(p, 0) == 0; });
    }
    std::vector<std::string> events;
};

TEST_F(SequenceTest, RunsSynchronouslyUpToItsFirstWait) {
    auto* s = MakeSequencer();
    s->StartSequence(s->Steps("a", WaitKind::NextFrame, 0));
    EXPECT_THAT(events, ElementsAre("a:begin"));
}

// One row of the wait table: start a wait under the given time scale, run the given number of
// frames, and see whether it has ended.
struct WaitCase {
    const char* name;
    WaitKind kind;
    double amount;
    float timeScale;
    int framesToRun;
    bool endsByThen;
};

class WaitKindTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKindTest, ResumesWhenItsClockSaysSo) {
    const WaitCase& c = GetParam();
    auto* s = MakeSequencer();
    rt.Step();
    Time::SetTimeScale(c.timeScale);
    s->StartSequence(s->Steps("w", c.kind, c.amount));
    rt.RunFrames(c.framesToRun);
    EXPECT_EQ(HasPrefix("w:end"), c.endsByThen) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitKindTest,
    ::testing::Values(
        WaitCase{"game seconds, not yet", WaitKind::GameSeconds, 0.5, 1, 29, false},
        WaitCase{"game seconds, due", WaitKind::GameSeconds, 0.5, 1, 31, true},
        WaitCase{"game seconds stop at time scale 0", WaitKind::GameSeconds, 0.1, 0, 120, false},
        WaitCase{"real seconds go on at time scale 0", WaitKind::RealSeconds, 0.5, 0, 31, true},
        WaitCase{"zero seconds is one frame", WaitKind::GameSeconds, 0, 1, 1, true},
        WaitCase{"next frame", WaitKind::NextFrame, 0, 1, 1, true},
        WaitCase{"physics step", WaitKind::FixedStep, 0, 1, 2, true},
        WaitCase{"physics step never comes at time scale 0", WaitKind::FixedStep, 0, 0, 30, false},
        WaitCase{"condition never true", WaitKind::Until, 0, 1, 30, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces and commas of
        // the readable name are replaced. The cast matters because isalnum is undefined for
        // negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SequenceTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto* s = MakeSequencer();
    rt.Step();
    // Drops the late@ line of the warm-up frame, which would otherwise come first in the exact
    // list below.
    events.clear();
    s->StartSequence(s->Steps("e", WaitKind::EndOfFrame, 0));
    rt.Step();
    // Read after the step, the counter still holds the number of the frame just run, so both
    // events must carry this same number.
    const std::string frame = std::to_string(Time::FrameCount());
    EXPECT_THAT(events, ElementsAre("e:begin", "late@" + frame, "e:end@" + frame));
}

TEST_F(SequenceTest, WaitUntilResumesOnTheFrameTheConditionHolds) {
    auto* s = MakeSequencer();
    s->StartSequence(s->Steps("u", WaitKind::Until, 0));
    rt.RunFrames(5);
    EXPECT_FALSE(Has("u:end@5"));
    s->flag = true;
    rt.Step();
    // The first step of a test is frame 1. Five steps pass with the flag down, so the sixth is the
    // first one that can see it raised.
    EXPECT_TRUE(Has("u:end@6"));
}

TEST_F(SequenceTest, DeactivatingTheOwnerStopsItButDisablingTheComponentDoesNot) {
    auto* s = MakeSequencer();
    s->StartSequence(s->Steps("kept", WaitKind::NextFrame, 0));
    // Only the component is switched off here; its object stays active, and that is what a timed
    // sequence depends on.
    s->SetEnabled(false);
    rt.Step();
    EXPECT_TRUE(Has("kept:end@1"));

    s->SetEnabled(true);
    s->StartSequence(s->Steps("stopped", WaitKind::NextFrame, 0));
    s->GetObject().SetActive(false);
    // Shown again before any frame runs. The sequence must still be gone, so deactivation ends it
    // for good instead of pausing it.
    s->GetObject().SetActive(true);
    rt.RunFrames(3);
    EXPECT_FALSE(HasPrefix("stopped:end"));
}

TEST_F(SequenceTest, StartOnInactiveObjectIsRefusedAndNamedStopWorks) {
    auto* s = MakeSequencer();
    // The second argument is the name used to query and stop the sequence; it is separate from the
    // "named" prefix of its events.
    s->StartSequence(s->Steps("named", WaitKind::GameSeconds, 0.1), "Blink");
    EXPECT_TRUE(s->IsSequenceRunning("Blink"));
    s->StopSequence("Blink");
    EXPECT_FALSE(s->IsSequenceRunning("Blink"));
    rt.RunFrames(20);
    EXPECT_FALSE(HasPrefix("named:end"));

    s->GetObject().SetActive(false);
    // Steps is called to build the argument, so the missing begin event also shows that the body
    // does not run until StartSequence accepts it. The returned 0 stands for a refused start.
    EXPECT_EQ(s->StartSequence(s->Steps("refused", WaitKind::NextFrame, 0)), 0u);
    EXPECT_FALSE(Has("refused:begin"));
}

TEST_F(SequenceTest, CallAfterRunsWhileInactiveCanBeCancelledAndEndsWithItsComponent) {
    auto* s = MakeSequencer();
    int calls = 0;
    s->CallAfter("Tick", 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "a zero delay still waits for a later frame";
    s->GetObject().SetActive(false);
    rt.Step();
    EXPECT_EQ(calls, 1) << "keeps running while the object is inactive";

    // Each callback adds a different power of ten, so a wrong total would tell which one ran: 11
    // the cancelled call, 101 the orphaned one.
    s->CallAfter("Cancelled", 0.1f, [&] { calls += 10; });
    EXPECT_TRUE(s->IsCallPending("Cancelled"));
    s->CancelCallAfter("Cancelled");
    s->CallAfter("Orphan", 0.1f, [&] { calls += 100; });
    // Destroys the component while "Orphan" is still pending; the 20 frames after it are well
    // beyond its 0.1 s delay.
    Destroy(s);
    rt.RunFrames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, DelaySequenceIgnoresTimeScaleAndSurvivesDeactivation) {
    auto* s = MakeSequencer();
    SceneObject* target = Make("Target");
    Time::SetTimeScale(0);
    s->StartDelaySequence(s->Later("d", 500, target));
    s->GetObject().SetActive(false);
    // At about 1/60 s a frame, 29 frames are 483 ms, just short of the 500 ms delay; two more
    // bring it to 517 ms.
    rt.RunFrames(29);
    EXPECT_FALSE(Has("d:delay-end"));
    rt.RunFrames(2);
    EXPECT_TRUE(Has("d:delay-end"));
    EXPECT_FALSE(target->ActiveSelf());
}

TEST_F(SequenceTest, DelaySequenceEndsWithItsSceneButASurvivorsGoesOn) {
    auto& scenes = rt.Scenes();
    scenes.Register(1, "Level", [](Scene& s) {
        s.CreateObject("Starter")->AddComponent<Sequencer>();
        s.CreateObject("Target");
        return true;
    });
    scenes.Register(2, "Next", [](Scene& s) {
        s.CreateObject("Target");
        return true;
    });
    scenes.LoadScene(1);
    rt.Step();
    auto* levelSeq = FindObjectOfType<Sequencer>();
    // The builder leaves this null, so it has to be set before the sequence is started.
    levelSeq->out = &events;
    SceneObject* survivor = Make("Survivor");
    scenes.DontDestroyOnLoad(*survivor);
    auto* keeper = MakeSequencer(survivor);

    // Both scenes hold an object named "Target". This sequence gets the one from the first scene,
    // and its namesake in the next scene must stay active.
    levelSeq->StartDelaySequence(levelSeq->Later("level", 300, scenes.FindObject("Target")));
    // A null target makes this sequence only record its event, which is enough to show that the
    // survivor's delay ran to its end.
    keeper->StartDelaySequence(keeper->Later("keeper", 300, nullptr));
    scenes.LoadScene(2);
    // The switch happens at the end of the first of these frames, and the rest run far past the
    // 300 ms, so a sequence that was not ended would have resumed.
    rt.RunFrames(40);
    EXPECT_FALSE(Has("level:delay-end")) << "the level's sequence must not act on the next scene";
    EXPECT_TRUE(scenes.FindObject("Target")->ActiveSelf());
    EXPECT_TRUE(Has("keeper:delay-end"));
}

} // namespace
} // namespace engine::test
