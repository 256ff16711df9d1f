// Scenario runner. Index:
//   [SECTION] File validation      the shape of every step, reported with its JSON path
//   [SECTION] Resolving names      objects by name, path, id or "Type.field[i]"; single instances
//   [SECTION] Conditions           what "until" and "expect" check
//   [SECTION] Steps                what each step does to the running game
//   [SECTION] Running              data directory, restarts, the events file

#include "app/ScenarioRunner.h"

#include "app/GameHost.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Services.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedSecondaryAdNetwork.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace app {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// [SECTION] File validation

const std::set<std::string> kStepKeys = {"wait",   "frames", "touch",   "drag",  "press",  "call",  "set",
                                         "online", "ads",    "pause",   "clock", "restart", "until", "expect",
                                         "screenshot"};
// Every name here needs a branch in Checker::CheckOne. One without it would pass validation and
// then fail at run time as an unknown condition.
const std::set<std::string> kConditionKeys = {"scene", "exists", "missing", "active", "inactive", "text", "event",
                                              "no_event", "prefs", "field", "log", "time_scale", "frame_rate",
                                              "ad_on_screen"};

// Gathers faults instead of stopping at the first, so that one validation lists everything wrong
// with a file, each line beginning with its JSON path.
struct Problems {
    std::vector<std::string> lines;
    void Add(const std::string& path, const std::string& what) { lines.push_back(path + ": " + what); }
};

// Checks the outer shape that CheckOne relies on when it converts values without testing them. An
// empty object is refused because a condition without entries would hold trivially.
void ValidateCondition(const json& c, const std::string& at, Problems& p) {
    if (!c.is_object() || c.empty()) {
        p.Add(at, "expected a condition object");
        return;
    }
    for (auto& [k, v] : c.items()) {
        const std::string here = at + "." + k;
        if (!kConditionKeys.count(k)) {
            p.Add(here, "unknown condition");
            continue;
        }
        if ((k == "scene") && !(v.is_number_integer() || v.is_string())) p.Add(here, "expected a scene number or name");
        if ((k == "exists" || k == "missing" || k == "active" || k == "inactive" || k == "no_event" || k == "log") &&
            !v.is_string())
            p.Add(here, "expected a string");
        if ((k == "text" || k == "prefs" || k == "field") && !v.is_object()) p.Add(here, "expected an object");
        // The object form must carry a string "name", since CheckOne reads it before it looks at
        // any filter such as "sink", "value", "params" or "count".
        if (k == "event" && !(v.is_string() || (v.is_object() && v.contains("name") && v["name"].is_string())))
            p.Add(here, "expected an event name or an object with \"name\"");
        if (k == "time_scale" && !v.is_number()) p.Add(here, "expected a number");
        if (k == "frame_rate" && !v.is_number_integer()) p.Add(here, "expected a whole number");
        if (k == "ad_on_screen" && !v.is_boolean()) p.Add(here, "expected true or false");
    }
}

