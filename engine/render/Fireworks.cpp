/*
 * Simulates fireworks on the CPU as two lists, rising shells and the sparks they turn into. Update
 * counts down to each launch, moves the shells, bursts those that are done, then moves and ages
 * the sparks. Sparks born in a frame already move in that same frame. OnEnable resets all of this
 * state, and the zero countdown makes the first Update launch at once.
 */
#include "engine/render/Fireworks.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Fireworks::OnEnable() {
    rng_.seed(static_cast<unsigned>(Random::Range(1, 1 << 30)));
    shells_.clear();
    sparks_.clear();
    untilLaunch_ = 0;
    bursts_ = 0;
}

void Fireworks::OnDisable() {
    shells_.clear();
    sparks_.clear();
}

void Fireworks::Launch() {
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    const Vec3 base = GetObject().Position();
    Shell s;
    s.position = base + Vec3{u(rng_) * launchArea.x, u(rng_) * launchArea.y, u(rng_) * launchArea.z};
    s.velocity = {u(rng_) * 1.5f, std::max(0.1f, launchSpeed), 0};
    // With no colours, size() - 1 would wrap around, so the range collapses to 0 and white is
    // used.
    std::uniform_int_distribution<size_t> pick(0, colors.empty() ? 0 : colors.size() - 1);
    s.color = colors.empty() ? Color::White() : colors[pick(rng_)];
    // u spans -0.5 to 0.5, so the factor runs from 0.8 to 1.2: a height of 12 gives 9.6 to 14.4.
    s.burstY = base.y + burstHeight * (1.0f + u(rng_) * 0.4f);
    shells_.push_back(s);
}

void Fireworks::Burst(const Shell& s) {
    ++bursts_;
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::uniform_real_distribution<float> angle(0.0f, 2 * kPi);
    std::uniform_real_distribution<float> speed(0.85f, 1.0f);
    for (int i = 0; i < sparksPerBurst; ++i) {
        // Evenly over the sphere: a uniform height and a uniform angle around it.
        const float y = u(rng_), a = angle(rng_), r = std::sqrt(std::max(0.0f, 1 - y * y));
        const Vec3 dir{r * std::cos(a), y, r * std::sin(a)};
        Color c = s.color;
        if (i % 5 == 0) c = Color::White(); // a few white glints in every ball
        sparks_.push_back({s.position, dir * (sparkSpeed * speed(rng_)), c, 0});
    }
}

void Fireworks::Update() {
    const float dt = Time::DeltaTime();
    if (interval > 0) {
        untilLaunch_ -= dt;
        // Adding the interval keeps the remainder, so a long frame catches up: 0.1 left, dt 2.0
        // and interval 0.7 launch three shells. An interval of 0 would never leave this loop.
        while (untilLaunch_ <= 0) {
            Launch();
            untilLaunch_ += interval;
        }
    }
    for (Shell& s : shells_) {
        s.velocity.y += gravity * dt;
        s.position += s.velocity * dt;
    }
    // A shell bursts at its height, or at the top of its climb when it cannot reach it.
    for (const Shell& s : shells_)
        if (s.position.y >= s.burstY || s.velocity.y <= 0) Burst(s);
    // Must match the burst test above, or a shell would burst again next frame.
    std::erase_if(shells_, [](const Shell& s) { return s.position.y >= s.burstY || s.velocity.y <= 0; });
    // The clamp stops a dt above 0.625 from reversing the sparks.
    const float drag = std::max(0.0f, 1.0f - 1.6f * dt);
    for (Spark& p : sparks_) {
        p.velocity = p.velocity * drag;
        p.velocity.y += gravity * 0.4f * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(sparks_, [&](const Spark& p) { return p.age >= sparkLifetime; });
}

MS_REGISTER(Fireworks) {
    r.MS_FIELD(interval)
        .MS_FIELD(launchArea)
        .MS_FIELD(burstHeight)
        .MS_FIELD(launchSpeed)
        .MS_FIELD(sparksPerBurst)
        .MS_FIELD(sparkSpeed)
        .MS_FIELD(sparkLifetime)
        .MS_FIELD(gravity)
        .MS_FIELD(sparkSize)
        .MS_FIELD(colors);
}

} // namespace engine
