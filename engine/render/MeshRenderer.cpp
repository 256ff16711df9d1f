#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

namespace engine {

Material& MeshRenderer::GetMaterial(int index) {
    if (index < 0) index = 0;
    if (materials.size() <= static_cast<size_t>(index)) materials.resize(static_cast<size_t>(index) + 1);
    return materials[static_cast<size_t>(index)];
}

Mat4 MeshRenderer::WorldMatrix() const {
    return GetObject().LocalToWorld() * Mat4::TRS(offset, Quat::Euler(rotation), size);
}

MS_REGISTER_ENUM(MeshKind, {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}, {"Cone", 6}});

MS_REGISTER_STRUCT(Material) {
    r.Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("textureScale", &Material::textureScale)
        .Field("unlit", &Material::unlit);
}

MS_REGISTER(MeshRenderer) {
    r.Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Field("offset", &MeshRenderer::offset)
        .Field("size", &MeshRenderer::size)
        .Field("rotation", &MeshRenderer::rotation)
        .Field("sortingOrder", &MeshRenderer::sortingOrder)
        .Field("castShadow", &MeshRenderer::castShadow);
}

} // namespace engine
