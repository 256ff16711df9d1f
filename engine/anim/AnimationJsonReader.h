#pragma once
// Reads the members of animation assets with one error line per problem, naming the file and the
// JSON path ("assets/anim/clips/Walk.json: curves[2].keys[0]: ..."), and a fallback value, so bad
// data never stops the game.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class AnimationJsonReader {
  public:
    explicit AnimationJsonReader(std::string source) : source_(std::move(source)) {}

    [[nodiscard]] const std::string& Source() const { return source_; }
    void Error(const std::string& path, const std::string& problem);
    [[nodiscard]] int ErrorCount() const { return errors_; }

    // Optional members: absent gives the fallback silently, a wrong type logs and gives it.
    float Number(const nlohmann::json& obj, const char* key, const std::string& path, float fallback);
    int Integer(const nlohmann::json& obj, const char* key, const std::string& path, int fallback);
    bool Boolean(const nlohmann::json& obj, const char* key, const std::string& path, bool fallback);
    std::string String(const nlohmann::json& obj, const char* key, const std::string& path,
                       const std::string& fallback = {});
    /// A non-empty string member; logs when absent or empty.
    std::string RequiredString(const nlohmann::json& obj, const char* key, const std::string& path);
    /// An array member, or nullptr (logged when present but not an array).
    const nlohmann::json* Array(const nlohmann::json& obj, const char* key, const std::string& path);

    static std::string Member(const std::string& path, const char* key);
    static std::string Index(const std::string& path, size_t i);

  private:
    std::string source_;
    int errors_ = 0;
};

} // namespace engine
