#include "game/interaction/RocketLaunch.h"

#include "engine/anim/Animator.h" // the Ref<Animator> field
#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"

namespace game {

std::vector<std::string> RocketLaunch::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string owner = "RocketLaunch on '" + GetObject().Path() + "'";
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
    for (auto [ref, field] : {std::pair{&RocketFlight, "RocketFlight"}, std::pair{&RocketFlightAnim, "RocketFlightAnim"}})
        if (const engine::SceneObject* o = ref->Get(); o && o->ActiveSelf())
            problems.push_back(owner + ": " + field + " must be saved inactive");
    return problems;
}

namespace {
const int kSceneCheck = engine::AddSceneCheck([](const engine::Scene& scene) {
    std::vector<std::string> problems;
    for (const auto& root : scene.Roots()) {
        for (const auto* launch : root->GetComponentsInChildren<RocketLaunch>(true))
            for (std::string& p : launch->SceneDataProblems()) problems.push_back(std::move(p));
        std::vector<engine::SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (o->tag == "Rocket" && !o->GetComponent<RocketLaunch>())
                problems.push_back("'" + o->Path() + "' is tagged \"Rocket\" but has no RocketLaunch");
            for (auto& c : o->Children()) stack.push_back(c.get());
        }
    }
    return problems;
});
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
