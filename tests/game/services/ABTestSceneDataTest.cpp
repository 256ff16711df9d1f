// The flag and analytics templates as the start-up scene uses them: they load clean, and a scene
// built from them resolves the flags, starts the analytics sink and keeps all of it across a
// scene load.

#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneLoader.h"
#include "game/services/AdjustCustomEvent.h"
#include "tests/game/services/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

namespace game::flagstest {
namespace {

// Checks the templates in two ways: read directly from the default AssetLibrary, and loaded
// through SceneLoader as scene 0 of a running start-up. AddJsonStartup registers the scene
// builders, LoadScene runs them, and the following Step lets the new components start before
// results are read. Scene 1 holds a single plain object, so the controllers found after switching
// to it must have been carried over from scene 0.
class ABTestSceneDataTest : public FlagsTest {
  protected:
    /// Scene 0 from a JSON document with the given object entries; scene 1 an empty one.
    void AddJsonStartup(engine::json objects) {
        // The builder runs later, from LoadScene, so it takes objects by value; a reference to the
        // parameter would be dangling by then.
        rt->Scenes().Register(0, "Startup", [objects](engine::Scene& s) {
            engine::LoadContext ctx("startup (test)");
            const engine::json doc = {{"scene", "Startup"}, {"objects", objects}};
            const bool ok = engine::SceneLoader().Load(doc, s, ctx);
            if (!ok) ADD_FAILURE() << ctx.ErrorText();
            return ok;
        });
        rt->Scenes().Register(1, "Other", [](engine::Scene& s) {
            s.CreateObject("Ground");
            return true;
        });
    }
    static engine::json Templates() {
        // Each inner double brace becomes a JSON object with one key, and json::array keeps the
        // outer list an array.
        return engine::json::array({{{"template", "services_flags_abtest"}},
                                    {{"template", "services_flags_firebase"}},
                                    {{"template", "services_flags_adjust"}}});
    }
};

TEST_F(ABTestSceneDataTest, TheTemplatesLoadWithoutErrors) {
    for (const char* name : {"services_flags_abtest", "services_flags_firebase", "services_flags_adjust"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> errors = engine::AssetLibrary::Default().TemplateErrors(name);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        EXPECT_NE(engine::AssetLibrary::Default().Template(name), nullptr);
    }
}

TEST_F(ABTestSceneDataTest, EveryLevelFlowIsAnInactiveGameControllerWithACatalogue) {
    engine::SceneObject* tmpl = engine::AssetLibrary::Default().Template("services_flags_abtest");
    ASSERT_NE(tmpl, nullptr);
    auto* ab = tmpl->GetComponent<ABTestController>();
    ASSERT_NE(ab, nullptr);
    ASSERT_GE(ab->LevelFlow_GameControllers.size(), 3u) << "flows 0 to 2 are in use";
    for (size_t i = 0; i < ab->LevelFlow_GameControllers.size(); ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* flow = ab->LevelFlow_GameControllers[i].Get();
        ASSERT_NE(flow, nullptr);
        // Start-up activates only the chosen flow. One stored active would be live beside it and
        // could compete for the GameController instance.
        EXPECT_FALSE(flow->ActiveSelf());
        EXPECT_TRUE(flow->IsChildOf(*tmpl)) << "survives scene loads with the controller";
        auto* gc = flow->GetComponent<GameController>();
        ASSERT_NE(gc, nullptr);
        EXPECT_FALSE(gc->AllLevelsData.empty());
    }
}

TEST_F(ABTestSceneDataTest, AStartupSceneFromTheTemplatesRunsAndSurvivesASceneLoad) {
    AddJsonStartup(Templates());
    ASSERT_TRUE(rt->Scenes().LoadScene(0));
    rt->Step();
    // Remote values arrive after about a second; three seconds leave room for them before the
    // services and the FirstLevelAd line are checked.
    RunSeconds(3);

    ABTestController* ab = Controller();
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ABTestController::CompAdPlaceId, 1);
    EXPECT_TRUE(ab->LevelFlow_GameControllers[0]->ActiveSelf());
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(&gc->GetObject(), ab->LevelFlow_GameControllers[0].Get());
    ASSERT_NE(FirebaseCall::Instance.Get(), nullptr);
    EXPECT_TRUE(FirebaseCall::Instance->firebaseInitialized);
    ASSERT_NE(AdjustCustomEvent::Instance.Get(), nullptr);
    EXPECT_EQ(CountLine("FirstLevelAd: True"), 1);

    // Plain pointers are kept from scene 0, so the later comparisons prove that the same objects
    // live on, not equivalent replacements.
    FirebaseCall* fc = FirebaseCall::Instance.Get();
    AdjustCustomEvent* adjust = AdjustCustomEvent::Instance.Get();
    ASSERT_TRUE(rt->Scenes().LoadScene(1));
    rt->Step();
    ASSERT_EQ(rt->Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(Controller(), ab);
    EXPECT_EQ(GameController::Instance(), gc);
    EXPECT_EQ(FirebaseCall::Instance.Get(), fc);
    EXPECT_EQ(AdjustCustomEvent::Instance.Get(), adjust);
}

TEST_F(ABTestSceneDataTest, ASceneOverrideOfTheDesignerSwitchesSelectsAnotherFlow) {
    // Overrides are keyed by component name, then by field, and each test ID is set together with
    // its switch. The designer values need no remote update, so a single step after loading is
    // enough to see them in the flags.
    AddJsonStartup(engine::json::array(
        {{{"template", "services_flags_abtest"},
          {"overrides",
           {{"components", {{"ABTestController", {{"isTestLvlFlow", true}, {"TestFlowID", 2}, {"isTestingOpenMeta", true}, {"OpenMetaTestID", 1}}}}}}}}}));
    ASSERT_TRUE(rt->Scenes().LoadScene(0));
    rt->Step();
    EXPECT_EQ(ABTestController::LevelFlowID, 2);
    EXPECT_EQ(ABTestController::OpenMetaID, 1);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(&GameController::Instance()->GetObject(), Flow(2));
}

} // namespace
} // namespace game::flagstest
