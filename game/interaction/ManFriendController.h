#pragma once
// A bystander at the finish who reacts to the end of the level: love for a success, shame and a
// thrown-away bouquet for a failure. Each starts after its own short random delay so a group
// does not react in step.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

#include <string>

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine

namespace game {

class ManFriendController : public engine::Component {
    MS_COMPONENT(ManFriendController)
  public:
    /// Bools "shame" and "love".
    engine::Ref<engine::Animator> manFriendAnimator;
    engine::Ref<engine::SceneObject> Bouquet;
    /// Made when the bouquet is thrown.
    engine::Ref<engine::Rigidbody> bouquetRB;
    /// Animator parameters (the engine's animator is addressed by name).
    static inline std::string Shame = "shame";
    static inline std::string Love = "love";

    static constexpr float kMinReactDelay = 0.1f;
    static constexpr float kMaxReactDelay = 0.5f;
    static constexpr float kShameToThrow = 0.75f;
    static constexpr float kThrowImpulse = 5.0f;

    void TriggerFinishSuccess();
    void TriggerFinishFail();
    engine::TimedSequence FinishInteractionWin();
    engine::TimedSequence FinishInteractionFail();
};

} // namespace game