// The size is tested before the elements, so a short array is refused without being indexed. A
// null, which stands for a missing key in the drag check, fails at the first test.
bool IsPair(const json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

// A step is an object with exactly one key from kStepKeys; that key is the kind and selects the
// checks below. Helper keys such as "x", "arg" and "timeout" sit beside it and don't count as
// steps.
void ValidateStep(const json& s, const std::string& at, Problems& p) {
    if (!s.is_object()) {
        p.Add(at, "expected a step object");
        return;
    }
    std::string kind;
    for (auto& [k, v] : s.items())
        if (kStepKeys.count(k)) {
            // The scan goes on after a second step key, so three keys give two messages, and the
            // last one found becomes the kind that is checked.
            if (!kind.empty()) p.Add(at, "has two steps ('" + kind + "' and '" + k + "'); one per entry");
            kind = k;
        }
    if (kind.empty()) {
        p.Add(at, "no known step (wait, frames, touch, drag, press, call, set, online, ads, pause, clock, restart, until, "
                  "expect, screenshot)");
        return;
    }
    const json& v = s[kind];
    const std::string here = at + "." + kind;
    // Bounded so that the frame counts they become fit an int (a day is far beyond any scenario).
    if (kind == "wait" && !(v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 86400))
        p.Add(here, "expected seconds >= 0 (at most 86400)");
    // The upper limit is that of int, because RunStep reads the count as an int and passes it to
    // Frames.
    if (kind == "frames" && !(v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= INT32_MAX))
        p.Add(here, "expected a frame count >= 0 (at most 2147483647)");
    if (kind == "touch") {
        if (!v.is_string() || (v != "down" && v != "move" && v != "up")) p.Add(here, "expected \"down\", \"move\" or \"up\"");
        // "up" needs a position too: RunStep reads both axes for each of the three actions.
        for (const char* axis : {"x", "y"})
            if (!s.contains(axis) || !s[axis].is_number()) p.Add(at + "." + axis, "expected a number from 0 to 1");
    }
    if (kind == "drag") {
        // A missing "from" or "to" is replaced by null, which IsPair refuses, so absence and a
        // wrong shape share one message.
        if (!v.is_object() || !IsPair(v.value("from", json())) || !IsPair(v.value("to", json())))
            p.Add(here, "expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
        else if (v.contains("seconds") && !v["seconds"].is_number())
            p.Add(here + ".seconds", "expected a number");
    }
    if ((kind == "press") && !v.is_string()) p.Add(here, "expected an object name");
    // Bounded by ten years, far beyond any timer a scenario waits out.
    if (kind == "clock" && !(v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 315360000))
        p.Add(here, "expected seconds >= 0 (at most 315360000)");
    if (kind == "screenshot" && !(v.is_string() && !v.get<std::string>().empty())) p.Add(here, "expected a file name");
    // ResolveMember splits the text at its first dot, so a name without one has no member part.
    if (kind == "call" && !(v.is_string() && v.get<std::string>().find('.') != std::string::npos))
        p.Add(here, "expected \"Type.Method\"");
    if (kind == "set") {
        if (!v.is_object() || v.empty()) p.Add(here, "expected {\"Type.field\": value}");
        else
            for (auto& [k, _] : v.items())
                if (k.find('.') == std::string::npos) p.Add(here + "." + k, "expected \"Type.field\"");
    }
    if ((kind == "online" || kind == "pause" || kind == "restart") && !v.is_boolean()) p.Add(here, "expected true or false");
    if (kind == "ads") {
        if (!v.is_object()) p.Add(here, "expected an object");
        else
            for (auto& [k, val] : v.items()) {
                // These words mirror the comparisons in AdsStep, which treats a word it doesn't
                // know as "no fill". This table is what turns a misspelt behaviour into an error.
                static const std::map<std::string, std::set<std::string>> allowed = {
                    {"rewarded", {"watch", "close", "none"}},
                    {"interstitial", {"ready", "none"}},
                    {"app_open", {"ready", "none"}},
                    {"secondary", {"on", "off"}}};
                auto it = allowed.find(k);
                if (it == allowed.end()) p.Add(here + "." + k, "unknown ad format");
                else if (!val.is_string() || !it->second.count(val.get<std::string>()))
                    p.Add(here + "." + k, "unknown behaviour");
            }
    }
    if (kind == "until" || kind == "expect") ValidateCondition(v, here, p);
    // The timeout may be left out; RunStep then uses 20 seconds.
    if (kind == "until" && s.contains("timeout") && !(s["timeout"].is_number() && s["timeout"].get<double>() > 0))
        p.Add(at + ".timeout", "expected seconds > 0");
}

// Catalogue entries named in strings, so that a scenario does not depend on the catalogue's order:
// "{entry}" / "{level}" / "{scene}" / "{variant}" is the index / analytics level number (index + 1)
// / scene number / variant of the file's "level", "{entry 9/2}" of the first entry with scene 9 and
// variant 2, "+N" counts N entries on (wrapping round the catalogue, as completing a level does).
// A string that is one placeholder becomes a whole number.
using Catalogue = ScenarioCatalogue;

// The part after the kind is matched loosely on purpose: "{entry foo}" is caught here and then
// reported by PlaceholderValue, while a brace with another word, such as "{name}", stays ordinary
// text.
const std::regex kPlaceholder(R"(\{(entry|level|scene|variant)([^{}]*)\})");

/// One placeholder's value; without a catalogue only its form is checked (the value is then 0).
std::optional<int> PlaceholderValue(const std::string& kind, const std::string& rest, const Catalogue* cat,
                                    std::string& error) {
    // Groups 1 and 2 are scene and variant, 3 is "last" and 4 the count after "+". For "{level
    // 9/2+1}" the rest is " 9/2+1", which gives 9, 2 and 1. The space before the scene or "last"
    // is required.
    static const std::regex form(R"(^(?: (\d+)/(\d+)| (last))?(?:\+(\d+))?$)");
    std::smatch m;
    if (!std::regex_match(rest, m, form)) {
        error = "'{" + kind + rest + "}' is not {" + kind + "}, {" + kind + " scene/variant} or {" + kind + " last}, with an optional +N";
        return std::nullopt;
    }
    // The validation pass ends here, before any game runs. The number only says that the form is
    // right; ExpandPlaceholders doesn't store it.
    if (!cat) return 0;
    if (cat->entries.empty()) {
        error = "the start-up scene has no level catalogue (GameController)";
        return std::nullopt;
    }
    std::optional<int> index;
    if (m[1].matched) {
        const int scene = std::stoi(m[1].str()), variant = std::stoi(m[2].str());
        index = cat->Find(scene, variant);
        if (!index) {
            error = "no catalogue entry with scene " + m[1].str() + " and variant " + m[2].str();
            return std::nullopt;
        }
    } else if (m[3].matched) {
        index = static_cast<int>(cat->entries.size()) - 1;
    } else {
        // Without a scene or "last", the placeholder counts from the entry that the file's "level"
        // selected, which ResolveCatalogue puts in `start`.
        index = cat->start;
        if (!index) {
            error = "'{" + kind + rest + "}' needs the file's \"level\"";
            return std::nullopt;
        }
    }
    // Cutting to nine digits keeps the number within 999999999, so neither the conversion nor the
    // sum below can overflow a long long.
    const long long ahead = m[4].matched ? std::stoll(m[4].str().substr(0, 9)) : 0;
    const int n = static_cast<int>(cat->entries.size());
    // The remainder wraps past the end: with 5 entries, index 4 and "+3" give 7 % 5 = 2, the third
    // entry.
    const int at = static_cast<int>((*index + ahead) % n);
    if (kind == "scene") return cat->entries[static_cast<size_t>(at)].first;
    if (kind == "variant") return cat->entries[static_cast<size_t>(at)].second;
    // An entry index counts from 0 and a level number from 1, so index 2 is "{entry}" 2 but
    // "{level}" 3.
    return kind == "level" ? at + 1 : at;
}

/// Replaces the placeholders in every string below `j`; the faults go to `p` with their path.
void ExpandPlaceholders(json& j, const std::string& at, const Catalogue* cat, Problems& p) {
    // Only values are visited. A placeholder in an object key, such as a field name under "set",
    // is left as it is.
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) ExpandPlaceholders(v, at + "." + k, cat, p);
        return;
    }
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) ExpandPlaceholders(j[i], at + "[" + std::to_string(i) + "]", cat, p);
        return;
    }
    if (!j.is_string()) return;
    // The regex iterator and its matches point into this copy, so it has to outlive the loop.
    const std::string text = j.get<std::string>();
    if (text.find('{') == std::string::npos) return;
    std::string out;
    size_t last = 0;
    bool whole = false;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::string error;
        const std::optional<int> v = PlaceholderValue(m[1].str(), m[2].str(), cat, error);
        if (!v) {
            p.Add(at, error);
            // The first fault ends the work on this string and leaves it unexpanded; the strings
            // beside it are still processed.
            return;
        }
        // True when this match covers the complete string. "{entry}" then becomes the number 4,
        // while "Level {level}" becomes the text "Level 5".
        whole = m.position(0) == 0 && static_cast<size_t>(m.length(0)) == text.size();
        out += text.substr(last, m.position(0) - last) + std::to_string(*v);
        last = m.position(0) + m.length(0);
    }
    // A match has at least the length of its braces and word, so `last` is still 0 only when none
    // was found.
    if (last == 0) return;
    out += text.substr(last);
    // Without a catalogue only the faults are wanted; the string keeps its placeholders.
    if (!cat) return;
    if (whole) j = std::stoi(out);
    else j = out;
}

