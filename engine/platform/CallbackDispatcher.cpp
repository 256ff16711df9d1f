/*
 * Runs callbacks after a delay, on a worker thread or on the main thread. Schedule puts a task in
 * State; from there either RunWorker waits for its due time, or, in Deterministic mode, PumpNow
 * collects it at the end of a frame. Worker delivery calls the task directly, while the other two
 * post a wrapper to the main-thread queue that checks again for a cancel or stop. One mutex guards
 * the task maps and flags and is released while a callback runs. The dispatcher's destructor, Stop
 * and the runtime's quit listener all end in StopNow, after which Schedule refuses work.
 */
#include "engine/platform/CallbackDispatcher.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cassert>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Wall-clock sums of frame times drift by rounding; a callback due within this of "now" is due.
constexpr double kDueSlackSeconds = 1e-6;

struct Task {
    CallbackDispatcher::TaskId id = 0;
    double due = 0;
    std::function<void()> fn;
    bool cancelled = false; // guarded by State::mutex
};
} // namespace

// Held by shared_ptr, apart from the dispatcher, because the worker thread and the wrappers
// already posted may outlast the dispatcher and still need the mutex and flags.
struct CallbackDispatcher::State : std::enable_shared_from_this<State> {
    std::string name;
    CallbackDelivery delivery = CallbackDelivery::MainThread;
    MainThreadQueue* queue = nullptr; // cleared when stopped
    const TimeState* time = nullptr;  // Deterministic: the runtime's clocks; cleared when stopped
    double lastWallMs = 0;            // Deterministic: the clock seen last, for reads after a stop
    std::thread::id mainThread;
    std::chrono::steady_clock::time_point epoch;
    Connection onQuit;

    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable idle;
    // The key pairs due time with id, and ids only grow, so tasks due at the same moment keep the
    // order in which they were scheduled.
    std::map<std::pair<double, TaskId>, std::shared_ptr<Task>> pending; // due order, then FIFO
    std::unordered_map<TaskId, std::shared_ptr<Task>> live;             // pending or posted
    TaskId nextId = 1;
    bool stopped = false;
    bool busy = false; // the worker is running or posting a callback
    std::thread worker;

    double SteadyNow() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch).count();
    }
    // Caller holds the mutex in Deterministic mode only for the fallback value.
    double Now() const {
        if (delivery != CallbackDelivery::Deterministic) return SteadyNow();
        return (time ? time->wallClockMs : lastWallMs) / 1000.0;
    }

    // The callback as the main thread runs it: skipped when cancelled or stopped meanwhile.
    std::function<void()> MainThreadWrapper(const std::shared_ptr<Task>& task) {
        return [self = shared_from_this(), task] {
            {
                std::lock_guard lock(self->mutex);
                if (self->stopped || task->cancelled) return;
                // Leaves live before fn runs, so a Cancel from inside the callback returns false.
                // fn itself runs without the mutex and may therefore call Schedule or Cancel.
                self->live.erase(task->id);
            }
            task->fn();
        };
    }

    void RunWorker() {
        std::unique_lock lock(mutex);
        while (!stopped) {
            if (pending.empty()) {
                idle.notify_all();
                wake.wait(lock);
                continue;
            }
            auto first = pending.begin();
            const double wait = first->first.first - SteadyNow();
            if (wait > 0) {
                // The wait may end early because Schedule added a task or a stop came, so the loop
                // starts over and picks the earliest task again.
                wake.wait_for(lock, std::chrono::duration<double>(wait));
                continue;
            }
            std::shared_ptr<Task> task = first->second;
            pending.erase(first);
            // The task has left pending but is not finished; busy keeps WaitUntilIdle from
            // returning in this gap.
            busy = true;
            if (delivery == CallbackDelivery::WorkerThread) {
                live.erase(task->id);
                lock.unlock();
                GuardedCall(name, "callback", task->fn);
                lock.lock();
            } else {
                // StopNow clears queue under the mutex, so the pointer is copied before unlocking.
                MainThreadQueue* target = queue;
                std::function<void()> work = MainThreadWrapper(task);
                lock.unlock();
                // Stop() joins this thread before the runtime's queue can go away.
                if (target) target->Post(std::move(work));
                lock.lock();
            }
            busy = false;
            idle.notify_all();
        }
        idle.notify_all();
    }

    // Can be called repeatedly: worker is moved out under the lock, so a second call finds nothing
    // to join, and lastWallMs is not read again from a cleared clock. The join must come after the
    // lock is released, since the worker needs the mutex to leave its loop.
    void StopNow() {
        std::thread toJoin;
        {
            std::lock_guard lock(mutex);
            if (!stopped && time) lastWallMs = time->wallClockMs;
            stopped = true;
            pending.clear();
            live.clear();
            queue = nullptr;
            time = nullptr;
            toJoin = std::move(worker);
        }
        wake.notify_all();
        idle.notify_all();
        if (!toJoin.joinable()) return;
        // A callback on the worker may drop the last owner; the thread then ends on its own,
        // holding the state alive through its own reference.
        if (toJoin.get_id() == std::this_thread::get_id())
            toJoin.detach();
        else
            toJoin.join();
    }

    void PumpNow(double nowMs) {
        std::vector<std::shared_ptr<Task>> due;
        MainThreadQueue* target = nullptr;
        {
            std::lock_guard lock(mutex);
            if (stopped) return;
            lastWallMs = nowMs;
            target = queue;
            // A task due at 0.5 s still runs when the clock reads 0.4999995 s, because the slack
            // lifts that to 0.5000005.
            const double now = nowMs / 1000.0 + kDueSlackSeconds;
            while (!pending.empty() && pending.begin()->first.first <= now) {
                due.push_back(pending.begin()->second);
                pending.erase(pending.begin());
            }
        }
        if (!target) return;
        // Posted after the mutex is released and in due order. The wrapper checks for cancellation
        // again, so a task can still be cancelled between this post and its turn on the main
        // thread.
        for (const auto& task : due)
            target->Post(MainThreadWrapper(task));
    }
};

