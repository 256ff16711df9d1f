#pragma once
// WeatherParticles: rain or snow falling through a box of air, kept full for as long as the
// object is active. The box either sits on the object or travels with the camera, so a runner
// stays inside the weather all the way down the track.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

/// Rain draws as thin streaks along the fall, snow as small flakes that sway.
enum class WeatherKind : uint8_t { Rain, Snow };

class WeatherParticles : public Component {
    MS_COMPONENT(WeatherParticles)
  public:
    WeatherKind kind = WeatherKind::Rain;
    /// Particles in the box once it is full (it is filled at once when the object activates).
    int density = 600;
    /// Width (x), height (y) and depth (z) of the box; its floor is at the object's height.
    Vec3 area{24, 14, 40};
    /// Centres the box on the current camera's x and z (plus aheadOfCamera along z).
    bool followCamera = true;
    float aheadOfCamera = 14.0f;
    float fallSpeed = 16.0f; ///< Units per second.
    float drift = 0.0f;      ///< Sideways sway in units per second (snow).
    Color color{0.78f, 0.85f, 0.96f, 1.0f};
    float particleSize = 0.05f; ///< Streak width or flake diameter.

    void OnEnable() override;
    void OnDisable() override { particles_.clear(); }
    void Update() override;

    struct Particle {
        Vec3 position; ///< World space.
        float phase = 0; ///< Where in its sway a flake is.
    };
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
    /// The centre of the box's floor in world space, now.
    [[nodiscard]] Vec3 FloorCentre() const;
    /// The length of a streak of rain (flakes are round).
    [[nodiscard]] float StreakLength() const { return kind == WeatherKind::Rain ? fallSpeed * 0.035f : particleSize; }

  private:
    Vec3 RandomPoint(Vec3 floor, float yMin, float yMax);
    std::vector<Particle> particles_;
    // Its own stream: weather draws every frame and must not move the game's random choices.
    std::minstd_rand rng_;
};

} // namespace engine
