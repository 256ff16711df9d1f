#pragma once
// AnimatorController: the asset behind an Animator. Named parameters with defaults, and layers of
// states that each play a clip; transitions between states (or from any state) fire on parameter
// conditions and/or an exit time and cross-fade over a duration. Loaded from
// assets/anim/controllers/<name>.json (format in assets/anim/README.md).

#include "engine/anim/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Default value (bools and triggers: 0 or 1; ints: whole numbers).
    float defaultValue = 0;
};

enum class AnimatorConditionMode {
    If,       // bool true / trigger set
    IfNot,    // bool false
    Greater,  // float or int
    Less,     // float or int
    Equals,   // int
    NotEqual, // int
};

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition also waits for the source state's normalized time to reach
    /// exitTime (below 1: checked on every loop, at or above 1: from then on).
    bool hasExitTime = false;
    float exitTime = 1;
    /// Cross-fade length in seconds (0: a cut).
    float duration = 0.25f;
    /// Normalized time at which the destination starts.
    float offset = 0;
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorStateDef {
    std::string name;
    std::string clipName;
    /// nullptr: the state holds the pose it was entered with.
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    /// A float parameter that multiplies the speed, or -1.
    int speedParameter = -1;
    /// Channels animated elsewhere in the controller but not by this clip go back to their rest value.
    bool writeDefaults = true;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    /// Weight of a layer above the base one (which is always 1); its clips override the layers below.
    float weight = 1;
    /// Call OnAnimatorIK(layer) on the animator's components after this layer is applied.
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyState;
};

class AnimatorController {
  public:
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    [[nodiscard]] int FindParameter(const std::string& parameterName) const;
    [[nodiscard]] int FindState(int layer, const std::string& stateName) const;

    /// Parses a controller, resolving clip names through `clips`; problems are logged naming
    /// `source` and the JSON path, and skipped (a state whose clip is missing holds its pose).
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& name,
                                                        const std::string& source, const ClipResolver& clips);
    /// Reads and parses a file; nullptr (logged) when it cannot be read or is not JSON.
    static std::shared_ptr<AnimatorController> Load(const std::string& path, const std::string& name,
                                                    const ClipResolver& clips);
};

} // namespace engine
