/*
 * Turns clip curves into numbered slots of a flat float vector and moves values between that
 * vector and the scene objects. Reset sets the root, Bind adds a clip and the slots it needs, and
 * from then on RestPose or Capture fills a pose, Sample lays a clip over it, Blend mixes two poses
 * and Write pushes the masked slots to the objects. A slot number is an index into channels_,
 * which only grows until the next Reset, so numbers stay stable while older poses and masks may be
 * too short after another Bind.
 */
#include "engine/anim/PoseBinder.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {
/// Degrees in (-180, 180], so rest angles read back from a quaternion blend the short way.
float SignedDegrees(float d) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, -190 becomes 170, and -180 becomes 180, the end that belongs to the range.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool IsRotation(ClipChannel k) {
    return k == ClipChannel::RotationX || k == ClipChannel::RotationY || k == ClipChannel::RotationZ;
}
} // namespace

// Clip slots, poses and masks from before index the lists cleared here, so they mean nothing
// afterwards and clips must be bound again.
void PoseBinder::Reset(SceneObject* root) {
    root_ = root;
    targets_.clear();
    channels_.clear();
    clips_.clear();
}

// An exact path wins over the deep search, and only a bare name gets that second chance:
// "Body/ArmL" yields nullptr if it is not found, even when an ArmL sits elsewhere.
SceneObject* PoseBinder::Resolve(const std::string& path) const {
    SceneObject* root = root_.Get();
    if (!root) return nullptr;
    if (path.empty()) return root;
    if (SceneObject* o = root->Find(path)) return o;
    // Shared clips name limbs ("ArmL") that some characters keep one level deeper.
    if (path.find('/') == std::string::npos) return root->FindDeep(path);
    return nullptr;
}

float PoseBinder::ReadChannel(const SceneObject& o, ClipChannel kind) {
    const Vec3 p = o.LocalPosition(), s = o.LocalScale();
    switch (kind) {
    case ClipChannel::PositionX:
        return p.x;
    case ClipChannel::PositionY:
        return p.y;
    case ClipChannel::PositionZ:
        return p.z;
    case ClipChannel::RotationX:
        return SignedDegrees(o.LocalEulerAngles().x);
    case ClipChannel::RotationY:
        return SignedDegrees(o.LocalEulerAngles().y);
    case ClipChannel::RotationZ:
        return SignedDegrees(o.LocalEulerAngles().z);
    case ClipChannel::ScaleX:
        return s.x;
    case ClipChannel::ScaleY:
        return s.y;
    case ClipChannel::ScaleZ:
        return s.z;
    case ClipChannel::Active:
        return o.ActiveSelf() ? 1.0f : 0.0f;
    case ClipChannel::Property:
        // A named property has no object to read it from, so it counts as 0.
        return 0;
    }
    return 0;
}

// Keeps one target per path. A path that finds nothing is stored as well, so its index holds, its
// message is logged once rather than on each lookup, and Rebind can find the object later.
int PoseBinder::TargetFor(const std::string& path) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<int>(i);
    Target t;
    t.path = path;
    t.object = Resolve(path);
    for (int& c : t.channel)
        c = -1;
    // Without a root no path can resolve, so a miss is reported only when there is one.
    if (!t.object && root_) Log::Debugf("animation: '{}' has no child '{}' to animate", root_->name, path);
    targets_.push_back(std::move(t));
    return static_cast<int>(targets_.size()) - 1;
}

