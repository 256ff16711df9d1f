/*
 * Builds each camera placement from the player's top, a camera offset and a look-at offset.
 * LateUpdate and ResetCamera share Place, which works all three out afresh, so a changed preset or
 * offset shows at the next placement. The start glide moves no camera itself: it edits the z of
 * the two adjustable offsets and leaves the rest to LateUpdate.
 */
#include "game/movement/CameraManagerRunner.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/movement/CameraTarget.h"

namespace game {

namespace {

constexpr const char* kGlideSequence = "OffsetGlide";

int PresetIndex(CameraAnglePreset preset) {
    const int i = static_cast<int>(preset);
    // A number outside the table (bad data) frames like Custom: no preset offset.
    return i >= 0 && i < kCameraAnglePresetCount ? i : static_cast<int>(CameraAnglePreset::Custom);
}

engine::TimedSequence GlideOffsets(CameraManagerRunner* rig) {
    // Start values are captured once so the glide is linear: from -2 to 4, z stands at 1 after 0.6
    // s. Easing from the live value would bend the curve.
    const float offsetZ = rig->m_Offset.z;
    const float lookAtZ = rig->m_LookAtOffset.z;
    float elapsed = 0;
    while (elapsed < CameraManagerRunner::kGlideSeconds) {
        const float t = elapsed / CameraManagerRunner::kGlideSeconds;
        rig->m_Offset.z = engine::Lerp(offsetZ, rig->offsetAfterPlay.z, t);
        rig->m_LookAtOffset.z = engine::Lerp(lookAtZ, rig->lookAtOffsetAfterPlay.z, t);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    // The loop ends without a pass at t = 1, so the exact end values are set here.
    rig->m_Offset.z = rig->offsetAfterPlay.z;
    rig->m_LookAtOffset.z = rig->lookAtOffsetAfterPlay.z;
}

} // namespace

void CameraManagerRunner::Awake() {
    Register();
}

void CameraManagerRunner::OnEnable() {
    // Lets a rig take the reference again if it is empty by then; for the rig already registered
    // the call changes nothing.
    Register();
}

void CameraManagerRunner::Register() {
    CameraManagerRunner* current = s_Instance.Get();
    if (current && current != this) {
        // One rig per scene: a second one removes its whole object (its camera with it).
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
    m_Transform = &GetObject();
}

bool CameraManagerRunner::IsLocked() const {
    // The rig's own flag can add a lock but not lift a preset's: with the default table, Side is
    // locked either way.
    return m_LockCameraPosition ||
           m_PresetLockCameraPosition[static_cast<size_t>(PresetIndex(m_CameraAnglePreset))];
}

engine::Vec3 CameraManagerRunner::PlayerPoint() const {
    engine::Vec3 p{0, 1, 0};
    if (const CameraTarget* target = CameraTarget::s_Instance.Get()) p = target->GetPlayerTop();
    // Scales each axis separately, so a player top at (2, 1, 30) becomes (0, 1, 30). Offsets are
    // added later and can still put the camera to the side.
    if (IsLocked()) p = engine::Scale(p, k_CenteredScale);
    return p;
}

engine::Vec3 CameraManagerRunner::CameraOffset() const {
    return m_PresetOffsets[static_cast<size_t>(PresetIndex(m_CameraAnglePreset))] + m_Offset;
}

engine::Vec3 CameraManagerRunner::LookAtOffset() const {
    return m_PresetLookAtOffsets[static_cast<size_t>(PresetIndex(m_CameraAnglePreset))] + m_LookAtOffset;
}

void CameraManagerRunner::LateUpdate() {
    Place(m_SmoothCameraFollow);
}

void CameraManagerRunner::ResetCamera() {
    Place(false);
}

void CameraManagerRunner::Place(bool smooth) {
    engine::SceneObject* cam = m_Transform.Get();
    if (!cam) return;
    const engine::Vec3 p = PlayerPoint();
    const engine::Vec3 o = CameraOffset();
    const engine::Vec3 l = LookAtOffset();
    if (!smooth) {
        cam->SetPosition(p + o);
        cam->LookAt(p + l);
        return;
    }
    // At strength 10 a 0.02 s frame gives 0.2, closing a fifth of the gap. The upper bound keeps a
    // long frame from overshooting.
    const float k = engine::Clamp(engine::Time::DeltaTime() * m_SmoothCameraFollowStrength, 0, 1);
    engine::Vec3 position = cam->Position();
    position += (p + o - position) * k;
    cam->SetPosition(position);
    // Takes the present aim as a point ahead of the camera and eases it towards the wanted point
    // by the same share.
    const engine::Vec3 look = position + cam->Forward();
    cam->LookAt(look + (p + l - look) * k);
    // Along the track the camera never lags behind the player.
    position.z = p.z + o.z;
    // Comes after LookAt, so the turn is based on the eased z and this last move shifts only the
    // position.
    cam->SetPosition(position);
}

void CameraManagerRunner::OnLevelStart() {
    if (!changeOffsetOnStart) return;
    // Two glides at once would both write the same offsets.
    StopSequence(kGlideSequence);
    StartSequence(GlideOffsets(this), kGlideSequence);
}

MS_STATIC_RESET(CameraManagerRunner, [] {
    CameraManagerRunner::s_Instance = {};
    CameraManagerRunner::k_CenteredScale = engine::Vec3(0, 1, 1);
});

MS_REGISTER_ENUM(CameraAnglePreset,
                 {{"Behind", 0}, {"Overhead", 1}, {"Side", 2}, {"FirstPerson", 3}, {"Custom", 4}});

MS_REGISTER(CameraManagerRunner) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_CameraAnglePreset)
        .MS_FIELD(m_Offset)
        .MS_FIELD(m_LookAtOffset)
        .MS_FIELD(m_LockCameraPosition)
        .MS_FIELD(m_SmoothCameraFollow)
        .MS_FIELD(m_SmoothCameraFollowStrength)
        .MS_FIELD(m_PresetOffsets)
        .MS_FIELD(m_PresetLookAtOffsets)
        .MS_FIELD(m_PresetLockCameraPosition)
        .MS_FIELD(m_Transform)
        .MS_STATIC(k_CenteredScale)
        .MS_FIELD(changeOffsetOnStart)
        .MS_FIELD(offsetAfterPlay)
        .MS_FIELD(lookAtOffsetAfterPlay)
        .MS_METHOD(OnLevelStart)
        .MS_METHOD(ResetCamera);
}

} // namespace game
