// The player and camera rig templates as a level scene places them: they load, wire themselves,
// and a touch starts a run that walks, steers, follows the ground, shows the gaits and is framed
// by the camera.

#include "MovementFixture.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/data/AssetLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/CameraTarget.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/runnerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::InputScript;
using engine::Vec3;

// Touch height in pixels. Presses and moves share it, so the drags are purely horizontal.
constexpr float kY = 400;

/// Stands in for the interaction controllers a level scene adds to the player's root.
class TriggerCounter : public engine::Component {
    MS_COMPONENT(TriggerCounter)
  public:
    // Tags are kept in order of arrival, and repeats are kept too, so a double event would show
    // up.
    std::vector<std::string> tags;
    void OnTriggerEnter(engine::Collider& other) override { tags.push_back(other.GetObject().tag); }
};

struct RigWorld : MovementWorld {
    // Physics and animation are installed before the templates are instantiated, so their
    // components find both systems from the first frame.
    RigWorld() {
        engine::PhysicsWorld::Install(rt);
        engine::AnimationSystem::Install(rt);
        engine::SceneObject* ground = Make("Ground");
        // A box 1 high centred at -0.5 puts the walking surface at y = 0. Its 120 length runs from
        // z = -10 to 110, far beyond what these runs cover.
        ground->SetPosition({0, -0.5f, 50});
        ground->AddComponent<engine::BoxCollider>()->size = {8, 1, 120};
        // A template that fails to load leaves the pointer null instead of crashing here, which is
        // why the tests assert on the pointers they use before going on.
        if (engine::SceneObject* t = engine::AssetLibrary::Default().Template("movement_player"))
            player = engine::Instantiate(*t);
        if (engine::SceneObject* t = engine::AssetLibrary::Default().Template("movement_camera"))
            camera = engine::Instantiate(*t);
        rt.Step();
    }
    // Dereferences player, so call it only after that assertion.
    engine::SceneObject* Character() const { return player->FindChild("Character"); }
    engine::Animator* Anim() const { return Character()->GetComponent<engine::Animator>(); }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* camera = nullptr;
};

TEST(RigTemplates, LoadAndWireThemselves) {
    RigWorld w;
    ASSERT_NE(w.player, nullptr);
    ASSERT_NE(w.camera, nullptr);
    auto* steer = w.player->GetComponent<SteerController>();
    ASSERT_NE(steer, nullptr);
    EXPECT_EQ(steer->SteerInputManager.Get(), w.player->FindChild("SteerInput"));
    EXPECT_FALSE(steer->SteerInputManager->ActiveSelf()) << "waits for the start panel";
    EXPECT_GT(steer->m_MaxXPosition, 0.0f);
    auto* mover = w.player->GetComponent<MovetoTargetGeneric>();
    ASSERT_NE(mover, nullptr) << "the finish mover sits on the steering object";
    // It starts disabled and is switched on by TakeMeToCenter(); otherwise it would compete with
    // steering from the first frame.
    EXPECT_FALSE(mover->IsEnabled());

    engine::SceneObject* character = w.Character();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->tag, "Player");
    auto* pc = character->GetComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->runnerController.Get(), character->GetComponent<runnerController>());
    EXPECT_EQ(pc->playerAnimator.Get(), w.Anim());
    auto* capsule = character->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // Solid: pickups are triggers and still report to it, and solid obstacles (trash) collide.
    EXPECT_FALSE(capsule->isTrigger);
    // The body sits on the root, so the capsule's events reach the root's components too (the
    // level scene adds its interaction controllers there).
    ASSERT_NE(w.player->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(w.player->GetComponent<engine::Rigidbody>()->isKinematic);
    // The capsule is on the character and the body on its parent, so this confirms that the
    // collider finds the body up the hierarchy.
    EXPECT_EQ(capsule->AttachedRigidbody(), w.player->GetComponent<engine::Rigidbody>());
    for (const char* p : {"InputVertical", "InputHorizontal", "InputMagnitude", "IsGrounded", "IsStrafing",
                          "IsSprinting", "GroundDistance", "Dance", "Cry", "Idle"})
        EXPECT_TRUE(w.Anim()->HasParameter(p)) << p;
    for (const char* limb : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
        EXPECT_NE(character->FindChild(limb), nullptr) << limb;

    // The shared instances must point at the objects of this world, not at those of an earlier
    // test.
    EXPECT_EQ(CameraTarget::s_Instance.Get(),
              character->FindDeep("CameraTarget")->GetComponent<CameraTarget>());
    EXPECT_EQ(CameraManagerRunner::s_Instance.Get(), w.camera->GetComponent<CameraManagerRunner>());
    auto* cam = w.camera->GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(engine::Camera::Main(), cam);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[8], 40.0f) << "culling set on the first frame";
}

