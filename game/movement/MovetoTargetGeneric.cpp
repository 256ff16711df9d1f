#include "game/movement/MovetoTargetGeneric.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

namespace {
constexpr const char* kStartLerp = "StartLerp";
} // namespace

void MovetoTargetGeneric::OnEnable() {
    initialPos = GetObject().Position();
    initialRot = GetObject().Rotation();
    t = 0;
    BeginWait();
}

void MovetoTargetGeneric::BeginWait() {
    // A restart never keeps the previous run's wait or motion: the glide starts initialWait
    // after this enabling, whatever state the scene left behind.
    CancelCallAfter(kStartLerp);
    AllowLerp = false;
    if (initialWait <= 0) {
        AllowLerp = true;
        return;
    }
    CallAfter(kStartLerp, initialWait, [this] { AllowLerp = true; });
}

void MovetoTargetGeneric::OnDisable() { CancelCallAfter(kStartLerp); }

void MovetoTargetGeneric::Update() {
    engine::SceneObject* goal = target.Get();
    if (AllowLerp && goal) {
        // A zero duration arrives at once instead of dividing by zero.
        t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
        const float k = engine::Clamp01(t);
        GetObject().SetPosition(initialPos + (goal->Position() - initialPos) * k);
        if (AdoptRotation) GetObject().SetRotation(engine::Slerp(initialRot, goal->Rotation(), k));
    }
    if (t >= 1) {
        AllowLerp = false;
        t = 0;
    }
}

void MovetoTargetGeneric::TriggerLerp(engine::SceneObject* newTarget, float timetolerp, bool adoptRot,
                                      bool allowLerp) {
    CancelCallAfter(kStartLerp);
    initialPos = GetObject().Position();
    initialRot = GetObject().Rotation();
    target = newTarget;
    t = 0;
    timeToLerp = timetolerp;
    AdoptRotation = adoptRot;
    AllowLerp = allowLerp;
}

void MovetoTargetGeneric::TriggerLerpToTarget(float timetolerp) {
    TriggerLerp(target.Get(), timetolerp, AdoptRotation, true);
}

MS_REGISTER(MovetoTargetGeneric) {
    r.MS_FIELD(target)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(AdoptRotation)
        .MS_FIELD(initialWait)
        .MS_FIELD(timeToLerp)
        .MS_FIELD(t)
        .MS_FIELD(initialPos)
        .MS_FIELD(initialRot)
        // Scene events pass one value: the duration; the glide goes to the current target with
        // the current rotation setting.
        .Method("TriggerLerp", &MovetoTargetGeneric::TriggerLerpToTarget);
}

} // namespace game
