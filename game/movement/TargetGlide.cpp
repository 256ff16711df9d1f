#include "game/movement/TargetGlide.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

namespace {
constexpr const char* kStartLerp = "StartLerp";
} // namespace

void TargetGlide::OnEnable() {
    SaveStart();
    t = 0;
    // A restart never keeps the previous run's wait or motion: the glide starts initialWait
    // after this enabling, whatever state the scene left behind.
    CancelWait();
    AllowLerp = initialWait <= 0;
    if (!AllowLerp) CallAfter(kStartLerp, initialWait, [this] { AllowLerp = true; });
}

void TargetGlide::OnDisable() {
    CancelWait();
}

void TargetGlide::CancelWait() {
    CancelCallAfter(kStartLerp);
}

void TargetGlide::SaveStart() {
    initialPos = GetObject().Position();
    initialRot = GetObject().Rotation();
}

void TargetGlide::Place(const engine::SceneObject& goal, float k) {
    GetObject().SetPosition(initialPos + (goal.Position() - initialPos) * k);
    if (AdoptRotation) GetObject().SetRotation(engine::Slerp(initialRot, goal.Rotation(), k));
}

void TargetGlide::Update() {
    engine::SceneObject* goal = target.Get();
    if (AllowLerp && goal) {
        // A zero duration arrives at once instead of dividing by zero.
        t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
        Place(*goal, engine::Clamp01(t));
    }
    if (t >= 1) {
        AllowLerp = false;
        t = 0;
    }
}

MS_REGISTER(TargetGlide) {
    r.MS_FIELD(target)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(AdoptRotation)
        .MS_FIELD(initialWait)
        .MS_FIELD(timeToLerp)
        .MS_FIELD(t)
        .MS_FIELD(initialPos)
        .MS_FIELD(initialRot);
}

} // namespace game