// Checks the whole document before a game is started. Session later converts these values without
// testing them, so a key read there needs its type checked here.
void ValidateScenario(const json& doc, Problems& p) {
    if (!doc.is_object()) {
        p.Add("$", "expected a scenario object");
        return;
    }
    for (auto& [k, _] : doc.items())
        if (k != "data" && k != "prefs" && k != "remote_config" && k != "seed" && k != "level" && k != "scenes" &&
            k != "steps" && k != "comment" && k != "description")
            p.Add("$." + k, "unknown key");
    if (doc.contains("level")) {
        const json& l = doc["level"];
        // The word "last" is complete in itself; the empty branch keeps it away from the object
        // checks below.
        if (l == "last") {
        } else if (!l.is_object()) p.Add("$.level", "expected {\"scene\": n, \"variant\": n} or \"last\"");
        else {
            for (auto& [k, _] : l.items())
                if (k != "scene" && k != "variant") p.Add("$.level." + k, "unknown key");
            for (const char* k : {"scene", "variant"})
                if (!l.contains(k) || !l[k].is_number_integer() || l[k].get<int64_t>() < 0)
                    p.Add(std::string("$.level.") + k, "expected a whole number >= 0");
        }
    }
    if (doc.contains("data") && !doc["data"].is_string()) p.Add("$.data", "expected a directory");
    if (doc.contains("scenes")) {
        if (!doc["scenes"].is_object()) p.Add("$.scenes", "expected an object of scene number to scene file");
        else
            for (auto& [k, v] : doc["scenes"].items()) {
                // At most three digits, so the later std::stoi of the key stays within 0 to 999
                // and can't throw.
                const bool number = !k.empty() && k.size() < 4 && std::all_of(k.begin(), k.end(), ::isdigit);
                if (!number) p.Add("$.scenes." + k, "expected a scene number as the key");
                if (!v.is_string()) p.Add("$.scenes." + k, "expected a scene file");
            }
    }
    if (doc.contains("prefs")) {
        if (!doc["prefs"].is_object()) p.Add("$.prefs", "expected an object of key to int or text");
        else
            for (auto& [k, v] : doc["prefs"].items())
                if (!(v.is_number_integer() || v.is_string())) p.Add("$.prefs." + k, "expected an int or a text");
    }
    if (doc.contains("remote_config") && !(doc["remote_config"].is_object() || doc["remote_config"].is_string()))
        p.Add("$.remote_config", "expected an object or a file");
    // The JSON library keeps a parsed non-negative integer as unsigned; the second test admits one
    // that is held as a signed number.
    if (doc.contains("seed") && !(doc["seed"].is_number_unsigned() || (doc["seed"].is_number_integer() && doc["seed"] >= 0)))
        p.Add("$.seed", "expected a whole number >= 0");
    if (!doc.contains("steps") || !doc["steps"].is_array()) {
        p.Add("$.steps", "expected a list of steps");
        return;
    }
    for (size_t i = 0; i < doc["steps"].size(); ++i) ValidateStep(doc["steps"][i], "$.steps[" + std::to_string(i) + "]", p);
    // Works on a copy because ExpandPlaceholders takes a value it may change. The null catalogue
    // limits this pass to the form of each placeholder.
    json steps = doc["steps"];
    ExpandPlaceholders(steps, "$.steps", nullptr, p);
}

// [SECTION] Resolving names

std::vector<engine::Component*> AllComponents() {
    // Collected afresh on each call, so no pointer is kept from one frame to the next, when
    // objects may have been destroyed. The `false` leaves out inactive objects.
    std::vector<engine::Component*> out;
    for (engine::SceneObject* root : engine::detail::LoadedRoots()) {
        auto all = root->GetComponentsInChildren<engine::Component>(false);
        out.insert(out.end(), all.begin(), all.end());
    }
    return out;
}

/// The instances of a registered type (or its subtypes) on active objects of the loaded scenes.
std::vector<engine::Component*> InstancesOf(const engine::TypeInfo& type) {
    std::vector<engine::Component*> out;
    for (engine::Component* c : AllComponents()) {
        const engine::TypeInfo* t = engine::Registry::Of(*c);
        // Components without registry information are passed over, since `Of` gives null for them.
        // The exact type is compared first and subtypes are admitted by IsA.
        if (t && (t == &type || t->IsA(type))) out.push_back(c);
    }
    return out;
}

// What a dotted name stands for. Look at `error` first: when it is set the other members are
// incomplete, and when it is empty a null `instance` means the static form of the call must be
// used.
struct Target {
    const engine::TypeInfo* type = nullptr;
    engine::Component* instance = nullptr; // null: the member is static
    std::string member;
    std::string error;
};

/// "Type.member": the single instance (or the static) it names.
Target ResolveMember(const std::string& dotted, bool wantMethod) {
    Target t;
    // The first dot divides the name, so whatever follows, further dots included, belongs to the
    // member.
    size_t dot = dotted.find('.');
    std::string typeName = dotted.substr(0, dot);
    t.member = dotted.substr(dot + 1);
    t.type = engine::Registry::Find(typeName);
    if (!t.type) {
        t.error = "no registered type '" + typeName + "'";
        return t;
    }
    // The static lists hold bare names, so an index is cut off for the comparison only: "items[2]"
    // is looked up as "items", while `member` keeps the "[2]" for the later access.
    std::string base = t.member.substr(0, t.member.find('['));
    bool isStatic = false;
    if (wantMethod) {
        for (const auto& m : t.type->StaticMethods())
            if (m.name == base) isStatic = true;
    } else {
        for (const auto& f : t.type->StaticFields())
            if (f.name == base) isStatic = true;
    }
    // A static needs no live object, so it resolves even when the loaded scenes hold no instance
    // of the type.
    if (isStatic) return t;
    auto all = InstancesOf(*t.type);
    if (all.empty()) {
        t.error = "no active " + typeName + " in the loaded scenes";
        return t;
    }
    // Several instances are not an error. The first in the order of the loaded roots is used, and
    // the warning tells the author that the name was ambiguous.
    if (all.size() > 1) engine::Log::Warningf("scenario: {} instances of {}; using the first", all.size(), typeName);
    t.instance = all.front();
    return t;
}

engine::SceneObject* FindByNameIn(engine::SceneObject& o, const std::string& name) {
    // The root is compared by itself before the search goes below it.
    if (o.name == name) return &o;
    return o.FindDeep(name);
}

