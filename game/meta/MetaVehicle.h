#pragma once
// MetaVehicle: one rewarded vehicle of the meta house, as the scene sets it up: its pad, how long
// a ride lasts, its icon on the ride panel, the character's speed and animation set while riding
// and the parts shown on the character.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace game {

struct MetaVehicle {
    /// The vehicle's rewarded pad; hidden while the vehicle is in use.
    engine::Ref<engine::SceneObject> RewardedAdBtn;
    /// Seconds of one ride.
    float Award_Duration = 0;
    /// Sprite shown on the ride panel.
    std::string IconSprite;
    /// Walk, run and sprint speed while riding.
    float WalkSpeed = 0;
    /// Animator controller while riding.
    std::string runTimeAnimatorController;
    /// The vehicle's parts on the character.
    std::vector<engine::Ref<engine::SceneObject>> VehicleObjects;
};

} // namespace game
