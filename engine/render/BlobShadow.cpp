#include "engine/render/BlobShadow.h"

#include "engine/render/Renderer.h"

namespace engine {

SpriteDraw MakeBlobShadow(Vec3 groundPoint, float diameter, float opacity) {
    SpriteDraw s;
    // The sprite plane is local XY; turning it 90 degrees about X lays it on the ground.
    s.world = Mat4::TRS(groundPoint + Vec3{0, 0.02f, 0}, Quat::AngleAxis(90.0f, Vec3::Right()), Vec3::One());
    s.size = {diameter, diameter};
    s.color = {0, 0, 0, opacity};
    s.textureId = kRadialGradientTexture;
    return s;
}

} // namespace engine
