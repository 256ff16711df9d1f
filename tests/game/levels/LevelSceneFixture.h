#pragma once
// The small scene a level type's tests start from: a runtime with physics and the recording
// services, a player (kinematic body, trigger on its character) carrying PlayerController and
// PlayerInteractionController, and the HUD's meter. A level's own fixture derives from it and adds
// its controller and props; triggers and choice pickups are placed on the track and the character
// is walked onto them.
//
//   class MyLevelTest : public LevelSceneFixture {
//       MyLevelTest() { level = player->AddComponent<MyLevelInteraction>(); Frames(2); }
//   };

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/ui/Slider.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/movement/PlayerController.h"
#include "tests/game/interaction/ScenePieces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {

class LevelSceneFixture : public ::testing::Test {
  protected:
    LevelSceneFixture() {
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::Haptics>(haptics);
        engine::PhysicsWorld::Install(rt);
        engine::Scene& s = Active();
        root = s.CreateObject("Player");
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        player = s.CreateObject("Character", root);
        player->tag = "Player";
        auto* trigger = player->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.4f;
        pc = player->AddComponent<PlayerController>();
        pic = player->AddComponent<PlayerInteractionController>();
        engine::SceneObject* hud = s.CreateObject("Meter");
        meter = hud->AddComponent<ProgressSliderController>();
        meter->ProgressSlider = hud->AddComponent<engine::Slider>();
    }

    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    void Seconds(double s) { rt.RunSeconds(s); }

    /// A trigger tagged `tag` across the track at `z`.
    engine::SceneObject* AddTrigger(const std::string& tag, float z) { return test::AddTrackTrigger(Active(), tag, z); }
    /// A choice pickup ("ChoicePickup") of `type` moving the meter by `delta`, with one look.
    engine::SceneObject* AddChoice(float delta, ObjectType type, float z) {
        return &test::AddChoicePickup(Active(), delta, type, z)->GetObject();
    }
    /// Puts the character on `z` and steps until the physics has seen it there.
    void WalkTo(float z, int frames = 3) {
        const engine::Vec3 at = player->Position();
        player->SetPosition({at.x, at.y, z});
        Frames(frames);
    }
    [[nodiscard]] float Meter() const { return meter->GetProgressValue(); }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    engine::SceneObject* root = nullptr;
    engine::SceneObject* player = nullptr;
    PlayerController* pc = nullptr;
    PlayerInteractionController* pic = nullptr;
    ProgressSliderController* meter = nullptr;
};

} // namespace game
