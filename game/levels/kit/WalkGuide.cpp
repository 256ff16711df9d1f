#include "game/levels/kit/WalkGuide.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
std::vector<engine::Ref<engine::Component>>& Entered() {
    static std::vector<engine::Ref<engine::Component>> entered;
    return entered;
}
} // namespace

void EnterWalkGuide(engine::Component& guide) {
    LeaveWalkGuide(guide);
    Entered().emplace_back(&guide);
}

void LeaveWalkGuide(engine::Component& guide) {
    std::erase_if(Entered(), [&](const engine::Ref<engine::Component>& r) {
        engine::Component* c = r.Get();
        return !c || c == &guide;
    });
}

WalkGuide* CurrentWalkGuide() {
    auto& entered = Entered();
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (engine::Component* c = it->Get(); c && c->IsActiveAndEnabled())
            if (auto* guide = dynamic_cast<WalkGuide*>(c)) return guide;
    return nullptr;
}

MS_STATIC_RESET(WalkGuide, [] { Entered().clear(); });

} // namespace game
