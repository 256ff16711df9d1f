#include "game/core/fpsDisplay.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/ui/Overlay.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

void fpsDisplay::Awake() {
    if (DestroyIfSurvivorExists(*this)) return;
    // Only a root can be kept across loads; one placed under another object goes with its parent.
    if (!GetObject().Parent()) engine::Runtime::Current().Scenes().DontDestroyOnLoad(GetObject());
}

void fpsDisplay::Start() {
    engine::Time::SetTargetFrameRate(60);
}

// Real frame time: a readout of frames, not of game time, so a stopped clock (rating prompt,
// offline panel) does not read as 0 ms and infinite fps.
void fpsDisplay::Update() {
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string fpsDisplay::FormatText(float seconds) {
    // Halves round away from zero ("0.0" and "0." number formats), not to even.
    const double ms = std::round(static_cast<double>(seconds) * 10000.0) / 10.0;
    const double fps = seconds > 0 ? std::round(1.0 / static_cast<double>(seconds)) : 0.0;
    return fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
}

void fpsDisplay::OnGUI() {
    const int w = engine::Overlay::ScreenWidth();
    const int h = engine::Overlay::ScreenHeight();
    const engine::Rect rect{0, 240, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    engine::Overlay::Label(rect, FormatText(deltaTime), static_cast<float>(h * 2 / 40),
                           engine::Color{1, 0, 0, 1}, engine::TextAnchor::UpperLeft);
}

MS_REGISTER(fpsDisplay) {
    r.MS_FIELD(deltaTime).MS_STATIC_METHOD(FormatText);
}

} // namespace game
