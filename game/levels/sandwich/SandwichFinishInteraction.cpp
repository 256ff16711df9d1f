/*
 * Serves finished sandwiches by copying inactive templates. SpawnSandwich sends the first call to
 * the plate and later ones to the pile, where Land waits and then sets the height from valY, which
 * the landings share.
 */
#include "game/levels/sandwich/SandwichFinishInteraction.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

namespace {

// Returns null, after logging the field's name, when the template is unset; otherwise an activated
// copy under the parent.
engine::SceneObject* Copy(const engine::Ref<engine::SceneObject>& original, const engine::Ref<engine::SceneObject>& parent,
                          const char* field) {
    if (!original) {
        engine::Log::Errorf("SandwichFinishInteraction.{} is not set; no sandwich served", field);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*original, parent.Get());
    // The templates wait inactive in the scene.
    copy->SetActive(true);
    return copy;
}

} // namespace

void SandwichFinishInteraction::Awake() { instance = this; }

void SandwichFinishInteraction::SpawnSandwich() {
    // The flag is set before copying, so the first turn is used up even if no copy could be made.
    if (!first) {
        first = true;
        Copy(spawnObjFirst, spawnParentFirst, "spawnObjFirst");
        return;
    }
    if (engine::SceneObject* sandwich = Copy(spawnObj, spawnParent, "spawnObj"))
        StartSequence(Land(engine::Ref<engine::SceneObject>(sandwich)));
}

// valY is read after the wait, so heights follow the order of landing: 0, 0.4, 0.8. A sandwich
// destroyed during the wait takes no height and leaves no gap.
engine::TimedSequence SandwichFinishInteraction::Land(engine::Ref<engine::SceneObject> sandwich) {
    co_await engine::WaitForSeconds(kLandSeconds);
    if (!sandwich) co_return;
    sandwich->SetLocalPosition({0, valY, 0});
    valY += kPileStep;
}

std::vector<std::string> SandwichFinishInteraction::SceneDataProblems() const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const char* what) {
        if (!ok) problems.push_back(std::string("SandwichFinishInteraction.") + what);
    };
    need(bool(spawnParent), "spawnParent is not set");
    need(bool(spawnParentFirst), "spawnParentFirst is not set");
    need(bool(spawnObj), "spawnObj is not set");
    need(bool(spawnObjFirst), "spawnObjFirst is not set");
    // An unset template passes here, since it was already reported above.
    need(!spawnObj || !spawnObj->ActiveSelf(), "spawnObj must be saved inactive");
    need(!spawnObjFirst || !spawnObjFirst->ActiveSelf(), "spawnObjFirst must be saved inactive");
    return problems;
}

MS_STATIC_RESET(SandwichFinishInteraction, [] { SandwichFinishInteraction::instance = {}; });

MS_REGISTER(SandwichFinishInteraction) {
    r.MS_STATIC(instance)
        .MS_STATE(valY)
        .MS_FIELD(spawnParent)
        .MS_FIELD(spawnParentFirst)
        .MS_FIELD(spawnObj)
        .MS_FIELD(spawnObjFirst)
        .MS_STATE(first)
        .MS_METHOD(SpawnSandwich);
}

} // namespace game
