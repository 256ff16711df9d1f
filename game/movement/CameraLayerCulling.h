#pragma once
// CameraLayerCulling: on its first frame, gives its camera per-layer culling distances: layer 8
// (the dense scenery) is not drawn beyond 40 units, every other layer to the far plane unless
// the scene set a distance for it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class Camera;
}

namespace game {

class CameraLayerCulling : public engine::Component {
    MS_COMPONENT(CameraLayerCulling)
  public:
    static constexpr int kCulledLayer = 8;
    static constexpr float kCulledDistance = 40;

    /// Its own object's camera when not set.
    engine::Ref<engine::Camera> camera;
    /// One per scene layer; 0 means the camera's far plane.
    std::array<float, 32> distances{};

    void Start() override;
};

} // namespace game
