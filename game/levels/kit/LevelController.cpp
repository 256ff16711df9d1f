#include "game/levels/kit/LevelController.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
// Enabled level controllers, the latest last. Usually one; a scene being replaced may briefly
// hold the old one until it unloads.
std::vector<engine::Ref<engine::Component>>& Entered() {
    static std::vector<engine::Ref<engine::Component>> entered;
    return entered;
}
} // namespace

bool LevelController::DecideFailure() {
    if (IsDecided()) return false;
    hasFailed = true;
    StopLevelSequences();
    return true;
}

bool LevelController::DecideSuccess() {
    if (IsDecided()) return false;
    hasSucceeded = true;
    return true;
}

bool LevelController::Rearm() {
    if (!hasFailed) return false;
    hasFailed = false;
    return true;
}

void EnterLevel(engine::Component& controller) {

    LeaveLevel(controller);
    Entered().emplace_back(&controller);
}

void LeaveLevel(engine::Component& controller) {
    auto& entered = Entered();
    std::erase_if(entered, [&](const engine::Ref<engine::Component>& r) {
        engine::Component* c = r.Get();
        return !c || c == &controller;
    });
}

engine::Component* CurrentLevelComponent() {
    auto& entered = Entered();

    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (engine::Component* c = it->Get(); c && c->IsActiveAndEnabled() && dynamic_cast<LevelController*>(c))
            return c;
    return nullptr;
}

LevelController* CurrentLevel() {
    return dynamic_cast<LevelController*>(CurrentLevelComponent());
}

MS_STATIC_RESET(LevelController, [] { Entered().clear(); });

} // namespace game
