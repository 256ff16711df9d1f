/*
 * Checks the link between a signal and its slots: order of calls, lifetime on both sides, changes
 * during an emit, slots that throw, and use from two threads. Connect returns a Connection that
 * owns the slot, so dropping, replacing or disconnecting it ends the calls. Most tests count or
 * list the calls made by Emit, which runs the slots before it returns.
 */
#include "engine/core/Signal.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

TEST(SignalTest, SlotsRunInConnectionOrderWithTheEmittedArguments) {
    Signal<int, const std::string&> s;
    std::vector<std::string> heard;
    Connection a = s.Connect([&](int n, const std::string& t) { heard.push_back("a" + t + std::to_string(n)); });
    Connection b = s.Connect([&](int n, const std::string& t) { heard.push_back("b" + t + std::to_string(n)); });
    // An empty callback takes up no slot: its Connection reports false and the count below stays
    // at 2.
    Connection none = s.Connect(nullptr);
    EXPECT_FALSE(none.Connected());
    s.Emit(1, "x");
    s.Emit(2, "y");
    EXPECT_THAT(heard, ElementsAre("ax1", "bx1", "ay2", "by2"));
    EXPECT_EQ(s.Count(), 2u);
}

TEST(SignalTest, AConnectionDisconnectsWhenItGoesOutOfScopeOrIsReplaced) {
    Signal<> s;
    int kept = 0, scoped = 0, moved = 0;
    Connection keep = s.Connect([&] { ++kept; });
    {
        Connection c = s.Connect([&] { ++scoped; });
        s.Emit();
    }
    s.Emit();
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(kept, 2);

    Connection m = s.Connect([&] { ++moved; });
    // Moving hands the slot over without disconnecting it, so the next emit still calls it once,
    // now on behalf of owner.
    Connection owner = std::move(m);
    s.Emit();
    owner = s.Connect([] {}); // assigning over disconnects the old slot
    s.Emit();
    EXPECT_EQ(moved, 1);
    // The two slots are the one held by keep and the empty lambda just assigned to owner; the
    // replaced slot is no longer counted.
    EXPECT_EQ(s.Count(), 2u);

    const Connection copy = keep; // copies share no slot
    EXPECT_FALSE(copy.Connected());
    EXPECT_TRUE(keep.Connected());
    keep.Disconnect();
    keep.Disconnect(); // twice is harmless
    EXPECT_FALSE(keep.Connected());
    s.Emit();
    EXPECT_EQ(kept, 4) << "two emits since the first check, none after the disconnect";
}

TEST(SignalTest, ConnectingAndDisconnectingDuringAnEmitChangeOnlyLaterOnes) {
    Signal<> s;
    std::vector<std::string> heard;
    // Declared ahead of the slots because the first lambda captures them by reference and changes
    // them while the signal is emitting.
    Connection first, second, third, late;
    first = s.Connect([&] {
        heard.push_back("first");
        second.Disconnect(); // not yet called in this emit: skipped
        first.Disconnect();  // itself, while running
        if (!late.Connected()) late = s.Connect([&] { heard.push_back("late"); });
    });
    second = s.Connect([&] { heard.push_back("second"); });
    third = s.Connect([&] { heard.push_back("third"); });
    s.Emit();
    // "second" is absent although it was connected when the emit began, and "late" is absent
    // because a slot added during an emit waits for the next one.
    EXPECT_THAT(heard, ElementsAre("first", "third"));
    heard.clear();
    s.Emit();
    EXPECT_THAT(heard, ElementsAre("third", "late"));
}

TEST(SignalTest, ASlotThatThrowsIsLoggedAndTheRestRun) {
    Signal<> s("OnLevelStart");
    int after = 0;
    Connection bad = s.Connect([] { throw std::runtime_error("broken"); });
    // An int has no message to read, so it takes a different path from the std::exception above
    // and is logged as an unknown exception.
    Connection odd = s.Connect([] { throw 3; });
    Connection good = s.Connect([&] { ++after; });
    // The name given to the signal opens the log line, which tells a reader whose slot failed.
    ExpectErrorLine("OnLevelStart: broken");
    ExpectErrorLine("OnLevelStart: unknown exception");
    s.Emit();
    EXPECT_EQ(after, 1);
}

TEST(SignalTest, ConnectionsOutliveTheirSignalAndSignalsTheirConnections) {
    // Declared outside the block so that it outlives the signal it is connected to.
    Connection c;
    {
        Signal<> s;
        c = s.Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect(); // the signal is gone: nothing to do

    Signal<> s;
    int n = 0;
    Connection d = s.Connect([&] { ++n; });
    s.DisconnectAll();
    s.Emit();
    EXPECT_EQ(n, 0);
    // Slots dropped from the signal's side are seen by the Connection too, so it does not go on
    // claiming to be connected.
    EXPECT_FALSE(d.Connected());
}

// A component cloned with its fields must not take over the original's listeners, nor lose
// its own when a copy is assigned over it.
TEST(SignalTest, ACopyableSignalCopiesItsNameButNoSlots) {
    CopyableSignal<int> original("meter listener");
    std::vector<std::string> heard;
    Connection a = original.Connect([&](int v) { heard.push_back("original" + std::to_string(v)); });

    // Only the name comes along. If the slot were copied too, emitting on the copy would also
    // write "original1".
    CopyableSignal<int> copy = original;
    EXPECT_EQ(copy.Count(), 0u);
    EXPECT_EQ(copy.Name(), "meter listener");
    Connection b = copy.Connect([&](int v) { heard.push_back("copy" + std::to_string(v)); });
    copy = original; // keeps its own slot
    // The two emits use different values, so the list shows which signal reached which listener.
    copy.Emit(1);
    original.Emit(2);
    EXPECT_THAT(heard, ElementsAre("copy1", "original2"));
    EXPECT_EQ(original.Count(), 1u);
    EXPECT_EQ(copy.Count(), 1u);
}

TEST(SignalTest, AnotherThreadMayEmitWhileTheMainThreadConnectsAndDisconnects) {
    Signal<int> s;
    // The slot runs on the emitting thread, so the sum must be atomic. Its final value depends on
    // scheduling and is not checked.
    std::atomic<int> sum{0};
    std::atomic<bool> stop{false};
    std::thread emitter([&] {
        while (!stop) s.Emit(1);
    });
    for (int i = 0; i < 200; ++i) {
        Connection c = s.Connect([&](int v) { sum += v; });
        // The connection lives only until the end of this pass; yielding gives the emitter a
        // chance to run while it is in place.
        std::this_thread::yield();
    }
    // Has to come before join, or the emitter would loop forever and join would never return.
    stop = true;
    emitter.join();
    EXPECT_EQ(s.Count(), 0u);
}

} // namespace
} // namespace engine::test