TEST(RigTemplates, ATouchStartsARunThatSteersFollowsTheGroundAndShowsTheGaits) {
    RigWorld w;
    ASSERT_NE(w.player, nullptr);
    ASSERT_NE(w.camera, nullptr);
    auto* steer = w.player->GetComponent<SteerController>();
    auto* pc = w.Character()->GetComponent<PlayerController>();
    auto* rig = w.camera->GetComponent<CameraManagerRunner>();
    w.rt.RunFrames(10);
    EXPECT_EQ(w.Character()->Position().z, 0.0f) << "standing until the first touch";
    EXPECT_TRUE(w.Anim()->IsInState("Idle"));

    steer->SteerInputManager->SetActive(true); // the start panel
    InputScript::Down(0, W() / 2, kY);
    // A press alone, without any drag, is enough to start the normal walk and the camera's glide.
    w.rt.Step();
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    EXPECT_TRUE(rig->IsSequenceRunning("OffsetGlide"));
    InputScript::Move(0, W() * 0.7f, kY);
    w.rt.RunSeconds(1.5);
    EXPECT_GT(w.player->Position().x, 0.5f) << "a drag to the right moves to the screen's right";
    // Movement is split between two objects: the root takes the sideways steering, while its
    // child, the character, walks along z.
    EXPECT_EQ(w.player->Position().z, 0.0f) << "the steering object stays where it started along the track";
    const Vec3 c = w.Character()->Position();
    EXPECT_GT(c.z, 5.0f);
    EXPECT_NEAR(c.y, 0.0f, 1e-4f) << "on the ground";
    // The character adds no sideways movement of its own, so its world x equals the root's.
    EXPECT_FLOAT_EQ(c.x, w.player->Position().x);
    EXPECT_TRUE(w.Anim()->IsInState("Run"));

    const Vec3 cam = w.camera->Position();
    EXPECT_LT(cam.z, c.z) << "behind";
    EXPECT_GT(cam.y, c.y + 2) << "and above";
    EXPECT_NEAR(cam.z, c.z + rig->CameraOffset().z, 1e-4f) << "never lagging along the track";
    // Exact equality means that the glide has finished within the 1.5 seconds, not just come
    // close.
    EXPECT_EQ(rig->m_Offset.z, rig->offsetAfterPlay.z) << "glided to the after-play framing";

    // The run is in Run at this point, and each entry asks for a state other than the one before
    // it, so each check needs a real transition. Idle comes last because the standing check below
    // relies on it.
    const struct {
        void (PlayerController::*gait)();
        const char* state;
    } gaits[] = {{&PlayerController::SetWalktoSad, "SadWalk"},
                 {&PlayerController::SetWalktoHappy, "HappyRun"},
                 {&PlayerController::SetWalktoNormal, "Run"},
                 {&PlayerController::SetWalktoIdle, "Idle"}};
    for (const auto& g : gaits) {
        (pc->*g.gait)();
        // Half a second gives the animator time to complete its transition before the state is
        // read.
        w.rt.RunSeconds(0.5);
        EXPECT_TRUE(w.Anim()->IsInState(g.state)) << g.state << ", in " << w.Anim()->GetCurrentStateName();
    }
    const float stoppedAt = w.Character()->Position().z;
    w.rt.RunFrames(10);
    EXPECT_EQ(w.Character()->Position().z, stoppedAt) << "idle stands";
}

TEST(RigTemplates, PickupsTouchingTheCharacterReachTheRootsComponents) {
    RigWorld w;
    ASSERT_NE(w.player, nullptr);
    // The counter sits on the root while the capsule is on the character, so an event must travel
    // through the attached body to be counted.
    auto* counter = w.player->AddComponent<TriggerCounter>();
    engine::SceneObject* cash = w.Make("Cash");
    cash->tag = "Cash";
    // On the centre line, 3 units ahead and within the capsule's reach. The previous run shows
    // more than 5 units covered in the same 1.5 seconds.
    cash->SetPosition({0, 0.5f, 3});
    cash->AddComponent<engine::BoxCollider>()->isTrigger = true;
    w.player->GetComponent<SteerController>()->SteerInputManager->SetActive(true);
    InputScript::Down(0, W() / 2, kY);
    w.rt.RunSeconds(1.5);
    // Exactly one entry: the pickup reports once, and the solid ground is not reported as a
    // trigger.
    EXPECT_EQ(counter->tags, (std::vector<std::string>{"Cash"}));
}

TEST(RigTemplates, TheFinishMoverLeadsThePlayerToTheCentreAndSteeringComesBack) {
    RigWorld w;
    ASSERT_NE(w.player, nullptr);
    auto* steer = w.player->GetComponent<SteerController>();
    auto* mover = w.player->GetComponent<MovetoTargetGeneric>();
    // Make() leaves the object at the origin, so the mover's target lies at x = 0.
    engine::SceneObject* centre = w.Make("FinishCentre"); // the level's start marker on the centre line
    mover->target = centre;
    steer->SteerInputManager->SetActive(true);
    InputScript::Down(0, W() / 2, kY);
    w.rt.Step();
    InputScript::Move(0, W() * 0.3f, kY);
    w.rt.RunFrames(5);
    // An assertion, because centring proves nothing unless the player has first been steered
    // clearly off the centre.
    ASSERT_LT(w.player->Position().x, -0.5f);

    // Hands the sideways position over from the finger to the mover. The finger is still down, so
    // the input object has to go inactive for the mover to have it alone.
    steer->TakeMeToCenter();
    EXPECT_TRUE(steer->IgnoreInput);
    EXPECT_FALSE(steer->SteerInputManager->ActiveSelf());
    EXPECT_TRUE(mover->IsEnabled());
    const float zBefore = w.Character()->Position().z;
    // Waits through the mover's delay and its lerp, plus 0.1 s, or about six frames, for rounding.
    w.rt.RunSeconds(mover->initialWait + mover->timeToLerp + 0.1);
    EXPECT_NEAR(w.player->Position().x, 0.0f, 1e-4f);
    EXPECT_GT(w.Character()->Position().z, zBefore) << "the run goes on while the mover centres";

    // The reverse handover: mover off, input object on.
    steer->EnableSteerControl();
    EXPECT_FALSE(mover->IsEnabled());
    EXPECT_TRUE(steer->SteerInputManager->ActiveSelf());
    // The whole position is compared, so the player is back at its recorded start on all three
    // axes and not only centred in x.
    EXPECT_EQ(w.player->Position(), steer->m_StartPosition);
}

} // namespace
} // namespace game::test
