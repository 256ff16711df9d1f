// Free walking (the meta house): the drag joystick turning one finger into a direction and a
// speed, the locomotion's free movement following it, the scripted walk-to, and the follow camera.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/movement/DragJoystick.h"
#include "game/movement/FollowCamera.h"
#include "game/movement/runnerController.h"
#include "tests/game/movement/MovementFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

using engine::InputScript;
using engine::Vec2;
using engine::Vec3;

// Counterpart of the fixture's W(), in touch pixels. The cast keeps H() / 3 a float division.
float H() {
    return static_cast<float>(engine::Screen::Height());
}

// A walker with free movement, a camera looking along +z, and the joystick with its ring and knob
// on a canvas.
struct FreeWalk : MovementWorld {
    // The base constructor has already installed input and prefs, so only the UI system is added
    // before the canvas is built. All links between stick, walker and camera are set before the
    // closing step, so the first frame already sees a complete rig.
    FreeWalk() {
        engine::UiSystem::Install(rt);
        walker = Make("Walker");
        legs = walker->AddComponent<runnerController>();
        legs->freeMovement = true;
        // No physics world is installed here, so there is nothing for a ground ray to hit.
        legs->followGround = false;
        // One value for walk, run and sprint: the distance walked then depends on the stick alone,
        // not on the gait it selects.
        legs->freeSpeed = {5, 5, 5};
        cam = Make("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        engine::SceneObject* canvasObj = Make("Canvas");
        canvas = canvasObj->AddComponent<engine::Canvas>();
        ring = Make("Ring", canvasObj)->AddComponent<engine::RectTransform>();
        knob = Make("Knob", canvasObj)->AddComponent<engine::RectTransform>();
        for (engine::RectTransform* r : {ring, knob}) {
            // With both anchors at zero, anchoredPosition counts from the canvas corner, so the
            // walk test can compare it with touch pixels divided by the scale.
            r->anchorMin = r->anchorMax = {0, 0};
            // The knob is drawn under the finger; as a raycast target it could claim the touch
            // that the joystick needs.
            r->GetObject().AddComponent<engine::Image>()->raycastTarget = false;
        }
        stick = Make("Joystick")->AddComponent<DragJoystick>();
        stick->locomotion = legs;
        stick->viewCamera = cam;
        stick->ring = ring;
        stick->knob = knob;
        rt.Step();
    }
    void Frames(int n) { rt.RunFrames(n); }
    Vec3 At() const { return walker->Position(); }

    engine::SceneObject* walker = nullptr;
    engine::SceneObject* cam = nullptr;
    runnerController* legs = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* ring = nullptr;
    engine::RectTransform* knob = nullptr;
    DragJoystick* stick = nullptr;
};

// [SECTION] The stick

TEST(DragJoystickStick, DeadZoneThenLinearToFullSpeedAtTheRadius) {
    FreeWalk w;
    const float r = w.stick->RadiusPixels();
    // The radius is 150 canvas units, so in pixels it grows with the canvas scale.
    EXPECT_NEAR(r, 150.0f * w.canvas->ScaleFactor(), 1e-3f);
    struct Case {
        Vec2 drag;
        Vec2 stick;
    };
    const float dead = w.stick->deadZone;
    // Past the dead zone the remaining travel is stretched to cover 0 to 1, so speed starts from
    // zero without a jump. With a dead zone of 0.2, a half-radius drag would give 0.3 / 0.8 =
    // 0.375.
    const float half = (0.5f - dead) / (1 - dead);
    // In order: no drag, a drag just inside the dead zone, full radius right and down, three radii
    // that must still give 1, and half the radius.
    for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{r * dead * 0.9f, 0}, {0, 0}}, Case{{r, 0}, {1, 0}},
                          Case{{0, -r}, {0, -1}}, Case{{0, 3 * r}, {0, 1}}, Case{{r / 2, 0}, {half, 0}}}) {
        const Vec2 v = w.stick->StickFor(c.drag);
        EXPECT_NEAR(v.x, c.stick.x, 1e-3f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(v.y, c.stick.y, 1e-3f) << c.drag.x << "," << c.drag.y;
    }
}

