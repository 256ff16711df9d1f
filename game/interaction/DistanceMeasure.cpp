/*
 * Publishes itself as Instance and stores the distance to the goal, so readers get a saved number,
 * not a live one; with no goal set, the earlier value stays.
 */
#include "game/interaction/DistanceMeasure.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void DistanceMeasure::Awake() {
    Instance = this;
    Measure();
}

// Picks up moves made since Awake.
void DistanceMeasure::Start() { Measure(); }

void DistanceMeasure::Measure() {
    if (engine::SceneObject* goal = FinalObject.Get()) distance = engine::Distance(GetObject().Position(), goal->Position());
}

MS_REGISTER(DistanceMeasure) {
    r.MS_FIELD(FinalObject)
        .MS_FIELD(distance)
        .MS_FIELD(Division)
        .MS_STATIC(Instance);
}

MS_STATIC_RESET(DistanceMeasure, [] { DistanceMeasure::Instance = {}; });

} // namespace game
