#pragma once
// Shows the banner while its object is enabled (or hides it, with isReverse), and does the
// opposite when disabled. Nothing happens without an ads manager.

#include "engine/core/Component.h"

namespace game {

class BannerCaller : public engine::Component {
    MS_COMPONENT(BannerCaller)
  public:
    /// Hide the banner while enabled instead of showing it. Scene data.
    bool isReverse = false;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
