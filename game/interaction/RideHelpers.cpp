/*
 * Small shared steps for the ride controllers: whether a ride may start, which meter value to
 * resume with, and how to place the rider without losing the steering offset.
 */
#include "game/interaction/RideHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/kit/LevelController.h"
#include "game/movement/SteerController.h"

namespace game {

bool RideAllowed() {
    const LevelController* level = CurrentLevel();
    // A scene with no current level allows rides.
    return !level || level->AcceptsPickups();
}

float RideMeterValue() {
    if (ProgressSliderController* meter = ProgressSliderController::Instance()) return meter->GetProgressValue();
    return ProgressSliderController::ProgressValue;
}

void PutRiderAt(engine::SceneObject& character, const engine::SceneObject* place) {
    if (!place) return;
    character.SetPositionAndRotation(place->Position(), place->Rotation());
    engine::SceneObject* parent = character.Parent();
    if (!parent || !parent->GetComponent<SteerController>()) return;
    // Saved first because moving the parent drags the character along. With the character at x 2
    // and the parent at 0.5, the parent moves to 2 and the character is put back at 2.
    const engine::Vec3 world = character.Position();
    const engine::Vec3 p = parent->Position();
    parent->SetPosition({world.x, p.y, p.z});
    character.SetPosition(world);
}

void LogOfferWithoutLaunch(std::string_view owner, const engine::SceneObject& offer, std::string_view launch) {
    engine::Log::Errorf("{}: '{}' has no {}; no ride", owner, offer.Path(), launch);
}

} // namespace game
