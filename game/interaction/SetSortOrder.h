#pragma once
// Sets its object's draw order on its first frame.

#include "engine/core/Component.h"

namespace game {

class SetSortOrder : public engine::Component {
    MS_COMPONENT(SetSortOrder)
  public:
    int layerID = 8;

    void Start() override;
};

} // namespace game
