#pragma once
// Animator: plays an AnimatorController on the objects under its object. Every frame (the
// AnimationSystem's Animation phase) it advances its states by the frame time (scaled game time
// or, in UnscaledTime mode, real time) x speed x state speed, evaluates transitions, writes the
// blended pose to the child objects (found by path once, cached), fires the clip events crossed
// during the frame on the components of its object, then runs the IK pass of layers that ask
// for one. Disabling it freezes the pose where it is.
//
// Play / CrossFade / parameter setters act at once: IsInState sees the new state before the
// next frame. A parameter or state name that does not exist logs one warning per name and is
// ignored. While a cross-fade runs only any-state transitions are checked (they interrupt it,
// fading from the pose on screen); the current state's own transitions wait until it ends.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode {
    Normal,       // game time: stops with time scale 0
    UnscaledTime, // real time: menus and result screens shown while the game is stopped
};

/// Limb goals; each moves the child named ArmL / ArmR / LegL / LegR.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
    MS_COMPONENT(Animator)
  public:
    /// Play's normalizedTime that keeps the time when the state is already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    /// Copies the settings (fields), not the playing state.
    Animator(const Animator& other);

    // [SECTION] Fields
    /// Controller asset name (assets/anim/controllers/<name>.json); resolved on first use.
    std::string controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Re-enabling restarts the default states with default parameters unless this is set.
    bool keepStateOnDisable = false;

    /// Switching to another controller first puts what the old one animated back to its rest
    /// pose, so the new one starts from the rest pose rather than from a frame of the old one.
    void SetController(const std::string& name);
    /// An in-memory controller (tests, generated content).
    void SetController(std::shared_ptr<const AnimatorController> c);
    /// nullptr until a controller resolved.
    [[nodiscard]] const AnimatorController* GetController() const;
    /// Finds the animated children again and re-reads their rest pose (after rebuilding them).
    void Rebind();

    // [SECTION] Parameters
    // Each can take the name or its id, StringToHash(name): the id skips the string compare
    // of every lookup, for parameters set every frame. An id no parameter has warns once.

    /// The id of a parameter name (FNV-1a, 32 bits): the same in every controller and run.
    [[nodiscard]] static int StringToHash(std::string_view name);

    void SetBool(const std::string& name, bool value);
    [[nodiscard]] bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    [[nodiscard]] int GetInteger(const std::string& name) const;
    /// Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    [[nodiscard]] bool HasParameter(const std::string& name) const;
    void SetBool(int id, bool value);
    [[nodiscard]] bool GetBool(int id) const;
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(int id) const;
    void SetInteger(int id, int value);
    [[nodiscard]] int GetInteger(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    [[nodiscard]] bool HasParameter(int id) const;
    /// Latest value of a clip's "float:<name>" curve (0 before any).
    [[nodiscard]] float GetProperty(const std::string& name) const;

    // [SECTION] States
    /// Jumps to a state, starting at normalizedTime (kKeepTime: keep the time if already there).
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    /// Fades to a state over `seconds`; ignored when that state is already the current one.
    void CrossFade(const std::string& stateName, float seconds, int layer = 0, float normalizedTime = 0);
    [[nodiscard]] bool IsInState(const std::string& stateName, int layer = 0) const;
    /// "" when there is no controller.
    [[nodiscard]] const std::string& GetCurrentStateName(int layer = 0) const;
    /// Played time / clip length; goes past 1 (looping clips: 2.5 is halfway through the third loop).
    [[nodiscard]] float GetNormalizedTime(int layer = 0) const;
    [[nodiscard]] bool IsInTransition(int layer = 0) const;
    [[nodiscard]] bool HasState(const std::string& stateName, int layer = 0) const;
    [[nodiscard]] int GetLayerCount() const;
    void SetLayerWeight(int layer, float weight);
    [[nodiscard]] float GetLayerWeight(int layer) const;

    // [SECTION] IK goals (applied after the IK pass of a layer with "ikPass": true)
    void SetLookAtWeight(float weight);
    void SetLookAtPosition(Vec3 worldPosition);
    [[nodiscard]] float GetLookAtWeight() const { return lookAtWeight_; }
    [[nodiscard]] Vec3 GetLookAtPosition() const { return lookAtPosition_; }
    void SetIKPosition(AvatarIKGoal goal, Vec3 worldPosition);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quat worldRotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    [[nodiscard]] Vec3 GetIKPosition(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKPositionWeight(AvatarIKGoal goal) const;
    [[nodiscard]] Quat GetIKRotation(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKRotationWeight(AvatarIKGoal goal) const;
    /// Child name a goal moves ("ArmL" ...).
    static const char* GoalLimbName(AvatarIKGoal goal);

    // [SECTION] Engine side
    /// One animation step of `deltaSeconds` (the system passes the time of the update mode).
    void Evaluate(float deltaSeconds);
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct LayerState {
        int state = -1;
        double time = 0;
        bool fresh = true; // events at `time` itself are still due
        bool fading = false;
        int fromState = -1;
        double fromTime = 0;
        bool fromFresh = false;
        bool fromCapture = false; // fading from `captured` instead of a playing state
        PoseBinder::Pose captured;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
    };
    struct IKGoal {
        Vec3 position{};
        Quat rotation{};
        float positionWeight = 0;
        float rotationWeight = 0;
        Ref<SceneObject> limb;
    };

    bool Ready() const;
    bool EnsureReady();
    void Initialize();
    void ResetState();
    int Param(const std::string& name, AnimatorParameterType type, bool boolOrTrigger = false) const;
    int Param(int id, AnimatorParameterType type, bool boolOrTrigger = false) const;
    /// Checks the type of parameter `i` (found by `what`, for the warning).
    int Fit(int i, const std::string& what, AnimatorParameterType type, bool boolOrTrigger) const;
    [[nodiscard]] int FindParameterId(int id) const;
    void Warn(const std::string& key, const std::string& text) const;
    [[nodiscard]] const AnimatorStateDef* StateDef(int layer, int state) const;
    [[nodiscard]] double StateLength(int layer, int state) const;
    [[nodiscard]] double StateSpeed(int layer, int state) const;
    void Enter(int layer, int state, float normalizedTime, float fadeSeconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double prevNorm, double curNorm, bool fresh) const;
    void CheckTransitions(int layer, double prevTime, bool wasFresh, std::vector<PendingEvent>& events);
    void Collect(int layer, int state, double from, double to, bool includeFrom,
                 std::vector<PendingEvent>& events);
    bool SampleLayer(int layer, PoseBinder::Pose& pose, PoseBinder::Mask& mask);
    void ApplyPose();
    void RunIKPass();
    void ApplyIKGoals();
    SceneObject* Limb(Ref<SceneObject>& cache, const char* name);

    std::shared_ptr<const AnimatorController> ctrl_;
    std::string resolvedName_;
    bool resolved_ = false;
    std::vector<float> params_;
    std::vector<int> paramIds_; // StringToHash of each parameter's name, in controller order
    std::vector<LayerState> layers_;
    PoseBinder binder_;
    std::vector<std::vector<int>> clipSlots_;  // [layer][state] -> binder clip slot or -1
    std::vector<PoseBinder::Mask> layerMasks_; // channels a layer resets to rest (write defaults)
    std::unordered_map<std::string, float> properties_;
    mutable std::set<std::string> warned_;
    IKGoal ik_[4];
    Vec3 lookAtPosition_{};
    float lookAtWeight_ = 0;
    Ref<SceneObject> head_;
    bool wasDisabled_ = false;
    // Reused from frame to frame, so a steady frame allocates nothing.
    PoseBinder::Pose result_, layerPose_, target_;
    PoseBinder::Mask written_, layerMask_;
    std::vector<PendingEvent> events_;
};

} // namespace engine
