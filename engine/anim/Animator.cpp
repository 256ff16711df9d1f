/*
 * Plays a controller's states on the objects below its own. Each call to Evaluate advances every
 * layer that has a state, picks transitions, writes one blended pose, delivers the clip events it
 * gathered and then runs the IK pass. Settings are resolved lazily: most public calls go through
 * EnsureReady, which loads the controller when its name has changed and rebuilds the bindings,
 * parameters and layer states together. Parameters live in one float array in controller order,
 * shared by all layers, and are read by conditions and state speeds. Event receivers and IK
 * callbacks are game code that may disable or destroy this component, so state is checked again
 * after them.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

MS_REGISTER_ENUM(AnimatorUpdateMode, {{"Normal", 0}, {"UnscaledTime", 1}});

// The registry's methods take at most one argument, so the two-argument setters (SetBool,
// SetFloat, SetInteger, Play, CrossFade) are reachable from C++ only.
MS_REGISTER(Animator) {
    // SetTrigger, ResetTrigger and SetController are overloaded, so each needs a cast to say which
    // overload is registered; here it is the one taking a string.
    r.MS_FIELD(controller)
        .MS_FIELD(speed)
        .MS_FIELD(updateMode)
        .MS_FIELD(keepStateOnDisable)
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
        .MS_METHOD(Rebind)
        .Method("SetController",
                static_cast<void (Animator::*)(const std::string&)>(&Animator::SetController))
        .MS_METHOD(GetCurrentStateName)
        .MS_METHOD(GetNormalizedTime)
        .MS_METHOD(IsInTransition);
}

namespace {
// GetCurrentStateName returns a reference, so its "no state" answer has to be an object that
// outlives the call.
const std::string kEmpty;

const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    // Reached only by a value outside the enum; it keeps the warning text printable.
    return "?";
}

/// The rotation that turns direction a onto direction b (both non-zero).
Quat FromTo(Vec3 a, Vec3 b) {
    a = a.Normalized();
    b = b.Normalized();
    const float d = Dot(a, b);
    // For nearly opposite directions the cross product and 1 + d both go to zero, so the general
    // formula below has no usable axis. Any axis perpendicular to a will do for the half turn.
    if (d < -0.9999f) {
        Vec3 axis = Cross(Vec3::Right(), a);
        // When a itself lies along Right, the first cross product vanishes, so Up is used instead.
        if (axis.LengthSquared() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return Quat::AngleAxis(180.0f, axis);
    }
    const Vec3 c = Cross(a, b);
    // The vector a x b with 1 + dot as w, once normalized, is the rotation by the angle between
    // them, with no trigonometry. From (0,-1,0) to (1,0,0): d = 0 and c = (0,0,1), which gives (0,
    // 0, 0.707, 0.707), 90 degrees about Z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}
} // namespace

// resolved_ stays false in the copy, so its first use runs EnsureReady and Initialize and binds to
// the copy's own objects instead of sharing the source's bindings.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed), updateMode(other.updateMode),
      keepStateOnDisable(other.keepStateOnDisable) {
    // An in-memory controller goes with the copy; a named one is resolved again by name.
    if (other.ctrl_ && other.resolvedName_ == other.controller && other.ctrl_->name == other.controller)
        ctrl_ = other.ctrl_;
}

// [SECTION] Controller

void Animator::SetController(const std::string& name) {
    // With the name already resolved, EnsureReady does nothing here, so setting the same
    // controller again does not restart playback.
    controller = name;
    EnsureReady();
}

// Unlike the name overload this initializes every time, even for the controller already in use. A
// null pointer clears the name and leaves the animator without layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    ctrl_ = std::move(c);
    controller = ctrl_ ? ctrl_->name : std::string();
    // Marking the name as resolved keeps EnsureReady from looking it up in the library and
    // replacing the object just handed in.
    resolvedName_ = controller;
    resolved_ = true;
    Initialize();
}

const AnimatorController* Animator::GetController() const {
    return Ready() ? ctrl_.get() : nullptr;
}

bool Animator::Ready() const {
    // Getters resolve lazily too: `controller` is usually set after AddComponent ran Awake.
    return const_cast<Animator*>(this)->EnsureReady();
}

// Resolves when nothing was resolved yet or `controller` was changed since, then tells whether
// there is anything to play. Callers index layers_ and params_ only after it returned true.
bool Animator::EnsureReady() {
    if (!resolved_ || resolvedName_ != controller) {
        // Both are set before the lookup, so a name that finds nothing is not searched for again
        // on every call, only once `controller` changes.
        resolved_ = true;
        resolvedName_ = controller;
        // An in-memory controller carried over by the copy constructor already has the right name
        // and is kept; it still needs the Initialize below.
        if (!ctrl_ || ctrl_->name != controller)
            ctrl_ =
                controller.empty() ? nullptr : AnimationSystem::LibraryOrFallback().Controller(controller);
        Initialize();
    }
    // A controller without layers counts as not ready too.
    return ctrl_ != nullptr && !layers_.empty();
}

// Rebuilds everything derived from ctrl_. The order matters: old pose back to rest, binder reset,
// all clips bound, masks sized from the final channel count, layers created, then their start
// state set.
void Animator::Initialize() {
    layers_.clear();
    clipSlots_.clear();
    layerMasks_.clear();
    properties_.clear();
    params_.clear();
    paramIds_.clear();
    // A controller swapped mid-pose puts what the old one animated back to rest first: the new
    // one binds to the objects as they are, and would otherwise keep a frame of the old pose
    // (a lifted body, a turned arm) for good.
    if (binder_.ChannelCount() > 0) {
        binder_.RestPose(result_);
        written_.assign(result_.size(), 1);
        // The float callback is empty on purpose: params_ was cleared above and ctrl_ may already
        // be the new controller, so the old curves must not reach either.
        binder_.Write(result_, written_, [](const std::string&, float) {});
    }
    binder_.Reset(GetObjectPtr());
    // With no controller layers_ stays empty, which is what makes EnsureReady return false.
    if (!ctrl_) return;
    for (const AnimatorLayer& layer : ctrl_->layers) {
        std::vector<int> slots;
        for (const AnimatorStateDef& st : layer.states)
            slots.push_back(binder_.Bind(st.clip));
        clipSlots_.push_back(std::move(slots));
    }
    // A separate loop, because the channel count is final only after the clips of every layer are
    // bound; a mask made earlier would be too short.
    for (size_t l = 0; l < clipSlots_.size(); ++l) {
        // The base layer resets all channels to rest. An upper layer starts with none and gets
        // just the channels its own clips animate, so it does not wipe out the layers below.
        PoseBinder::Mask mask(binder_.ChannelCount(), l == 0 ? 1 : 0);
        for (int slot : clipSlots_[l])
            binder_.MarkChannels(slot, mask);
        layerMasks_.push_back(std::move(mask));
    }
    // ResetState walks layers_, so the vector must have its size first.
    layers_.resize(ctrl_->layers.size());
    ResetState();
}

// Puts parameters and layers back to the controller's defaults without touching bindings, so it is
// cheap enough for re-enabling. Fades in progress and weights set through SetLayerWeight are lost.
void Animator::ResetState() {
    if (!ctrl_) return;
    params_.clear();
    paramIds_.clear();
    for (const AnimatorParameter& p : ctrl_->parameters) {
        params_.push_back(p.defaultValue);
        const int id = StringToHash(p.name);
        // Two names of one controller with one id: the id reaches only the first of them.
        if (std::find(paramIds_.begin(), paramIds_.end(), id) != paramIds_.end())
            Warn("idclash:" + p.name, "Animator: parameter '" + p.name + "' of controller '" + ctrl_->name +
                                          "' shares its id with another; set it by name");
        // Pushed even on a clash, since paramIds_, params_ and ctrl_->parameters must share one
        // index.
        paramIds_.push_back(id);
    }
    for (size_t l = 0; l < layers_.size(); ++l) {
        // A new LayerState has time 0 and fresh = true, so events placed at the very start of the
        // default state still fire on the first step.
        LayerState fresh;
        const AnimatorLayer& def = ctrl_->layers[l];
        fresh.weight = def.weight;
        // -1 marks a layer without states; Evaluate and ApplyPose skip it.
        fresh.state = def.states.empty() ? -1 : def.defaultState;
        layers_[l] = std::move(fresh);
    }
}

// Playing states and parameters are kept. The cached head and limbs are dropped so that the next
// IK pass searches for them by name again.
void Animator::Rebind() {
    binder_.Rebind();
    head_.Reset();
    for (IKGoal& g : ik_)
        g.limb.Reset();
}

// [SECTION] Parameters

void Animator::Warn(const std::string& key, const std::string& text) const {
    // insert().second is true only the first time a key is seen. The keys carry a prefix such as
    // "param:" or "type:", so different problems with the same name are each reported once.
    if (warned_.insert(key).second) Log::Warning(text);
}

// Starts from the FNV offset basis and, for each byte, does the xor before the multiply by the FNV
// prime. Unsigned arithmetic makes the overflow wrap; the final cast can give a negative id, which
// is valid.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed,
        // which would change the id between platforms.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int Animator::FindParameterId(int id) const {
    for (size_t i = 0; i < paramIds_.size(); ++i)
        if (paramIds_[i] == id) return static_cast<int>(i);
    return -1;
}

// Turns a name into an index into params_, or -1 after a warning. Setters then do nothing and
// getters return false or 0, so a mistyped name never stops the game.
int Animator::Param(const std::string& name, AnimatorParameterType type, bool boolOrTrigger) const {
    if (!Ready()) return -1;
    const int i = ctrl_->FindParameter(name);
    if (i < 0) {
        const std::string who = GetObjectPtr() ? GetObject().name : std::string("?");
        Warn("param:" + name, "Animator on '" + who + "': parameter '" + name +
                                  "' does not exist in controller '" + ctrl_->name + "'");
        return -1;
    }
    return Fit(i, name, type, boolOrTrigger);
}

int Animator::Param(int id, AnimatorParameterType type, bool boolOrTrigger) const {
    if (!Ready()) return -1;
    const int i = FindParameterId(id);
    if (i < 0) {
        const std::string who = GetObjectPtr() ? GetObject().name : std::string("?");
        Warn("id:" + std::to_string(id), "Animator on '" + who + "': no parameter with id " + std::to_string(id) +
                                             " in controller '" + ctrl_->name + "'");
        return -1;
    }
    return Fit(i, ctrl_->parameters[static_cast<size_t>(i)].name, type, boolOrTrigger);
}

// boolOrTrigger is passed by GetBool, so a trigger can be read as a bool. Setters leave it false:
// SetBool on a trigger warns and changes nothing.
int Animator::Fit(int i, const std::string& name, AnimatorParameterType type, bool boolOrTrigger) const {
    const AnimatorParameterType actual = ctrl_->parameters[static_cast<size_t>(i)].type;
    const bool fits = actual == type || (boolOrTrigger && (actual == AnimatorParameterType::Bool ||
                                                           actual == AnimatorParameterType::Trigger));
    if (!fits) {
        const std::string who = GetObjectPtr() ? GetObject().name : std::string("?");
        Warn("type:" + name, "Animator on '" + who + "': parameter '" + name + "' is a " + TypeWord(actual) +
                                 ", not a " + TypeWord(type));
        return -1;
    }
    return i;
}

// The id overloads do what the name ones do, found by id.
void Animator::SetBool(int id, bool value) {
    if (int i = Param(id, AnimatorParameterType::Bool); i >= 0) params_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    const int i = Param(id, AnimatorParameterType::Bool, true);
    return i >= 0 && params_[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(int id, float value) {
    if (int i = Param(id, AnimatorParameterType::Float); i >= 0) params_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(int id) const {
    const int i = Param(id, AnimatorParameterType::Float);
    return i >= 0 ? params_[static_cast<size_t>(i)] : 0.0f;
}

// All parameter types are stored as float, so integers are exact up to 16777216 (2^24); larger
// ones may be rounded.
void Animator::SetInteger(int id, int value) {
    if (int i = Param(id, AnimatorParameterType::Int); i >= 0)
        params_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(int id) const {
    const int i = Param(id, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(params_[static_cast<size_t>(i)]) : 0;
}

void Animator::SetTrigger(int id) {
    if (int i = Param(id, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(int id) {
    if (int i = Param(id, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)] = 0;
}

bool Animator::HasParameter(int id) const {
    return Ready() && FindParameterId(id) >= 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0)
        params_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Bool, true);
    return i >= 0 && params_[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) params_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0)
        params_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(params_[static_cast<size_t>(i)]) : 0;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)] = 0;
}

bool Animator::HasParameter(const std::string& name) const {
    return Ready() && ctrl_->FindParameter(name) >= 0;
}

// Reads the values the last poses wrote, without resolving the controller. Initialize clears them,
// ResetState does not.
float Animator::GetProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? 0.0f : it->second;
}

// [SECTION] States

const AnimatorStateDef* Animator::StateDef(int layer, int state) const {
    // Bounds-checks both indices, so callers may pass the -1 of an empty layer and get nullptr.
    if (!ctrl_ || layer < 0 || layer >= static_cast<int>(ctrl_->layers.size())) return nullptr;
    const auto& states = ctrl_->layers[static_cast<size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<size_t>(state)];
}

double Animator::StateLength(int layer, int state) const {
    // A state without a clip counts one second per "loop", so exit times still work on it.
    const AnimatorStateDef* st = StateDef(layer, state);
    // The result is always above zero, which lets GetNormalizedTime and CheckTransitions divide by
    // it unchecked.
    return st && st->clip && st->clip->length > 0 ? st->clip->length : 1.0;
}

double Animator::StateSpeed(int layer, int state) const {
    const AnimatorStateDef* st = StateDef(layer, state);
    if (!st) return 0;
    double s = st->speed;
    // speedParameter is an index into params_, negative when the state has none. A state speed of
    // 1.5 with the parameter at 2 plays at 3; a negative product plays backwards.
    if (st->speedParameter >= 0) s *= params_[static_cast<size_t>(st->speedParameter)];
    return s;
}

// Makes `state` current at once; a fade only adds a source to blend from. That source must be
// saved from ls.state, ls.time and ls.fresh before they are overwritten at the end.
void Animator::Enter(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    const int toSlot = clipSlots_[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    const int fromSlot =
        ls.state >= 0 ? clipSlots_[static_cast<size_t>(layer)][static_cast<size_t>(ls.state)] : -1;
    // A state without a clip holds the pose, so fading into it is a cut.
    if (fadeSeconds > 0 && toSlot >= 0 && ls.state >= 0) {
        // During a fade the pose is already a mix of two sources, and a clipless state has no clip
        // to sample. Neither can be replayed as a single state, so the pose is captured and the
        // fade starts from that still image.
        if (ls.fading || fromSlot < 0) {
            binder_.Capture(ls.captured);
            ls.fromCapture = true;
        } else {
            // An ordinary source keeps playing during the fade: Evaluate advances fromTime and
            // collects its events as well.
            ls.fromCapture = false;
            ls.fromState = ls.state;
            ls.fromTime = ls.time;
            ls.fromFresh = ls.fresh;
        }
        ls.fading = true;
        ls.fadeElapsed = 0;
        ls.fadeDuration = fadeSeconds;
    } else {
        // A cut also ends any fade that was running.
        ls.fading = false;
    }
    ls.state = state;
    // Time is kept in seconds: 0.5 into a 2 second clip starts at 1.0.
    ls.time = static_cast<double>(normalizedTime) * StateLength(layer, state);
    ls.fresh = true;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!EnsureReady()) return;
    const int s = ctrl_->FindState(layer, stateName);
    if (s < 0) {
        Warn("state:" + std::to_string(layer) + ":" + stateName, "Animator on '" + GetObject().name +
                                                                     "': no state '" + stateName +
                                                                     "' in layer " + std::to_string(layer));
        return;
    }
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    // kKeepTime is minus infinity and must not reach Enter as a time. If the state is already
    // current, nothing changes, not even a running fade; otherwise it starts at 0.
    if (normalizedTime == kKeepTime) {
        if (ls.state == s) return;
        normalizedTime = 0;
    }
    Enter(layer, s, normalizedTime, 0);
}

void Animator::CrossFade(const std::string& stateName, float seconds, int layer, float normalizedTime) {
    if (!EnsureReady()) return;
    const int s = ctrl_->FindState(layer, stateName);
    if (s < 0) {
        Warn("state:" + std::to_string(layer) + ":" + stateName, "Animator on '" + GetObject().name +
                                                                     "': no state '" + stateName +
                                                                     "' in layer " + std::to_string(layer));
        return;
    }
    // ls.state is the target while a fade runs, so calling CrossFade every frame with the same
    // state does not restart the fade.
    if (layers_[static_cast<size_t>(layer)].state == s) return;
    Enter(layer, s, normalizedTime, std::max(0.0f, seconds));
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
    // An invalid layer yields an empty name, and the second test keeps an empty argument from
    // matching it.
    return GetCurrentStateName(layer) == stateName && !stateName.empty();
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size())) return kEmpty;
    const AnimatorStateDef* st = StateDef(layer, layers_[static_cast<size_t>(layer)].state);
    return st ? st->name : kEmpty;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    // For a layer without states StateLength gives 1, so this is 0 rather than a division by zero.
    return static_cast<float>(ls.time / StateLength(layer, ls.state));
}

bool Animator::IsInTransition(int layer) const {
    return Ready() && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<size_t>(layer)].fading;
}

bool Animator::HasState(const std::string& stateName, int layer) const {
    return Ready() && ctrl_->FindState(layer, stateName) >= 0;
}

int Animator::GetLayerCount() const {
    return Ready() ? static_cast<int>(layers_.size()) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused because the base layer always counts in full: ApplyPose and
    // GetLayerWeight use 1 for it whatever is stored.
    if (EnsureReady() && layer > 0 && layer < static_cast<int>(layers_.size()))
        layers_[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

// [SECTION] Transitions

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold. An empty list holds, leaving the exit time as the only gate.
    for (const AnimatorCondition& c : t.conditions) {
        const float v = params_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v != 0;
            break;
        case AnimatorConditionMode::IfNot:
            ok = v == 0;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Integers are stored as floats, so both sides are truncated before comparing: a value
            // of 2.9 equals a threshold of 2.
            ok = static_cast<int>(v) == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            ok = static_cast<int>(v) != static_cast<int>(c.threshold);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Times are in loops, not seconds. An exit time of 1 or more is a single point that stays reached
// once passed, so conditions may become true later and still fire the transition.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double prevNorm, double curNorm,
                               bool fresh) const {
    if (!t.hasExitTime) return true;
    if (t.exitTime >= 1) return curNorm >= t.exitTime;
    // Below 1 the exit time recurs on every loop: was k + exitTime crossed during this frame?
    const double k = std::floor(curNorm - t.exitTime);
    // The first exit point is still ahead: at 0.5 with exitTime 0.75, k is -1.
    if (k < 0) return false;
    const double at = k + t.exitTime;
    // The strict comparison stops a point that ended the last frame from counting twice. A freshly
    // entered state has no earlier frame, so a point exactly at its start counts.
    return at > prevNorm || (fresh && at >= prevNorm);
}

// Takes at most one transition per layer and step. Any-state transitions go first, then the
// current state's own; within each list the first match in controller order wins.
void Animator::CheckTransitions(int layer, double prevTime, bool wasFresh,
                                std::vector<PendingEvent>& events) {
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    const AnimatorLayer& def = ctrl_->layers[static_cast<size_t>(layer)];
    const double len = StateLength(layer, ls.state);
    const double prevNorm = prevTime / len, curNorm = ls.time / len;
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : def.anyState) {
        // Without this an any-state transition would restart its own destination on every frame
        // its conditions hold.
        if (t.destination == ls.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitTimeReached(t, prevNorm, curNorm, wasFresh)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen && !ls.fading) {
        for (const AnimatorTransition& t : def.states[static_cast<size_t>(ls.state)].transitions) {
            if (ConditionsHold(t) && ExitTimeReached(t, prevNorm, curNorm, wasFresh)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return;
    // Triggers are used up by the transition that tested them.
    for (const AnimatorCondition& c : chosen->conditions)
        if (ctrl_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            params_[static_cast<size_t>(c.parameter)] = 0;
    // From here on ls.state is the destination. The offset is in loops of that state, the duration
    // in seconds.
    Enter(layer, chosen->destination, chosen->offset, chosen->duration);
    // An empty time range that includes its start picks up the events lying exactly at the entry
    // point. Clearing fresh afterwards keeps the next step from collecting them again.
    Collect(layer, ls.state, ls.time, ls.time, true, events);
    ls.fresh = false;
}

// Only queues events; Evaluate delivers them after the pose is written. The queued pointers refer
// to clips owned by the controller, which Evaluate keeps alive until delivery is over.
void Animator::Collect(int layer, int state, double from, double to, bool includeFrom,
                       std::vector<PendingEvent>& events) {
    const AnimatorStateDef* st = StateDef(layer, state);
    if (!st || !st->clip) return;
    // Filled and read here with no game code in between, so one buffer serves every call.
    static std::vector<const AnimationEvent*> crossed;
    crossed.clear();
    st->clip->EventsBetween(from, to, includeFrom, crossed);
    for (const AnimationEvent* e : crossed)
        events.push_back({e, st->clip.get()});
}

// [SECTION] Frame

void Animator::Evaluate(float deltaSeconds) {
    if (!EnsureReady()) return;
    // Held for the whole step: an event receiver may swap the controller.
    const std::shared_ptr<const AnimatorController> keep = ctrl_;
    const double dt = static_cast<double>(deltaSeconds) * speed;
    // Taken from the member while events are delivered: a receiver may evaluate us again.
    std::vector<PendingEvent> events;
    // Swapping takes over the member's allocated memory, so a steady frame needs no new buffer,
    // while a nested Evaluate works on its own list.
    events.swap(events_);
    events.clear();
    for (size_t l = 0; l < layers_.size(); ++l) {
        const int layer = static_cast<int>(l);
        LayerState& ls = layers_[l];
        if (ls.state < 0) continue;
        // Saved before the advance: events and exit times are judged on the span from prev to the
        // new time.
        const double prev = ls.time;
        const bool wasFresh = ls.fresh;
        ls.time += dt * StateSpeed(layer, ls.state);
        Collect(layer, ls.state, prev, ls.time, wasFresh, events);
        ls.fresh = false;
        if (ls.fading) {
            // A captured pose has no clock, so there is nothing to advance and there are no
            // events.
            if (!ls.fromCapture) {
                const double fromPrev = ls.fromTime;
                ls.fromTime += dt * StateSpeed(layer, ls.fromState);
                Collect(layer, ls.fromState, fromPrev, ls.fromTime, ls.fromFresh, events);
                ls.fromFresh = false;
            }
            // The fade runs on dt, which includes `speed` but not the state's speed: at speed 2 a
            // 0.5 second fade takes 0.25 seconds. The absolute value lets it finish when playing
            // backwards.
            ls.fadeElapsed += static_cast<float>(std::fabs(dt));
            // Ended before CheckTransitions runs, so the state's own transitions can already fire
            // in this same step.
            if (ls.fadeElapsed >= ls.fadeDuration) ls.fading = false;
        }
        CheckTransitions(layer, prev, wasFresh, events);
    }
    // Written before delivery, so that event receivers find the objects in this frame's pose.
    ApplyPose();

    // Clears itself when this component is destroyed, so after each delivery it tells whether
    // members may still be touched.
    Ref<Animator> self(this);
    for (const PendingEvent& pe : events) {
        if (!self || !IsActiveAndEnabled()) break; // a receiver disabled or destroyed us
        AnimationSystem::DeliverEvent(*this, *pe.clip, *pe.event, warned_);
    }
    if (self) {
        events.clear();
        // A nested Evaluate may have returned a buffer already; the larger of the two is kept.
        if (events_.capacity() < events.capacity()) events_.swap(events);
    }
    if (self && IsActiveAndEnabled()) RunIKPass();
}

// Turns `pose`, which comes in holding what the layers below produced, into this layer's pose, and
// sets in `mask` the channels it controls. Returns false when the layer has nothing to contribute.
bool Animator::SampleLayer(int layer, PoseBinder::Pose& pose, PoseBinder::Mask& mask) {
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    const std::vector<int>& slots = clipSlots_[static_cast<size_t>(layer)];
    const int toSlot = slots[static_cast<size_t>(ls.state)];
    if (toSlot < 0 && !ls.fading) return false; // a clipless state holds the pose
    const AnimatorStateDef* to = StateDef(layer, ls.state);
    mask.assign(binder_.ChannelCount(), 0);
    const PoseBinder::Mask& defaults = layerMasks_[static_cast<size_t>(layer)];
    // With writeDefaults the layer also claims channels this clip does not animate. They keep
    // their incoming value, so on the base layer they return to rest instead of holding what
    // another state left.
    if (to->writeDefaults) mask = defaults;
    binder_.MarkChannels(toSlot, mask);
    PoseBinder::Pose& target = target_;
    // Sampling starts from a copy of the incoming pose, so channels without a curve in this clip
    // still have a defined value.
    target = pose;
    binder_.Sample(toSlot, to->clip ? to->clip->LocalTime(ls.time) : 0.0f, target);
    if (!ls.fading) {
        pose.swap(target);
        return true;
    }
    if (ls.fromCapture) {
        pose = ls.captured;
        // The pose may have been captured with another channel count; the buffers blended below
        // must be of equal size.
        pose.resize(binder_.ChannelCount());
    } else {
        const AnimatorStateDef* from = StateDef(layer, ls.fromState);
        const int fromSlot = slots[static_cast<size_t>(ls.fromState)];
        // Channels of the outgoing state are added as well, so whatever only it animated fades out
        // instead of jumping.
        if (from->writeDefaults)
            for (size_t i = 0; i < mask.size(); ++i)
                mask[i] = mask[i] | defaults[i];
        binder_.MarkChannels(fromSlot, mask);
        binder_.Sample(fromSlot, from->clip ? from->clip->LocalTime(ls.fromTime) : 0.0f, pose);
    }
    // Share of the new state: 0.1 seconds into a 0.4 second fade gives 0.25.
    const float w = ls.fadeDuration > 0 ? Clamp01(ls.fadeElapsed / ls.fadeDuration) : 1.0f;
    binder_.Blend(pose, target, w, mask);
    return true;
}

// Stacks the layers in order from the rest pose up, then writes to the objects once. The buffers
// are members only to reuse their memory; nothing in them carries over between frames.
void Animator::ApplyPose() {
    const size_t n = binder_.ChannelCount();
    if (n == 0) return;
    PoseBinder::Pose& result = result_;
    PoseBinder::Pose& layerPose = layerPose_;
    binder_.RestPose(result);
    PoseBinder::Mask& written = written_;
    PoseBinder::Mask& layerMask = layerMask_;
    written.assign(n, 0);
    for (size_t l = 0; l < layers_.size(); ++l) {
        if (layers_[l].state < 0) continue;
        // The base layer starts from rest; an upper one from what the layers below produced.
        layerPose = result;
        // A layer holding its pose marks no channel as written, so its objects stay as they are
        // unless another layer writes them.
        if (!SampleLayer(static_cast<int>(l), layerPose, layerMask)) continue;
        const float w = l == 0 ? 1.0f : layers_[l].weight;
        binder_.Blend(result, layerPose, w, layerMask);
        for (size_t i = 0; i < n; ++i)
            written[i] = written[i] | layerMask[i];
    }
    binder_.Write(result, written, [this](const std::string& name, float v) {
        properties_[name] = v;
        // A curve named like a float parameter drives it.
        const int p = ctrl_->FindParameter(name);
        // Runs after the transition checks, so conditions see the curve's value from the next step
        // on. While the curve is written, it overrides what SetFloat stored.
        if (p >= 0 && ctrl_->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Float)
            params_[static_cast<size_t>(p)] = v;
    });
}

// [SECTION] IK

const char* Animator::GoalLimbName(AvatarIKGoal goal) {
    switch (goal) {
    case AvatarIKGoal::LeftFoot:
        return "LegL";
    case AvatarIKGoal::RightFoot:
        return "LegR";
    case AvatarIKGoal::LeftHand:
        return "ArmL";
    case AvatarIKGoal::RightHand:
        return "ArmR";
    }
    return "";
}

void Animator::SetLookAtWeight(float weight) {
    lookAtWeight_ = Clamp01(weight);
}
void Animator::SetLookAtPosition(Vec3 worldPosition) {
    lookAtPosition_ = worldPosition;
}
void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 worldPosition) {
    // The enum value is the index into ik_, in the same order ApplyIKGoals casts back. Goals and
    // weights stay set from frame to frame until changed.
    ik_[static_cast<int>(goal)].position = worldPosition;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<int>(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quat worldRotation) {
    ik_[static_cast<int>(goal)].rotation = worldRotation.Normalized();
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<int>(goal)].rotationWeight = Clamp01(weight);
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return ik_[static_cast<int>(goal)].position;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return ik_[static_cast<int>(goal)].positionWeight;
}
Quat Animator::GetIKRotation(AvatarIKGoal goal) const {
    return ik_[static_cast<int>(goal)].rotation;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return ik_[static_cast<int>(goal)].rotationWeight;
}

SceneObject* Animator::Limb(Ref<SceneObject>& cache, const char* name) {
    // The search runs only while the cached reference is empty, so a found limb costs nothing on
    // later frames; one that does not exist is searched for each time.
    if (!cache) cache = GetObject().FindDeep(name);
    return cache.Get();
}

// Calls OnAnimatorIK on the object's active components once for each layer with ikPass, so they
// can set goals, then applies the goals a single time after the last layer.
void Animator::RunIKPass() {
    bool any = false;
    for (size_t l = 0; l < ctrl_->layers.size(); ++l) {
        if (!ctrl_->layers[l].ikPass) continue;
        any = true;
        const auto& comps = GetObject().Components();
        const size_t n = comps.size();
        // A callback may add or remove components. The count taken beforehand leaves new ones for
        // later, and the live size keeps the index in range.
        for (size_t i = 0; i < n && i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            const int layer = static_cast<int>(l);
            GuardedCall(c->TypeName(), "OnAnimatorIK", [c, layer] { c->OnAnimatorIK(layer); });
        }
        // A callback may have destroyed this component, in which case its members must not be used
        // further.
        if (IsDestroyed()) return;
    }
    if (any) ApplyIKGoals();
}

void Animator::ApplyIKGoals() {
    // Limbs hang from their pivot along local -Y: a position goal turns the limb to point at it,
    // a rotation goal turns it to the goal's rotation, each blended by its weight.
    for (int g = 0; g < 4; ++g) {
        IKGoal& goal = ik_[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        SceneObject* limb = Limb(goal.limb, GoalLimbName(static_cast<AvatarIKGoal>(g)));
        if (!limb) continue;
        if (goal.positionWeight > 0) {
            const Vec3 want = goal.position - limb->Position();
            // A goal on the pivot itself gives no direction to aim at.
            if (want.LengthSquared() > 1e-10f) {
                const Quat rot = limb->Rotation();
                // rot * (0,-1,0) is where the limb points now. Turning from there, rather than
                // building a new rotation, keeps its twist. For an unrotated limb and a goal
                // towards +X this is 90 degrees about Z, and weight 0.5 turns it 45.
                const Quat aimed = FromTo(rot * Vec3{0, -1, 0}, want) * rot;
                limb->SetRotation(Slerp(rot, aimed, goal.positionWeight));
            }
        }
        // Applied after the position goal and starting from its result, so a rotation weight of 1
        // replaces the aim completely.
        if (goal.rotationWeight > 0)
            limb->SetRotation(Slerp(limb->Rotation(), goal.rotation, goal.rotationWeight));
    }
    if (lookAtWeight_ > 0) {
        if (SceneObject* head = Limb(head_, "Head")) {
            const Vec3 dir = lookAtPosition_ - head->Position();
            if (dir.LengthSquared() > 1e-10f)
                head->SetRotation(Slerp(head->Rotation(), Quat::LookRotation(dir), lookAtWeight_));
        }
    }
}

// [SECTION] Hooks

void Animator::OnEnable() {
    // The first enable is not a restart, and an animator that was never resolved has nothing to
    // reset; EnsureReady will set it up on first use.
    if (wasDisabled_ && !keepStateOnDisable && resolved_) ResetState();
    wasDisabled_ = false;
    if (AnimationSystem* s = AnimationSystem::Current())
        s->Add(*this);
    else
        Warn("nosystem",
             "Animator on '" + GetObject().name + "': no AnimationSystem installed; it will not play");
}

void Animator::OnDisable() {
    // Neither pose nor states are touched here; the reset, if wanted, happens on the next enable.
    wasDisabled_ = true;
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(*this);
}

} // namespace engine
