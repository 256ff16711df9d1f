#pragma once
// PoseBinder: ties clip curves to the objects under one root. Each animated (object, channel)
// pair becomes a slot of a flat pose vector; the binder captures each slot's rest value the
// first time it is bound, samples clips into a pose, blends poses and writes them back.
// Targets are found once by path and cached as Refs; a destroyed target is skipped.

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PoseBinder {
  public:
    using Pose = std::vector<float>;
    using Mask = std::vector<uint8_t>;
    using PropertySink = std::function<void(const std::string& name, float value)>;

    /// Forgets every binding; paths are resolved from `root` from now on.
    void Reset(SceneObject* root);
    [[nodiscard]] SceneObject* Root() const { return root_.Get(); }
    /// Binds the curves of `clip` once and returns its clip slot (-1 for nullptr).
    int Bind(const std::shared_ptr<const AnimationClip>& clip);
    [[nodiscard]] int FindClip(const AnimationClip* clip) const;
    /// Finds every target again and re-captures the rest values (after the hierarchy changed).
    void Rebind();

    [[nodiscard]] size_t ChannelCount() const { return channels_.size(); }
    void RestPose(Pose& pose) const;
    /// The objects' current values.
    void Capture(Pose& pose) const;
    /// Overwrites the channels that clip slot `clip` animates with their values at `localTime`.
    void Sample(int clip, float localTime, Pose& pose) const;
    void MarkChannels(int clip, Mask& mask) const;
    /// a += (b - a) * w on the masked channels; Euler angles take the shorter way round.
    void Blend(Pose& a, const Pose& b, float w, const Mask& mask) const;
    /// Applies the masked channels; named float properties go to `onProperty`.
    void Write(const Pose& pose, const Mask& mask, const PropertySink& onProperty) const;

  private:
    struct Target {
        std::string path;
        Ref<SceneObject> object;
        int channel[kObjectChannelCount];
    };
    struct Channel {
        int target = -1; // -1 for a named property
        ClipChannel kind = ClipChannel::Property;
        std::string property;
        float rest = 0;
    };
    struct CurveBinding {
        int channel;
        const AnimationCurve* curve;
        bool relative;
    };
    struct ClipSlot {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<CurveBinding> curves;
    };

    SceneObject* Resolve(const std::string& path) const;
    int TargetFor(const std::string& path);
    int ChannelFor(const ClipCurve& curve);
    static float ReadChannel(const SceneObject& o, ClipChannel kind);

    Ref<SceneObject> root_;
    std::vector<Target> targets_;
    std::vector<Channel> channels_;
    std::vector<ClipSlot> clips_;
};

} // namespace engine
