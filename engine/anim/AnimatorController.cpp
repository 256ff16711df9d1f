/*
 * Turns controller JSON into an AnimatorController whose names have been resolved to indices and
 * clip pointers. Load reads and parses a file and hands the result to FromJson, which fills the
 * parameters first, because ReadLayer and ParseCondition look them up by name. Within a layer the
 * states come before the transitions for the same reason. One Reader travels through all the
 * helpers to report problems with a JSON path. A bad entry is usually dropped or given a default,
 * so loading goes on with the rest.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationJsonReader.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {
using nlohmann::json;
using Reader = AnimationJsonReader;

// Strips spaces and tabs at both ends and keeps those inside: " a b " has its first other
// character at 1 and its last at 3, so substr(1, 3) gives "a b".
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    // Text that is empty or all blanks has no first character to keep; substr would throw if it
    // were given npos as its start.
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

const char* TypeName(AnimatorParameterType t) {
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
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

/// "Walk", "!Walk", "Speed > 0.5", "Speed < 0.5", "Level == 2", "Level != 2".
bool ParseCondition(const AnimatorController& c, Reader& r, const std::string& text, const std::string& path,
                    AnimatorCondition& out) {
    std::string lhs = Trim(text);
    std::string rhs;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    bool hasValue = false;
    // The first operator in this order that occurs anywhere in the text splits it, at its first
    // occurrence. "Level != 2" gives lhs "Level" and rhs "2". "Speed >= 0.5" splits at ">" and
    // leaves "= 0.5", which the number check below rejects.
    for (const char* op : {"==", "!=", ">", "<"}) {
        const size_t at = lhs.find(op);
        if (at == std::string::npos) continue;
        rhs = Trim(lhs.substr(at + std::char_traits<char>::length(op)));
        lhs = Trim(lhs.substr(0, at));
        mode = op[0] == '='   ? AnimatorConditionMode::Equals
               : op[0] == '!' ? AnimatorConditionMode::NotEqual
               : op[0] == '>' ? AnimatorConditionMode::Greater
                              : AnimatorConditionMode::Less;
        hasValue = true;
        break;
    }
    // A leading "!" counts as negation only when no operator was found. The second Trim lets "!
    // Walk" name the same parameter as "!Walk".
    if (!hasValue && !lhs.empty() && lhs[0] == '!') {
        mode = AnimatorConditionMode::IfNot;
        lhs = Trim(lhs.substr(1));
    }
    // Stored as an index into c.parameters, so the order of that list must not change once
    // conditions have been parsed.
    out.parameter = c.FindParameter(lhs);
    if (out.parameter < 0) {
        r.Error(path, "condition '" + text + "' names no parameter of this controller");
        return false;
    }
    out.mode = mode;
    if (hasValue) {
        char* end = nullptr;
        out.threshold = std::strtof(rhs.c_str(), &end);
        // The whole remainder has to be a number: "2x" stops strtof before the end and fails.
        // Empty text needs its own test, because there strtof's end pointer equals the end of the
        // string.
        if (rhs.empty() || end != rhs.c_str() + rhs.size()) {
            r.Error(path, "condition '" + text + "' needs a number after its operator");
            return false;
        }
    }
    const AnimatorParameterType type = c.parameters[static_cast<size_t>(out.parameter)].type;
    bool fits = false;
    // Each mode accepts only certain parameter types. A trigger can be tested as set but not
    // negated, ordering works on floats and ints, and equality is limited to ints, so "Speed == 1"
    // on a float is refused.
    switch (mode) {
    case AnimatorConditionMode::If:
        fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        break;
    case AnimatorConditionMode::IfNot:
        fits = type == AnimatorParameterType::Bool;
        break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        fits = type == AnimatorParameterType::Int;
        break;
    }
    if (!fits) {
        r.Error(path,
                "condition '" + text + "' does not fit the " + TypeName(type) + " parameter '" + lhs + "'");
        return false;
    }
    return true;
}

void ReadTransitions(const AnimatorController& c, const AnimatorLayer& layer, Reader& r, const json& owner,
                     const char* key, const std::string& path, std::vector<AnimatorTransition>& out) {
    const json* list = r.Array(owner, key, path);
    if (!list) return;
    const std::string base = Reader::Member(path, key);
    for (size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string tpath = Reader::Index(base, i);
        if (!t.is_object()) {
            r.Error(tpath, "a transition is an object");
            continue;
        }
        AnimatorTransition tr;
        const std::string to = r.RequiredString(t, "to", tpath);
        if (to.empty()) continue;
        for (size_t s = 0; s < layer.states.size(); ++s)
            if (layer.states[s].name == to) tr.destination = static_cast<int>(s);
        // Still -1, the default, when no state matched.
        if (tr.destination < 0) {
            r.Error(Reader::Member(tpath, "to"), "no state named '" + to + "' in this layer");
            continue;
        }
        // Parsing continues after a bad condition so that every broken one in the list is reported
        // in a single load.
        bool conditionsOk = true;
        if (const json* conds = r.Array(t, "conditions", tpath)) {
            for (size_t ci = 0; ci < conds->size(); ++ci) {
                const std::string cpath = Reader::Index(Reader::Member(tpath, "conditions"), ci);
                if (!(*conds)[ci].is_string()) {
                    r.Error(cpath, "a condition is a string such as \"Walk\", \"!Walk\" or \"Speed > 0.5\"");
                    conditionsOk = false;
                    continue;
                }
                AnimatorCondition cond;
                if (ParseCondition(c, r, (*conds)[ci].get<std::string>(), cpath, cond))
                    tr.conditions.push_back(cond);
                else
                    conditionsOk = false;
            }
        }
        // A transition with a broken condition would fire too eagerly; leave it out.
        if (!conditionsOk) continue;
        // The presence of the key alone turns on the wait for the exit time, whatever its value.
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = r.Number(t, "exitTime", tpath, 1);
        }
        // With neither a condition nor an exit time nothing would hold the transition back. An
        // entry with only "to" therefore leaves at exitTime 1, the struct's default, which is
        // still in place here.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            r.Error(tpath, "a transition without conditions needs an exitTime; using 1");
            tr.hasExitTime = true;
        }
        tr.duration = r.Number(t, "duration", tpath, tr.duration);
        if (tr.duration < 0) {
            r.Error(Reader::Member(tpath, "duration"), "negative duration, using 0");
            tr.duration = 0;
        }
        tr.offset = r.Number(t, "offset", tpath, 0);
        tr.canTransitionToSelf = r.Boolean(t, "canTransitionToSelf", tpath, false);
        out.push_back(tr);
    }
}

// Builds one layer and appends it to c only if at least one state survives. Skipped layers and
// states leave no gap, so indices count the kept entries and can be lower than their positions in
// the JSON.
void ReadLayer(AnimatorController& c, Reader& r, const json& l, const std::string& path,
               const AnimatorController::ClipResolver& clips) {
    AnimatorLayer layer;
    layer.name = r.String(l, "name", path, layer.name);
    layer.weight = r.Number(l, "weight", path, 1);
    layer.ikPass = r.Boolean(l, "ikPass", path, false);
    const json* states = r.Array(l, "states", path);
    if (!states || states->empty()) {
        r.Error(Reader::Member(path, "states"), "a layer needs at least one state");
        return;
    }
    const std::string spath = Reader::Member(path, "states");
    // States first, so transitions can name states defined after them.
    std::vector<std::pair<const json*, std::string>> stateJson;
    for (size_t i = 0; i < states->size(); ++i) {
        const json& s = (*states)[i];
        const std::string p = Reader::Index(spath, i);
        if (!s.is_object()) {
            r.Error(p, "a state is an object");
            continue;
        }
        AnimatorStateDef st;
        st.name = r.RequiredString(s, "name", p);
        if (st.name.empty()) continue;
        // The first state of a name is kept. Unique names make every later lookup by name, from
        // transitions or defaultState, unambiguous.
        bool duplicate = false;
        for (const AnimatorStateDef& other : layer.states)
            duplicate = duplicate || other.name == st.name;
        if (duplicate) {
            r.Error(Reader::Member(p, "name"), "a second state named '" + st.name + "'");
            continue;
        }
        st.clipName = r.String(s, "clip", p);
        if (!st.clipName.empty()) {
            // Calling an empty std::function would throw, so without a resolver each named clip
            // counts as missing. The state itself is kept either way; a state that names no clip
            // gets no error.
            st.clip = clips ? clips(st.clipName) : nullptr;
            if (!st.clip) r.Error(Reader::Member(p, "clip"), "no clip named '" + st.clipName + "'");
        }
        st.speed = r.Number(s, "speed", p, 1);
        st.writeDefaults = r.Boolean(s, "writeDefaults", p, true);
        const std::string speedParam = r.String(s, "speedParameter", p);
        if (!speedParam.empty()) {
            st.speedParameter = c.FindParameter(speedParam);
            // A parameter of another type is treated like an unknown one: the index goes back to
            // -1 and the state plays at its plain speed.
            if (st.speedParameter < 0 ||
                c.parameters[static_cast<size_t>(st.speedParameter)].type != AnimatorParameterType::Float) {
                r.Error(Reader::Member(p, "speedParameter"), "no float parameter named '" + speedParam + "'");
                st.speedParameter = -1;
            }
        }
        layer.states.push_back(std::move(st));
        // Pushed together with the state, so stateJson[i] describes layer.states[i] even after
        // skipped entries. The pointer refers into the caller's JSON, which stays unchanged during
        // the load.
        stateJson.emplace_back(&s, p);
    }
    for (size_t i = 0; i < layer.states.size(); ++i) {
        // Collected in a separate list because ReadTransitions reads layer.states while it
        // appends.
        std::vector<AnimatorTransition> list;
        ReadTransitions(c, layer, r, *stateJson[i].first, "transitions", stateJson[i].second, list);
        layer.states[i].transitions = std::move(list);
    }
    ReadTransitions(c, layer, r, l, "anyState", path, layer.anyState);
    const std::string def = r.String(l, "defaultState", path);
    // Index 0 is the first kept state. If the first JSON entry was skipped, the second one becomes
    // the default unless defaultState names another.
    layer.defaultState = 0;
    if (!def.empty()) {
        bool found = false;
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == def) {
                layer.defaultState = static_cast<int>(i);
                found = true;
            }
        if (!found)
            r.Error(Reader::Member(path, "defaultState"), "no state named '" + def + "'; using the first");
    }
    if (!layer.states.empty()) c.layers.push_back(std::move(layer));
}
} // namespace

// Linear search by exact, case-sensitive name; -1 when absent. FromJson also uses it to detect
// duplicates while the list is still growing.
int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& stateName) const {
    // A layer index out of range gives the same -1 as an unknown state, so callers need no range
    // check of their own.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The result is never null: a root that is not an object gives a controller with just its name,
// and bad entries are left out. Callers that need something playable have to check that layers is
// not empty.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& name,
                                                                 const std::string& source,
                                                                 const ClipResolver& clips) {
    Reader r(source);
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (!j.is_object()) {
        r.Error("", "a controller is a JSON object");
        return c;
    }
    if (const json* params = r.Array(j, "parameters", "")) {
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            const std::string ppath = Reader::Index("parameters", i);
            if (!p.is_object()) {
                r.Error(ppath, "a parameter is an object");
                continue;
            }
            AnimatorParameter param;
            param.name = r.RequiredString(p, "name", ppath);
            const std::string type = r.RequiredString(p, "type", ppath);
            if (param.name.empty() || type.empty()) continue;
            // The first parameter of a name wins. Conditions refer to parameters by name, so a
            // second one could not be reached.
            if (c->FindParameter(param.name) >= 0) {
                r.Error(Reader::Member(ppath, "name"), "a second parameter named '" + param.name + "'");
                continue;
            }
            if (type == "float")
                param.type = AnimatorParameterType::Float;
            else if (type == "int")
                param.type = AnimatorParameterType::Int;
            else if (type == "bool")
                param.type = AnimatorParameterType::Bool;
            else if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else {
                r.Error(Reader::Member(ppath, "type"),
                        "unknown type '" + type + "' (float, int, bool, trigger)");
                continue;
            }
            auto d = p.find("default");
            // A default must match the declared type: an int takes 2 but not 2.0, while a float
            // takes both. Bools and triggers are stored as 1 or 0. On a mismatch the parameter is
            // kept with default 0, so conditions that name it still resolve.
            if (d != p.end()) {
                const bool boolish =
                    param.type == AnimatorParameterType::Bool || param.type == AnimatorParameterType::Trigger;
                if (boolish && d->is_boolean())
                    param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (param.type == AnimatorParameterType::Int && d->is_number_integer())
                    param.defaultValue = static_cast<float>(d->get<int>());
                else if (param.type == AnimatorParameterType::Float && d->is_number())
                    param.defaultValue = d->get<float>();
                else
                    r.Error(Reader::Member(ppath, "default"),
                            std::string("not a ") + TypeName(param.type) + " value");
            }
            c->parameters.push_back(std::move(param));
        }
    }
    if (const json* layers = r.Array(j, "layers", "")) {
        for (size_t i = 0; i < layers->size(); ++i) {
            const std::string lpath = Reader::Index("layers", i);
            if (!(*layers)[i].is_object())
                r.Error(lpath, "a layer is an object");
            else
                ReadLayer(*c, r, (*layers)[i], lpath, clips);
        }
    } else {
        // A single-layer controller may put its states at the top.
        ReadLayer(*c, r, j, "", clips);
    }
    return c;
}

// Only a failed read or parse gives nullptr. Once the text is valid JSON, problems in its content
// are logged by FromJson and a controller is still returned, with the file path as the source in
// its messages.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path, const std::string& name,
                                                             const ClipResolver& clips) {
    FileText file = ReadFileText(path);
    if (!file.Ok()) {
        Log::Errorf("{}: cannot read the animator controller '{}' ({})", path, name, file.problem);
        return nullptr;
    }
    json j;
    if (std::string error; !ParseJsonText(file.text, j, error)) {
        Log::Errorf("{}: {}", path, error);
        return nullptr;
    }
    return FromJson(j, name, path, clips);
}

} // namespace engine
