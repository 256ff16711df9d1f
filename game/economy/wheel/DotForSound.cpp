/*
 * Turns each 2D collision of this object into a tick, played by the wheel; without a wheel
 * instance it stays silent.
 */
#include "game/economy/wheel/DotForSound.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/render/SceneRenderers.h"
#include "game/economy/wheel/FortuneWheel.h"

namespace game {

// A sprite set in the scene wins over the renderer's.
void DotForSound::Start() {
    if (pointSprite.empty())
        if (auto* sr = GetObject().GetComponent<engine::SpriteRenderer>()) pointSprite = sr->sprite;
}

void DotForSound::OnCollisionEnter2D(engine::Collision2D& /*collision*/) {
    if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->PlayHitClip();
}

MS_REGISTER(DotForSound) {
    r.MS_FIELD(pointSprite);
}

} // namespace game
