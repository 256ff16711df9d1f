#pragma once
// MetaHouseHelper: switches a set of house objects on or off together (a designer's tool).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class MetaHouseHelper : public engine::Component {
    MS_COMPONENT(MetaHouseHelper)
  public:
    std::vector<engine::Ref<engine::SceneObject>> AllHouses;

    void TurnAllHouses_ON();
    void TurnAllHouses_OFF();
};

} // namespace game