// Finds or creates the slot for a curve. Named properties are matched by name alone, so curves
// with the same property share one slot whatever their paths.
int PoseBinder::ChannelFor(const ClipCurve& curve) {
    if (curve.channel == ClipChannel::Property) {
        for (size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].target < 0 && channels_[i].property == curve.property)
                return static_cast<int>(i);
        channels_.push_back({-1, ClipChannel::Property, curve.property, 0});
        return static_cast<int>(channels_.size()) - 1;
    }
    const int t = TargetFor(curve.path);
    // The channel's enum value is the index here, and Write counts on the same order: 0-2
    // position, 3-5 rotation, 6-8 scale, 9 active. The reference stays valid below because only
    // channels_ grows.
    int& slot = targets_[static_cast<size_t>(t)].channel[static_cast<int>(curve.channel)];
    if (slot < 0) {
        const SceneObject* o = targets_[static_cast<size_t>(t)].object.Get();
        // The rest value is what the object holds right now. A later clip on the same channel
        // reuses the slot and this value, so bind before anything moves the object away from its
        // rest.
        channels_.push_back({t, curve.channel, {}, o ? ReadChannel(*o, curve.channel) : 0.0f});
        slot = static_cast<int>(channels_.size()) - 1;
    }
    return slot;
}

int PoseBinder::Bind(const std::shared_ptr<const AnimationClip>& clip) {
    if (!clip) return -1;
    if (int existing = FindClip(clip.get()); existing >= 0) return existing;
    ClipSlot slot;
    slot.clip = clip;
    // Each binding points at a curve inside the clip, which the shared_ptr in the slot keeps
    // alive. Active is always taken as absolute: added to a rest of 1, a curve value of 0 could
    // never switch the object off.
    for (const ClipCurve& c : clip->curves)
        slot.curves.push_back({ChannelFor(c), &c.curve, c.relative && c.channel != ClipChannel::Active});
    clips_.push_back(std::move(slot));
    return static_cast<int>(clips_.size()) - 1;
}

int PoseBinder::FindClip(const AnimationClip* clip) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip.get() == clip) return static_cast<int>(i);
    return -1;
}

// Slot numbers do not change, so bound clips and existing poses stay usable. Rest is read from the
// objects as they stand, animated or not; a target that is not found keeps its old rest value.
void PoseBinder::Rebind() {
    for (Target& t : targets_)
        t.object = Resolve(t.path);
    for (Channel& c : channels_)
        if (c.target >= 0)
            if (const SceneObject* o = targets_[static_cast<size_t>(c.target)].object.Get())
                c.rest = ReadChannel(*o, c.kind);
}

void PoseBinder::RestPose(Pose& pose) const {
    pose.resize(channels_.size());
    for (size_t i = 0; i < channels_.size(); ++i)
        pose[i] = channels_[i].rest;
}

void PoseBinder::Capture(Pose& pose) const {
    // Starting from rest gives named properties and slots of missing objects a defined value.
    RestPose(pose);
    for (const Target& t : targets_) {
        const SceneObject* o = t.object.Get();
        if (!o) continue;
        // The Euler angles once per object, not once per rotation channel.
        bool rotated = false;
        Vec3 euler;
        for (int k = 0; k < kObjectChannelCount; ++k) {
            const int ch = t.channel[k];
            if (ch < 0) continue;
            const ClipChannel kind = channels_[static_cast<size_t>(ch)].kind;
            if (kind == ClipChannel::RotationX || kind == ClipChannel::RotationY || kind == ClipChannel::RotationZ) {
                if (!rotated) euler = o->LocalEulerAngles();
                rotated = true;
                const float deg = kind == ClipChannel::RotationX   ? euler.x
                                  : kind == ClipChannel::RotationY ? euler.y
                                                                   : euler.z;
                pose[static_cast<size_t>(ch)] = SignedDegrees(deg);
            } else {
                pose[static_cast<size_t>(ch)] = ReadChannel(*o, kind);
            }
        }
    }
}

