#pragma once
// The other drawable components: sprites, lines, trails, lights, the scene's sky and fog, and a
// simple particle burst for effects that "play when activated".

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class SpriteRenderer : public Component {
    MS_COMPONENT(SpriteRenderer)
  public:
    std::string sprite; ///< Texture name; empty = plain colour.
    Color color = Color::White();
    Vec2 size{1, 1};
    bool billboard = false;
    int sortingOrder = 0;
};

/// A line through `points` (world space, or local to the object when useWorldSpace is off).
class LineRenderer : public Component {
    MS_COMPONENT(LineRenderer)
  public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    Color color = Color::White();
    float width = 0.1f;
    void SetPosition(int index, Vec3 p);
    [[nodiscard]] int PositionCount() const { return static_cast<int>(points.size()); }
};

/// Leaves a fading ribbon behind a moving object.
class TrailRenderer : public Component {
    MS_COMPONENT(TrailRenderer)
  public:
    float time = 0.4f; ///< Seconds a point stays.
    Color color{1, 1, 1, 0.6f};
    float width = 0.2f;
    void Update() override;
    void OnDisable() override { points_.clear(); }
    struct Point {
        Vec3 position;
        double born;
    };
    [[nodiscard]] const std::vector<Point>& Points() const { return points_; }

  private:
    std::vector<Point> points_;
};

class Light : public Component {
    MS_COMPONENT(Light)
  public:
    Color color = Color::White();
    float intensity = 1.0f;
    /// The light travels along the object's forward direction.
};

/// A look of the sky a scene can switch to while it plays (RenderSettings::SetSky): the colours
/// of the sky and the light it casts. Scene data keeps several and picks one.
struct SkyMaterial {
    Color skyColor = Color::FromHex(0x5EB6F0); ///< Overhead, or the whole sky without a gradient.
    Color horizonColor = Color::FromHex(0xCDEBFA);
    bool skyGradient = true;
    Color ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
};

/// Sky, fog and ambient light of a scene; one per scene. Read every frame, so changes show at once.
class RenderSettings : public Component {
    MS_COMPONENT(RenderSettings)
  public:
    Color skyColor = Color::FromHex(0x5EB6F0);
    Color horizonColor = Color::FromHex(0xCDEBFA);
    bool skyGradient = true;
    bool fog = true;
    Color fogColor = Color::FromHex(0xCDEBFA);
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    Color ambientLight{0.45f, 0.47f, 0.52f, 1.0f};

    /// Takes the sky's colours and ambient light; fog is left as it is.
    void SetSky(const SkyMaterial& sky);

    static RenderSettings* Current();
};

/// Bits that fly out from the object when it is activated and fall, fading: confetti, sparkles.
class ParticleBurst : public Component {
    MS_COMPONENT(ParticleBurst)
  public:
    int count = 24;
    float speed = 4.0f;
    float lifetime = 1.2f;
    float gravity = -6.0f;
    float particleSize = 0.12f;
    std::vector<Color> colors{Color::FromHex(0xFFD23F), Color::FromHex(0xEE4266), Color::FromHex(0x3BCEAC)};
    bool loop = false;

    void OnEnable() override { Play(); }
    void Update() override;
    void Play();

    struct Particle {
        Vec3 position, velocity;
        Color color;
        float age = 0;
    };
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }

  private:
    std::vector<Particle> particles_;
};

} // namespace engine