/// An OBJECT: "Type.field[i]", a path from a root, an object id, or a name.
engine::SceneObject* ResolveObject(const std::string& name, std::string& error) {
    engine::Runtime& rt = engine::Runtime::Current();
    size_t dot = name.find('.');
    // The dot marks a field only if the text before it is a registered type. Otherwise the whole
    // text goes on to the lookups below, so an object may have a dot in its name.
    if (dot != std::string::npos && engine::Registry::Find(name.substr(0, dot))) {
        Target t = ResolveMember(name, false);
        if (!t.error.empty()) {
            error = t.error;
            return nullptr;
        }
        if (!t.instance) {
            error = "'" + name + "' is a static, not an object";
            return nullptr;
        }
        std::string e;
        engine::SceneObject* o = t.type->GetFieldObject(*t.instance, t.member, &e);
        if (!o) error = e.empty() ? "'" + name + "' names no object" : e;
        return o;
    }
    // A path that finds nothing is not yet a failure: the same text is still tried as an id and as
    // a name.
    if (name.find('/') != std::string::npos)
        if (engine::SceneObject* o = rt.Scenes().FindObject(name)) return o;
    // Ids are tried in all loaded scenes before any name, so an id wins over an object that
    // happens to be called the same.
    for (engine::Scene* s : rt.Scenes().LoadedScenes())
        if (engine::SceneObject* o = engine::SceneLoader::FindById(*s, name)) return o;
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
        if (engine::SceneObject* o = FindByNameIn(*root, name)) return o;
    error = "no object '" + name + "'";
    return nullptr;
}

// [SECTION] Conditions

bool JsonEquals(const json& want, const json& got) {
    // Numbers are compared with a tolerance, so that a float read back from the game matches its
    // decimal text and 1 matches 1.0. The margin is 0.0001 up to a size of 1 and grows with the
    // expected value: 1000 accepts 1000.05, but 1 doesn't accept 1.05.
    if (want.is_number() && got.is_number()) {
        double a = want.get<double>(), b = got.get<double>();
        return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(a));
    }
    return want == got;
}

std::string Show(const json& j) { return j.dump(); }

// Turns an analytics parameter into JSON so that JsonEquals can compare it. The last line takes
// the integer without a test because strings and doubles have been handled.
json ParamValue(const engine::AnalyticsValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return std::get<std::int64_t>(v);
}

// Evaluates conditions against the running game. It looks everything up again for each check and
// keeps no results, so "until" can ask after every frame and the host may be replaced in between.
class Checker {
  public:
    explicit Checker(std::vector<engine::AnalyticsRecord>& previousEvents, engine::LogCapture& log)
        : previous_(previousEvents), log_(log) {}

    /// Empty when the condition holds; otherwise what was seen instead.
    std::string Check(const json& cond) {
        // The entries of one condition are joined by "and". The first that fails gives the message
        // and the rest are not evaluated.
        for (auto& [k, v] : cond.items()) {
            std::string why = CheckOne(k, v);
            if (!why.empty()) return why;
        }
        return {};
    }

    // The events of the whole scenario: those saved from stopped hosts, followed by those of the
    // running one. StopHost moves the running host's events into the saved list as it ends, so
    // none is counted twice.
    std::vector<engine::AnalyticsRecord> Events() const {
        std::vector<engine::AnalyticsRecord> all = previous_;
        if (auto* s = engine::Runtime::Current().GetService<engine::Services>())
            if (s->analyticsLog) {
                auto now = s->analyticsLog->Events();
                all.insert(all.end(), now.begin(), now.end());
            }
        return all;
    }

