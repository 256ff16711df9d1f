#pragma once
// A toy that the naughty baby snatches when the player runs past it.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Takes a snatched toy: the naughty-baby level's controller. The hurdle sits below the levels,
/// so it reaches that controller through this interface.
class ToySnatcher {
  public:
    virtual ~ToySnatcher() = default;
    virtual void SpawnThisToy(engine::SceneObject& toy) = 0;
};

class ToySnatchHurdle : public engine::Component {
    MS_COMPONENT(ToySnatchHurdle)
  public:
    engine::Ref<engine::SceneObject> toy;
    /// Optional puff shown when the toy is snatched.
    engine::Ref<engine::SceneObject> smokeFx;

    /// On "Player": shows the puff and hands the toy to the snatcher on the entering collider's
    /// object or its children (the first one found).
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