// Up the screen walks away from the camera, whichever way it faces; right is its right.
TEST(DragJoystickStick, TheDragTurnsWithTheCamerasHeading) {
    FreeWalk w;
    struct Case {
        float yaw;
        Vec2 stick;
        // Ground directions are flat: x is world x and y is world z.
        Vec2 ground;
    };
    // At yaw 90 the camera faces +x and its right is -z, so stick up gives (1, 0) and stick right
    // gives (0, -1).
    for (const Case& c : {Case{0, {0, 1}, {0, 1}}, Case{0, {1, 0}, {1, 0}}, Case{90, {0, 1}, {1, 0}},
                          Case{90, {1, 0}, {0, -1}}, Case{180, {0, 1}, {0, -1}}}) {
        // The 40 degree pitch is there to show that looking down does not shorten the result: the
        // expected directions keep length 1.
        w.cam->SetRotation(engine::Quat::Euler(40, c.yaw, 0));
        const Vec2 g = w.stick->GroundDirection(c.stick);
        EXPECT_NEAR(g.x, c.ground.x, 1e-4f) << "yaw " << c.yaw;
        EXPECT_NEAR(g.y, c.ground.y, 1e-4f) << "yaw " << c.yaw;
    }
}

// [SECTION] One finger walks the character

TEST(DragJoystickWalk, ADragWalksAtItsSpeedShowsTheStickAndLiftingStops) {
    FreeWalk w;
    EXPECT_FALSE(w.ring->GetObject().ActiveSelf());
    const float r = w.stick->RadiusPixels();
    const Vec2 down{W() / 2, H() / 3};
    InputScript::Down(0, down.x, down.y);
    // The press gets a frame of its own, so the drag is measured from where the finger landed.
    w.Frames(1);
    InputScript::Move(0, down.x + 2 * r, down.y); // past the radius: full speed to the right
    w.Frames(1);
    EXPECT_TRUE(w.stick->dragging);
    EXPECT_TRUE(w.ring->GetObject().ActiveSelf());
    EXPECT_TRUE(w.knob->GetObject().ActiveSelf());
    const float scale = w.canvas->ScaleFactor();
    // Touches are in pixels and anchored positions in canvas units, hence the division by the
    // scale.
    EXPECT_NEAR(w.ring->anchoredPosition.x, down.x / scale, 0.01f);
    EXPECT_NEAR(w.knob->anchoredPosition.x, (down.x + r) / scale, 0.01f) << "the knob stays on the ring";
    const Vec3 from = w.At();
    w.rt.RunSeconds(1.0);
    const Vec3 to = w.At();
    // One second at speed 5. A frame covers about 0.083, so the tolerance allows for two frames of
    // difference.
    EXPECT_NEAR(to.x - from.x, 5.0f, 0.2f);
    EXPECT_NEAR(to.z - from.z, 0.0f, 1e-3f);
    EXPECT_NEAR(w.walker->Forward().x, 1.0f, 1e-3f) << "turned to face the way it walks";
    EXPECT_FLOAT_EQ(w.legs->inputMagnitude, 1.0f);

    InputScript::Move(0, down.x, down.y + r / 2); // half way up: slower, away from the camera
    w.Frames(1);
    const Vec3 mid = w.At();
    w.rt.RunSeconds(1.0);
    // The same dead zone stretch as in the stick test, applied to the full speed of 5.
    const float expected = 5.0f * (0.5f - w.stick->deadZone) / (1 - w.stick->deadZone);
    EXPECT_NEAR(w.At().z - mid.z, expected, 0.2f);

    InputScript::Up(0, down.x, down.y + r / 2);
    w.Frames(2);
    EXPECT_FALSE(w.stick->dragging);
    EXPECT_FALSE(w.ring->GetObject().ActiveSelf());
    const Vec3 stop = w.At();
    w.Frames(30);
    // Exact equality, since a stopped walker must not drift even slightly over 30 frames.
    EXPECT_EQ(w.At(), stop);
    EXPECT_FLOAT_EQ(w.legs->inputMagnitude, 0.0f);
}

TEST(DragJoystickWalk, AFingerThatWentDownOnAButtonIsTheButtonsNotTheJoysticks) {
    FreeWalk w;
    engine::SceneObject* btn = w.Make("ExitBtn", &w.canvas->GetObject());
    auto* rect = btn->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {300, 300};
    btn->AddComponent<engine::Image>();
    btn->AddComponent<engine::Button>();
    w.Frames(1);
    const Vec2 on = engine::UiSystem::TouchPointOf(*btn);
    InputScript::Down(0, on.x, on.y);
    w.Frames(1);
    // The finger slides away from where it pressed. Ownership is settled by the press, so the long
    // drag must not start a walk.
    InputScript::Move(0, on.x + 400, on.y);
    w.Frames(10);
    EXPECT_FALSE(w.stick->dragging);
    EXPECT_EQ(w.At(), (Vec3{0, 0, 0}));
}

