#pragma once
// A generic trigger: when the player enters, runs its scene event and hides its mesh.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/EventList.h"

namespace game {

class TriggerControl : public engine::Component {
    MS_COMPONENT(TriggerControl)
  public:
    /// Optional mesh hidden once triggered.
    engine::Ref<engine::SceneObject> TriggerMesh;
    engine::EventList OnTriggerEnterEvent;

    void OnTriggerEnter(engine::Collider& other) override;
    /// Enables this object's collider again and shows the mesh.
    void ReEnableTrigger();
};

} // namespace game
