#pragma once
// Runtime: one running game. It owns the scenes, the clocks, the scheduler and the main-thread
// queue, and steps frames. Headless, every frame advances the clocks by a fixed frame time; in
// a window the host passes the measured frame time.
//
// One frame, in this order (documented here once, tested in tests/engine/core):
//   1. drain the main-thread queue; resume due delay sequences (wall clock)
//   2. Input systems; advance background scene loads
//   3. physics steps at the fixed step, from accumulated scaled time (none while the time
//      scale is 0 or the application is paused, when game time stands still too; at most
//      maxPhysicsStepsPerFrame): FixedUpdate, Physics systems (which
//      deliver trigger and collision events), sequences waiting for the physics step
//   4. Start for components enabled since the last frame, then Update
//   5. sequences waiting for the next frame, game or real seconds, or a condition; CallAfter
//   6. Animation systems (clip events, then the IK pass)
//   7. LateUpdate
//   8. OnGUI, then Overlay systems (UI layout and the overlay pass)
//   9. Render systems (windowed only)
//  10. sequences waiting for the end of the frame
//  11. deferred destroys are freed
//  12. a pending scene switch
// Hooks of one kind run in the order their components were enabled.

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentListBase;

struct RuntimeConfig {
    /// Fixed frame time of headless runs.
    double frameTime = 1.0 / 60.0;
    uint64_t seed = 1;
    /// Calendar time at start (seconds since the Unix epoch, UTC); 0 = now for a windowed run,
    /// 2026-01-01 00:00 UTC for headless runs so they are reproducible.
    double epochAtStart = 0;
    bool headless = true;
};

enum class SystemPhase { FrameStart, Input, Physics, Animation, Overlay, Render, FrameEnd };

class Runtime {
  public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime of this process (the most recently created live one); asserts when none.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    [[nodiscard]] SceneManager& Scenes() { return scenes_; }
    [[nodiscard]] Scheduler& Sequences() { return scheduler_; }
    [[nodiscard]] MainThreadQueue& MainThread() { return mainThread_; }
    [[nodiscard]] TimeState& TimeData() { return time_; }
    [[nodiscard]] const RuntimeConfig& Config() const { return config_; }

    // [SECTION] Stepping
    /// One frame of `realDt` seconds (headless: the fixed frame time).
    void Step(double realDt);
    void Step() { Step(config_.frameTime); }
    void RunFrames(int frames);
    /// Steps whole frames until `seconds` of real time have passed.
    void RunSeconds(double seconds);
    /// Moves the real and wall clocks without a frame (time spent in the background).
    void AdvanceClocks(double seconds);

    // [SECTION] Application state
    /// Background (true) / foreground (false): OnApplicationPause on every active component.
    /// While paused, frames still run but game time and physics stand still.
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
    /// Listeners run on pause/resume and at quit (the prefs store flushes there), while their
    /// Connection is kept.
    Connection AddPauseListener(std::function<void(bool paused)> fn) { return paused_signal_.Connect(std::move(fn)); }
    Connection AddQuitListener(std::function<void()> fn) { return quit_.Connect(std::move(fn)); }
    /// Runs the quit listeners once (flush and close); the destructor calls it too.
    void Shutdown();

    // [SECTION] Systems and services
    void AddSystem(SystemPhase phase, std::string name, std::function<void()> fn);
    /// A service by type (prefs store, ad networks, analytics…), shared by everything in the run.
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    [[nodiscard]] T* GetService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(it->second).get();
    }

  private:
    friend class Lifecycle;
    struct System {
        SystemPhase phase;
        std::string name;
        std::function<void()> fn;
    };
    void RunSystems(SystemPhase phase);
    void RunHookList(uint32_t bit);

    RuntimeConfig config_;
    TimeState time_;
    SceneManager scenes_;
    Scheduler scheduler_;
    MainThreadQueue mainThread_;
    std::vector<std::unique_ptr<System>> systems_; // each at a fixed address while it runs
    std::unordered_map<std::type_index, std::any> services_;
    Signal<bool> paused_signal_{"pause listener"};
    Signal<> quit_{"quit listener"};
    double physicsAccumulator_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    Runtime* previous_ = nullptr;

    // Frame lists (Lifecycle.cpp): components in enable order per hook, compacted lazily.
    bool listsDirty_ = false; // a component left the enabled state since the last compaction
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_, fixedList_, lateList_, guiList_;
    // Enabled components by type, for the systems that serve them (ComponentList.h).
    std::vector<std::pair<const std::type_info*, std::unique_ptr<ComponentListBase>>> componentLists_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
};

} // namespace engine
