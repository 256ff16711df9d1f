#pragma once
// GenericIks: poses the limbs and head of its object's animated character towards scene markers
// in the animator's IK pass (LimbIk). Takes the animator of its own object on its first frame.

#include "game/movement/LimbIk.h"

namespace game {

class GenericIks : public LimbIk {
    MS_COMPONENT(GenericIks)
  public:
    void Start() override;
};

} // namespace game
