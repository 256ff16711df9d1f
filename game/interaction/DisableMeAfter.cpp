#include "game/interaction/DisableMeAfter.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

namespace game {

void DisableMeAfter::OnEnable() {
    // Deliberately not cancelled on disable: the object is hidden when the time comes.
    CallAfter("HideMe", lifeTime, [this] { HideMe(); });
}

void DisableMeAfter::HideMe() { GetObject().SetActive(false); }

MS_REGISTER(DisableMeAfter) {
    r.MS_FIELD(lifeTime).MS_METHOD(HideMe);
}

} // namespace game
