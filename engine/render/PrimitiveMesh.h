#pragma once
// The unit primitives of MeshKind as CPU vertex data (shapes and sizes documented in
// RenderFrame.h). Triangles wind counter-clockwise seen from outside, normals point out, and
// v = 0 is the top of the texture.

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; ///< Three per triangle.
};

[[nodiscard]] MeshData BuildPrimitiveMesh(MeshKind kind);

/// Radius of the sphere about the local origin that holds the whole primitive.
[[nodiscard]] float PrimitiveBoundingRadius(MeshKind kind);

} // namespace engine