  private:
    std::string CheckOne(const std::string& k, const json& v) {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::Scene& scene = rt.Scenes().ActiveScene();
        if (k == "scene") {
            // A number is compared with the build index and a text with the scene's name; the
            // message shows both, whichever was asked for.
            bool ok = v.is_string() ? scene.Name() == v.get<std::string>() : scene.BuildIndex() == v.get<int>();
            return ok ? "" : "scene is '" + scene.Name() + "' (" + std::to_string(scene.BuildIndex()) + ")";
        }
        if (k == "exists" || k == "missing") {
            const engine::TypeInfo* t = engine::Registry::Find(v.get<std::string>());
            // A type the registry doesn't know counts as zero instances, so "exists" fails for it
            // and "missing" holds.
            size_t n = t ? InstancesOf(*t).size() : 0;
            if (k == "exists") return n > 0 ? "" : "no active " + v.get<std::string>();
            return n == 0 ? "" : std::to_string(n) + " active " + v.get<std::string>();
        }
        if (k == "active" || k == "inactive") {
            std::string err;
            engine::SceneObject* o = ResolveObject(v.get<std::string>(), err);
            // An object that can't be found fails both conditions: "inactive" asks for an object
            // that is there but switched off.
            if (!o) return err;
            bool active = o->ActiveInHierarchy();
            if (k == "active") return active ? "" : "'" + v.get<std::string>() + "' is inactive";
            return !active ? "" : "'" + v.get<std::string>() + "' is active";
        }
        if (k == "text") {
            for (auto& [name, want] : v.items()) {
                std::string err;
                engine::SceneObject* o = ResolveObject(name, err);
                if (!o) return err;
                std::string got;
                // The object's own Text comes first, then a Label3D at or below it, then a Text
                // below it. The `true` includes inactive children, so a hidden label can still be
                // read.
                if (auto* t = o->GetComponent<engine::Text>()) got = t->text;
                else if (auto* l = o->GetComponentInChildren<engine::Label3D>(true)) got = l->text;
                else if (auto* t2 = o->GetComponentInChildren<engine::Text>(true)) got = t2->text;
                else return "'" + name + "' shows no text";
                if (!want.is_string() || got != want.get<std::string>())
                    return "text of '" + name + "' is \"" + got + "\"";
            }
            return {};
        }
        if (k == "event" || k == "no_event") {
            // The short form "name" is rewritten as an object with only that key, so one loop
            // serves both forms.
            json want = v.is_string() ? json{{"name", v}} : v;
            const std::string name = want["name"].get<std::string>();
            int matches = 0;
            std::string lastSeen;
            for (const auto& e : Events()) {
                if (e.name != name) continue;
                // Remembers the latest event with the right name even if a filter rejects it, so
                // that the message can show how it differed.
                lastSeen = engine::AnalyticsLog::ToJsonLine(e);
                if (want.contains("sink") && want["sink"] != engine::AnalyticsSinkName(e.sink)) continue;
                // An event that carries no value can't satisfy an expected one.
                if (want.contains("value") && !(e.value && JsonEquals(want["value"], *e.value))) continue;
                if (want.contains("params")) {
                    bool ok = true;
                    // Each expected parameter must be found, but the event may carry more: {"a":
                    // 1} matches an event with a = 1 and b = 2.
                    for (auto& [pk, pv] : want["params"].items()) {
                        bool found = false;
                        for (const auto& p : e.params)
                            if (p.key == pk && JsonEquals(pv, ParamValue(p.value))) found = true;
                        ok = ok && found;
                    }
                    if (!ok) continue;
                }
                ++matches;
            }
            // Validation admits only a plain name here, so no filter applies: one event of that
            // name, even from before a restart, makes this fail.
            if (k == "no_event") return matches == 0 ? "" : "event '" + name + "' was sent";
            // With "count" the number must be exact, and 0 says that no event passes the filters.
            // Without it, one match or more is enough.
            if (want.contains("count")) {
                int count = want["count"].get<int>();
                return matches == count ? ""
                                        : "event '" + name + "' matched " + std::to_string(matches) + " times, not " +
                                              std::to_string(count);
            }
            if (matches > 0) return {};
            return lastSeen.empty() ? "no event '" + name + "'" : "event '" + name + "' differs: " + lastSeen;
        }
        if (k == "prefs") {
            engine::PrefsStore* store = rt.GetService<engine::PrefsStore>();
            if (!store) return "no prefs store";
            for (auto& [key, want] : v.items()) {
                // A null in the scenario asks for the key to be absent, which is different from a
                // stored 0 or an empty text.
                if (want.is_null()) {
                    if (store->HasKey(key)) return "prefs '" + key + "' is set";
                    continue;
                }
                if (!store->HasKey(key)) return "prefs '" + key + "' is absent";
                if (want.is_string()) {
                    std::string got = store->GetString(key, "");
                    if (got != want.get<std::string>()) return "prefs '" + key + "' is \"" + got + "\"";
                } else {
                    // Anything but a text is compared as an int, the other kind of value that the
                    // "prefs" section can store.
                    int got = store->GetInt(key, 0);
                    if (!JsonEquals(want, got)) return "prefs '" + key + "' is " + std::to_string(got);
                }
            }
            return {};
        }
        if (k == "field") {
            for (auto& [dotted, want] : v.items()) {
                // Validation only checks that "field" is an object, so the form of its keys is
                // tested here, before ResolveMember splits them.
                if (dotted.find('.') == std::string::npos) return "'" + dotted + "' is not Type.field";
                Target t = ResolveMember(dotted, false);
                if (!t.error.empty()) return t.error;
                std::string err;
                json got = t.instance ? t.type->GetField(*t.instance, t.member, &err) : t.type->GetStatic(t.member, &err);
                if (!err.empty()) return err;
                if (!JsonEquals(want, got)) return dotted + " is " + Show(got);
            }
            return {};
        }
        // The capture belongs to the Session and not to the host, so a line logged before a
        // restart still counts.
        if (k == "log") return log_.Contains(v.get<std::string>()) ? "" : "no log line contains \"" + v.get<std::string>() + "\"";
        if (k == "time_scale") {
            float ts = engine::Time::TimeScale();
            return JsonEquals(v, ts) ? "" : "time scale is " + Show(ts);
        }
        if (k == "frame_rate") {
            const int fps = engine::Time::TargetFrameRate();
            return v.get<int>() == fps ? "" : "target frame rate is " + std::to_string(fps);
        }
        if (k == "ad_on_screen") {
            auto* services = engine::Runtime::Current().GetService<engine::Services>();
            // Without the services no advertisement can be showing, so a condition of false holds.
            const bool showing = services && services->ShowingAd().has_value();
            if (showing == v.get<bool>()) return {};
            return showing ? "a full-screen ad is on screen" : "no full-screen ad is on screen";
        }
        return "unknown condition '" + k + "'";
    }

    std::vector<engine::AnalyticsRecord>& previous_;
    engine::LogCapture& log_;
};

// [SECTION] Steps

void PostTouch(engine::PointerAction action, float x, float y) {
    // Every touch uses pointer 0, so a scenario plays with one finger. The event is only posted
    // here; stepping a frame is left to the caller.
    switch (action) {
    case engine::PointerAction::Down: engine::InputScript::DownNormalized(0, x, y); break;
    case engine::PointerAction::Up: engine::InputScript::UpNormalized(0, x, y); break;
    default: engine::InputScript::MoveNormalized(0, x, y); break;
    }
}

std::string CallStep(const std::string& dotted, const json& arg) {
    Target t = ResolveMember(dotted, true);
    if (!t.error.empty()) return t.error;
    std::string err;
    // An instance method gets "arg" as written, whereas a static one gets a list: no argument
    // becomes [], a single 3 becomes [3], and an array is passed through as the list itself.
    bool ok = t.instance ? t.type->InvokeMethod(*t.instance, t.member, arg, &err)
                         : t.type->InvokeStatic(t.member, arg.is_null() ? json::array() : (arg.is_array() ? arg : json::array({arg})), &err);
    return ok ? "" : (err.empty() ? "call failed" : err);
}

// The fields are set one after another and the first failure ends the step, so those set before it
// keep their new values.
std::string SetStep(const json& fields) {
    for (auto& [dotted, value] : fields.items()) {
        Target t = ResolveMember(dotted, false);
        if (!t.error.empty()) return t.error;
        // A new context for each field, so that an error text belongs to the assignment that just
        // failed.
        engine::LoadContext ctx;
        bool ok = t.instance ? t.type->SetField(*t.instance, t.member, value, ctx) : t.type->SetStatic(t.member, value, ctx);
        if (!ok) return ctx.HasErrors() ? ctx.ErrorText() : "cannot set " + dotted;
    }
    return {};
}

