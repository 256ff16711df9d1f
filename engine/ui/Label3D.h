#pragma once
// Label3D: a line of text placed in the world at its object's position (plus `offset`), drawn
// by the renderer turned towards the camera.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Label3D : public Component {
    MS_COMPONENT(Label3D)
  public:
    std::string text;
    Color color = Color::White();
    float worldHeight = 0.5f; ///< Height of a line of text in world units.
    Vec3 offset{0, 0, 0};     ///< World-space offset from the object's position.
};

} // namespace engine
