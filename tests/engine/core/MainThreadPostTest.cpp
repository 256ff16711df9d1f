/*
 * Checks that work posted to a component from any thread runs on the main thread, and only while
 * that component is alive. A post is queued and runs when rt.Step() drains the queue, except that
 * RunNow runs it on the spot when the caller is already on the main thread. Worker threads are
 * joined before each step, which makes the order of the queue predictable.
 */
#include "CoreFixture.h"

#include "engine/core/MainThreadPost.h"

#include <gmock/gmock.h>

#include <thread>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

class Listener : public Component {
    MS_COMPONENT(Listener)
  public:
    std::vector<std::string> heard;
    std::thread::id heardOn;
};

class MainThreadPostTest : public CoreTest {
  protected:
    Listener* MakeListener() { return Make("L")->AddComponent<Listener>(); }
    // The text is captured by value, since the work may run long after the caller's string has
    // gone. The thread id is taken inside the work to show where it ran, not where it was posted.
    static void Say(const MainThreadPost<Listener>& post, std::string what) {
        post.Post([what](Listener& l) {
            l.heard.push_back(what);
            l.heardOn = std::this_thread::get_id();
        });
    }
};

TEST_F(MainThreadPostTest, WorkForAnOwnerDestroyedBeforeTheQueueDrainsNeverRuns) {
    Listener* l = MakeListener();
    const MainThreadPost<Listener> post(*l);
    bool ran = false, gone = false;
    post.Post([&](Listener&) { ran = true; }, [&] { gone = true; });
    // Joining here ensures that both posts are queued before the owner is destroyed. This one has
    // no fallback, so it is simply dropped.
    std::thread([post, &ran] { post.Post([&ran](Listener&) { ran = true; }); }).join();
    Destroy(&l->GetObject());
    rt.Step();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(gone) << "the fallback runs instead, on the main thread";
    EXPECT_EQ(rt.MainThread().PendingCount(), 0u);
}

TEST_F(MainThreadPostTest, WorkFromAnyThreadRunsOnTheMainThreadWhenTheQueueDrains) {
    Listener* l = MakeListener();
    const MainThreadPost<Listener> post(*l);
    Say(post, "main");
    std::thread([post] { Say(post, "worker"); }).join();
    EXPECT_TRUE(l->heard.empty()) << "queued, not run where it was posted";
    rt.Step();
    EXPECT_THAT(l->heard, ElementsAre("main", "worker"));
    EXPECT_EQ(l->heardOn, std::this_thread::get_id());
}

TEST_F(MainThreadPostTest, RunNowRunsAtOnceOnTheMainThreadAndQueuesFromOthers) {
    Listener* l = MakeListener();
    const MainThreadPost<Listener> post(*l, OnMainThread::RunNow);
    Say(post, "main");
    EXPECT_THAT(l->heard, ElementsAre("main"));
    std::thread([post] { Say(post, "worker"); }).join();
    // Still only "main": RunNow does not let a worker thread run the work itself.
    EXPECT_THAT(l->heard, ElementsAre("main"));
    rt.Step();
    EXPECT_THAT(l->heard, ElementsAre("main", "worker"));
}

TEST_F(MainThreadPostTest, ABoundCallbackCarriesItsArgumentsWhileTheOwnerLives) {
    Listener* l = MakeListener();
    int calls = 0;
    // The poster is a temporary, so the bound function must carry all it needs to outlive it.
    std::function<void(int, std::string)> answer = MainThreadPost<Listener>(*l).Bind<int, std::string>(
        [&calls](Listener& self, int n, std::string s) {
            ++calls;
            self.heard.push_back(s + std::to_string(n));
        });
    std::thread([answer] { answer(1, "a"); }).join();
    rt.Step();
    EXPECT_THAT(l->heard, ElementsAre("a1"));
    // Posted while the owner lives but drained after its death, so the count stays at 1: the owner
    // is checked when the work runs, not when it is posted.
    answer(2, "b");
    Destroy(&l->GetObject());
    rt.Step();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine::test
