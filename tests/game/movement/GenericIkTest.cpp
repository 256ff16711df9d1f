// The two IK helpers pose the animator's goals towards their markers in its IK pass.

#include "MovementFixture.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "game/movement/GenericIKNew.h"
#include "game/movement/GenericIks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::test {
namespace {

using engine::AvatarIKGoal;
using engine::Vec3;

// A character whose animator runs an IK pass, plus the markers to reach for. A test adds one
// helper, calls Mark() to wire it, steps a frame and lets ExpectPosed() read the goals back from
// the animator.
struct IkWorld : MovementWorld {
    IkWorld() {
        engine::AnimationSystem::Install(rt);
        character = Make("Character");
        for (const char* limb : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
            Make(limb, character);
        animator = character->AddComponent<engine::Animator>();
        // The controller has a single Idle state without a clip, so the lookup callback can return
        // null. The ikPass flag on the layer is what gives the helpers their turn.
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(
                R"({"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle"}]}]})"),
            "IkTest", "IkTest.json", [](const std::string&) { return nullptr; }));
    }
    // Markers are scene roots, not children of the character, so the positions set here are world
    // positions.
    engine::SceneObject* Marker(const char* name, Vec3 at, Vec3 euler = {}) {
        engine::SceneObject* m = Make(name);
        m->SetPosition(at);
        m->SetEulerAngles(euler);
        return m;
    }
    // A template because both helpers are wired through the same field names.
    template <class Ik>
    void Mark(Ik& ik) {
        ik.rightHandIK = Marker("RightHandMarker", {1, 1, 2}, {0, 90, 0});
        ik.leftFootIK = Marker("LeftFootMarker", {-1, 0, 3});
        ik.HEAD_IK = Marker("LookHere", {0, 2, 10});
        // The two weights differ so that a helper mixing them up would fail the checks.
        ik.positionWeight = 0.75f;
        ik.rotationWeight = 0.5f;
    }
    void ExpectPosed() const {
        // The look-at weight is 1 although Mark() sets 0.75 and 0.5: those two apply to limb
        // goals, not to the head.
        EXPECT_FLOAT_EQ(animator->GetLookAtWeight(), 1);
        EXPECT_EQ(animator->GetLookAtPosition(), (Vec3{0, 2, 10}));
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.75f);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.5f);
        EXPECT_TRUE(engine::ApproxEqual(animator->GetIKPosition(AvatarIKGoal::RightHand), Vec3{1, 1, 2}));
        EXPECT_TRUE(engine::ApproxEqual(animator->GetIKRotation(AvatarIKGoal::RightHand),
                                        engine::Quat::Euler(0, 90, 0)));
        EXPECT_TRUE(engine::ApproxEqual(animator->GetIKPosition(AvatarIKGoal::LeftFoot), Vec3{-1, 0, 3}));
        // Limbs without a marker are left alone.
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0);
    }

    engine::SceneObject* character = nullptr;
    engine::Animator* animator = nullptr;
};

TEST(GenericIk, GenericIksTakesItsOwnAnimatorAndReachesForTheMarkers) {
    IkWorld w;
    auto* ik = w.character->AddComponent<GenericIks>();
    w.Mark(*ik);
    w.rt.Step();
    // No animator was assigned, so the helper must have found the one on its own object.
    EXPECT_EQ(ik->animator.Get(), w.animator);
    w.ExpectPosed();
}

TEST(GenericIk, GenericIKNewUsesTheAnimatorItWasGivenAndStopsWhenInactive) {
    IkWorld w;
    auto* ik = w.character->AddComponent<GenericIKNew>();
    w.Mark(*ik);
    ik->ikActive = false;
    // This step covers the missing animator and the flag together; the next one sets the animator
    // and leaves only the flag.
    w.rt.Step();
    EXPECT_FLOAT_EQ(w.animator->GetLookAtWeight(), 0) << "no animator set and IK off: nothing";
    ik->animator = w.animator;
    w.rt.Step();
    EXPECT_FLOAT_EQ(w.animator->GetLookAtWeight(), 0) << "IK off";
    ik->ikActive = true;
    w.rt.Step();
    w.ExpectPosed();
}

} // namespace
} // namespace game::test
