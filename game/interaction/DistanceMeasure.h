#pragma once
// The straight-line distance from its object to FinalObject, measured on creation and again on
// the first frame; the sandwich level reads it through Instance.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class DistanceMeasure : public engine::Component {
    MS_COMPONENT(DistanceMeasure)
  public:
    engine::Ref<engine::SceneObject> FinalObject;
    static inline engine::Ref<DistanceMeasure> Instance;
    float distance = 0;
    float Division = 0;

    void Awake() override;
    void Start() override;

  private:
    void Measure();
};

} // namespace game
