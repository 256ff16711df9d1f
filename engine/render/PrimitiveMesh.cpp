#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 24; // around Y; smooth enough at phone size with per-pixel lighting

struct ProfilePoint {
    float radius, y;
    float normalR, normalY;
    float v;
};

void AddQuadFace(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (Vec2 c : corners)
        mesh.vertices.push_back({centre + u * c.x + v * c.y, normal, {c.x + 0.5f, 0.5f - c.y}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Revolves a profile (from bottom to top) about Y. `planarUv` maps the texture straight down,
// for flat caps.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, bool planarUv) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= kSegments; ++j) {
            float t = static_cast<float>(j) / kSegments;
            float a = t * 2.0f * kPi;
            float c = std::cos(a), s = std::sin(a);
            Vec3 pos{p.radius * c, p.y, p.radius * s};
            Vec3 n = Vec3{p.normalR * c, p.normalY, p.normalR * s}.Normalized();
            Vec2 uv = planarUv ? Vec2{0.5f + pos.x, 0.5f + pos.z} : Vec2{1.0f - t, p.v};
            mesh.vertices.push_back({pos, n, uv});
        }
    }
    const uint32_t stride = kSegments + 1;
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            // Angle grows from +X towards +Z, so seen from outside the ring above is to the
            // left: (a, c, b) and (b, c, d) wind counter-clockwise.
            if (profile[i].radius > 0) mesh.indices.insert(mesh.indices.end(), {a, c, b});
            if (profile[i + 1].radius > 0) mesh.indices.insert(mesh.indices.end(), {b, c, d});
        }
    }
}

std::vector<ProfilePoint> HemisphereArc(float centreY, float r, bool top, int steps, float v0, float v1) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        // Bottom arc runs from the pole (-90 deg) to the equator, the top one from equator to pole.
        float a = top ? t * kPi * 0.5f : (t - 1.0f) * kPi * 0.5f;
        float c = i == (top ? steps : 0) ? 0.0f : std::cos(a), s = std::sin(a);
        points.push_back({r * c, centreY + r * s, c, s, v0 + (v1 - v0) * t});
    }
    return points;
}

} // namespace

MeshData BuildPrimitiveMesh(MeshKind kind) {
    MeshData mesh;
    switch (kind) {
    case MeshKind::Box: {
        const Vec3 x = Vec3::Right(), y = Vec3::Up(), z = Vec3::Forward();
        // Each face: u x v = normal, so the corner order winds counter-clockwise from outside.
        // The sides have v running down their height, so a texture tiled in v stacks up them.
        AddQuadFace(mesh, x * 0.5f, -z, y, x);
        AddQuadFace(mesh, -x * 0.5f, z, y, -x);
        AddQuadFace(mesh, z * 0.5f, x, y, z);
        AddQuadFace(mesh, -z * 0.5f, -x, y, -z);
        mesh.capsFirst = static_cast<uint32_t>(mesh.indices.size());
        AddQuadFace(mesh, y * 0.5f, x, -z, y);
        AddQuadFace(mesh, -y * 0.5f, x, z, -y);
        return mesh;
    }
    case MeshKind::Sphere: {
        auto bottom = HemisphereArc(0, 0.5f, false, 8, 1.0f, 0.5f);
        auto top = HemisphereArc(0, 0.5f, true, 8, 0.5f, 0.0f);
        bottom.insert(bottom.end(), top.begin() + 1, top.end());
        AddLathe(mesh, bottom, false);
        break;
    }
    case MeshKind::Capsule: {
        auto bottom = HemisphereArc(-0.5f, 0.5f, false, 8, 1.0f, 0.75f);
        auto top = HemisphereArc(0.5f, 0.5f, true, 8, 0.25f, 0.0f);
        bottom.insert(bottom.end(), top.begin(), top.end()); // equator rings make the straight side
        AddLathe(mesh, bottom, false);
        break;
    }
    case MeshKind::Cylinder:
        AddLathe(mesh, {{0.5f, -1, 1, 0, 1}, {0.5f, 1, 1, 0, 0}}, false);
        mesh.capsFirst = static_cast<uint32_t>(mesh.indices.size());
        AddLathe(mesh, {{0, -1, 0, -1, 0}, {0.5f, -1, 0, -1, 0}}, true);
        AddLathe(mesh, {{0.5f, 1, 0, 1, 0}, {0, 1, 0, 1, 0}}, true);
        return mesh;
    case MeshKind::Cone:
        AddLathe(mesh, {{0.5f, -0.5f, 1, 0.5f, 1}, {0, 0.5f, 1, 0.5f, 0}}, false);
        mesh.capsFirst = static_cast<uint32_t>(mesh.indices.size());
        AddLathe(mesh, {{0, -0.5f, 0, -1, 0}, {0.5f, -0.5f, 0, -1, 0}}, true);
        return mesh;
    case MeshKind::Plane:
        AddQuadFace(mesh, Vec3::Zero(), Vec3::Right() * 10.0f, Vec3::Forward() * -10.0f, Vec3::Up());
        break;
    case MeshKind::Quad:
        AddQuadFace(mesh, Vec3::Zero(), -Vec3::Right(), Vec3::Up(), -Vec3::Forward());
        break;
    }
    mesh.capsFirst = static_cast<uint32_t>(mesh.indices.size());
    return mesh;
}

IndexRange PartRange(const MeshData& mesh, MeshPart part) {
    const auto total = static_cast<uint32_t>(mesh.indices.size());
    const uint32_t caps = std::min(mesh.capsFirst, total);
    switch (part) {
    case MeshPart::Whole: return {0, total};
    case MeshPart::Sides: return {0, caps};
    case MeshPart::Caps: return {caps, total - caps};
    }
    return {0, total};
}

bool HasCaps(MeshKind kind) {
    return kind == MeshKind::Box || kind == MeshKind::Cylinder || kind == MeshKind::Cone;
}

float PrimitiveBoundingRadius(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return 0.8661f;
    case MeshKind::Sphere:
        return 0.5f;
    case MeshKind::Capsule:
        return 1.0f;
    case MeshKind::Cylinder:
        return 1.1181f;
    case MeshKind::Cone:
        return 0.7072f;
    case MeshKind::Plane:
        return 7.0711f;
    case MeshKind::Quad:
        return 0.7072f;
    }
    return 1.0f;
}

} // namespace engine
