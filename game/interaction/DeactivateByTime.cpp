/*
 * Arms a named timer on enabling and cancels it by the same name on disabling, so a re-enabled
 * object gets the full DeactivateTime again.
 */
#include "game/interaction/DeactivateByTime.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

namespace game {

namespace {
constexpr const char* kDeactivate = "Deactivate";
} // namespace

void DeactivateByTime::OnEnable() {
    CallAfter(kDeactivate, DeactivateTime, [this] { GetObject().SetActive(false); });
}

void DeactivateByTime::OnDisable() { CancelCallAfter(kDeactivate); }

MS_REGISTER(DeactivateByTime) { r.MS_FIELD(DeactivateTime); }

} // namespace game
