/*
 * Turns animation clips written as JSON into curves and timed events, and tells playback where in
 * a clip a time falls and which events a step passes. Load reads and parses the file, then
 * FromJson goes through the curves, the events and finally the length, in that order because the
 * default length is the latest time found in both. Faulty entries are reported through one reader
 * and then dropped or corrected, so a mistake costs a key, a curve or an event but not the whole
 * clip.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationJsonReader.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {

namespace {
using nlohmann::json;

// The position in this table is the numeric value of the ClipChannel. ParseClipChannel,
// ClipChannelName and the vector properties in FromJson all convert between the two by casting, so
// the order must follow the enum.
constexpr const char* kChannelNames[] = {"position.x", "position.y", "position.z", "rotation.x", "rotation.y",
                                         "rotation.z", "scale.x",    "scale.y",    "scale.z",    "active"};

// Leaves out untouched when the name is unknown, so the caller's fallback survives.
bool ParseInterpolation(const std::string& s, CurveInterpolation& out) {
    if (s == "linear")
        out = CurveInterpolation::Linear;
    else if (s == "smooth")
        out = CurveInterpolation::Smooth;
    else if (s == "ease")
        out = CurveInterpolation::Ease;
    else if (s == "step")
        out = CurveInterpolation::Step;
    else
        return false;
    return true;
}

// Called for the clip, then each curve, then each key written as an object, with the outer result
// as fallback, so the innermost setting wins. An empty name falls back silently; an unknown one
// falls back with an error.
CurveInterpolation ReadInterpolation(AnimationJsonReader& r, const json& obj, const std::string& path,
                                     CurveInterpolation fallback) {
    const std::string s = r.String(obj, "interpolation", path);
    if (s.empty()) return fallback;
    CurveInterpolation out = fallback;
    if (!ParseInterpolation(s, out))
        r.Error(AnimationJsonReader::Member(path, "interpolation"),
                "unknown interpolation '" + s + "' (linear, smooth, ease, step)");
    return out;
}

/// One key of a curve with `width` components (1, or 3 for a vector property). False when unusable.
bool ReadKey(AnimationJsonReader& r, const json& k, const std::string& path, size_t width,
             CurveInterpolation curveInterp, float& time, float values[3], Keyframe& shape) {
    // Both stay null until a supported form supplies them, so the single test further down catches
    // wrong types, arrays of the wrong size and missing members.
    const json* t = nullptr;
    const json* v = nullptr;
    shape = {};
    shape.interpolation = curveInterp;
    // The short form: [0.5, 2] for a single component, or [0.5, [1, 2, 3]] for a vector.
    if (k.is_array() && k.size() == 2) {
        t = &k[0];
        v = &k[1];
    } else if (k.is_object()) {
        auto ti = k.find("t");
        auto vi = k.find("v");
        if (ti != k.end()) t = &*ti;
        if (vi != k.end()) v = &*vi;
        shape.interpolation = ReadInterpolation(r, k, path, curveInterp);
        // Giving either tangent makes both explicit; the one left out counts as 0.
        if (k.contains("in") || k.contains("out")) {
            shape.explicitTangents = true;
            shape.inTangent = r.Number(k, "in", path, 0);
            shape.outTangent = r.Number(k, "out", path, 0);
        }
    }
    // Only the presence of the value is checked here, since its required type depends on width.
    if (!t || !t->is_number() || !v) {
        r.Error(path, "a key is [time, value] or {\"t\": time, \"v\": value}");
        return false;
    }
    time = t->get<float>();
    if (width == 1) {
        if (!v->is_number()) {
            r.Error(path, "expected a number value");
            return false;
        }
        values[0] = v->get<float>();
        return true;
    }
    // All three components are checked before any is stored, so a bad vector never leaves values
    // half filled.
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number()) {
        r.Error(path, "expected an [x, y, z] value");
        return false;
    }
    for (size_t i = 0; i < 3; ++i)
        values[i] = (*v)[i].get<float>();
    return true;
}

// With several kinds present the error is reported and the last one read wins, in the order int,
// float, string. With none, the default argument is returned.
AnimationEventArg ReadEventArg(AnimationJsonReader& r, const json& e, const std::string& path) {
    int kinds = 0;
    AnimationEventArg arg;
    if (e.contains("int")) {
        ++kinds;
        arg = AnimationEventArg::Int(r.Integer(e, "int", path, 0));
    }
    if (e.contains("float")) {
        ++kinds;
        arg = AnimationEventArg::Float(r.Number(e, "float", path, 0));
    }
    if (e.contains("string")) {
        ++kinds;
        arg = AnimationEventArg::String(r.String(e, "string", path));
    }
    if (kinds > 1) r.Error(path, "an event takes one of int, float or string");
    return arg;
}
} // namespace

// Writes propertyName only for the "float:" form: "float:glow" gives Property with the name
// "glow". A bare "float:" has nothing after the prefix and is refused.
bool ParseClipChannel(const std::string& text, ClipChannel& out, std::string& propertyName) {
    for (int i = 0; i < kObjectChannelCount; ++i) {
        if (text == kChannelNames[i]) {
            out = static_cast<ClipChannel>(i);
            return true;
        }
    }
    if (text.rfind("float:", 0) == 0 && text.size() > 6) {
        out = ClipChannel::Property;
        propertyName = text.substr(6);
        return true;
    }
    return false;
}

// Channels beyond the table share the name "float"; the property's own name lives in the curve, so
// this text alone cannot be parsed back.
const char* ClipChannelName(ClipChannel channel) {
    const int i = static_cast<int>(channel);
    return i < kObjectChannelCount ? kChannelNames[i] : "float";
}

// Maps running time to a time inside the clip. For a length of 2, a time of 5 becomes 1 when
// looping and 2 when not. A looping clip never returns its length, since that instant is already 0
// of the next pass.
float AnimationClip::LocalTime(double stateTime) const {
    // Also keeps fmod from dividing by zero.
    if (length <= 0) return 0;
    if (!loop) return static_cast<float>(std::clamp(stateTime, 0.0, static_cast<double>(length)));
    double t = std::fmod(stateTime, static_cast<double>(length));
    // fmod keeps the sign of its input: -0.5 with a length of 2 stays -0.5, and adding the length
    // gives 1.5.
    if (t < 0) t += length;
    return static_cast<float>(t);
}

// Appends the events after from and up to and including to, so steps that share a boundary fire an
// event there once. includeFrom adds the start itself, for an event at time 0 on the first step.
// The pointers refer into events and are valid only until that vector changes; out is not cleared.
void AnimationClip::EventsBetween(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || to < from) return;
    auto inRange = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!loop || length <= 0) {
        const double len = std::max(0.0f, length);
        const double a = std::clamp(from, 0.0, len), b = std::clamp(to, 0.0, len);
        // Once both ends lie past the clip they clamp to the same value: with length 2, a step
        // from 3 to 4 becomes 2 to 2. Leaving here keeps events at the end from firing again.
        if (a == b && !(includeFrom && from <= len)) return;
        for (const AnimationEvent& e : events) {
            const double t = e.time;
            if ((includeFrom ? t >= a : t > a) && t <= b) out.push_back(&e);
        }
        return;
    }
    // Each wrap k places the events at time + k * length; a huge step fires only the last wraps.
    constexpr double kMaxWraps = 64;
    // With length 2, a step from 1.5 to 4.5 covers wraps 0 to 2, so an event at 0.5 is tried at
    // 0.5, 2.5 and 4.5 and fires for the last two.
    double kFirst = std::floor(from / length);
    const double kLast = std::floor(to / length);
    // Bounds the work after a very long step: at most 65 wraps are walked.
    if (kLast - kFirst > kMaxWraps) kFirst = kLast - kMaxWraps;
    for (double k = kFirst; k <= kLast; ++k)
        for (const AnimationEvent& e : events)
            if (inRange(e.time + k * length)) out.push_back(&e);
}

// The stable sort keeps events with equal times in the order of the file. EventsBetween relies on
// the sorting to hand events out in playing order.
void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Never returns null: a root that is not an object gives an empty clip with only its name set. The
// source is passed to the reader for its messages.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& name,
                                                       const std::string& source) {
    AnimationJsonReader r(source);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (!j.is_object()) {
        r.Error("", "a clip is a JSON object");
        return clip;
    }
    clip->loop = r.Boolean(j, "loop", "", false);
    const bool relative = r.Boolean(j, "relative", "", false);
    const CurveInterpolation clipInterp = ReadInterpolation(r, j, "", CurveInterpolation::Linear);
    // Latest key or event time so far, which becomes the length if the file gives none.
    float lastTime = 0;

    if (const json* curves = r.Array(j, "curves", "")) {
        for (size_t ci = 0; ci < curves->size(); ++ci) {
            const json& c = (*curves)[ci];
            const std::string cpath = AnimationJsonReader::Index("curves", ci);
            if (!c.is_object()) {
                r.Error(cpath, "a curve is an object");
                continue;
            }
            const std::string target = r.String(c, "path", cpath);
            const std::string prop = r.RequiredString(c, "property", cpath);
            if (prop.empty()) continue;
            // A vector property ("position", "rotation", "scale") stands for its three components.
            std::vector<ClipCurve> parts;
            std::string propertyName;
            ClipChannel channel{};
            if (prop == "position" || prop == "rotation" || prop == "scale") {
                // Index of the x channel in kChannelNames; "rotation" starts at 3 and so fills
                // channels 3, 4 and 5.
                const int base = prop == "position" ? 0 : prop == "rotation" ? 3 : 6;
                for (int i = 0; i < 3; ++i)
                    parts.push_back({target, static_cast<ClipChannel>(base + i), {}, false, {}});
            } else if (ParseClipChannel(prop, channel, propertyName)) {
                parts.push_back({target, channel, propertyName, false, {}});
            } else {
                r.Error(AnimationJsonReader::Member(cpath, "property"),
                        "unknown property '" + prop + "' (position[.x|.y|.z], rotation[...], scale[...], " +
                            "active, float:<name>)");
                continue;
            }
            const bool curveRelative = r.Boolean(c, "relative", cpath, relative);
            CurveInterpolation interp = ReadInterpolation(r, c, cpath, clipInterp);
            // An on/off state has nothing in between, so its keys start from Step whatever the
            // clip or curve asks for. The size test is there because channel is not set for vector
            // properties.
            if (channel == ClipChannel::Active && parts.size() == 1) interp = CurveInterpolation::Step;
            const json* keys = r.Array(c, "keys", cpath);
            if (!keys || keys->empty()) {
                r.Error(AnimationJsonReader::Member(cpath, "keys"), "a curve needs at least one key");
                continue;
            }
            for (size_t ki = 0; ki < keys->size(); ++ki) {
                const std::string kpath =
                    AnimationJsonReader::Index(AnimationJsonReader::Member(cpath, "keys"), ki);
                float time = 0, values[3] = {0, 0, 0};
                Keyframe shape;
                // The number of parts, 1 or 3, is also the number of values a key must hold. A bad
                // key is skipped and the rest of the curve is kept.
                if (!ReadKey(r, (*keys)[ki], kpath, parts.size(), interp, time, values, shape)) continue;
                if (time < 0) {
                    r.Error(kpath, "negative key time");
                    continue;
                }
                lastTime = std::max(lastTime, time);
                // A vector key is split over the component curves, which all get the same time,
                // interpolation and tangents but their own value.
                for (size_t p = 0; p < parts.size(); ++p) {
                    Keyframe k = shape;
                    k.time = time;
                    k.value = values[p];
                    parts[p].curve.AddKey(k);
                }
            }
            for (ClipCurve& part : parts) {
                // Relative applies to position, rotation and scale only; for the other channels
                // the flag is dropped without a message.
                part.relative = curveRelative && part.channel != ClipChannel::Active &&
                                part.channel != ClipChannel::Property;
                // A curve whose keys were all rejected is left out, so every stored curve has at
                // least one key.
                if (!part.curve.Empty()) clip->curves.push_back(std::move(part));
            }
        }
    }

    if (const json* events = r.Array(j, "events", "")) {
        for (size_t ei = 0; ei < events->size(); ++ei) {
            const json& e = (*events)[ei];
            const std::string epath = AnimationJsonReader::Index("events", ei);
            if (!e.is_object()) {
                r.Error(epath, "an event is an object");
                continue;
            }
            AnimationEvent ev;
            ev.function = r.RequiredString(e, "function", epath);
            // An event without a function has nothing to call, so it is dropped before its time
            // can stretch the clip.
            if (ev.function.empty()) continue;
            ev.time = r.Number(e, "time", epath, 0);
            ev.arg = ReadEventArg(r, e, epath);
            // Corrected rather than dropped, unlike a key with a negative time.
            if (ev.time < 0) {
                r.Error(AnimationJsonReader::Member(epath, "time"), "negative event time, using 0");
                ev.time = 0;
            }
            lastTime = std::max(lastTime, ev.time);
            clip->events.push_back(std::move(ev));
        }
    }

    // A length in the file wins even when it is shorter than the last key. Without one, keys up to
    // 1.5 and an event at 2 give a length of 2.
    clip->length = r.Number(j, "length", "", lastTime);
    if (clip->length < 0) {
        r.Error("length", "negative length, using the last key time");
        clip->length = lastTime;
    }
    for (AnimationEvent& e : clip->events) {
        // Reached only when the file sets a length that is too short. A clip that does not loop is
        // searched no further than its length, so an event left beyond it would never fire. The
        // small margin ignores rounding.
        if (e.time > clip->length + 1e-6f) {
            r.Error("events", "event '" + e.function + "' lies after the clip's end; moved to the end");
            e.time = clip->length;
        }
    }
    // Has to come after the corrections above, since they change event times.
    clip->SortEvents();
    return clip;
}

// Returns null when the file cannot be read or is not valid JSON, so callers must check. Faults
// within the clip are only logged, and the clip is still returned.
std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path, const std::string& name) {
    FileText file = ReadFileText(path);
    if (!file.Ok()) {
        Log::Errorf("{}: cannot read the animation clip '{}' ({})", path, name, file.problem);
        return nullptr;
    }
    json j;
    if (std::string error; !ParseJsonText(file.text, j, error)) {
        Log::Errorf("{}: {}", path, error);
        return nullptr;
    }
    return FromJson(j, name, path);
}

} // namespace engine
