/*
 * Tests the event list of a Clicker: calls written as json, calls added from code, and listeners.
 * SetField resolves target, component and method when the data is read, and Invoke later runs the
 * calls on the live objects. Bad data is therefore reported to a LoadContext at read time, while
 * trouble during a run goes to the log. The fixture supplies a button with the Clicker, a target
 * with a Counter and a plain object without one.
 */
#include "DataTestSupport.h"
#include "TestComponents.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

class EventListTest : public ::testing::Test {
  protected:
    // The object names double as the reference ids the calls use. A failed ASSERT here makes gtest
    // skip the test body, so tests may use clickerType unchecked.
    void SetUp() override {
        Scene& s = rt.Scenes().ActiveScene();
        button = s.CreateObject("Button");
        clicker = button->AddComponent<Clicker>();
        target = s.CreateObject("Target");
        counter = target->AddComponent<Counter>();
        plain = s.CreateObject("Plain");
        clickerType = Registry::Find("Clicker");
        ASSERT_NE(clickerType, nullptr);
    }
    // Builds one call in the form the list is saved in. A null arg leaves the key out altogether,
    // which is how a call to a method without an argument is written.
    static json Call(const char* targetId, const char* component, const char* method, json arg = nullptr) {
        json c = {{"target", {{"ref", targetId}}}, {"component", component}, {"method", method}};
        if (!arg.is_null()) c["arg"] = std::move(arg);
        return c;
    }

    Runtime rt;
    LoadContext ctx;
    SceneObject *button = nullptr, *target = nullptr, *plain = nullptr;
    Clicker* clicker = nullptr;
    Counter* counter = nullptr;
    const TypeInfo* clickerType = nullptr;
};

// Hits run 1, 4, 5, 10. The order shows in the total: scaling before the plain Hit would give 4 *
// 2 + 1 = 9.
TEST_F(EventListTest, DataCallsRunInOrderWithEachArgumentKindThenListeners) {
    const json calls = {Call("Target", "Counter", "Toggle", true), Call("Target", "Counter", "HitWith", 3),
                        Call("Target", "Counter", "Hit"), Call("Target", "Counter", "Scale", 2.0),
                        Call("Target", "Counter", "Say", "hello")};
    ASSERT_TRUE(clickerType->SetField(*clicker, "onClick", calls, ctx)) << ctx.ErrorText();
    int hitsSeenByListener = -1;
    // The listener records the hits it sees, so 10 proves it ran after the last data call that
    // changes them.
    clicker->onClick.AddListener([&] { hitsSeenByListener = counter->hits; });
    clicker->onClick.Invoke();
    EXPECT_EQ(counter->hits, 10); // 1, +3, +1, *2
    EXPECT_THAT(counter->said, ElementsAre("hello"));
    EXPECT_EQ(hitsSeenByListener, 10);
    EXPECT_EQ(clickerType->GetField(*clicker, "onClick"), calls);
}

struct BadCall {
    json calls;
    const char* expected;
};

TEST_F(EventListTest, CallsAreCheckedAgainstTheRegistryWhenRead) {
    const BadCall cases[] = {
        {{Call("Plain", "Counter", "Hit")}, "onClick[0].target: object 'Plain' has no Counter component"},
        {{Call("Target", "Counter", "Nope")}, "onClick[0].method: unknown method 'Nope' of Counter"},
        {{Call("Target", "Counter", "HitWith", "x")}, "onClick[0].arg: expected an integer, got a string"},
        {{Call("Target", "Counter", "Hit", 1)}, "onClick[0].arg: the method takes no argument"},
        {{Call("Target", "Nope", "Hit")}, "onClick[0].component: unknown component type 'Nope'"},
        {{Call("Ghost", "Counter", "Hit")}, "onClick[0].target: no object with id 'Ghost'"},
        {{Call("Target", "Counter", "Hit"), {{"target", {{"ref", "Target"}}}, {"component", "Counter"}}},
         "onClick[1]: an event call needs \"target\", \"component\" and \"method\""},
        {{{{"target", {{"ref", "Target"}}}, {"component", "Counter"}, {"method", "Hit"}, {"when", 1}}},
         "onClick[0].when: unknown key 'when' in an event call"},
        {{{{"target", nullptr}, {"component", "Counter"}, {"method", "Hit"}}},
         "onClick[0].target: an event call needs a target object"},
        {json{{"method", "Hit"}}, "onClick: expected an array, got an object"},
    };
    for (const auto& c : cases) {
        // A fresh context for each case keeps the error count at exactly one.
        LoadContext one;
        EXPECT_FALSE(clickerType->SetField(*clicker, "onClick", c.calls, one)) << c.calls.dump();
        ASSERT_EQ(one.ErrorCount(), 1u) << one.ErrorText();
        EXPECT_THAT(one.Errors()[0], ::testing::HasSubstr(c.expected));
        // One case pairs a valid first call with a bad second one, and the list still stays empty:
        // a single bad entry refuses the whole list.
        EXPECT_TRUE(clicker->onClick.Calls().empty());
    }
}

TEST_F(EventListTest, AFailingCallIsLoggedAndTheRestStillRun) {
    SceneObject* doomed = rt.Scenes().ActiveScene().CreateObject("Doomed");
    doomed->AddComponent<Counter>();
    SceneObject* bomb = rt.Scenes().ActiveScene().CreateObject("Bomb");
    bomb->AddComponent<Steer>();
    ASSERT_TRUE(clickerType->SetField(*clicker, "onClick",
                                      {Call("Doomed", "Counter", "Hit"), Call("Bomb", "Steer", "Explode"),
                                       Call("Target", "Counter", "Hit")},
                                      ctx));
    // The target must exist while SetField resolves it, so it is destroyed only afterwards. No
    // frame runs before Invoke, so a destroyed object must count as gone at once.
    Destroy(doomed);
    ExpectErrorLine("event call Counter.Hit: its target object is gone");
    ExpectErrorLine("Steer.Explode: threw: boom");
    clicker->onClick.Invoke();
    // The good call is last in the list, so one hit means neither the lost target nor the
    // exception stopped the loop.
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(EventListTest, CodeAddedCallsRunLikeDataCalls) {
    clicker->onClick.Add(*target, "Counter", "HitWith", 4);
    clicker->onClick.Add(*target, "Counter", "Nope");
    // The unknown name ends up as an error line, while the valid call still adds its 4.
    ExpectErrorLine("unknown method 'Nope' of Counter");
    clicker->onClick.Invoke();
    EXPECT_EQ(counter->hits, 4);
}

// The call names a child of the object being copied. In the copy it must point at the copied
// child, so the original Inner keeps 0 hits and the new one gets 1.
TEST_F(EventListTest, ACopiedObjectCallsIntoItsOwnCopy) {
    Counter* inner = rt.Scenes().ActiveScene().CreateObject("Inner", button)->AddComponent<Counter>();
    ASSERT_TRUE(clickerType->SetField(*clicker, "onClick",
                                      json::array({Call("Button/Inner", "Counter", "Hit")}), ctx))
        << ctx.ErrorText();
    SceneObject* copy = Instantiate(*button);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(inner->hits, 0);
    EXPECT_EQ(copy->FindChild("Inner")->GetComponent<Counter>()->hits, 1);
}

} // namespace
} // namespace engine::test
