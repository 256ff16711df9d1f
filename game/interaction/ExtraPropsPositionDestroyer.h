#pragma once
// Hides a prop placed beyond the end of the track (world z over 177) whenever it is enabled.

#include "engine/core/Component.h"

namespace game {

class ExtraPropsPositionDestroyer : public engine::Component {
    MS_COMPONENT(ExtraPropsPositionDestroyer)
  public:
    static constexpr float kMaxTrackZ = 177.0f;

    void OnEnable() override;
};

} // namespace game