void PoseBinder::Sample(int clip, float localTime, Pose& pose) const {
    // An unknown clip slot leaves the pose as it was.
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
    pose.resize(channels_.size());
    for (const CurveBinding& b : clips_[static_cast<size_t>(clip)].curves) {
        const Channel& c = channels_[static_cast<size_t>(b.channel)];
        const float v = b.curve->Evaluate(localTime);
        // Relative scale multiplies and the other relative channels add: with rest 2 and a curve
        // value of 1.5, a scale becomes 3 and a position 3.5.
        if (!b.relative)
            pose[static_cast<size_t>(b.channel)] = v;
        else if (c.kind == ClipChannel::ScaleX || c.kind == ClipChannel::ScaleY ||
                 c.kind == ClipChannel::ScaleZ)
            pose[static_cast<size_t>(b.channel)] = c.rest * v;
        else
            pose[static_cast<size_t>(b.channel)] = c.rest + v;
    }
}

// Sets marks but clears none, so calls for several clips build up their union; start from an empty
// mask to get one clip alone.
void PoseBinder::MarkChannels(int clip, Mask& mask) const {
    mask.resize(channels_.size(), 0);
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
    for (const CurveBinding& b : clips_[static_cast<size_t>(clip)].curves)
        mask[static_cast<size_t>(b.channel)] = 1;
}

void PoseBinder::Blend(Pose& a, const Pose& b, float w, const Mask& mask) const {
    a.resize(channels_.size());
    for (size_t i = 0; i < channels_.size() && i < b.size() && i < mask.size(); ++i) {
        if (!mask[i]) continue;
        float delta = b[i] - a[i];
        // From 170 to -170 the plain difference is -340; wrapped it is 20, so w = 0.5 gives 180
        // instead of swinging through 0. The sum itself is not wrapped: w = 1 gives 190, the same
        // angle as -170.
        if (IsRotation(channels_[i].kind)) delta = SignedDegrees(delta);
        a[i] += delta * w;
    }
}

void PoseBinder::Write(const Pose& pose, const Mask& mask, const PropertySink& onProperty) const {
    // A slot of -1 (not animated) or one past the end of a short mask counts as off. The pose gets
    // no such check, so it must cover each marked slot.
    auto on = [&](int ch) {
        return ch >= 0 && static_cast<size_t>(ch) < mask.size() && mask[static_cast<size_t>(ch)];
    };
    auto value = [&](int ch) { return pose[static_cast<size_t>(ch)]; };
    for (const Target& t : targets_) {
        SceneObject* o = t.object.Get();
        if (!o) continue;
        const int* ch = t.channel;
        if (on(ch[0]) || on(ch[1]) || on(ch[2])) {
            // Axes that are not masked keep the object's current value, and the setter runs once
            // for the group.
            Vec3 p = o->LocalPosition();
            if (on(ch[0])) p.x = value(ch[0]);
            if (on(ch[1])) p.y = value(ch[1]);
            if (on(ch[2])) p.z = value(ch[2]);
            o->SetLocalPosition(p);
        }
        if (on(ch[3]) || on(ch[4]) || on(ch[5])) {
            // All three written: the current angles (two atan2 and an asin) are not needed.
            Vec3 e = on(ch[3]) && on(ch[4]) && on(ch[5]) ? Vec3{} : o->LocalEulerAngles();
            if (on(ch[3])) e.x = value(ch[3]);
            if (on(ch[4])) e.y = value(ch[4]);
            if (on(ch[5])) e.z = value(ch[5]);
            o->SetLocalEulerAngles(e);
        }
        if (on(ch[6]) || on(ch[7]) || on(ch[8])) {
            Vec3 s = o->LocalScale();
            if (on(ch[6])) s.x = value(ch[6]);
            if (on(ch[7])) s.y = value(ch[7]);
            if (on(ch[8])) s.z = value(ch[8]);
            o->SetLocalScale(s);
        }
        // A blend between off and on flips at the halfway point. This comes after the transform,
        // so an object being switched on is already in place.
        if (on(ch[9])) o->SetActive(value(ch[9]) >= 0.5f);
    }
    if (!onProperty) return;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].target < 0 && i < mask.size() && mask[i]) onProperty(channels_[i].property, pose[i]);
}

} // namespace engine
