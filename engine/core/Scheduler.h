#pragma once
// Runs the timed sequences, delay sequences and delayed calls of one runtime. Game code reaches
// it through Component (StartSequence, StartDelaySequence, CallAfter).

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
  public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;

    SequenceId StartTimed(Component& owner, TimedSequence sequence, const std::string& name);
    void StartDelay(Component& starter, DelaySequence sequence);
    void Stop(SequenceId id);
    void StopNamed(const Component& owner, const std::string& name);
    /// Stops the timed sequences of `owner` (not its delay sequences or delayed calls).
    void StopAllTimed(const Component& owner);
    [[nodiscard]] bool IsRunning(const Component& owner, const std::string& name) const;

    void CallAfter(Component& owner, const std::string& name, double gameSeconds, std::function<void()> fn);
    void CancelCall(const Component& owner, const std::string& name);
    [[nodiscard]] bool IsCallPending(const Component& owner, const std::string& name) const;

    /// Ends everything `component` owns or started; called when it is destroyed.
    void ForgetComponent(const Component& component);

    // [SECTION] Frame phases
    void RunDelays(double wallMs);
    void RunFixedStep();
    /// Next-frame, game- and real-time, until-waits and delayed calls.
    void RunFramePhase();
    void RunEndOfFrame();

    [[nodiscard]] int RunningCount() const;
    /// Destroys every sequence and call without running it (shutdown).
    void Clear();

  private:
    struct Entry {
        SequenceId id = 0;
        std::coroutine_handle<> handle;
        detail::SequencePromiseBase* promise = nullptr;
        Handle owner;
        std::string name;
        std::string ownerType;
        bool delay = false;
        WaitKind wait = WaitKind::None;
        double dueAt = 0;
        int64_t suspendFrame = 0;
        std::function<bool()> predicate;
        bool running = false;
        bool cancelled = false;
        bool finished = false;
    };
    struct Call {
        Handle owner;
        std::string name;
        std::string ownerType;
        double dueAt = 0;
        int64_t startFrame = 0;
        std::function<void()> fn;
        bool finished = false;
    };

    SequenceId Add(Component& owner, std::coroutine_handle<> h, detail::SequencePromiseBase* p,
                   const std::string& name, bool delay);
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Cancel(Entry& e);
    void Compact();
    template <class Pred>
    void ResumeWhere(Pred ready);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Call>> calls_;
    SequenceId nextId_ = 1;
    int depth_ = 0; // nested resumes; compaction waits for the outermost
};

} // namespace engine