TEST(DragJoystickWalk, AWalkToArrivesAndStopsAndAFingerTakesOver) {
    FreeWalk w;
    engine::SceneObject* spot = w.Make("Spot");
    // The spot is 5 units from the origin, about one second at speed 5, so the two seconds below
    // leave ample slack.
    spot->SetPosition({3, 0, 4});
    ASSERT_TRUE(w.stick->WalkToObject("Spot"));
    w.rt.RunSeconds(2.0);
    EXPECT_FALSE(w.stick->IsWalking());
    const Vec3 at = w.At();
    // Distance is measured on the ground plane only, with a little room for float rounding.
    EXPECT_LE(std::hypot(at.x - 3, at.z - 4), w.stick->arriveDistance + 1e-3f);
    w.Frames(20);
    EXPECT_EQ(w.At(), at) << "it stays where it arrived";

    // An unknown name is reported by the return value, and no walk begins.
    EXPECT_FALSE(w.stick->WalkToObject("Nowhere"));
    ASSERT_TRUE(w.stick->WalkToObject("Spot"));
    // Now over twenty units from the walker, while two frames cover about 0.17, so reaching the
    // spot cannot be what ends the walk.
    spot->SetPosition({-20, 0, 0});
    InputScript::Down(0, W() / 2, H() / 3);
    w.Frames(2);
    EXPECT_FALSE(w.stick->IsWalking()) << "the finger took over";
    InputScript::Up(0, W() / 2, H() / 3);
}

// [SECTION] The locomotion

TEST(FreeLocomotion, StaysInsideItsAreaAndStandsWithoutInput) {
    FreeWalk w;
    w.stick->GetObject().SetActive(false); // the input is set here instead
    // The area is given on the ground plane: the first number bounds world x, the second world z.
    w.legs->freeAreaMin = {-2, -1};
    w.legs->freeAreaMax = {2, 1};
    w.legs->moveInput = {0, 3}; // longer than 1: full speed, no faster
    w.rt.RunSeconds(0.1);
    // 0.1 s at speed 5 is 0.5. Unclamped input of length 3 would already have reached the edge at
    // 1.
    EXPECT_NEAR(w.At().z, 0.5f, 0.1f);
    w.rt.RunSeconds(2);
    // Two seconds would cover 10 units, so the walker is held at the bound itself, not merely near
    // it.
    EXPECT_FLOAT_EQ(w.At().z, 1.0f);
    w.legs->moveInput = {-1, 0};
    w.rt.RunSeconds(2);
    EXPECT_FLOAT_EQ(w.At().x, -2.0f);
    w.legs->moveInput = {};
    const Vec3 at = w.At();
    w.Frames(10);
    EXPECT_EQ(w.At(), at);
    EXPECT_FLOAT_EQ(w.legs->currentSpeed, 0.0f);
}

// [SECTION] The camera

TEST(FollowCameraRig, StartsBehindItsTargetAndCatchesUpWithoutTurning) {
    FreeWalk w;
    auto* follow = w.cam->AddComponent<FollowCamera>();
    follow->target = w.walker;
    w.Frames(1);
    // The first frame places the camera exactly at its offset; easing applies only to later moves.
    EXPECT_EQ(w.cam->Position(), w.At() + follow->offset);
    const engine::Quat view = w.cam->Rotation();
    w.walker->SetPosition({4, 0, 6});
    w.Frames(1);
    // The gap is measured to where the camera should end up, the target plus its offset. The
    // walker has just jumped about 7.2 units.
    const float firstGap = (w.cam->Position() - (w.At() + follow->offset)).Length();
    EXPECT_GT(firstGap, 0.5f) << "it eases rather than jumps";
    w.rt.RunSeconds(2);
    EXPECT_LT((w.cam->Position() - (w.At() + follow->offset)).Length(), 0.01f);
    // Compares the view direction before the jump with the one after it: the camera may slide but
    // must not swing towards its target.
    const Vec3 f0 = view * Vec3::Forward(), f1 = w.cam->Forward();
    EXPECT_NEAR((f0 - f1).Length(), 0.0f, 1e-4f);
    EXPECT_GT(f1.z, 0.3f) << "looks ahead";
    EXPECT_LT(f1.y, -0.3f) << "and down";
}

} // namespace
} // namespace game::test
