#pragma once
// A light on the fortune wheel's rim; the wheel switches its sprite between off and on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SceneRenderers.h"

namespace game {

class DotLight : public engine::Component {
    MS_COMPONENT(DotLight)
  public:
    engine::Ref<engine::SpriteRenderer> spRend;
};

} // namespace game
