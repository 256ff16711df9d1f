/*
 * SetHeight only starts the Resize sequence, which stops the animation, works out the height
 * before its wait and applies it to the mesh afterwards.
 */
#include "game/levels/sandwich/SetFinalHeight.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "game/interaction/DistanceMeasure.h"

#include <cmath>

namespace game {

// A measured 12.347 with a division of 10 becomes 1234.7, then 1235, 12.35 and finally 1.235. The
// caller must rule out a division of 0, as Resize does.
float SetFinalHeight::HeightFor(float measured, float division) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(measured) * 100.0) / 100.0;
    return static_cast<float>(rounded / static_cast<double>(division));
}

void SetFinalHeight::SetHeight() { StartSequence(Resize(), "SetHeight"); }

engine::TimedSequence SetFinalHeight::Resize() {
    if (auto* anim = GetComponent<engine::ClipPlayer>()) anim->SetEnabled(false);
    const DistanceMeasure* meter = DistanceMeasure::Instance.Get();
    if (!meter || meter->Division == 0) {
        engine::Log::Errorf("SetFinalHeight '{}': {}; the marker keeps its height", GetObject().Path(),
                            meter ? "the distance meter's Division is 0" : "no distance meter in the scene");
        co_return;
    }
    // Stored before the wait, so a meter that changes meanwhile does not alter this marker.
    distance = HeightFor(meter->distance, meter->Division);
    co_await engine::WaitForSeconds(kResizeSeconds);
    if (engine::MeshRenderer* mesh = sprite.Get()) mesh->size.y = distance;
}

MS_REGISTER(SetFinalHeight) {
    r.MS_FIELD(sprite).MS_STATE(distance).MS_METHOD(SetHeight);
}

} // namespace game
