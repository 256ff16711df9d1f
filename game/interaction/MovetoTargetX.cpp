#include "game/interaction/MovetoTargetX.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

namespace {
constexpr const char* kStartLerp = "StartLerp";
} // namespace

void MovetoTargetX::OnEnable() {
    initialPos = GetObject().Position();
    initialRot = GetObject().Rotation();
    t = 0;
    CancelCallAfter(kStartLerp);
    AllowLerp = initialWait <= 0;
    if (!AllowLerp) CallAfter(kStartLerp, initialWait, [this] { AllowLerp = true; });
}

void MovetoTargetX::OnDisable() { CancelCallAfter(kStartLerp); }

void MovetoTargetX::Update() {
    engine::SceneObject* goal = target.Get();
    if (AllowLerp && goal) {
        t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
        const float k = engine::Clamp01(t);
        // Only x: whatever moves the object forward keeps doing so.
        engine::Vec3 p = GetObject().Position();
        p.x = engine::Lerp(initialPos.x, goal->Position().x, k);
        GetObject().SetPosition(p);
        if (AdoptRotation) GetObject().SetRotation(engine::Slerp(initialRot, goal->Rotation(), k));
    }
    if (t >= 1) {
        AllowLerp = false;
        t = 0;
    }
}

MS_REGISTER(MovetoTargetX) {
    r.MS_FIELD(target)
        .MS_FIELD(initialPos)
        .MS_FIELD(initialRot)
        .MS_FIELD(t)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(AdoptRotation)
        .MS_FIELD(initialWait)
        .MS_FIELD(timeToLerp);
}

} // namespace game