const char* CallbackDeliveryName(CallbackDelivery delivery) {
    switch (delivery) {
    case CallbackDelivery::WorkerThread:
        return "worker-thread";
    case CallbackDelivery::MainThread:
        return "main-thread";
    case CallbackDelivery::Deterministic:
        return "deterministic";
    }
    return "?";
}

CallbackDelivery MainThreadDelivery(CallbackDelivery delivery) {
    // Keeps Deterministic and turns WorkerThread into MainThread, for callers whose callbacks must
    // arrive on the main thread.
    return delivery == CallbackDelivery::Deterministic ? delivery : CallbackDelivery::MainThread;
}

CallbackDispatcher::CallbackDispatcher(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::shared_ptr<CallbackDispatcher> CallbackDispatcher::Create(Runtime& runtime, CallbackDelivery delivery,
                                                               std::string name) {
    auto state = std::make_shared<State>();
    state->name = std::move(name);
    state->delivery = delivery;
    state->queue = &runtime.MainThread();
    state->mainThread = std::this_thread::get_id();
    state->epoch = std::chrono::steady_clock::now();
    if (delivery == CallbackDelivery::Deterministic) {
        state->time = &runtime.TimeData();
        state->lastWallMs = runtime.TimeData().wallClockMs;
    }

    // The quit listener and the frame system hold only this weak pointer, so they do not keep the
    // state alive; once it is gone, lock() gives null and they do nothing.
    std::weak_ptr<State> weak = state;
    state->onQuit = runtime.AddQuitListener([weak] {
        if (auto s = weak.lock()) s->StopNow();
    });
    if (delivery == CallbackDelivery::Deterministic) {
        // End of the frame: callbacks made due by this frame's clock, and those scheduled during
        // it with no delay, run at the start of the next frame.
        Runtime* rt = &runtime; // the system belongs to the runtime, so it never outlives it
        runtime.AddSystem(SystemPhase::FrameEnd, "callbacks: " + state->name, [weak, rt] {
            if (auto s = weak.lock()) s->PumpNow(rt->TimeData().wallClockMs);
        });
    }
    return std::shared_ptr<CallbackDispatcher>(new CallbackDispatcher(std::move(state)));
}

CallbackDispatcher::~CallbackDispatcher() {
    state_->StopNow();
}

CallbackDispatcher::TaskId CallbackDispatcher::Schedule(double delaySeconds, std::function<void()> fn) {
    State& s = *state_;
    if (delaySeconds < 0) delaySeconds = 0;
    std::lock_guard lock(s.mutex);
    // Ids start at 1, so 0 never names a task, and Cancel(0) just returns false.
    if (s.stopped) return 0;
    assert((s.delivery != CallbackDelivery::Deterministic || std::this_thread::get_id() == s.mainThread) &&
           "deterministic callbacks are scheduled on the main thread");
    auto task = std::make_shared<Task>();
    task->id = s.nextId++;
    task->due = s.Now() + delaySeconds;
    task->fn = std::move(fn);
    s.pending.emplace(std::make_pair(task->due, task->id), task);
    s.live.emplace(task->id, task);
    if (s.delivery != CallbackDelivery::Deterministic) {
        // The thread starts with the first scheduled task, so an unused dispatcher has none. Its
        // lambda owns a reference to the state, which keeps the state alive until RunWorker
        // returns.
        if (!s.worker.joinable()) s.worker = std::thread([self = state_] { self->RunWorker(); });
        s.wake.notify_one();
    }
    return task->id;
}

bool CallbackDispatcher::Cancel(TaskId id) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    auto it = s.live.find(id);
    if (it == s.live.end()) return false;
    it->second->cancelled = true;
    // Does nothing for a task already posted to the main thread; there the cancelled flag set
    // above makes the wrapper skip it.
    s.pending.erase(std::make_pair(it->second->due, id));
    s.live.erase(it);
    return true;
}

double CallbackDispatcher::NowSeconds() const {
    std::lock_guard lock(state_->mutex);
    return state_->Now();
}

CallbackDelivery CallbackDispatcher::Delivery() const {
    return state_->delivery;
}

const std::string& CallbackDispatcher::Name() const {
    return state_->name;
}

size_t CallbackDispatcher::PendingCount() const {
    std::lock_guard lock(state_->mutex);
    // Counts live, not pending, so callbacks posted to the main thread but not yet run are
    // included.
    return state_->live.size();
}

void CallbackDispatcher::WaitUntilIdle() const {
    State& s = *state_;
    if (s.delivery == CallbackDelivery::Deterministic) return;
    std::unique_lock lock(s.mutex);
    // Tasks due later count too: one scheduled 5 s ahead holds the caller until it has been
    // handled. With MainThread delivery, idle means that the callbacks were posted, not that they
    // ran.
    s.idle.wait(lock, [&] { return s.stopped || (s.pending.empty() && !s.busy); });
}

void CallbackDispatcher::Stop() {
    state_->StopNow();
}

bool CallbackDispatcher::IsStopped() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopped;
}

void CallbackDispatcher::Pump(double nowMs) {
    if (state_->delivery != CallbackDelivery::Deterministic) return;
    state_->PumpNow(nowMs);
}

} // namespace engine
