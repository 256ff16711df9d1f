#pragma once
// Boxing gloves that punch when the player runs in; the chasing naughty baby gives up.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class BoxingGlovesHurdle : public engine::Component {
    MS_COMPONENT(BoxingGlovesHurdle)
  public:
    /// Carries the punch animation.
    engine::Ref<engine::SceneObject> gloves;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
