#pragma once
// The rocket ride, on the player's character. A "Rocket" offer asks for a rewarded ad; with the
// reward a copy of the visible model rides the launch's animated rocket while the character
// itself waits, frozen and unseen, at the landing place. After the flight the rocket stays where
// it landed, a puff goes off, the model comes back and the run resumes on the centre line.
//
//   reward ──0.75 s── lift-off ("RocketFlight", 3.75 s) ── landing: puff, model back, run

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

#include <string>

namespace game {

class RocketLaunch;

class RocketInteractionController : public engine::SceneSingleton<RocketInteractionController> {
    MS_COMPONENT(RocketInteractionController)
  public:
    static constexpr float kLiftOffWait = 0.75f;
    /// The length of the launch's "RocketFlight" state.
    static constexpr float kFlightTime = 3.75f;
    /// The character is set down this much above the landing place and drops onto it.
    static constexpr float kLandingDrop = 0.55f;

    /// The character's visible model (scene data).
    engine::Ref<engine::SceneObject> PlayerWalking;
    /// The animator controller the riding copy plays (scene data).
    std::string RocketRideAnimatorController;
    /// The copy of the model on the rocket, made at the reward.
    engine::Ref<engine::SceneObject> PlayerRocketRiding;
    /// The launch of the last "Rocket" offer.
    engine::Ref<RocketLaunch> currentRocketLaunch;
    /// The player's body constraints, kept during the flight.
    int origionalConstraints = 0;
    /// From the reward until the landing (run-time state, for scenarios).
    bool isFlying = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The reward of the `Rocket` rewarded ad. A second reward during a flight is ignored.
    void GiveRocketReward();
    engine::TimedSequence RocketFlight();
    /// Starts the sequence of the same name.
    void StartRocketFlight();

  private:
    void OnRocketOffer(engine::SceneObject& offer);
};

} // namespace game
