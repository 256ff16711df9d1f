#pragma once
// What the rides share: taking an offer, where a ride may start, how the rider is put in a place,
// and the asset checker's view of the offers.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/services/Data_GF.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A ride is granted only while the run is undecided (a late reward after the finish or a
/// failure gives nothing).
bool RideAllowed();

/// The meter value the runner's gait follows after a ride.
float RideMeterValue();

/// Puts the player's character at `place` (world position and rotation). The steering object
/// above it carries the character's lateral place, so the sideways offset goes to it and the
/// character stays on its centre line: the recentring and steering afterwards then move the
/// character itself. Nothing when `place` is null.
void PutRiderAt(engine::SceneObject& character, const engine::SceneObject* place);

/// "<owner>: '<offer>' has no <launch>; no ride".
void LogOfferWithoutLaunch(std::string_view owner, const engine::SceneObject& offer, std::string_view launch);

/// Takes a ride offer: it is used up whether or not an ad comes; the ride's rewarded ad is asked
/// for when the offer carries its launch (`launchName`). The launch, or nullptr (logged).
template <class Launch>
Launch* TakeRideOffer(engine::SceneObject& offer, RewardedAdType ad, std::string_view owner,
                      std::string_view launchName) {
    offer.SetActive(false);
    Launch* launch = offer.GetComponent<Launch>();
    if (!launch) {
        LogOfferWithoutLaunch(owner, offer, launchName);
        return nullptr;
    }
    Data_GF::RequestRewardedAd(ad);
    return launch;
}

/// The asset checker's view of one kind of ride in `scene`: each launch's own problems, and each
/// object tagged `tag` that has no launch (it would take the ad and give no ride).
template <class Launch>
std::vector<std::string> RideOfferProblems(const engine::Scene& scene, const std::string& tag,
                                           const std::string& launchName) {
    std::vector<std::string> problems;
    for (const auto& root : scene.Roots()) {
        for (const Launch* launch : root->GetComponentsInChildren<Launch>(true))
            for (std::string& p : launch->SceneDataProblems()) problems.push_back(std::move(p));
        std::vector<const engine::SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            const engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (o->tag == tag && !o->GetComponent<Launch>())
                problems.push_back("'" + o->Path() + "' is tagged \"" + tag + "\" but has no " + launchName);
            for (const auto& c : o->Children()) stack.push_back(c.get());
        }
    }
    return problems;
}

} // namespace game
