/*
 * Holds scene references for the ride and checks them for the scene checker. Each broken rule adds
 * its own entry, so one pass can report several problems, and an empty list means none of these
 * rules is broken.
 */
#include "game/interaction/EscalatorLaunch.h"

#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "game/interaction/RideHelpers.h"

namespace game {

std::vector<std::string> EscalatorLaunch::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string owner = "EscalatorLaunch on '" + GetObject().Path() + "'";
    if (GetObject().tag != "Escalator") problems.push_back(owner + ": its object is not tagged \"Escalator\"");
    if (!PlayerBoardPosition) problems.push_back(owner + ": PlayerBoardPosition is not set");
    // ActiveSelf reads the platform's own flag, so an inactive parent does not mask a platform
    // saved active.
    if (engine::SceneObject* platform = EscalatorPlatform.Get(); !platform)
        problems.push_back(owner + ": EscalatorPlatform is not set");
    else if (platform->ActiveSelf())
        problems.push_back(owner + ": EscalatorPlatform must be saved inactive");
    return problems;
}

namespace {
// This check takes the whole scene as its input, not a single component.
const int kSceneCheck = engine::AddSceneCheck(
    [](const engine::Scene& scene) { return RideOfferProblems<EscalatorLaunch>(scene, "Escalator", "EscalatorLaunch"); });
} // namespace

MS_REGISTER(EscalatorLaunch) {
    r.MS_FIELD(PlayerBoardPosition).MS_FIELD(EscalatorPlatform);
}

} // namespace game
