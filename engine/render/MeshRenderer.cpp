/*
 * Supplies a primitive's materials and its world matrix, and registers the fields of both types.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

namespace engine {

Material& MeshRenderer::GetMaterial(int index) {
    if (index < 0) index = 0;
    // Missing slots are filled with default materials, so index 2 on a list of one makes three.
    // Growing can move the list and invalidate references returned earlier.
    if (materials.size() <= static_cast<size_t>(index)) materials.resize(static_cast<size_t>(index) + 1);
    return materials[static_cast<size_t>(index)];
}

Mat4 MeshRenderer::WorldMatrix() const {
    // The shape's own transform applies first, so an object scaled by 2 doubles its offset as
    // well.
    return GetObject().LocalToWorld() * Mat4::TRS(offset, Quat::Euler(rotation), size);
}

MS_REGISTER_ENUM(MeshKind, {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}, {"Cone", 6}});

MS_REGISTER_STRUCT(Material) {
    r.MS_FIELD(color)
        .MS_FIELD(texture)
        .MS_FIELD(textureScale)
        .MS_FIELD(unlit);
}

MS_REGISTER(MeshRenderer) {
    r.MS_FIELD(mesh)
        .MS_FIELD(materials)
        .MS_FIELD(offset)
        .MS_FIELD(size)
        .MS_FIELD(rotation)
        .MS_FIELD(sortingOrder)
        .MS_FIELD(castShadow);
}

} // namespace engine
