#include "game/interaction/EscalatorLaunch.h"

#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"

namespace game {

std::vector<std::string> EscalatorLaunch::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string owner = "EscalatorLaunch on '" + GetObject().Path() + "'";
    if (GetObject().tag != "Escalator") problems.push_back(owner + ": its object is not tagged \"Escalator\"");
    if (!PlayerBoardPosition) problems.push_back(owner + ": PlayerBoardPosition is not set");
    if (engine::SceneObject* platform = EscalatorPlatform.Get(); !platform)
        problems.push_back(owner + ": EscalatorPlatform is not set");
    else if (platform->ActiveSelf())
        problems.push_back(owner + ": EscalatorPlatform must be saved inactive");
    return problems;
}

namespace {
const int kSceneCheck = engine::AddSceneCheck([](const engine::Scene& scene) {
    std::vector<std::string> problems;
    for (const auto& root : scene.Roots()) {
        for (const auto* launch : root->GetComponentsInChildren<EscalatorLaunch>(true))
            for (std::string& p : launch->SceneDataProblems()) problems.push_back(std::move(p));
        // An offer without its launch would take the ad and give no ride.
        std::vector<engine::SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (o->tag == "Escalator" && !o->GetComponent<EscalatorLaunch>())
                problems.push_back("'" + o->Path() + "' is tagged \"Escalator\" but has no EscalatorLaunch");
            for (auto& c : o->Children()) stack.push_back(c.get());
        }
    }
    return problems;
});
} // namespace

MS_REGISTER(EscalatorLaunch) {
    r.MS_FIELD(PlayerBoardPosition).MS_FIELD(EscalatorPlatform);
}

} // namespace game
