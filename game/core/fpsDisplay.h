#pragma once
// A frame-time overlay ("16.7 ms (60 fps)", red, top left) that also fixes the application's
// target frame rate at 60. The start-up scene carries one, inactive, that --fps switches on; once
// active it survives scene loads (a copy from a reloaded start-up scene removes itself).

#include "engine/core/Component.h"

#include <string>

namespace game {

class fpsDisplay : public engine::Component {
    MS_COMPONENT(fpsDisplay)
  public:
    /// The smoothed frame time in seconds.
    float deltaTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    /// The overlay text for a smoothed frame time of `seconds`.
    static std::string FormatText(float seconds);
};

} // namespace game
