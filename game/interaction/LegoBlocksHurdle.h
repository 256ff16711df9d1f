#pragma once
// A stack of toy blocks that tumbles when the player runs in.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace game {

class LegoBlocksHurdle : public engine::Component {
    MS_COMPONENT(LegoBlocksHurdle)
  public:
    /// Optional effect shown on impact.
    engine::Ref<engine::SceneObject> fx;
    /// The blocks, held kinematic until hit.
    std::vector<engine::Ref<engine::Rigidbody>> rb;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
