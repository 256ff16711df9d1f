#pragma once
// Culls the frame's meshes and groups them into instanced draws, on the CPU. A mesh is dropped
// when its bounding sphere is outside the view or its centre is beyond its layer's cull
// distance. Opaque meshes are grouped by primitive, part and texture whatever their order in the
// frame; transparent ones (alpha below 1) are drawn after them, far to near, grouping only
// neighbours that share primitive, part and texture.

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

#include <vector>

namespace engine {

/// Per-instance data exactly as the mesh shader reads it.
struct MeshInstance {
    float world[16];
    float color[4];
    float params[4]; ///< Texture scale x, y; 1 when unlit; unused.
};

struct MeshBatch {
    MeshKind mesh = MeshKind::Box;
    MeshPart part = MeshPart::Whole;
    int textureId = 0;
    bool transparent = false;
    int firstInstance = 0;
    int instanceCount = 0;
};

class MeshBatcher {
  public:
    /// Replaces the batches with those of `meshes` seen from `camera` through `viewProjection`.
    /// Texture id -1 becomes `whiteTexture`.
    void Build(const std::vector<MeshDraw>& meshes, const CameraView& camera, const Mat4& viewProjection,
               int whiteTexture);

    [[nodiscard]] const std::vector<MeshInstance>& Instances() const { return instances_; }
    [[nodiscard]] const std::vector<MeshBatch>& Batches() const { return batches_; }
    [[nodiscard]] int CulledCount() const { return culled_; }

  private:
    struct Entry {
        int index;
        int textureId;
        float distance;
        bool transparent;
    };
    std::vector<Entry> entries_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> batches_;
    int culled_ = 0;
};

} // namespace engine
