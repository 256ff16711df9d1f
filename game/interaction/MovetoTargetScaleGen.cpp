#include "game/interaction/MovetoTargetScaleGen.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

namespace {
constexpr const char* kStartLerp = "StartLerp";
} // namespace

void MovetoTargetScaleGen::OnEnable() {
    initialPos = GetObject().Position();
    initialRot = GetObject().Rotation();
    initialScale = GetObject().LocalScale();
    t = 0;
    CancelCallAfter(kStartLerp);
    AllowLerp = initialWait <= 0;
    if (!AllowLerp) CallAfter(kStartLerp, initialWait, [this] { AllowLerp = true; });
}

void MovetoTargetScaleGen::OnDisable() { CancelCallAfter(kStartLerp); }

void MovetoTargetScaleGen::Update() {
    engine::SceneObject* goal = target.Get();
    if (AllowLerp && goal) {
        t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
        const float k = engine::Clamp01(t);
        GetObject().SetPosition(initialPos + (goal->Position() - initialPos) * k);
        if (AdoptRotation) GetObject().SetRotation(engine::Slerp(initialRot, goal->Rotation(), k));
        if (AdoptScale) GetObject().SetLocalScale(initialScale + (goal->LocalScale() - initialScale) * k);
    }
    if (t >= 1) {
        AllowLerp = false;
        t = 0;
    }
}

MS_REGISTER(MovetoTargetScaleGen) {
    r.MS_FIELD(target)
        .MS_FIELD(initialPos)
        .MS_FIELD(initialRot)
        .MS_FIELD(initialScale)
        .MS_FIELD(t)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(AdoptRotation)
        .MS_FIELD(AdoptScale)
        .MS_FIELD(initialWait)
        .MS_FIELD(timeToLerp);
}

} // namespace game
