/*
 * Looks up members of a JSON object and turns absent or mistyped ones into fallbacks, so a loader
 * can carry on. The optional readers share one pattern: find the key, return the fallback silently
 * when it is missing, and report a wrong type through Error, which also counts it. Member and
 * Index build the path shown in those messages.
 */
#include "engine/anim/AnimationJsonReader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

// The count only grows, so comparing ErrorCount() before and after a step tells whether that step
// had problems.
void AnimationJsonReader::Error(const std::string& path, const std::string& problem) {
    ++errors_;
    Log::Errorf("{}: {}: {}", source_, path.empty() ? "(root)" : path, problem);
}

// The root path is empty and adds no leading dot: key "curves" at the root stays "curves", while
// "curves[2]" and "time" give "curves[2].time".
std::string AnimationJsonReader::Member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string AnimationJsonReader::Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

float AnimationJsonReader::Number(const nlohmann::json& obj, const char* key, const std::string& path,
                                  float fallback) {
    // find also gives end() when obj is not an object, so that case takes the silent fallback too.
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
        Error(Member(path, key), "expected a number");
        return fallback;
    }
    return it->get<float>();
}

int AnimationJsonReader::Integer(const nlohmann::json& obj, const char* key, const std::string& path,
                                 int fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // A JSON 2.0 is stored as a float and is rejected here, whereas Number accepts both 2 and 2.0.
    if (!it->is_number_integer()) {
        Error(Member(path, key), "expected an integer");
        return fallback;
    }
    return it->get<int>();
}

bool AnimationJsonReader::Boolean(const nlohmann::json& obj, const char* key, const std::string& path,
                                  bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
        Error(Member(path, key), "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string AnimationJsonReader::String(const nlohmann::json& obj, const char* key, const std::string& path,
                                        const std::string& fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) {
        Error(Member(path, key), "expected a string");
        return fallback;
    }
    return it->get<std::string>();
}

std::string AnimationJsonReader::RequiredString(const nlohmann::json& obj, const char* key,
                                                const std::string& path) {
    auto it = obj.find(key);
    // The type test must come before get_ref, which throws on a value that is not a string.
    if (it == obj.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Error(Member(path, key), "expected a non-empty string");
        // The empty result marks failure, since an accepted member is never empty.
        return {};
    }
    return it->get<std::string>();
}

const nlohmann::json* AnimationJsonReader::Array(const nlohmann::json& obj, const char* key,
                                                 const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) {
        Error(Member(path, key), "expected an array");
        return nullptr;
    }
    // Points into obj, so it is valid only while obj lives unchanged.
    return &*it;
}

} // namespace engine
