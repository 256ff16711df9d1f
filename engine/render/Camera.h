#pragma once
// Camera: the view the renderer draws. Of the enabled cameras on active objects, the one with
// the highest depth renders (later in scene order wins a tie), so a finale can enable a second
// camera over the main one and switch back by disabling it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace engine {

class Camera : public Component {
    MS_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f; ///< Vertical, degrees.
    float nearClipPlane = 0.3f;
    float farClipPlane = 400.0f;
    float depth = 0.0f;
    /// Per scene layer, meshes farther than this are not drawn; 0 means the far plane.
    std::array<float, 32> layerCullDistances{};

    /// The camera that renders now (enabled, active, highest depth), or nullptr.
    static Camera* Current();
    /// The first enabled camera on an object tagged "MainCamera", else Current().
    static Camera* Main();
};

} // namespace engine
