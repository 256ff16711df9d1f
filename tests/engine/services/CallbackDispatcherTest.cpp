// How stand-in callbacks reach the game: due order and frames in deterministic runs, cancelling,
// stopping with the runtime, and threaded delivery that lands on the main thread exactly once.

#include "engine/platform/CallbackDispatcher.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Ran = std::vector<std::pair<std::string, std::int64_t>>; // name, frame it ran in

TEST(CallbackDispatcher, DeterministicCallbacksRunInDueOrderAtTheStartOfTheFrameAfterTheirDueFrame) {
    Runtime rt; // 1/60 s frames
    auto d = CallbackDispatcher::Create(rt, CallbackDelivery::Deterministic, "test");
    Ran ran;
    auto note = [&](std::string name) { return [&ran, name] { ran.push_back({name, Time::FrameCount()}); }; };
    d->Schedule(0.5, note("b"));
    d->Schedule(0.1, note("a"));
    d->Schedule(0.5, note("c")); // same due time as b: after b
    rt.RunFrames(40);
    // 0.1 s is reached in frame 6 and 0.5 s in frame 30; each runs when the next frame starts.
    EXPECT_EQ(ran, (Ran{{"a", 7}, {"b", 31}, {"c", 31}}));
    EXPECT_EQ(d->PendingCount(), 0u);
}

TEST(CallbackDispatcher, NoDelayWorkScheduledDuringAFrameRunsAtTheStartOfTheNext) {
    Runtime rt;
    auto d = CallbackDispatcher::Create(rt, CallbackDelivery::Deterministic, "test");
    Ran ran;
    rt.AddSystem(SystemPhase::Input, "schedule once", [&] {
        if (Time::FrameCount() == 3) d->Schedule(0, [&] { ran.push_back({"zero", Time::FrameCount()}); });
    });
    rt.RunFrames(6);
    EXPECT_EQ(ran, (Ran{{"zero", 4}}));
}

TEST(CallbackDispatcher, ACancelledCallbackNeverRunsWhetherOrNotItWasAlreadyPosted) {
    Runtime rt;
    auto d = CallbackDispatcher::Create(rt, CallbackDelivery::Deterministic, "test");
    int ranWaiting = 0, ranPosted = 0, ranKept = 0;
    const auto waiting = d->Schedule(0.2, [&] { ++ranWaiting; });
    const auto posted = d->Schedule(0.05, [&] { ++ranPosted; });
    const auto kept = d->Schedule(0.05, [&] { ++ranKept; });
    // A frame-end system added after the dispatcher runs after its pump: the 0.05 s callbacks
    // have just been posted to the main-thread queue when this cancels one of them.
    bool cancelledPosted = false;
    rt.AddSystem(SystemPhase::FrameEnd, "cancel after posting", [&] {
        if (!cancelledPosted && rt.MainThread().PendingCount() > 0) cancelledPosted = d->Cancel(posted);
    });
    EXPECT_TRUE(d->Cancel(waiting));
    rt.RunFrames(30);
    EXPECT_TRUE(cancelledPosted);
    EXPECT_EQ(ranWaiting, 0);
    EXPECT_EQ(ranPosted, 0);
    EXPECT_EQ(ranKept, 1);
    EXPECT_FALSE(d->Cancel(kept)) << "a callback that ran cannot be cancelled";
}

TEST(CallbackDispatcher, NothingRunsOnceTheRuntimeHasShutDown) {
    for (CallbackDelivery mode : {CallbackDelivery::Deterministic, CallbackDelivery::MainThread}) {
        SCOPED_TRACE(CallbackDeliveryName(mode));
        Runtime rt;
        auto d = CallbackDispatcher::Create(rt, mode, "test");
        int ran = 0;
        d->Schedule(0, [&] { ++ran; });
        rt.Shutdown();
        rt.RunFrames(5);
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(d->IsStopped());
        EXPECT_EQ(d->Schedule(0, [&] { ++ran; }), 0u);
    }
}

TEST(CallbackDispatcher, ADestroyedDispatcherSkipsCallbacksAlreadyWaitingInTheMainThreadQueue) {
    Runtime rt;
    auto d = CallbackDispatcher::Create(rt, CallbackDelivery::MainThread, "test");
    int ran = 0;
    d->Schedule(0, [&] { ++ran; });
    d->WaitUntilIdle();
    ASSERT_EQ(rt.MainThread().PendingCount(), 1u);
    d.reset();
    rt.Step();
    EXPECT_EQ(ran, 0);
}

TEST(CallbackDispatcher, WorkerThreadModeRunsCallbacksOnItsOwnThreadNotThroughTheQueue) {
    Runtime rt;
    auto d = CallbackDispatcher::Create(rt, CallbackDelivery::WorkerThread, "test");
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i)
        d->Schedule(0, [&] {
            std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        });
    d->WaitUntilIdle();
    EXPECT_EQ(rt.MainThread().PendingCount(), 0u);
    std::lock_guard lock(mutex);
    ASSERT_EQ(threads.size(), 50u);
    for (std::thread::id id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

// Several SDK-like dispatchers receive callbacks from several threads at once while the main
// thread keeps stepping frames. Every callback must run exactly once, on the main thread, and the
// callbacks one thread gave one dispatcher must keep their order.
TEST(CallbackDispatcherStress, ThousandsOfCallbacksFromSeveralThreadsEachRunOnceOnTheMainThread) {
    constexpr int kDispatchers = 4;
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 2000;
    Runtime rt;
    std::vector<std::shared_ptr<CallbackDispatcher>> dispatchers;
    for (int i = 0; i < kDispatchers; ++i)
        dispatchers.push_back(CallbackDispatcher::Create(rt, CallbackDelivery::MainThread, "stress"));

    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched only by callbacks, so only by the main thread if delivery is right; a callback on
    // another thread is counted (atomically) and its write skipped.
    std::vector<std::vector<int>> runs(kProducers, std::vector<int>(kPerProducer, 0));
    std::vector<std::vector<int>> lastSeen(kProducers, std::vector<int>(kDispatchers, -1));
    int outOfOrder = 0;
    std::atomic<int> offMainThread{0};

    std::atomic<int> ready{0};
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            ready.fetch_add(1);
            while (ready.load() < kProducers)
                std::this_thread::yield();
            for (int i = 0; i < kPerProducer; ++i) {
                const int which = i % kDispatchers;
                dispatchers[which]->Schedule(0, [&, p, i, which] {
                    if (std::this_thread::get_id() != mainThread) {
                        offMainThread.fetch_add(1);
                        return;
                    }
                    ++runs[p][i];
                    if (i <= lastSeen[p][which]) ++outOfOrder;
                    lastSeen[p][which] = i;
                });
            }
            done.fetch_add(1);
        });
    }
    while (done.load() < kProducers)
        rt.Step(); // the queue drains while producers post
    for (auto& t : producers)
        t.join();
    for (auto& d : dispatchers)
        d->WaitUntilIdle();
    rt.Step();

    EXPECT_EQ(offMainThread.load(), 0);
    EXPECT_EQ(outOfOrder, 0);
    int wrong = 0;
    for (const auto& producer : runs)
        for (int count : producer)
            if (count != 1) ++wrong;
    EXPECT_EQ(wrong, 0) << "callbacks that ran other than exactly once";
    for (auto& d : dispatchers)
        EXPECT_EQ(d->PendingCount(), 0u);
}

} // namespace
} // namespace engine
