#pragma once
// MeshRenderer: draws one built-in primitive with the object's world transform, offset and
// sized locally so that a character or prop can be a few shapes on few objects.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

#include <string>
#include <vector>

namespace engine {

/// A surface: colour and optional texture (a name under assets/textures, or "checker",
/// "radial"), with tiling.
struct Material {
    Color color = Color::White();
    std::string texture;
    Vec2 textureScale{1, 1};
    bool unlit = false;
};

class MeshRenderer : public Component {
    MS_COMPONENT(MeshRenderer)
  public:
    MeshKind mesh = MeshKind::Box;
    /// materials[0] is the main surface. On a Box, Cylinder or Cone a second one covers the sides
    /// and the first only the caps (top and bottom); further ones are kept for code that swaps
    /// them.
    std::vector<Material> materials{Material{}};
    Vec3 offset{0, 0, 0};
    Vec3 size{1, 1, 1};
    Vec3 rotation{0, 0, 0}; ///< Local Euler degrees of the shape on its object.
    int sortingOrder = 0;
    /// Draws a soft round shadow on the ground below.
    bool castShadow = false;

    [[nodiscard]] Material& GetMaterial(int index = 0);
    void SetMaterial(const Material& m) { GetMaterial(0) = m; }
    void SetColor(Color c) { GetMaterial(0).color = c; }
    [[nodiscard]] Mat4 WorldMatrix() const;
};

} // namespace engine
