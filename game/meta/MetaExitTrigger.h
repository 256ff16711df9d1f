#pragma once
// MetaExitTrigger: the house's exit gate. The player walking in opens the gate and, a second
// later on the wall clock, leaves through MetaUI.ExitFn. The wait is a delay sequence of this
// component: it ends with the scene, so a gate entered just before the scene unloads loads
// nothing afterwards.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class MetaExitTrigger : public engine::Component {
    MS_COMPONENT(MetaExitTrigger)
  public:
    static constexpr int kExitDelayMs = 1000;

    engine::Ref<engine::SceneObject> gateAnim;
    /// Opens on the first entry only.
    bool isOnce = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OpenGate();

  private:
    engine::DelaySequence ExitAfterTheGate();
};

} // namespace game
