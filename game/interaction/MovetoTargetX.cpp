#include "game/interaction/MovetoTargetX.h"

#include "engine/data/Registry.h"

namespace game {

void MovetoTargetX::Place(const engine::SceneObject& goal, float k) {
    // Only x: whatever moves the object forward keeps doing so.
    engine::Vec3 p = GetObject().Position();
    p.x = engine::Lerp(initialPos.x, goal.Position().x, k);
    GetObject().SetPosition(p);
    if (AdoptRotation) GetObject().SetRotation(engine::Slerp(initialRot, goal.Rotation(), k));
}

MS_REGISTER(MovetoTargetX) {
    r.Base<TargetGlide>();
}

} // namespace game
