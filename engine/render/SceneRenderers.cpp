/*
 * Runs the per-frame behaviour of trails and particle bursts, holds the setters for line points
 * and sky settings, and registers the components' fields. Trails and bursts each own a list that
 * Update ages and prunes, and other code reads those lists through const accessors.
 */
#include "engine/render/SceneRenderers.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace engine {

// Writing past the end grows the list, so points can be set in any order: index 4 on an empty line
// gives five points. A negative index is ignored.
void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0) return;
    if (points.size() <= static_cast<size_t>(index)) points.resize(static_cast<size_t>(index) + 1);
    points[static_cast<size_t>(index)] = p;
}

// Expired points go first; a new one is then added only when the list is empty or the object has
// moved more than 0.05 units from the last, so a resting object does not pile up points.
void TrailRenderer::Update() {
    const double now = Time::GameTime();
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    Vec3 here = GetObject().Position();
    if (points_.empty() || Distance(points_.back().position, here) > 0.05f) points_.push_back({here, now});
}

void RenderSettings::SetSky(const SkyMaterial& sky) {
    skyColor = sky.skyColor;
    horizonColor = sky.horizonColor;
    skyGradient = sky.skyGradient;
    ambientLight = sky.ambientLight;
}

RenderSettings* RenderSettings::Current() { return FindObjectOfType<RenderSettings>(); }

void ParticleBurst::Play() {
    particles_.clear();
    const Vec3 origin = GetObject().Position();
    for (int i = 0; i < count; ++i) {
        float a = Random::Range(0.0f, 2 * kPi);
        float up = Random::Range(0.4f, 1.0f);
        // The steeper the throw, the smaller the sideways part: up 0.4 gives 0.8 sideways, up 1.0
        // gives 0.5.
        Vec3 dir{std::cos(a) * (1 - up * 0.5f), up, std::sin(a) * (1 - up * 0.5f)};
        Color c = colors.empty() ? Color::White() : colors[static_cast<size_t>(i) % colors.size()];
        particles_.push_back({origin, dir * (speed * Random::Range(0.6f, 1.0f)), c, 0});
    }
}

void ParticleBurst::Update() {
    const float dt = Time::DeltaTime();
    for (auto& p : particles_) {
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    // A looping burst restarts only once its last particle has expired, so bursts do not overlap.
    if (loop && particles_.empty()) Play();
}

MS_REGISTER(SpriteRenderer) {
    r.MS_FIELD(sprite)
        .MS_FIELD(color)
        .MS_FIELD(size)
        .MS_FIELD(billboard)
        .MS_FIELD(sortingOrder);
}

MS_REGISTER(LineRenderer) {
    r.MS_FIELD(points)
        .MS_FIELD(useWorldSpace)
        .MS_FIELD(color)
        .MS_FIELD(width);
}

MS_REGISTER(TrailRenderer) {
    r.MS_FIELD(time).MS_FIELD(color).MS_FIELD(width);
}

MS_REGISTER(Light) { r.MS_FIELD(color).MS_FIELD(intensity); }

MS_REGISTER_STRUCT(SkyMaterial) {
    r.MS_FIELD(skyColor).MS_FIELD(horizonColor).MS_FIELD(skyGradient).MS_FIELD(ambientLight);
}

MS_REGISTER(RenderSettings) {
    r.MS_FIELD(skyColor)
        .MS_FIELD(horizonColor)
        .MS_FIELD(skyGradient)
        .MS_FIELD(fog)
        .MS_FIELD(fogColor)
        .MS_FIELD(fogStart)
        .MS_FIELD(fogEnd)
        .MS_FIELD(ambientLight);
}

MS_REGISTER(ParticleBurst) {
    r.MS_FIELD(count)
        .MS_FIELD(speed)
        .MS_FIELD(lifetime)
        .MS_FIELD(gravity)
        .MS_FIELD(particleSize)
        .MS_FIELD(colors)
        .MS_FIELD(loop)
        .MS_METHOD(Play);
}

} // namespace engine
