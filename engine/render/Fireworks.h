#pragma once
// Fireworks: while the object is active, shells rise from around it one after another and burst
// into a ball of glowing sparks that slow, sink and fade.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <random>
#include <vector>

namespace engine {

class Fireworks : public Component {
    MS_COMPONENT(Fireworks)
  public:
    float interval = 0.7f;      ///< Seconds between launches; the first goes up on activation.
    Vec3 launchArea{12, 0, 4};  ///< Shells start anywhere in this box around the object.
    float burstHeight = 12.0f;  ///< Above the object, give or take a fifth.
    float launchSpeed = 18.0f;
    int sparksPerBurst = 48;
    float sparkSpeed = 6.0f;
    float sparkLifetime = 1.5f;
    float gravity = -5.0f;
    float sparkSize = 0.45f;    ///< Diameter of a fresh spark; it shrinks as it fades.
    std::vector<Color> colors{Color::FromHex(0xFF4D6D), Color::FromHex(0xFFD23F), Color::FromHex(0x4DD9FF),
                              Color::FromHex(0x9B5DE5), Color::FromHex(0x7CFF6B)};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    struct Shell {
        Vec3 position, velocity;
        Color color;
        float burstY = 0; ///< World height where it bursts.
    };
    struct Spark {
        Vec3 position, velocity;
        Color color;
        float age = 0;
    };
    [[nodiscard]] const std::vector<Shell>& Shells() const { return shells_; }
    [[nodiscard]] const std::vector<Spark>& Sparks() const { return sparks_; }
    [[nodiscard]] int BurstCount() const { return bursts_; }

  private:
    void Launch();
    void Burst(const Shell& s);
    std::vector<Shell> shells_;
    std::vector<Spark> sparks_;
    float untilLaunch_ = 0;
    int bursts_ = 0;
    std::minstd_rand rng_; // its own stream, like the weather's
};

} // namespace engine
