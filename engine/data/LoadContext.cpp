/*
 * Collects error lines while data is read and resolves the objects and templates that data refers
 * to. Readers add lines and can carry on; the caller later joins them with ErrorText or logs them.
 * Lookups use what a loader installed, or else the current runtime's scenes and the default
 * library.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"

namespace engine {

LoadContext::LoadContext(std::string file) : file_(std::move(file)) {}

void LoadContext::Error(const JsonPath& at, std::string_view what) {
    std::string line;
    if (!file_.empty()) line = file_ + ": ";
    line += at.ToString();
    line += ": ";
    line += what;
    errors_.push_back(std::move(line));
}

void LoadContext::AddLine(std::string line) {
    errors_.push_back(std::move(line));
}

std::string LoadContext::ErrorText() const {
    std::string out;
    for (const auto& e : errors_) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

void LoadContext::LogErrors() const {
    for (const auto& e : errors_)
        Log::Error(e);
}

SceneObject* LoadContext::FindObject(std::string_view id) const {
    // An installed hook has the last word: when it returns nullptr the live scenes are not
    // searched, so an id missing from a file can't bind to a live object instead.
    if (findObject) return findObject(id);
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->Scenes().FindObject(std::string(id)) : nullptr;
}

SceneObject* LoadContext::FindTemplate(const std::string& name, const JsonPath& at) {
    AssetLibrary& library = templates ? *templates : AssetLibrary::Default();
    return library.Template(name, *this, at);
}

std::string DescribeJson(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return value.get<bool>() ? "a boolean (true)" : "a boolean (false)";
    case json::value_t::string: {
        // Long texts are cut: the line is about the kind of value, the start identifies it.
        const std::string& s = value.get_ref<const std::string&>();
        // A text of 41 bytes becomes its first 37 plus "...", 40 in all; one of exactly 40 stays
        // whole.
        return "a string (\"" + (s.size() > 40 ? s.substr(0, 37) + "..." : s) + "\")";
    }
    case json::value_t::array:
        return "an array of " + std::to_string(value.size());
    case json::value_t::object:
        return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "a number (" + value.dump() + ")";
    default:
        return "an unexpected value";
    }
}

} // namespace engine
