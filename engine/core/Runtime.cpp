/*
 * Steps the game one frame at a time: it moves the clocks, then runs systems, component hooks,
 * sequences and scene work in a fixed order. A new runtime becomes the current one and remembers
 * the one before it, and the time accessors at the end work on the current runtime's clock data.
 * Systems go through a guarded call, in the order they were added within a phase.
 */
#include "engine/core/Runtime.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Guard.h"
#include "engine/core/LifecycleInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"

#include <cassert>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
Runtime* g_current = nullptr;
constexpr double kHeadlessEpoch = 1767225600.0; // 2026-01-01 00:00:00 UTC
} // namespace

Runtime::Runtime(RuntimeConfig config) : config_(config) {
    previous_ = g_current;
    g_current = this;
    StaticState::ResetAll();
    Random::Seed(config_.seed);
    if (config_.epochAtStart > 0)
        time_.epochAtStart = config_.epochAtStart;
    else if (config_.headless)
        time_.epochAtStart = kHeadlessEpoch;
    else
        time_.epochAtStart =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    time_.wallClockMs = 0;
}

// The order matters: quit listeners run while the scenes still exist, and UnloadAll looks up the
// current runtime to flush destroyed objects, so g_current is handed back last.
Runtime::~Runtime() {
    Shutdown();
    scenes_.UnloadAll();
    scheduler_.Clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine runtime exists");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

void Runtime::AddSystem(SystemPhase phase, std::string name, std::function<void()> fn) {
    systems_.push_back(std::make_unique<System>(System{phase, std::move(name), std::move(fn)}));
}

void Runtime::RunSystems(SystemPhase phase) {
    // The size is read again on each turn, so a system that adds another for the same phase gets
    // it run in this same pass.
    for (size_t i = 0; i < systems_.size(); ++i) {
        // By reference, not a copy: a system added meanwhile moves the pointers, not this one.
        const System& system = *systems_[i];
        if (system.phase != phase) continue;
        GuardedCall("system", system.name, system.fn);
    }
}

void Runtime::RunHookList(uint32_t bit) {
    Lifecycle::RunHooks(*this, bit);
}

void Runtime::Step(double realDt) {
    if (realDt < 0) realDt = 0;
    TimeState& t = time_;
    const double clamped = std::min(realDt, static_cast<double>(t.maximumDeltaTime));
    t.frameCount += 1;
    // The real and wall clocks take the whole gap, while the game sees the clamped one. With
    // realDt 2, a maximum of 0.1 and a scale of 0.5, realTime grows by 2, unscaledDeltaTime is 0.1
    // and deltaTime is 0.05.
    t.realTime += realDt;
    t.wallClockMs += realDt * 1000.0;
    t.unscaledDeltaTime = static_cast<float>(clamped);
    // A paused application (in the background, or behind a full-screen ad) keeps its real and
    // wall clocks but its game stands still, as on a phone.
    const double scale = paused_ ? 0.0 : t.timeScale;
    t.deltaTime = static_cast<float>(clamped * scale);
    t.gameTime += t.deltaTime;

    // 1. queued work and due delay sequences
    mainThread_.Drain();
    scheduler_.RunDelays(t.wallClockMs);
    RunSystems(SystemPhase::FrameStart);

    // 2. input and background loads
    RunSystems(SystemPhase::Input);
    scenes_.AdvanceBackgroundLoads(realDt);

    // 3. physics steps
    if (scale > 0) {
        // Left-over time carries into the next frame. With a fixed step of 0.02, a deltaTime of
        // 0.05 gives two steps and leaves 0.01; the 1e-7 margin keeps rounding from delaying a
        // step that is due.
        physicsAccumulator_ += t.deltaTime;
        int steps = 0;
        while (physicsAccumulator_ >= t.fixedDeltaTime - 1e-7) {
            if (steps >= t.maxPhysicsStepsPerFrame) {
                physicsAccumulator_ = 0; // a long gap is not caught up
                break;
            }
            // While this is set, Time::DeltaTime reports the fixed step to hooks, physics systems
            // and sequences alike.
            t.inFixedStep = true;
            RunHookList(kHookFixedUpdate);
            RunSystems(SystemPhase::Physics);
            scheduler_.RunFixedStep();
            t.inFixedStep = false;
            physicsAccumulator_ -= t.fixedDeltaTime;
            ++steps;
        }
    }

    // 4-5. Start, Update, sequences and delayed calls
    Lifecycle::RunStarts(*this);
    RunHookList(kHookUpdate);
    scheduler_.RunFramePhase();

    // 6-8. animation, late update, overlay
    RunSystems(SystemPhase::Animation);
    RunHookList(kHookLateUpdate);
    RunHookList(kHookOnGUI);
    RunSystems(SystemPhase::Overlay);

    // 9-12. render, end of frame, destroys, scene switch
    RunSystems(SystemPhase::Render);
    scheduler_.RunEndOfFrame();
    RunSystems(SystemPhase::FrameEnd);
    Lifecycle::FlushDestroyed(*this);
    scenes_.ApplyPendingSwitch();
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step();
}

void Runtime::RunSeconds(double seconds) {
    // Rounds up to whole frames; the 1e-9 keeps rounding error from adding one. At 1/60, 0.5
    // seconds gives 30 frames and 0.51 gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / config_.frameTime - 1e-9));
    RunFrames(frames);
}

void Runtime::AdvanceClocks(double seconds) {
    time_.realTime += seconds;
    time_.wallClockMs += seconds * 1000.0;
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Set before the broadcast, so hooks and listeners that ask IsPaused get the new state.
    paused_ = paused;
    Lifecycle::BroadcastPause(*this, paused);
    paused_signal_.Emit(paused);
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set before emitting, so a listener that calls Shutdown again, or the destructor later, does
    // not run the listeners twice.
    shutDown_ = true;
    quit_.Emit();
}

// [SECTION] Time accessors

TimeState& Time::State() {
    // Keeps the accessors usable with no runtime; values set here are not carried into one created
    // later.
    static TimeState fallback;
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->TimeData() : fallback;
}

float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
double Time::GameTime() {
    return State().gameTime;
}
double Time::RealTime() {
    return State().realTime;
}
double Time::WallClockMs() {
    return State().wallClockMs;
}
double Time::UtcNowSeconds() {
    // The calendar follows the stepped clock: with the headless default start and a realTime of 90
    // it reads 00:01:30 on 2026-01-01.
    return State().epochAtStart + State().realTime;
}
double Time::LocalNowSeconds() {
    return UtcNowSeconds() + State().utcOffsetSeconds;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Step reads the scale once near its start, so a change made by a hook takes effect in the
    // next frame.
    State().timeScale = std::max(0.0f, scale);
}
int64_t Time::FrameCount() {
    return State().frameCount;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
void Time::SetScreenSleepAllowed(bool allowed) {
    State().screenSleepAllowed = allowed;
}

} // namespace engine
