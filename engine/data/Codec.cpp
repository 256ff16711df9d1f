// The non-template halves of the codecs in Codec.h.

#include "engine/data/Codec.h"

#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"

#include <cmath>

namespace engine::detail {

// Works in three steps: collect the keys, check their combination, then look the object up through
// the context. A JSON null succeeds with `out.object` null, so callers must tell "no target" from
// failure by the return value. `out` is reset first and may be partly filled after a failure,
// which is why the codecs pass a local RefValue.
bool ReadRef(const json& value, LoadContext& ctx, const JsonPath& at, RefValue& out) {
    out = RefValue{};
    if (value.is_null()) return true;
    if (!value.is_object()) {
        ctx.Error(at, "expected a reference ({\"ref\": id}, {\"template\": name} or null), got " +
                          DescribeJson(value));
        return false;
    }
    // These point into `value` and stay null while their key has not been seen, which the
    // combination check below relies on.
    const json* id = nullptr;
    const json* templ = nullptr;
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (key == "ref")
            id = &it.value();
        else if (key == "template")
            templ = &it.value();
        else if (key == "component") {
            if (!it.value().is_string()) {
                ctx.Error(at.Key("component"),
                          "expected a component type name, got " + DescribeJson(it.value()));
                ok = false;
            } else {
                out.component = it.value().get<std::string>();
            }
        } else {
            ctx.Error(at.Key(key),
                      "unknown key '" + key + "' in a reference (expected ref, template, component)");
            // The loop goes on after a bad key, so one pass reports all the unknown keys of the
            // reference.
            ok = false;
        }
    }
    if (!ok) return false;
    // The two tests are equal when both keys are present or both are absent, and either case is an
    // error. {"component": "X"} alone fails here.
    if ((id != nullptr) == (templ != nullptr)) {
        ctx.Error(at, "a reference names exactly one of \"ref\" and \"template\"");
        return false;
    }
    const json& name = id ? *id : *templ;
    if (!name.is_string()) {
        ctx.Error(at.Key(id ? "ref" : "template"), std::string("expected ") +
                                                       (id ? "an object id" : "a template name") + ", got " +
                                                       DescribeJson(name));
        return false;
    }
    out.label = name.get<std::string>();
    if (id) {
        out.object = ctx.FindObject(out.label);
        if (!out.object) {
            ctx.Error(at, "no object with id '" + out.label + "'");
            return false;
        }
    } else {
        out.object = ctx.FindTemplate(out.label, at);
        if (!out.object) return false; // FindTemplate recorded why
    }
    return true;
}

json WriteObjectRef(const SceneObject* object) {
    if (!object) return nullptr;
    // A template is written by name; the path is used only when the object has no template name.
    if (const std::string* name = AssetLibrary::TemplateNameOf(*object)) return json{{"template", *name}};
    return json{{"ref", object->Path()}};
}

json WriteComponentRef(const Component* component) {
    // A component without an object is written as null too; otherwise the result would name a
    // component type but no target.
    if (!component || !component->GetObjectPtr()) return nullptr;
    json out = WriteObjectRef(component->GetObjectPtr());
    out["component"] = component->TypeName();
    return out;
}

// Needs a non-null `ref.object`, since both branches dereference it; Codec<Ref<T>> handles the
// null reference before calling. `accepts` carries the C++ type test, so this function need not be
// a template, and `wantedType` serves only the error lines.
Component* FindRefComponent(const RefValue& ref, const char* wantedType, bool (*accepts)(const Component&),
                            LoadContext& ctx, const JsonPath& at) {
    if (!ref.component.empty()) {
        const TypeInfo* t = Registry::Find(ref.component);
        // Plain structs have a TypeInfo as well, so finding the name is not enough.
        if (!t || !t->IsComponent()) {
            ctx.Error(at.Key("component"), "unknown component type '" + ref.component + "'");
            return nullptr;
        }
        Component* c = t->FindOn(*ref.object);
        if (!c) {
            ctx.Error(at, "object '" + ref.label + "' has no " + ref.component + " component");
            return nullptr;
        }
        // The named type may be the wanted one or derived from it. A component that exists on the
        // object but has an unrelated type is refused here.
        if (!accepts(*c)) {
            ctx.Error(at, ref.component + " is not a " + wantedType);
            return nullptr;
        }
        return c;
    }
    // With no type named, the first match in component order wins, so an object with two matching
    // components needs "component" to reach the second by its type. Components already destroyed
    // are passed over.
    for (const auto& c : ref.object->Components())
        if (!c->IsDestroyed() && accepts(*c)) return c.get();
    ctx.Error(at, "object '" + ref.label + "' has no " + wantedType + " component");
    return nullptr;
}

