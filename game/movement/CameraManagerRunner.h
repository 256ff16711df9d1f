#pragma once
// CameraManagerRunner: the level's main camera rig. Every frame after all other updates it puts
// its camera at the preset's offset (+ m_Offset) from the player's top and turns it towards the
// preset's look-at offset (+ m_LookAtOffset); locked presets keep it on the centre line x = 0.
// With smoothing it eases towards that framing by clamp(dt x strength, 0, 1) per frame, but its
// z is pinned to the player's so it never lags along the track. When the run starts it can glide
// the z of both offsets to an after-play framing over 1.2 s. Level endings disable it to take
// the camera over. A second rig in the scene destroys its own object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/movement/CameraAnglePreset.h"

#include <array>

namespace game {

class CameraManagerRunner : public engine::Component {
    MS_COMPONENT(CameraManagerRunner)
  public:
    static constexpr float kGlideSeconds = 1.2f;

    /// The rig in use.
    static inline engine::Ref<CameraManagerRunner> s_Instance;
    CameraAnglePreset m_CameraAnglePreset = CameraAnglePreset::Behind;
    engine::Vec3 m_Offset;
    engine::Vec3 m_LookAtOffset;
    bool m_LockCameraPosition = false;
    bool m_SmoothCameraFollow = false;
    float m_SmoothCameraFollowStrength = 10;
    std::array<engine::Vec3, kCameraAnglePresetCount> m_PresetOffsets{
        engine::Vec3{0, 5, -9}, engine::Vec3{0, 9, -5}, engine::Vec3{5, 5, -8}, engine::Vec3{0, 1, 0},
        engine::Vec3{0, 0, 0}};
    std::array<engine::Vec3, kCameraAnglePresetCount> m_PresetLookAtOffsets{
        engine::Vec3{0, 2, 6}, engine::Vec3{0, 0, 4}, engine::Vec3{-0.5f, 1, 2}, engine::Vec3{0, 1, 2},
        engine::Vec3{0, 0, 0}};
    std::array<bool, kCameraAnglePresetCount> m_PresetLockCameraPosition{false, false, true, false, false};
    /// The camera's transform (its own object).
    engine::Ref<engine::SceneObject> m_Transform;
    /// Applied to the player position when the camera is locked.
    static inline engine::Vec3 k_CenteredScale{0, 1, 1};
    bool changeOffsetOnStart = false;
    engine::Vec3 offsetAfterPlay;
    engine::Vec3 lookAtOffsetAfterPlay;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    /// The run started: glides to the after-play framing when changeOffsetOnStart.
    void OnLevelStart();
    /// Places the camera at once, without easing.
    void ResetCamera();

    /// The player point the camera frames: the camera target's top, or (0, 1, 0) without one;
    /// on the centre line when locked.
    [[nodiscard]] engine::Vec3 PlayerPoint() const;
    [[nodiscard]] bool IsLocked() const;
    /// The preset's camera offset + m_Offset, and look-at offset + m_LookAtOffset.
    [[nodiscard]] engine::Vec3 CameraOffset() const;
    [[nodiscard]] engine::Vec3 LookAtOffset() const;

  private:
    void Register();
    void Place(bool smooth);
};

} // namespace game
