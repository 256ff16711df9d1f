#pragma once
// LerpCamFOV: a field-of-view zoom on its object's camera. On its first frame (and on
// InitializeLerp) it resets the camera to initFOV and, after initialWait seconds, lerps it to
// targetFOV over timeToLerp seconds, with scene events at the start and on reaching the target.
// With LerpOnEnable it does the same each time it is enabled. Disabling resets it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EventList.h"

namespace engine {
class Camera;
}

namespace game {

class LerpCamFOV : public engine::Component {
    MS_COMPONENT(LerpCamFOV)
  public:
    bool LerpOnEnable = false;
    float initialWait = 0;
    float initFOV = 60;
    float targetFOV = 60;
    float timeToLerp = 1;
    engine::EventList OnObjectEnable;
    engine::EventList OnLerpStart;
    engine::EventList OnReachTarget;
    engine::Ref<engine::Camera> cam;
    float t = 0;
    bool AllowLerp = false;
    float initialFOV = 60;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// ResetAll, then TriggerLerp after initialWait seconds.
    void InitializeLerp();
    /// Takes its object's camera, puts it at initFOV and stops any lerp.
    void ResetAll();
    /// TriggerLerp after `initwait` seconds (one pending trigger at a time).
    void TriggerLerpInvoke(float initwait);
    /// Starts the lerp from initFOV now.
    void TriggerLerp();
};

} // namespace game
