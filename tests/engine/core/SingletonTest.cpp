/*
 * Checks how singleton components are found, cached and kept over scene loads. A scene singleton
 * is looked up among active objects and goes away with its scene, while a persistent one survives
 * loads and makes later duplicates remove themselves. The id fields let a test tell one instance
 * from another.
 */
#include "CoreFixture.h"

#include "engine/core/Singleton.h"
#include "tests/support/TestLog.h"

namespace engine::test {
namespace {

class Manager : public SceneSingleton<Manager> {
    MS_COMPONENT(Manager)
  public:
    int id = 0;
};

class Service : public PersistentSingleton<Service> {
    MS_COMPONENT(Service)
  public:
    int id = 0;
};

class SingletonTest : public CoreTest {};

TEST_F(SingletonTest, NoneWhenAbsentAndInactiveInstancesAreNotFound) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    SceneObject* panel = Make("Panel");
    panel->SetActive(false);
    panel->AddComponent<Manager>();
    // This miss must not be remembered, since the same lookup has to succeed as soon as the panel
    // is shown.
    EXPECT_EQ(Manager::Instance(), nullptr);
    panel->SetActive(true);
    EXPECT_NE(Manager::Instance(), nullptr) << "found as soon as its object is active";
}

TEST_F(SingletonTest, SeveralInstancesLogTheLineAndTheFirstIsUsed) {
    auto* a = Make("A")->AddComponent<Manager>();
    a->id = 1;
    Make("B")->AddComponent<Manager>()->id = 2;
    ExpectErrorLine("There is more than one Manager in the scene.");
    // Having several is reported but not fatal: the one created first, with id 1, is returned.
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(Manager::Instance(), a) << "cached";
}

TEST_F(SingletonTest, InstanceOfAnUnloadedSceneCountsAsAbsent) {
    rt.Scenes().Register(1, "One", [](Scene& s) {
        s.CreateObject("M")->AddComponent<Manager>();
        return true;
    });
    rt.Scenes().Register(2, "Two", [](Scene&) { return true; });
    rt.Scenes().LoadScene(1);
    rt.Step();
    ASSERT_NE(Manager::Instance(), nullptr);
    rt.Scenes().LoadScene(2);
    rt.Step();
    // The earlier lookup had found an instance, so this shows that a remembered one is dropped
    // once its scene has been unloaded.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistentSingletonSurvivesAndALaterDuplicateDestroysItself) {
    rt.Scenes().Register(0, "Start", [](Scene& s) {
        s.CreateObject("Service")->AddComponent<Service>();
        return true;
    });
    rt.Scenes().Register(1, "Level", [](Scene&) { return true; });
    rt.Scenes().LoadScene(0);
    rt.Step();
    Service* first = Service::GetInstance();
    ASSERT_NE(first, nullptr);
    // Marks this instance; a freshly built Service would have id 0.
    first->id = 7;
    rt.Scenes().LoadScene(1);
    rt.Step();
    rt.Scenes().LoadScene(0); // loading the start-up scene again never doubles it
    rt.Step();
    EXPECT_EQ(Service::GetInstance(), first);
    // The builder of scene 0 has run again and added a second Service, which must be gone by the
    // end of that step.
    EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
    EXPECT_EQ(Service::GetInstance()->id, 7);
}

} // namespace
} // namespace engine::test
