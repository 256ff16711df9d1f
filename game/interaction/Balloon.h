#pragma once
// One balloon of a group tied to the characters of an ending. Freed, it waits a moment of its own
// and then drifts away on its mover; popped, it waits likewise and then shrinks to nothing over
// timeToLerp seconds, and stays at scale zero.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class ConstantMover;

class Balloon : public engine::Component {
    MS_COMPONENT(Balloon)
  public:
    /// Each balloon waits a random time in this range before it goes, so a group never moves in step.
    static constexpr float kMinDelay = 0.15f;
    static constexpr float kMaxDelay = 0.5f;

    /// The drift (scene data, saved disabled).
    engine::Ref<ConstantMover> BalloonMoveUp;
    /// The shrinking is running.
    bool popBalloons = false;
    /// Seconds the shrinking takes (scene data).
    float timeToLerp = 0.3f;
    /// Shrink progress, 0 to 1.
    float t = 0;
    /// The current scale, 1 down to 0.
    float currentScaleFactor = 1;

    void Update() override;

    void TriggerFreeBalloon();
    void TriggerPopBalloon();
    engine::TimedSequence FreeBalloon();
    engine::TimedSequence PopBalloon();
};

} // namespace game
