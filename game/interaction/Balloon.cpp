/*
 * Splits each reaction into a delayed sequence and, for popping, a per-frame shrink. The pop
 * sequence only arms the shrink by setting popBalloons; Update then lowers the scale until
 * progress reaches 1 and clears the flag itself. Freeing leaves that state alone and just enables
 * the mover.
 */
#include "game/interaction/Balloon.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/interaction/ConstantMover.h"

namespace game {

void Balloon::TriggerFreeBalloon() { StartSequence(FreeBalloon(), "FreeBalloon"); }

void Balloon::TriggerPopBalloon() { StartSequence(PopBalloon(), "PopBalloon"); }

engine::TimedSequence Balloon::FreeBalloon() {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinDelay, kMaxDelay));
    if (ConstantMover* mover = BalloonMoveUp.Get()) mover->SetEnabled(true);
}

engine::TimedSequence Balloon::PopBalloon() {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinDelay, kMaxDelay));
    popBalloons = true;
    // Progress restarts from zero, so a second pop shrinks again from full scale.
    t = 0;
    currentScaleFactor = 1;
}

void Balloon::Update() {
    if (!popBalloons) return;
    // A shrink time of zero or less pops at once.
    t = timeToLerp > 0 ? t + engine::Time::DeltaTime() / timeToLerp : 1.0f;
    // With timeToLerp 0.3 and a frame of 0.03 s, t grows by 0.1 and the scale falls from 1 to 0.9;
    // once t passes 1 the scale is held at 0 and cannot turn negative.
    currentScaleFactor = t >= 1 ? 0.0f : 1.0f - t;
    GetObject().SetLocalScale(engine::Vec3{1, 1, 1} * currentScaleFactor);
    if (t >= 1) {
        popBalloons = false;
        GetObject().SetLocalScale({0, 0, 0});
    }
}

MS_REGISTER(Balloon) {
    r.MS_FIELD(BalloonMoveUp)
        .MS_FIELD(popBalloons)
        .MS_FIELD(timeToLerp)
        .MS_FIELD(t)
        .MS_FIELD(currentScaleFactor)
        .MS_METHOD(TriggerFreeBalloon)
        .MS_METHOD(TriggerPopBalloon);
}

} // namespace game
