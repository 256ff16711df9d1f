#pragma once
// One full turn around the local vertical axis at constant speed, started by TriggerSwirl().
// A call during a turn is ignored; the turn ends exactly one turn (-360 degrees) from its start.

#include "engine/core/Component.h"

namespace game {

class RotateAroundY : public engine::Component {
    MS_COMPONENT(RotateAroundY)
  public:
    float rotationDuration = 2;
    bool isRotating = false;
    float elapsedTime = 0;
    float startAngle = 0;
    float targetAngle = 0;
    float rotationAmount = 360;

    void Update() override;
    void TriggerSwirl();

  private:
    void ApplyYaw(float yaw);
};

} // namespace game
