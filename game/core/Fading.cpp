/*
 * Each OnGUI call moves alpha by one frame's share in the direction of fadeDir and draws the
 * tinted full-screen texture. BeginFade draws nothing itself; it only changes what the next OnGUI
 * does.
 */
#include "game/core/Fading.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/ui/Overlay.h"

#include <algorithm>

namespace game {

void Fading::OnGUI() {
    // At 0.8 per second, a 0.5 s frame fading in takes alpha from 1 to 0.6. Clamping keeps a
    // reversed fade from first working off an overshoot.
    alpha =
        std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    if (alpha <= 0.0f) return; // fully clear: nothing to see
    engine::Color tint = fadeColor;
    tint.a = alpha;
    engine::Overlay::DrawTexture(engine::Rect(0, 0, static_cast<float>(engine::Overlay::ScreenWidth()),
                                              static_cast<float>(engine::Overlay::ScreenHeight())),
                                 fadeOutTexture, tint, drawDepth);
}

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

float Fading::BeginFade(int direction, float speed) {
    // The new speed also stays for later calls that pass only a direction.
    fadeSpeed = speed;
    fadeDir = direction;
    return fadeSpeed;
}

MS_REGISTER(Fading) {
    r.MS_FIELD(fadeOutTexture)
        .MS_FIELD(fadeColor)
        .MS_FIELD(fadeSpeed)
        .MS_FIELD(drawDepth)
        .MS_FIELD(alpha)
        .MS_FIELD(fadeDir)
        .Method("BeginFade", static_cast<float (Fading::*)(int)>(&Fading::BeginFade))
        .MS_STATIC(_instance);
}

MS_STATIC_RESET(Fading, [] { Fading::_instance = {}; });

} // namespace game
