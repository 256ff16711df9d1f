#pragma once
// The serving counter at the end of the sandwich track. Each slice that runs into it becomes a
// finished sandwich: the first one on the counter's plate, every later one on the pile, which
// grows by kPileStep per sandwich (each lands 0.6 s after it is served).

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace game {

class SandwichFinishInteraction : public engine::Component {
    MS_COMPONENT(SandwichFinishInteraction)
  public:
    static inline engine::Ref<SandwichFinishInteraction> instance;
    static constexpr float kPileStep = 0.4f;
    static constexpr float kLandSeconds = 0.6f;

    /// Local height of the next sandwich on the pile.
    float valY = 0;
    engine::Ref<engine::SceneObject> spawnParent;
    engine::Ref<engine::SceneObject> spawnParentFirst;
    /// Templates: a sandwich of the pile, and the first one.
    engine::Ref<engine::SceneObject> spawnObj;
    engine::Ref<engine::SceneObject> spawnObjFirst;
    bool first = false;

    void Awake() override;
    void SpawnSandwich();

    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    engine::TimedSequence Land(engine::Ref<engine::SceneObject> sandwich);
};

} // namespace game