// Changes how the simulated networks answer. "rewarded", "interstitial" and "app_open" go to the
// mediation network, while "secondary" switches the three formats of the other network together.
// Formats that the step doesn't name keep their setting.
void AdsStep(const json& v) {
    auto* s = engine::Runtime::Current().GetService<engine::Services>();
    if (!s) return;
    std::vector<engine::AdControl*> nets;
    if (s->mediationAds) nets.push_back(s->mediationAds.get());
    for (auto& [k, val] : v.items()) {
        const std::string b = val.get<std::string>();
        if (k == "secondary") {
            if (s->secondaryAds) {
                s->secondaryAds->SetInterstitialFill(b == "on");
                s->secondaryAds->SetAppOpenFill(b == "on");
                s->secondaryAds->SetRewardedBehaviour(b == "on" ? engine::RewardedBehaviour::Watch
                                                                : engine::RewardedBehaviour::NoFill);
            }
            // The secondary network is not in `nets`, so the loop below has nothing to do for this
            // key.
            continue;
        }
        for (engine::AdControl* n : nets) {
            // "none" is the remaining case: validation admits only "watch", "close" and "none" for
            // this format.
            if (k == "rewarded")
                n->SetRewardedBehaviour(b == "watch"   ? engine::RewardedBehaviour::Watch
                                        : b == "close" ? engine::RewardedBehaviour::Close
                                                       : engine::RewardedBehaviour::NoFill);
            if (k == "interstitial") n->SetInterstitialFill(b == "ready");
            if (k == "app_open") n->SetAppOpenFill(b == "ready");
        }
    }
}

// [SECTION] Running

std::string MakeTempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("milestones-scenario-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false for a directory that already exists, so a success means
        // this run has made it and can begin with an empty one.
        if (fs::create_directory(p, ec)) return p.string();
    }
    return (fs::temp_directory_path() / "milestones-scenario").string();
}