// Brings the three JSON number forms to one int64_t and then applies the inclusive range lo to hi.
// `out` is written only at the end, so it keeps its value on failure.
bool ReadInt64(const json& value, int64_t lo, int64_t hi, int64_t& out, LoadContext& ctx,
               const JsonPath& at) {
    int64_t v = 0;
    // This test comes first because the JSON library also reports unsigned values as integers.
    // Comparing before the cast matters: 9223372036854775808 would turn negative as an int64_t and
    // could pass a range that includes negative numbers.
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) {
            ctx.Error(at, "expected an integer in [" + std::to_string(lo) + ", " + std::to_string(hi) +
                              "], got " + value.dump());
            return false;
        }
        v = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        v = value.get<int64_t>();
    } else if (value.is_number_float()) {
        // 3.0 is an integer to a designer; 2.5 is a mistake.
        double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(lo) ||
            d > static_cast<double>(hi)) {
            ctx.Error(at, "expected an integer, got " + DescribeJson(value));
            return false;
        }
        v = static_cast<int64_t>(d);
    } else {
        ctx.Error(at, "expected an integer, got " + DescribeJson(value));
        return false;
    }
    // Signed values meet their range here for the first time; for unsigned ones only the lower
    // bound is still open.
    if (v < lo || v > hi) {
        ctx.Error(at, "expected an integer in [" + std::to_string(lo) + ", " + std::to_string(hi) +
                          "], got " + std::to_string(v));
        return false;
    }
    out = v;
    return true;
}

// Integers are accepted as well as fractions, and no range is applied.
bool ReadNumber(const json& value, double& out, LoadContext& ctx, const JsonPath& at) {
    if (!value.is_number()) {
        ctx.Error(at, "expected a number, got " + DescribeJson(value));
        return false;
    }
    out = value.get<double>();
    return true;
}

// A negative size accepts an array of any length. Element types are left to the caller.
bool ExpectArray(const json& value, int size, LoadContext& ctx, const JsonPath& at) {
    if (!value.is_array()) {
        ctx.Error(at, (size < 0 ? std::string("expected an array")
                                : "expected an array of " + std::to_string(size)) +
                          ", got " + DescribeJson(value));
        return false;
    }
    if (size >= 0 && value.size() != static_cast<size_t>(size)) {
        ctx.Error(at, "expected an array of " + std::to_string(size) + ", got " + DescribeJson(value));
        return false;
    }
    return true;
}

// Elements are stored as they are read, so a bad second element leaves out[0] already changed.
// Callers that must keep the old value on failure pass a local array and copy it afterwards.
bool ReadFloats(const json& value, float* out, int count, LoadContext& ctx, const JsonPath& at) {
    if (!value.is_array() || value.size() != static_cast<size_t>(count)) {
        ctx.Error(at,
                  "expected an array of " + std::to_string(count) + " numbers, got " + DescribeJson(value));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const json& e = value[static_cast<size_t>(i)];
        if (!e.is_number()) {
            ctx.Error(at.Index(i), "expected a number, got " + DescribeJson(e));
            return false;
        }
        out[i] = e.get<float>();
    }
    return true;
}

namespace {
// Returns 0 to 15, or -1 for a character that is not a hex digit; 'b' gives 98 - 97 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool ReadColor(const json& value, Color& out, LoadContext& ctx, const JsonPath& at) {
    const char* expected = "expected a colour ([r,g,b], [r,g,b,a], \"#RRGGBB\" or \"#RRGGBBAA\"), got ";
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Seven characters are '#' and three pairs, nine are '#' and four pairs. Both lengths are
        // odd, so reading s[i + 1] in the loop below stays inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            ctx.Error(at, expected + DescribeJson(value));
            return false;
        }
        // Alpha starts at 1, so a colour without a fourth channel is opaque.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) {
                ctx.Error(at, expected + DescribeJson(value));
                return false;
            }
            // "#FF8000" gives 15 * 16 + 15 = 255, or 1.0, for red, 8 * 16 + 0 = 128, about 0.502,
            // for green, and 0 for blue.
            channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        ctx.Error(at, expected + DescribeJson(value));
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            ctx.Error(at.Index(static_cast<int>(i)), "expected a number, got " + DescribeJson(value[i]));
            return false;
        }
        // Array channels are taken as written, without the division by 255 that hex pairs get:
        // [255, 0, 0] stores a red of 255, not 1.
        channels[i] = value[i].get<float>();
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Accepts a registered name or a registered number, and gives both back as int64_t for the codec
// to cast to the enum type. `cppName` is needed only when `info` is null and there is no
// registered name to report.
bool ReadEnum(const EnumInfo* info, const char* cppName, const json& value, int64_t& out, LoadContext& ctx,
              const JsonPath& at) {
    if (!info) {
        ctx.Error(at, "enum " + Demangle(cppName) + " is not registered (MS_REGISTER_ENUM)");
        return false;
    }
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        if (auto v = info->ValueOf(name)) {
            out = *v;
            return true;
        }
        ctx.Error(at,
                  "unknown " + info->Name() + " '" + name + "' (expected one of " + info->NameList() + ")");
        return false;
    }
    if (value.is_number()) {
        int64_t v = 0;
        // The full range is allowed because the lookup below decides which numbers count. A
        // fraction such as 1.5 is still refused by ReadInt64.
        if (!ReadInt64(value, INT64_MIN, INT64_MAX, v, ctx, at)) return false;
        // Casting an unlisted number would give the field a value with no registered name, so it
        // is an error.
        if (!info->NameOf(v)) {
            ctx.Error(at, info->Name() + " has no value " + std::to_string(v) + " (expected one of " +
                              info->NameList() + ")");
            return false;
        }
        out = v;
        return true;
    }
    ctx.Error(at, "expected a " + info->Name() + " name or number, got " + DescribeJson(value));
    return false;
}

json WriteEnum(const EnumInfo* info, int64_t value) {
    if (info)
        if (const std::string* name = info->NameOf(value)) return *name;
    // An unregistered enum, or a value without a name, is written as its plain number.
    return value;
}

} // namespace engine::detail
