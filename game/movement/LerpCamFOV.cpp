#include "game/movement/LerpCamFOV.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr const char* kTriggerCall = "TriggerLerp";
}

void LerpCamFOV::Start() {
    InitializeLerp();
}

void LerpCamFOV::OnEnable() {
    if (!LerpOnEnable) return;
    ResetAll();
    TriggerLerpInvoke(initialWait);
    OnObjectEnable.Invoke();
}

void LerpCamFOV::OnDisable() {
    // A zoom that was still waiting must not start while the camera is reset.
    CancelCallAfter(kTriggerCall);
    ResetAll();
}

void LerpCamFOV::InitializeLerp() {
    ResetAll();
    TriggerLerpInvoke(initialWait);
}

void LerpCamFOV::ResetAll() {
    cam = GetComponent<engine::Camera>();
    if (engine::Camera* c = cam.Get()) c->fieldOfView = initFOV;
    t = 0;
    AllowLerp = false;
}

void LerpCamFOV::TriggerLerpInvoke(float initwait) {
    // The first frame and an enable can both ask in the same frame: one zoom, not two.
    CancelCallAfter(kTriggerCall);
    CallAfter(kTriggerCall, initwait, [this] { TriggerLerp(); });
}

void LerpCamFOV::TriggerLerp() {
    t = 0;
    initialFOV = initFOV;
    OnLerpStart.Invoke();
    AllowLerp = true;
}

void LerpCamFOV::Update() {
    if (!AllowLerp) return;
    // A zero lerp time reaches the target at once instead of dividing by zero.
    t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
    if (engine::Camera* c = cam.Get())
        c->fieldOfView = engine::Lerp(initialFOV, targetFOV, engine::Clamp01(t));
    if (t >= 1) {
        AllowLerp = false;
        t = 0;
        OnReachTarget.Invoke();
    }
}

MS_REGISTER(LerpCamFOV) {
    r.MS_FIELD(LerpOnEnable)
        .MS_FIELD(initialWait)
        .MS_FIELD(initFOV)
        .MS_FIELD(targetFOV)
        .MS_FIELD(timeToLerp)
        .MS_FIELD(OnObjectEnable)
        .MS_FIELD(OnLerpStart)
        .MS_FIELD(OnReachTarget)
        .MS_FIELD(cam)
        .MS_FIELD(t)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(initialFOV)
        .MS_METHOD(InitializeLerp)
        .MS_METHOD(ResetAll)
        .MS_METHOD(TriggerLerpInvoke)
        .MS_METHOD(TriggerLerp);
}

} // namespace game
