/*
 * Turns the frame's mesh list into instance data and the batches that index it. Build first
 * filters the meshes into entries, testing layer distance and then the view frustum, then sorts
 * the entries and finally merges neighbouring ones that can share a draw. The merge compares only
 * with the last batch, so it depends on the sort. Each call discards the previous results.
 */
#include "engine/render/MeshBatcher.h"

#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A point is inside when x, y and z dotted with it, plus d, is at least 0.
struct Plane {
    float x, y, z, d;
};

// Gribb-Hartmann: the six clip planes read off the rows of the view-projection matrix.
void FrustumPlanes(const Mat4& m, Plane out[6]) {
    // The matrix is stored by columns, so a row takes every fourth element.
    auto row = [&](int r) { return Plane{m.m[r], m.m[4 + r], m.m[8 + r], m.m[12 + r]}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto combine = [](Plane a, Plane b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.d + s * b.d};
    };
    // Clip space keeps -w <= x <= w, and likewise for y and z. Row 3 plus row 0 is the x >= -w
    // side, row 3 minus row 0 the x <= w side.
    out[0] = combine(r3, r0, 1);
    out[1] = combine(r3, r0, -1);
    out[2] = combine(r3, r1, 1);
    out[3] = combine(r3, r1, -1);
    out[4] = combine(r3, r2, 1);
    out[5] = combine(r3, r2, -1);
    for (int i = 0; i < 6; ++i) {
        float len = std::sqrt(out[i].x * out[i].x + out[i].y * out[i].y + out[i].z * out[i].z);
        // Unit normals make the plane value a distance in world units, which the culling compares
        // with a radius.
        if (len > 0) out[i] = {out[i].x / len, out[i].y / len, out[i].z / len, out[i].d / len};
    }
}

// Column lengths are the scales of the axes. Taking the largest keeps the sphere around a
// stretched mesh: scales 1, 3, 1 give 3.
float MaxAxisScale(const Mat4& w) {
    auto len = [&](int c) {
        return std::sqrt(w.m[c * 4] * w.m[c * 4] + w.m[c * 4 + 1] * w.m[c * 4 + 1] +
                         w.m[c * 4 + 2] * w.m[c * 4 + 2]);
    };
    return std::max(len(0), std::max(len(1), len(2)));
}

} // namespace

void MeshBatcher::Build(const std::vector<MeshDraw>& meshes, const CameraView& camera,
                        const Mat4& viewProjection, int whiteTexture) {
    entries_.clear();
    instances_.clear();
    batches_.clear();
    culled_ = 0;

    Plane planes[6];
    FrustumPlanes(viewProjection, planes);
    for (int i = 0; i < static_cast<int>(meshes.size()); ++i) {
        const MeshDraw& d = meshes[i];
        if (d.color.a <= 0) continue; // fully transparent: nothing to draw, not a cull either
        const Vec3 centre{d.world.m[12], d.world.m[13], d.world.m[14]};
        const float radius = PrimitiveBoundingRadius(d.mesh) * MaxAxisScale(d.world);
        const float distance = Distance(centre, camera.position);
        bool visible = true;
        // A layer without an entry, or with a limit of 0 or less, has no distance limit.
        if (d.layer >= 0 && d.layer < static_cast<int>(camera.layerCullDistances.size())) {
            float limit = camera.layerCullDistances[d.layer];
            if (limit > 0 && distance > limit) visible = false;
        }
        // A centre 2 units outside a plane is kept with radius 3 and culled with radius 1.
        for (int p = 0; visible && p < 6; ++p)
            if (planes[p].x * centre.x + planes[p].y * centre.y + planes[p].z * centre.z + planes[p].d <
                -radius)
                visible = false;
        if (!visible) {
            ++culled_;
            continue;
        }
        // The white texture is filled in before sorting, so untextured meshes can share batches.
        // Alpha from 0.999 up counts as opaque.
        entries_.push_back({i, d.textureId < 0 ? whiteTexture : d.textureId, distance, d.color.a < 0.999f});
    }

    // Blending needs far surfaces drawn first, so transparent entries sort by distance alone. The
    // stable sort keeps ties in frame order, so equal distances do not swap between frames.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.distance > b.distance;
        MeshKind ma = meshes[a.index].mesh, mb = meshes[b.index].mesh;
        if (ma != mb) return ma < mb;
        MeshPart pa = meshes[a.index].part, pb = meshes[b.index].part;
        if (pa != pb) return pa < pb;
        return a.textureId < b.textureId;
    });

    instances_.reserve(entries_.size());
    for (const Entry& e : entries_) {
        const MeshDraw& d = meshes[e.index];
        MeshInstance inst;
        std::memcpy(inst.world, d.world.m, sizeof inst.world);
        inst.color[0] = d.color.r;
        inst.color[1] = d.color.g;
        inst.color[2] = d.color.b;
        inst.color[3] = d.color.a;
        inst.params[0] = d.textureScale.x;
        inst.params[1] = d.textureScale.y;
        inst.params[2] = d.unlit ? 1.0f : 0.0f;
        inst.params[3] = 0;
        MeshBatch* last = batches_.empty() ? nullptr : &batches_.back();
        if (last && last->mesh == d.mesh && last->part == d.part && last->textureId == e.textureId &&
            last->transparent == e.transparent) {
            ++last->instanceCount;
        } else {
            // The instance is appended after this, so the current size is its index. Three
            // matching boxes and then a sphere give batches starting at 0 and 3, with counts 3 and
            // 1.
            batches_.push_back({d.mesh, d.part, e.textureId, e.transparent, static_cast<int>(instances_.size()), 1});
        }
        instances_.push_back(inst);
    }
}

} // namespace engine
