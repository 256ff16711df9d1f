#pragma once
// Keeps a two-point line between two objects.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SceneRenderers.h"

namespace game {

class LineRender : public engine::Component {
    MS_COMPONENT(LineRender)
  public:
    engine::Ref<engine::SceneObject> start;
    engine::Ref<engine::SceneObject> end;
    engine::Ref<engine::LineRenderer> lineRenderer;

    void Update() override;
};

} // namespace game
