/*
 * Checks the scene data of a rocket offer and registers that check for scenes. Problems are
 * returned as text, one entry for each, so a single pass reports them all instead of stopping at
 * the first.
 */
#include "game/interaction/RocketLaunch.h"

#include "engine/anim/Animator.h" // the Ref<Animator> field
#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "game/interaction/RideHelpers.h"

namespace game {

std::vector<std::string> RocketLaunch::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string owner = "RocketLaunch on '" + GetObject().Path() + "'";
    // Captures `problems` and `owner` by reference and adds a message only for an unset field.
    auto need = [&](bool set, const char* field) {
        if (!set) problems.push_back(owner + ": " + field + " is not set");
    };
    if (GetObject().tag != "Rocket") problems.push_back(owner + ": its object is not tagged \"Rocket\"");
    need(bool(PlayerBoardPosition), "PlayerBoardPosition");
    need(bool(LandPlatform), "LandPlatform");
    need(bool(PlayerLandPosition), "PlayerLandPosition");
    need(bool(LandPuffParticles), "LandPuffParticles");
    need(bool(RocketFlight), "RocketFlight");
    need(bool(RocketFlightAnimator), "RocketFlightAnimator");
    need(bool(RocketFlightParent), "RocketFlightParent");
    need(bool(RocketFlightAnim), "RocketFlightAnim");
    need(bool(RocketMesh), "RocketMesh");
    // The ride switches both groups on itself, so one saved active would show before any reward.
    // An unset reference is skipped here because `need` has already reported it.
    for (auto [ref, field] : {std::pair{&RocketFlight, "RocketFlight"}, std::pair{&RocketFlightAnim, "RocketFlightAnim"}})
        if (const engine::SceneObject* o = ref->Get(); o && o->ActiveSelf())
            problems.push_back(owner + ": " + field + " must be saved inactive");
    return problems;
}

namespace {
// Initialising this constant registers the check during static initialisation. RideOfferProblems
// then calls SceneDataProblems on each launch, including those on inactive objects.
const int kSceneCheck = engine::AddSceneCheck(
    [](const engine::Scene& scene) { return RideOfferProblems<RocketLaunch>(scene, "Rocket", "RocketLaunch"); });
} // namespace

MS_REGISTER(RocketLaunch) {
    r.MS_FIELD(PlayerBoardPosition)
        .MS_FIELD(LandPlatform)
        .MS_FIELD(PlayerLandPosition)
        .MS_FIELD(LandPuffParticles)
        .MS_FIELD(RocketFlight)
        .MS_FIELD(RocketFlightAnimator)
        .MS_FIELD(RocketFlightParent)
        .MS_FIELD(RocketFlightAnim)
        .MS_FIELD(RocketMesh);
}

} // namespace game
