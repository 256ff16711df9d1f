#pragma once
// CanvasGroup: fades and gates a whole UI subtree: `alpha` multiplies every colour below it,
// `interactable` false makes its buttons unclickable, `blocksRaycasts` false lets touches pass
// through everything below it. Nested groups multiply / combine.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    MS_COMPONENT(CanvasGroup)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
