#pragma once
// The meta house built in code for its tests: the reward runtime with physics, the meta scene
// (build index 11) built by the test's own Build on every load, and a level scene to leave to.
// Loading the house again is the next visit: the prefs store lives on.
//
//   class MyHouseTest : public MetaSceneFixture {
//       bool Build(engine::Scene& s) override { ui = AddMetaUI(s); ...; walker = AddWalker(s); return true; }
//   };

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaUI.h"
#include "tests/game/services/RewardTestSupport.h"

#include <string>

namespace game::test {

inline constexpr int kMetaScene = 11;
inline constexpr int kLevelScene = 3;

class MetaSceneFixture : public rewardtest::RewardRuntimeTest {
  protected:
    MetaSceneFixture() {
        engine::PhysicsWorld::Install(rt);
        rt.Scenes().Register(kMetaScene, "MetaGame", [this](engine::Scene& s) { return Build(s); });
        rt.Scenes().Register(kLevelScene, "Level", [](engine::Scene& s) {
            s.CreateObject("Road");
            return true;
        });
    }

    /// Builds the house into `s`; called on every load of the meta scene.
    virtual bool Build(engine::Scene& s) = 0;

    void Visit() {
        ASSERT_TRUE(rt.Scenes().LoadScene(kMetaScene));
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }

    /// The house's MetaUI with its cash text.
    static MetaUI* AddMetaUI(engine::Scene& s) {
        auto* ui = s.CreateObject("MetaUI")->AddComponent<MetaUI>();
        ui->cashText = s.CreateObject("CashText")->AddComponent<engine::Text>();
        return ui;
    }
    /// A pad's trigger on `o`, a little wider than the walker.
    static void AddPadTrigger(engine::SceneObject* o) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.6f, 1.2f, 1.6f};
    }
    /// The walker: a kinematic body with a sphere, tagged `tag`, away from the pads.
    static engine::SceneObject* AddWalker(engine::Scene& s, const std::string& tag = "Untagged") {
        engine::SceneObject* walker = s.CreateObject("Walker");
        walker->tag = tag;
        auto* body = walker->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        walker->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        walker->SetPosition({0, 0, -20});
        return walker;
    }
};

} // namespace game::test
