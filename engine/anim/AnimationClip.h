#pragma once
// AnimationClip: an asset of curves that animate the objects under a root by path, and events
// at times. Loaded from assets/anim/clips/<name>.json (format in assets/anim/README.md).

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEventArg.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// What a curve drives on its target object.
enum class ClipChannel {
    PositionX,
    PositionY,
    PositionZ,
    RotationX, // local Euler degrees
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,   // >= 0.5 active
    Property, // a named float the animator exposes (and copies into a float parameter of that name)
};
inline constexpr int kObjectChannelCount = 10; // every channel but Property

struct ClipCurve {
    /// Child path from the animated root ("" is the root itself, "Body/Head" a path, a bare name
    /// not found as a direct child is searched for among all descendants).
    std::string path;
    ClipChannel channel = ClipChannel::PositionX;
    /// Name of a Property channel.
    std::string property;
    /// Values add to the rest pose (rotation, position) or multiply it (scale) instead of replacing
    /// it; never set for Active and Property curves.
    bool relative = false;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    AnimationEventArg arg;
};

class AnimationClip {
  public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    /// Sorted by time (FromJson and SortEvents keep it so).
    std::vector<AnimationEvent> events;

    /// Clip-local time of a state that has played `stateTime` seconds: wraps when looping,
    /// holds the end otherwise.
    [[nodiscard]] float LocalTime(double stateTime) const;
    /// Appends the events crossed while the state time went from `from` to `to`: times in
    /// (from, to], or [from, to] when `includeFrom` (the state just started there), counting
    /// every loop wrap in order. Reverse play crosses nothing.
    void EventsBetween(double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;
    void SortEvents();

    /// Parses a clip; problems are logged naming `source` and the JSON path, and skipped.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& name,
                                                   const std::string& source);
    /// Reads and parses a file; nullptr (logged) when it cannot be read or is not JSON.
    static std::shared_ptr<AnimationClip> Load(const std::string& path, const std::string& name);
};

/// "position.x" -> PositionX and so on; false for an unknown name.
bool ParseClipChannel(const std::string& text, ClipChannel& out, std::string& propertyName);
const char* ClipChannelName(ClipChannel channel);

} // namespace engine
