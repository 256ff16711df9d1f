#pragma once
// The escalator ride, on the player's character. An "Escalator" offer asks for a rewarded ad;
// with the reward the character boards the escalator and climbs it slowly with steering off.
// The "FreeMagnet" trigger at its top grants the magnet, leads the player back to the centre and
// gives back the speed saved at boarding and the steering. A "FreeMagnet" reached without a climb
// only grants the magnet: there is no climb speed to undo and steering stays with the player.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace game {

class EscalatorLaunch;

class EscalatorInteractionController : public engine::SceneSingleton<EscalatorInteractionController> {
    MS_COMPONENT(EscalatorInteractionController)
  public:
    static constexpr float kBoardWait = 0.05f;
    static constexpr float kCentreTime = 0.5f;
    static constexpr float kSteerLerpTime = 1.0f;

    /// Walk, run and sprint speed while climbing.
    float ClimbSpeed = 2;
    /// The launch of the last "Escalator" offer.
    engine::Ref<EscalatorLaunch> currentEscalatorLaunch;
    /// The walk speed when the climb began, given back at the top.
    float normalPlayerSpeed = 0;
    /// From the reward until the top (run-time state, for scenarios).
    bool isClimbing = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The reward of the `Escalator` rewarded ad. A second reward during a climb is ignored: it
    /// would save the climb speed as the speed to give back.
    void GiveEscalatorReward();
    engine::TimedSequence EscalatorClimb();
    engine::TimedSequence AwardMagnet_ResumeOnTop();
    /// Start the sequences of the same names (scene events, scenarios).
    void StartEscalatorClimb();
    void StartAwardMagnet_ResumeOnTop();

  private:
    void OnEscalatorOffer(engine::SceneObject& offer);
};

} // namespace game
