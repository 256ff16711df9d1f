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

/// A run of `indices`: [first, first + count).
struct IndexRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; ///< Three per triangle; the sides' triangles come first.
    /// Where the caps start; indices.size() for a kind without caps.
    uint32_t capsFirst = 0;
};

[[nodiscard]] MeshData BuildPrimitiveMesh(MeshKind kind);

/// The triangles of `part` in `mesh` (MeshPart::Caps is empty for a kind without caps).
[[nodiscard]] IndexRange PartRange(const MeshData& mesh, MeshPart part);
/// True for the kinds whose caps and sides can take different materials.
[[nodiscard]] bool HasCaps(MeshKind kind);

/// Radius of the sphere about the local origin that holds the whole primitive.
[[nodiscard]] float PrimitiveBoundingRadius(MeshKind kind);

} // namespace engine