// Puts the path in front of both kinds of fault, unreadable and malformed, so that a caller can
// print the text as it is.
bool ReadJsonFile(const std::string& path, json& out, std::string& error) {
    engine::FileText file = engine::ReadFileText(path);
    if (!file.Ok()) {
        error = path + ": cannot be read (" + file.problem + ")";
        return false;
    }
    if (std::string problem; !engine::ParseJsonText(file.text, out, problem)) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

// Plays one scenario. It prepares a temporary data directory, starts a host on it, runs the steps
// in order and removes the directory at the end. The directory, seed, calendar, events and log
// belong to the session and not to the host, which is how they carry over when a "restart" step
// replaces the host.
class Session {
  public:
    // The checker keeps references to `events_` and `log_`, so both must be declared before it in
    // the class.
    Session(const json& doc, const fs::path& baseDir, const ScenarioOptions& options)
        : doc_(doc), baseDir_(baseDir), options_(options), checker_(events_, log_) {}

    ScenarioReport Run() {
        // The order of preparation matters: the copied data comes first, so that the inline remote
        // configuration and the "prefs" values are written over it, and all of it is in place
        // before the host starts.
        ScenarioReport report;
        dataDir_ = MakeTempDir();
        if (doc_.contains("data")) {
            fs::path from = baseDir_ / doc_["data"].get<std::string>();
            std::error_code ec;
            fs::copy(from, dataDir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            if (ec) return Invalid("$.data: cannot copy " + from.string() + ": " + ec.message());
        }
        if (doc_.contains("remote_config")) {
            const json& rc = doc_["remote_config"];
            if (rc.is_string()) {
                remoteConfig_ = (baseDir_ / rc.get<std::string>()).string();
                if (!fs::exists(remoteConfig_)) return Invalid("$.remote_config: no file " + remoteConfig_);
            } else {
                // The host takes the remote configuration as a file name, so values written inline
                // are saved to a file in the data directory, which disappears with it.
                remoteConfig_ = (fs::path(dataDir_) / "scenario-remote-config.json").string();
                std::ofstream(remoteConfig_) << rc.dump(2);
            }
        }
        if (doc_.contains("prefs")) {
            // This store lives only in this block. It is flushed and gone before the host starts,
            // and keys from the copied data that "prefs" doesn't name are left alone.
            engine::FilePrefsStore store(dataDir_);
            for (auto& [k, v] : doc_["prefs"].items()) {
                if (v.is_string()) store.SetString(k, v.get<std::string>());
                else store.SetInt(k, v.get<int32_t>());
            }
            store.Flush();
        }
        // The files are only checked and noted here; StartHost registers them, since each new host
        // needs them again.
        if (doc_.contains("scenes"))
            for (auto& [k, v] : doc_["scenes"].items()) {
                const fs::path file = baseDir_ / v.get<std::string>();
                if (!fs::exists(file)) return Invalid("$.scenes." + k + ": no file " + file.string());
                sceneFiles_[std::stoi(k)] = file.string();
            }
        // A seed from the run's options wins over the file's, and with neither the seed is 1.
        seed_ = options_.seed ? *options_.seed : doc_.value("seed", uint64_t{1});
        if (!StartHost()) {
            // A game that doesn't start counts as a failed run (1). Status 2 is kept for a
            // scenario that can't be played as written.
            report.exitCode = 1;
            report.lines.push_back("the game did not start (see the log)");
            Finish();
            return report;
        }
        if (std::string problem = ResolveCatalogue(); !problem.empty()) {
            // The host must go before Invalid deletes the data directory it is working in.
            StopHost();
            return Invalid(problem);
        }
        const json& steps = doc_["steps"];
        for (size_t i = 0; i < steps.size(); ++i) {
            std::string kind;
            // Validation has made sure that each step has exactly one such key, so the loop can't
            // pick between two.
            for (auto& [k, _] : steps[i].items())
                if (kStepKeys.count(k)) kind = k;
            std::string failure = RunStep(steps[i], kind);
            if (!failure.empty()) {
                // The run goes on after other failures, such as an "expect" that doesn't hold, so
                // one run can report several.
                report.exitCode = 1;
                report.lines.push_back("step " + std::to_string(i + 1) + " (" + kind + "): " + failure);
                if (kind == "until" || kind == "restart") break; // what follows depends on it
            }
        }
        Finish();
        return report;
    }

  private:
    // Ends the run with status 2 and a single line. It also deletes the temporary directory,
    // because Finish is not called on this way out, and no event or log file is written.
    ScenarioReport Invalid(const std::string& line) {
        ScenarioReport r;
        r.exitCode = 2;
        r.lines.push_back(line);
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        return r;
    }

    /// Reads the catalogue the game runs with (the active flow's `GameController.AllLevelsData`,
    /// scene data of the start-up scene), saves "CurrentLevel" for the file's "level" and writes
    /// the placeholders' values into the steps. This runs after the start-up scene's first frame
    /// and before anything reads the saved level (the loading screen waits seconds).
    std::string ResolveCatalogue() {
        // The catalogue stays empty when the type, the field or an active controller is missing.
        // That is a fault only if the file uses "level" or a placeholder.
        Catalogue cat;
        const engine::TypeInfo* type = engine::Registry::Find("GameController");
        // The game's class is reached by name through the registry, so renaming it or its field
        // there also requires a change here.
        const engine::FieldInfo* field = type ? type->FindField("AllLevelsData") : nullptr;
        const std::vector<engine::Component*> controllers = type ? InstancesOf(*type) : std::vector<engine::Component*>{};
        if (field && !controllers.empty()) {
            const json catalogue = field->write(controllers.front());
            // Entries name their scene by a SceneType, whose value is the scene's number.
            const engine::EnumInfo* sceneTypes = engine::Registry::FindEnum("SceneType");
            for (const json& entry : catalogue) {
                // The scene may be stored as a number or as the name of an enum value; both end up
                // as the scene number.
                const json t = entry.value("levelType", json());
                std::optional<int64_t> number;
                if (t.is_number_integer()) number = t.get<int64_t>();
                else if (t.is_string() && sceneTypes) number = sceneTypes->ValueOf(t.get<std::string>());
                // An entry whose scene can't be read still takes its place, with -1. Dropping it
                // would shift the positions after it, and these are the values saved as
                // "CurrentLevel".
                cat.entries.emplace_back(static_cast<int>(number.value_or(-1)), entry.value("LevelNo", -1));
            }
        }
        if (doc_.contains("level")) {
            const json& level = doc_["level"];
            if (cat.entries.empty()) return "$.level: the start-up scene has no level catalogue (GameController)";
            if (level == "last") cat.start = static_cast<int>(cat.entries.size()) - 1;
            else {
                const int scene = level["scene"].get<int>(), variant = level["variant"].get<int>();
                cat.start = cat.Find(scene, variant);
                if (!cat.start)
                    return "$.level: no catalogue entry with scene " + std::to_string(scene) + " and variant " +
                           std::to_string(variant);
            }
            // Written through the running host's own store, because the index is known only once
            // the start-up scene has supplied the catalogue.
            if (auto* prefs = host_->Runtime().GetService<engine::PrefsStore>()) prefs->SetInt("CurrentLevel", *cat.start);
        }
        Problems p;
        // The values replace the placeholders in the session's copy of the document. They stay
        // there across a restart, so this is not repeated. Only the first fault is returned.
        ExpandPlaceholders(doc_["steps"], "$.steps", &cat, p);
        return p.lines.empty() ? "" : p.lines.front();
    }

    // Serves both the first start and each restart. The data directory and the seed are the same
    // every time, so a restarted game finds what the previous one saved.
    bool StartHost() {
        HostConfig hc;
        hc.windowed = false;
        hc.dataDir = dataDir_;
        hc.seed = seed_;
        hc.remoteConfig = remoteConfig_;
        hc.quietLog = true;
        // The calendar goes on across a restart, as a device's does.
        hc.epochAtStart = calendarUtc_;
        // Offscreen drawing is requested only if some step takes a screenshot, so other scenarios
        // don't ask for a renderer.
        hc.offscreen = HasScreenshotStep();
        host_ = std::make_unique<GameHost>(hc);
        // The fixtures are registered after the start because the scene manager belongs to the
        // runtime of this new host.
        if (!host_->Start("")) return false;
        // Fixture scenes stand in for the build list's, under the same names, before any level loads.
        engine::SceneManager& scenes = host_->Runtime().Scenes();
        for (const auto& [index, file] : sceneFiles_) {
            // A number in the build list keeps its name, so a load by name reaches the fixture as
            // well. An unlisted number such as 42 is called "Fixture42".
            std::string name = scenes.NameOf(index);
            if (name.empty()) name = "Fixture" + std::to_string(index);
            scenes.Register(index, name, engine::MakeJsonSceneBuilder(file, &engine::AssetLibrary::Default()));
        }
        return true;
    }

    bool HasScreenshotStep() const {
        for (const json& step : doc_["steps"])
            if (step.contains("screenshot")) return true;
        return false;
    }

    void StopHost() {
        // Does nothing without a host, so Finish can call it whether or not one is running.
        if (!host_) return;
        // The calendar and the events have to be taken before the reset below destroys the runtime
        // that holds them.
        calendarUtc_ = engine::Time::UtcNowSeconds();
        if (auto* s = host_->Runtime().GetService<engine::Services>())
            if (s->analyticsLog) {
                auto now = s->analyticsLog->Events();
                events_.insert(events_.end(), now.begin(), now.end());
            }
        host_.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host_->Step();
    }

    int FramesFor(double seconds) const {
        // Rounds up so that at least the requested time passes: at 1/60 s per frame, 0.51 s is
        // 30.6 frames and becomes 31. The small subtraction keeps a whole result with a rounding
        // error, such as 18.0000000001, from becoming 19.
        return static_cast<int>(std::ceil(seconds / host_->Runtime().Config().frameTime - 1e-9));
    }

    // Does one step and returns an empty text, or the reason why it failed. Only "wait", "frames",
    // "drag" and "until" advance the game; the others act between two frames, so a scenario needs
    // one of those four before it can see effects that take a frame.
    std::string RunStep(const json& s, const std::string& kind) {
        const json& v = s[kind];
        if (kind == "wait") Frames(FramesFor(v.get<double>()));
        else if (kind == "frames") Frames(v.get<int>());
        else if (kind == "touch") {
            auto action = v == "down" ? engine::PointerAction::Down
                          : v == "up" ? engine::PointerAction::Up
                                      : engine::PointerAction::Move;
            // Posts the touch without stepping, which leaves the scenario to decide how long a
            // finger stays down.
            PostTouch(action, s["x"].get<float>(), s["y"].get<float>());
        } else if (kind == "drag") {
            float x0 = v["from"][0], y0 = v["from"][1], x1 = v["to"][0], y1 = v["to"][1];
            // At least one move, so that a drag of 0 seconds doesn't divide by zero below.
            int n = std::max(1, FramesFor(v.value("seconds", 0.3)));
            PostTouch(engine::PointerAction::Down, x0, y0);
            // The press and the release each get a frame of their own. With the default 0.3 s a
            // drag takes 18 moves and so 20 frames at 1/60 s.
            host_->Step();
            for (int i = 1; i <= n; ++i) {
                // Runs from 1/n to 1, so the last move is already at the target before the finger
                // is lifted there.
                float t = static_cast<float>(i) / n;
                PostTouch(engine::PointerAction::Move, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
                host_->Step();
            }
            PostTouch(engine::PointerAction::Up, x1, y1);
            host_->Step();
        } else if (kind == "press") {
            std::string err;
            engine::SceneObject* o = ResolveObject(v.get<std::string>(), err);
            if (!o) return err;
            std::string why;
            // Presses the object through the UI system without a touch position, so the step
            // doesn't depend on where the control is on the screen.
            if (!engine::UiSystem::Press(*o, &why)) return "cannot press '" + v.get<std::string>() + "': " + why;
        } else if (kind == "call") {
            return CallStep(v.get<std::string>(), s.value("arg", json()));
        } else if (kind == "set") {
            return SetStep(v);
        } else if (kind == "online") {
            // Replaces what the game is told about the network until another "online" step changes
            // it; a host without the service ignores the step.
            if (auto* r = host_->Runtime().GetService<engine::Reachability>()) r->SetOverride(v.get<bool>());
        } else if (kind == "ads") {
            AdsStep(v);
        } else if (kind == "pause") {
            host_->Runtime().SetPaused(v.get<bool>());
        } else if (kind == "clock") {
            // Shifts the calendar by moving its starting point. No frame is stepped, so the game
            // notices the jump only when it next reads the time.
            engine::Time::State().epochAtStart += v.get<double>();
        } else if (kind == "screenshot") {
            if (!host_->HasRenderer()) return "no renderer for a screenshot (no GL context here)";
            // Stepping without a window draws nothing, so the current frame is rendered just
            // before it is saved. The file name is used as given, not relative to the scenario's
            // directory.
            host_->Render();
            if (!host_->SaveScreenshot(v.get<std::string>())) return "cannot write " + v.get<std::string>();
        } else if (kind == "restart") {
            // `"restart": false` is valid and does nothing.
            if (!v.get<bool>()) return {};
            // The old host has to be gone before the new one opens the same data directory;
            // StopHost also hands over the calendar that StartHost passes on.
            StopHost();
            if (!StartHost()) return "the game did not start again (see the log)";
        } else if (kind == "until") {
            const double timeout = s.value("timeout", 20.0);
            // The timeout is game time counted in frames, not real time: the default 20 s is 1200
            // frames at 1/60 s.
            const int maxFrames = FramesFor(timeout);
            // Checked once before any step, so a condition that already holds uses no frames.
            // After that it is checked after each frame, and the game stops on the first one where
            // it is true.
            std::string why = checker_.Check(v);
            for (int i = 0; i < maxFrames && !why.empty(); ++i) {
                host_->Step();
                why = checker_.Check(v);
            }
            // `why` is from the last check, so the message shows the state at the timeout and not
            // at the start.
            if (!why.empty()) return "not true after " + Show(timeout) + " s: " + why;
        } else if (kind == "expect") {
            return checker_.Check(v);
        }
        return {};
    }

    // Stopping the host comes first because that adds its events to the list written below. The
    // directory is removed last, when nothing uses it any more.
    void Finish() {
        StopHost();
        if (!options_.eventsOut.empty()) {
            std::ofstream out(options_.eventsOut, std::ios::trunc);
            for (const auto& e : events_) out << engine::AnalyticsLog::ToJsonLine(e) << "\n";
        }
        if (!options_.logOut.empty()) {
            std::ofstream out(options_.logOut, std::ios::trunc);
            for (const auto& l : log_.Lines()) out << "[" << engine::LogLevelName(l.level) << "] " << l.text << "\n";
        }
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    // The session's own copy, since ResolveCatalogue writes the placeholder values into its steps.
    json doc_;
    // The scenario file's directory; "data", "remote_config" and the fixture scenes are looked up
    // from here.
    fs::path baseDir_;
    ScenarioOptions options_;
    std::string dataDir_;
    std::string remoteConfig_;
    std::map<int, std::string> sceneFiles_; // "scenes": fixture files by scene number
    uint64_t seed_ = 1;
    double calendarUtc_ = 0; // where a restart's calendar starts; 0 = the runtime's default
    // Events of the hosts that have been stopped; the running host's are still in its own
    // analytics log.
    std::vector<engine::AnalyticsRecord> events_;
    engine::LogCapture log_;
    Checker checker_;
    // Declared last and so destroyed first, while the log capture and the other members are still
    // alive.
    std::unique_ptr<GameHost> host_;
};

} // namespace

// Returns the index of the first match, so a later entry with the same scene and variant can only
// be reached by counting on from another one.
std::optional<int> ScenarioCatalogue::Find(int scene, int variant) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == scene && entries[i].second == variant) return static_cast<int>(i);
    return std::nullopt;
}

std::vector<std::string> ScenarioRunner::ExpandCatalogueNames(json& j, const std::string& at,
                                                              const ScenarioCatalogue* catalogue) {
    // Returns every fault found, and an empty list means that all went well. A null catalogue
    // checks the form only and leaves `j` unchanged.
    Problems p;
    ExpandPlaceholders(j, at, catalogue, p);
    return p.lines;
}

// Checks a file without starting a game. The status is 0 for a good file and 2 for one that can't
// be read or has faults, and each line begins with the file's path.
ScenarioReport ScenarioRunner::Validate(const std::string& path) {
    ScenarioReport r;
    json doc;
    std::string error;
    if (!ReadJsonFile(path, doc, error)) {
        r.exitCode = 2;
        r.lines.push_back(error);
        return r;
    }
    Problems p;
    ValidateScenario(doc, p);
    for (const std::string& l : p.lines) r.lines.push_back(path + ": " + l);
    r.exitCode = p.lines.empty() ? 0 : 2;
    return r;
}

ScenarioReport ScenarioRunner::RunFile(const std::string& path, const ScenarioOptions& options) {
    // Has to come first: Session converts JSON values without testing their types and relies on
    // the shapes confirmed here.
    ScenarioReport v = Validate(path);
    if (v.exitCode != 0) return v;
    json doc;
    std::string error;
    ReadJsonFile(path, doc, error);
    // The path is made absolute first, so the base directory is complete even when the scenario
    // was named by its bare file name.
    Session session(doc, fs::absolute(path).parent_path(), options);
    return session.Run();
}

} // namespace app
