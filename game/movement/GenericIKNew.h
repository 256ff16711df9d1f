#pragma once
// GenericIKNew: like GenericIks, with its animator set in the scene instead of taken on the first
// frame. It sits on the animator's object, whose components receive the IK pass.

#include "game/movement/LimbIk.h"

namespace game {

class GenericIKNew : public LimbIk {
    MS_COMPONENT(GenericIKNew)
  public:
    /// Switches the limb placement on or off. Off also lets go of the limbs and the head: the
    /// animator keeps the last goals otherwise and would go on reaching for the old markers.
    void SetIkActive(bool on);
};

} // namespace game
