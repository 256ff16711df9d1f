#pragma once
// DragJoystick: one-finger free walking. Where a finger goes down (not on a button) becomes the
// joystick's centre; the drag from there sets the direction and the speed, full speed at
// `radius` reference units and beyond, nothing inside the dead zone. The drag is turned into a
// ground direction by the view camera's heading (up the screen walks away from the camera) and
// fed to the locomotion's free movement every frame. While a finger is down the ring is shown
// around the centre and the knob at the finger, kept inside the ring.
//
// WalkToObject(name) walks the character to an object on its own (tests, scripted scenes);
// a finger on the screen takes over and cancels it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class runnerController;

class DragJoystick : public engine::Component {
    MS_COMPONENT(DragJoystick)
  public:
    // [SECTION] Scene data
    engine::Ref<runnerController> locomotion;
    /// The camera whose heading turns the drag into a direction; the main camera when empty.
    engine::Ref<engine::SceneObject> viewCamera;
    /// The ring around the centre and the knob under the finger (hidden while no finger is down).
    engine::Ref<engine::RectTransform> ring;
    engine::Ref<engine::RectTransform> knob;
    /// Drag length of full speed, in reference units of the ring's canvas.
    float radius = 150.0f;
    /// Share of `radius` that does nothing (a resting thumb).
    float deadZone = 0.12f;
    /// A walk to an object ends this close to it (ground distance).
    float arriveDistance = 0.3f;

    // [SECTION] State
    bool dragging = false;
    int fingerId = -1;
    /// Touch pixels where the finger went down.
    engine::Vec2 origin;
    /// The stick: screen x right, y up, length 0..1.
    engine::Vec2 value;
    engine::Ref<engine::SceneObject> walkTarget;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Walks to the object of that name (an object id path or name); false when there is none.
    bool WalkToObject(std::string name);
    /// Walks to `target` on its own until within arriveDistance.
    void WalkTo(engine::SceneObject& target);
    void StopWalking();
    [[nodiscard]] bool IsWalking() const { return static_cast<bool>(walkTarget); }

    /// The stick for a drag of `drag` touch pixels: dead zone, then linear to 1 at the radius.
    [[nodiscard]] engine::Vec2 StickFor(engine::Vec2 drag) const;
    /// A stick value as a direction on the ground (x, z), by the view camera's heading.
    [[nodiscard]] engine::Vec2 GroundDirection(engine::Vec2 stick) const;
    /// `radius` in touch pixels for the current screen.
    [[nodiscard]] float RadiusPixels() const;

  private:
    void ReadFinger();
    void ShowStick();
    void Feed(engine::Vec2 ground);
};

} // namespace game
