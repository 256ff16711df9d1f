/*
 * Throws from each kind of place where the runtime calls game code and checks that the error is
 * logged under the right name while the frame carries on. Thrower raises the exception at a chosen
 * site, and a Recorder on a later object shows through the journal whether the remaining work
 * still ran. GuardedCall is also tested directly, for its return value and its log text.
 */
#include "CoreFixture.h"

#include "engine/core/Guard.h"
#include "engine/core/Sequence.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace engine::test {
namespace {

/// Not a std::exception: what game code written against other libraries may throw.
struct Oddity {};

// The last two sites have no hook in Thrower; the test posts or registers the throwing call
// itself.
enum class Site { Start, Update, LateUpdate, Pause, SequenceStep, Timer, MainThreadWork, System };

/// Throws an Oddity from the one place it is told to, counting how often it got there.
class Thrower : public Component {
    MS_COMPONENT(Thrower)
  public:
    Site site = Site::Update;
    int reached = 0;

    void Start() override {
        if (site == Site::Start) Throw();
        // Start only schedules here. The throw comes later, from the sequence or timer, and is
        // logged under the name given here, "Blink" or "Ring", not under Start.
        if (site == Site::SequenceStep) StartSequence(Step(), "Blink");
        if (site == Site::Timer) CallAfter("Ring", 0, [this] { Throw(); });
    }
    void Update() override {
        if (site == Site::Update) Throw();
    }
    void LateUpdate() override {
        if (site == Site::LateUpdate) Throw();
    }
    void OnApplicationPause(bool) override {
        if (site == Site::Pause) Throw();
    }
    TimedSequence Step() {
        // Waiting a frame first makes the throw happen when the sequence is resumed, outside
        // Start.
        co_await NextFrame();
        Throw();
    }
    void Throw() {
        // Counted before throwing, so reached proves that the code ran even though it never
        // returns normally.
        ++reached;
        throw Oddity{};
    }
};

class GuardTest : public CoreTest {};

TEST_F(GuardTest, AnExceptionThatIsNotAStdExceptionIsLoggedAndPlayGoesOn) {
    struct Case {
        Site site;
        const char* line;
    };
    const Case cases[] = {
        {Site::Start, "Thrower.Start: unknown exception"},
        {Site::Update, "Thrower.Update: unknown exception"},
        {Site::LateUpdate, "Thrower.LateUpdate: unknown exception"},
        {Site::Pause, "Thrower.OnApplicationPause: unknown exception"},
        {Site::SequenceStep, "Thrower.Blink: unknown exception"},
        {Site::Timer, "Thrower.Ring: unknown exception"},
        {Site::MainThreadWork, "main-thread work: unknown exception"},
        {Site::System, "system.Broken: unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh runtime per case keeps one case's thrower out of the next. The journal is
        // global, so it has to be cleared as well.
        Runtime local;
        Journal().clear();
        Scene& scene = local.Scenes().ActiveScene();
        auto* thrower = scene.CreateObject("T")->AddComponent<Thrower>();
        // Start reads the site, so it must be set before the first Step.
        thrower->site = c.site;
        auto r = std::make_unique<Recorder>();
        r->label = "after";
        scene.CreateObject("After")->AttachComponent(std::move(r));
        if (c.site == Site::MainThreadWork)
            local.MainThread().Post([thrower] { thrower->Throw(); });
        if (c.site == Site::System)
            local.AddSystem(SystemPhase::FrameEnd, "Broken", [thrower] { thrower->Throw(); });
        ExpectErrorLine(c.line);

        for (int frame = 0; frame < 3; ++frame)
            local.Step(1.0 / 30);
        if (c.site == Site::Pause) {
            // Pausing and resuming both call the hook, so it throws twice here.
            local.SetPaused(true);
            local.SetPaused(false);
        }

        EXPECT_GE(thrower->reached, 1) << "the throwing code never ran";
        // The frame went on: the other component got every Update, and a hook that threw runs
        // again the next frame.
        const auto& j = Journal();
        EXPECT_EQ(std::count(j.begin(), j.end(), "after.Update"), 3);
        EXPECT_EQ(std::count(j.begin(), j.end(), "after.LateUpdate"), 3);
        // Only these sites are visited every frame, hence three throws in three frames; Start, the
        // timer, the sequence and the posted work run once.
        if (c.site == Site::Update || c.site == Site::LateUpdate || c.site == Site::System) {
            EXPECT_EQ(thrower->reached, 3);
        }
        EXPECT_FALSE(thrower->IsDestroyed());
    }
}

TEST_F(GuardTest, GuardedCallSaysWhetherTheCallReturned) {
    int ran = 0;
    EXPECT_TRUE(GuardedCall("Owner", "Fine", [&] { ++ran; }));
    ExpectErrorLine("Owner.Std: bad value");
    EXPECT_FALSE(GuardedCall("Owner", "Std", [&] { throw std::runtime_error("bad value"); }));
    ExpectErrorLine("work: unknown exception");
    // With an empty owner the line starts at the call's name, without a leading dot. A thrown int
    // has no message, so it is logged as unknown.
    EXPECT_FALSE(GuardedCall({}, "work", [&] { throw 7; }));
    EXPECT_EQ(ran, 1);
}

} // namespace
} // namespace engine::test
