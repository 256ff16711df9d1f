#pragma once
// Full-screen fader drawn in the overlay pass above the rest of the interface. Every scene with
// one starts black and fades in (alpha 1 → 0 at 0.8 per second, 1.25 s).

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

#include <string>

namespace game {

class Fading : public engine::SceneSingleton<Fading> {
    MS_COMPONENT(Fading)
  public:
    /// Texture name drawn over the whole screen; empty draws the plain fadeColor.
    std::string fadeOutTexture;
    /// The tint the texture is drawn in (its alpha is replaced by `alpha`). Black, so a fader
    /// without a texture still fades from black.
    engine::Color fadeColor = engine::Color{0, 0, 0, 1};
    /// Alpha change per second.
    float fadeSpeed = 0.8f;
    /// Overlay order; negative draws above the interface.
    int drawDepth = -1000;
    /// Current opacity, 0 to 1.
    float alpha = 1.0f;
    /// -1 fades in (towards transparent), +1 fades out (towards opaque).
    int fadeDir = -1;

    void OnGUI() override;

    /// Sets the direction; returns fadeSpeed.
    float BeginFade(int direction);
    /// Sets the speed and the direction; returns fadeSpeed.
    float BeginFade(int direction, float speed);
};

} // namespace game
