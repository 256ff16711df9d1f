/*
 * Spreads the pickups over prepared spots once, when the scene starts. One of them is the primary
 * and goes to a random primary spot; its index is saved and moves on by one at each start,
 * wrapping at the end of the list. The rest are shuffled and fill the secondary spots in order.
 * Missing spots are logged and leave pickups where they stand, and a static check finds the same
 * gaps in the scene's data beforehand.
 */
#include "game/meta/RewardPickUpRePositioner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"

#include <utility>

namespace game {

namespace {

void PlaceAt(engine::SceneObject& pick, const engine::SceneObject& spot) {
    pick.SetPositionAndRotation(spot.Position(), spot.Rotation());
}

} // namespace

void RewardPickUpRePositioner::Start() {
    engine::PrefsStore& store = PlayersPrefs::Store();
    const int n = static_cast<int>(AllRewardedPicks.size());
    const int stored = store.GetInt(PrimaryKey, 0);
    // With 4 pickups, a stored 0, 1 or 2 gives 1, 2 or 3, and 3 wraps to 0. HasKey is needed
    // because a missing key also reads as 0 and would start the rotation at 1. A value out of
    // range, or an empty list, gives 0.
    const int index = store.HasKey(PrimaryKey) && stored >= 0 && stored < n - 1 ? stored + 1 : 0;
    store.SetInt(PrimaryKey, index);
    CurrentPrimary = index;
    if (n == 0) {
        engine::Log::Warningf("RewardPickUpRePositioner on '{}': AllRewardedPicks is empty; nothing to place",
                              GetObject().name);
        return;
    }
    currentPrimaryPickUp = AllRewardedPicks[static_cast<size_t>(index)];
    // Only the primary is left unplaced in this case; the secondary pickups below still get their
    // spots.
    if (PrimaryPositions.empty()) {
        engine::Log::Warningf("RewardPickUpRePositioner on '{}': PrimaryPositions is empty; pickup {} stays where it is",
                              GetObject().name, index);
    } else {
        currentPrimaryPos = engine::Random::Pick(PrimaryPositions);
        engine::SceneObject* pick = currentPrimaryPickUp.Get();
        if (const engine::SceneObject* spot = currentPrimaryPos.Get(); pick && spot) PlaceAt(*pick, *spot);
    }
    // Rebuilt from empty on each start. The primary is left out by index, so its place is not
    // overwritten by a secondary spot.
    AllSecondaryPicks.clear();
    for (int i = 0; i < n; ++i)
        if (i != index) AllSecondaryPicks.push_back(AllRewardedPicks[static_cast<size_t>(i)]);
    // The pickups are shuffled, not the spots: with 5 pickups for 3 spots the first 3 spots are
    // used, and chance decides which 2 pickups stay put.
    ShuffleList(AllSecondaryPicks);
    if (AllSecondaryPicks.size() > SecondaryPositions.size())
        engine::Log::Warningf(
            "RewardPickUpRePositioner on '{}': {} secondary pickups for {} SecondaryPositions; the rest stay where they are",
            GetObject().name, AllSecondaryPicks.size(), SecondaryPositions.size());
    for (size_t i = 0; i < AllSecondaryPicks.size() && i < SecondaryPositions.size(); ++i) {
        engine::SceneObject* pick = AllSecondaryPicks[i].Get();
        const engine::SceneObject* spot = SecondaryPositions[i].Get();
        if (pick && spot) PlaceAt(*pick, *spot);
    }
}

// Fisher-Yates from the back: each round swaps a random entry of the unsettled part into its last
// slot. k is drawn before n drops, so it can be that last slot and leave the entry in place. Lists
// of 0 or 1 entries are untouched.
void RewardPickUpRePositioner::ShuffleList(std::vector<engine::Ref<engine::SceneObject>>& list) {
    size_t n = list.size();
    while (n > 1) {
        const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
        --n;
        std::swap(list[n], list[k]);
    }
}

std::vector<std::string> RewardPickUpRePositioner::SceneDataProblems(const engine::Scene& scene) {
    std::vector<std::string> problems;
    for (const auto& root : scene.Roots()) {
        for (const RewardPickUpRePositioner* r : root->GetComponentsInChildren<RewardPickUpRePositioner>(true)) {
            auto say = [&](const std::string& what) {
                problems.push_back(r->GetObject().name + ".RewardPickUpRePositioner: " + what);
            };
            auto empties = [&](const std::vector<engine::Ref<engine::SceneObject>>& list, const char* field) {
                for (size_t i = 0; i < list.size(); ++i)
                    if (!list[i]) say(std::string(field) + "[" + std::to_string(i) + "] is empty");
            };
            if (r->AllRewardedPicks.empty()) say("AllRewardedPicks is empty");
            if (r->PrimaryPositions.empty()) say("PrimaryPositions is empty: the primary pickup has nowhere to go");
            // The sizes are unsigned, so without the test an empty list would give 0 - 1, a huge
            // count, and a false report about missing spots.
            const size_t secondaries = r->AllRewardedPicks.empty() ? 0 : r->AllRewardedPicks.size() - 1;
            if (r->SecondaryPositions.size() < secondaries)
                say("SecondaryPositions has " + std::to_string(r->SecondaryPositions.size()) + " entries for " +
                    std::to_string(secondaries) + " secondary pickups");
            empties(r->AllRewardedPicks, "AllRewardedPicks");
            empties(r->PrimaryPositions, "PrimaryPositions");
            empties(r->SecondaryPositions, "SecondaryPositions");
        }
    }
    return problems;
}

namespace {
// Initializing this constant is what adds the check, so the constant must stay even though nothing
// here reads it.
const int kSceneCheck =
    engine::AddSceneCheck([](const engine::Scene& scene) { return RewardPickUpRePositioner::SceneDataProblems(scene); });
} // namespace

MS_REGISTER(RewardPickUpRePositioner) {
    r.MS_FIELD(AllRewardedPicks)
        .MS_FIELD(PrimaryPositions)
        .MS_FIELD(SecondaryPositions)
        .MS_STATE(AllSecondaryPicks)
        .MS_STATE(CurrentPrimary)
        .MS_STATE(currentPrimaryPickUp)
        .MS_STATE(currentPrimaryPos);
}

} // namespace game
