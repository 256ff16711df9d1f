#pragma once
// Plays its own animation once per pass of the player through its trigger (a tree that shakes).

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Ref.h"

namespace game {

class TriggerControlTree : public engine::Component {
    MS_COMPONENT(TriggerControlTree)
  public:
    /// Its own animation, taken on the first frame.
    engine::Ref<engine::ClipPlayer> animComp;
    bool allowTrigger = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// Plays the animation unconditionally.
    void TriggerAction();
};

} // namespace game
