/*
 * Checks how scenes replace one another: at once, in the background, with surviving objects, and
 * when a load fails. A load is only a request; the switch comes at the end of the next rt.Step(),
 * after the old scene has had its frame. Recorders in the registered scenes show the order of
 * hooks across the switch.
 */
#include "CoreFixture.h"

#include "engine/core/Log.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

class SceneManagerTest : public CoreTest {
  protected:
    // The base SetUp runs first, before the runtime is used. The builders run later, when a scene
    // is loaded, so each captures its index by value.
    void SetUp() override {
        CoreTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            rt.Scenes().Register(i, "Scene" + std::to_string(i), [i](Scene& s) {
                auto r = std::make_unique<Recorder>();
                r->label = "s" + std::to_string(i);
                s.CreateObject("Root" + std::to_string(i))->AttachComponent(std::move(r));
                return true;
            });
        }
        rt.Scenes().Register(9, "Broken", [](Scene& s) {
            // Leaves a half-built scene behind before returning false, so the failure test also
            // covers an object created before the error.
            s.CreateObject("Half");
            Log::Error("Broken: bad data at objects[0]");
            return false;
        });
    }
    SceneManager& scenes() { return rt.Scenes(); }
};

TEST_F(SceneManagerTest, ImmediateLoadSwitchesAtEndOfFrameWithHooksInOrder) {
    scenes().LoadScene(1);
    rt.Step();
    EXPECT_EQ(scenes().ActiveScene().Name(), "Scene1");
    EXPECT_THAT(TakeJournal(), ElementsAre("s1.Awake", "s1.OnEnable"));
    scenes().LoadScene("Scene2");
    rt.Step();
    // The old scene plays its full frame, is then disabled and destroyed, and only after that does
    // the new scene wake. The new scene gets no Start in this frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("s1.Start", "s1.Update", "s1.LateUpdate", "s1.OnDisable",
                                           "s1.OnDestroy", "s2.Awake", "s2.OnEnable"));
    EXPECT_EQ(scenes().ActiveScene().BuildIndex(), 2);
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    scenes().LoadScene(1);
    rt.Step();
    // Passing false holds the finished load back until AllowActivation is called.
    auto load = scenes().LoadSceneAsync(2, false);
    ASSERT_TRUE(load);
    // However long it waits, progress stays at 0.9 and the old scene remains active; the last
    // tenth stands for the activation itself.
    rt.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(scenes().ActiveScene().Name(), "Scene1");
    load->AllowActivation();
    load->AllowActivation(); // idempotent
    rt.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(scenes().ActiveScene().Name(), "Scene2");
}

TEST_F(SceneManagerTest, ImmediateLoadCancelsAPendingBackgroundLoad) {
    auto load = scenes().LoadSceneAsync(2, false);
    // The later immediate request wins, and the pending load reports itself as cancelled instead
    // of staying unfinished.
    scenes().LoadScene(1);
    rt.RunSeconds(1.0);
    EXPECT_TRUE(load->IsCancelled());
    EXPECT_EQ(scenes().ActiveScene().Name(), "Scene1");
}

TEST_F(SceneManagerTest, SurvivorsKeepTheirStateAcrossLoads) {
    scenes().LoadScene(0);
    rt.Step();
    SceneObject* keeper = Make("Keeper");
    SceneObject* child = Make("Child", keeper);
    AddRecorder(child, "k");
    scenes().DontDestroyOnLoad(*child); // marking a child marks its root
    Ref<SceneObject> ref(keeper);
    scenes().LoadScene(1);
    rt.Step();
    EXPECT_TRUE(ref);
    // The path starts at Keeper, so the child survived along with its parent and was not detached
    // from it.
    EXPECT_EQ(scenes().FindObject("Keeper/Child"), child);
    auto j = TakeJournal();
    // A survivor must not be disabled and enabled again on its way into the next scene. Other
    // lines from k are allowed, hence the search instead of an exact list.
    EXPECT_EQ(std::find(j.begin(), j.end(), "k.OnDisable"), j.end());
}

TEST_F(SceneManagerTest, SceneThatFailsToBuildLeavesTheCurrentOneUntouched) {
    scenes().LoadScene(1);
    rt.Step();
    // Two lines are expected: one from the builder, naming the cause, and one from the scene
    // manager, naming the scene.
    ExpectErrorLine("Broken: bad data at objects[0]");
    ExpectErrorLine("scene 'Broken' was not loaded");
    scenes().LoadScene(9);
    rt.Step();
    EXPECT_EQ(scenes().ActiveScene().Name(), "Scene1");
    EXPECT_NE(scenes().FindObject("Root1"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorLineNotACrash) {
    ExpectErrorLine("no scene named 'Nope'");
    ExpectErrorLine("no scene 42");
    EXPECT_FALSE(scenes().LoadScene("Nope"));
    // The failure is reported through the return value as well: false from the immediate load,
    // null from the background one, so callers must test the handle before using it.
    EXPECT_EQ(scenes().LoadSceneAsync(42), nullptr);
}

} // namespace
} // namespace engine::test
