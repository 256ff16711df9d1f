/*
 * Fills a box with particles in OnEnable and recycles them in Update, so their number stays fixed
 * until the next enable. Both ask FloorCentre where the box is now, which lets it move between
 * frames while particles stay in world space.
 */
#include "engine/render/WeatherParticles.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Wraps v into [lo, lo + size).
float Wrap(float v, float lo, float size) {
    if (size <= 0) return lo;
    // The inner fmod keeps the sign of its input, so size is added before the second one. With lo
    // -12 and size 24, v -13 goes -1, 23, 23 and lands at 11.
    return lo + std::fmod(std::fmod(v - lo, size) + size, size);
}
} // namespace

Vec3 WeatherParticles::FloorCentre() const {
    Vec3 c = GetObject().Position();
    // Height still comes from the object, and without a current camera so do x and z.
    if (followCamera) {
        if (Camera* cam = Camera::Current()) {
            const Vec3 p = cam->GetObject().Position();
            c.x = p.x;
            c.z = p.z + aheadOfCamera;
        }
    }
    return c;
}

Vec3 WeatherParticles::RandomPoint(Vec3 floor, float yMin, float yMax) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    return {floor.x + (u(rng_) - 0.5f) * area.x, floor.y + yMin + u(rng_) * (yMax - yMin),
            floor.z + (u(rng_) - 0.5f) * area.z};
}

void WeatherParticles::OnEnable() {
    rng_.seed(static_cast<unsigned>(Random::Range(1, 1 << 30)));
    particles_.clear();
    const int n = std::max(0, density);
    particles_.reserve(static_cast<size_t>(n));
    const Vec3 floor = FloorCentre();
    std::uniform_real_distribution<float> phase(0.0f, 2 * kPi);
    for (int i = 0; i < n; ++i) particles_.push_back({RandomPoint(floor, 0, area.y), phase(rng_)});
}

void WeatherParticles::Update() {
    const float dt = Time::DeltaTime();
    const double t = Time::GameTime();
    const Vec3 floor = FloorCentre();
    const float x0 = floor.x - area.x * 0.5f, z0 = floor.z - area.z * 0.5f;
    for (Particle& p : particles_) {
        p.position.y -= fallSpeed * dt;
        // The sine scales a velocity, swinging about every 3.7 seconds; phase keeps flakes out of
        // step.
        if (drift != 0) p.position.x += drift * std::sin(static_cast<float>(t) * 1.7f + p.phase) * dt;
        // Re-entry uses the top tenth, 12.6 to 14 above the floor for a height of 14. The new
        // point is already inside the box, so wrapping is skipped.
        if (p.position.y < floor.y) {
            // Back to the top at a new place, so the fall never shows a pattern.
            p.position = RandomPoint(floor, area.y * 0.9f, area.y);
            continue;
        }
        // The box moved on (the camera ran ahead): what it left behind comes in at the far side.
        p.position.x = Wrap(p.position.x, x0, area.x);
        p.position.z = Wrap(p.position.z, z0, area.z);
    }
}

MS_REGISTER_ENUM(WeatherKind, {{"Rain", 0}, {"Snow", 1}});

MS_REGISTER(WeatherParticles) {
    r.MS_FIELD(kind)
        .MS_FIELD(density)
        .MS_FIELD(area)
        .MS_FIELD(followCamera)
        .MS_FIELD(aheadOfCamera)
        .MS_FIELD(fallSpeed)
        .MS_FIELD(drift)
        .MS_FIELD(color)
        .MS_FIELD(particleSize);
}

} // namespace engine
