#pragma once
// LoadContext: what reading data needs besides the JSON value: the file it came from (for error
// lines), where references point (object ids of the file being loaded, templates of an asset
// library) and the errors found so far. Reading never throws and never logs: every problem is
// one line "<file>: <json path>: <what was expected>" collected here; the caller decides to log
// them (a scene builder), print them (the asset checker) or show them (the scenario runner).

#include "engine/data/JsonPath.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using json = nlohmann::json;

class SceneObject;
class AssetLibrary;

class LoadContext {
  public:
    /// `file` names the source in error lines (empty: run-time data, no file prefix).
    explicit LoadContext(std::string file = {});

    [[nodiscard]] const std::string& File() const { return file_; }

    /// The data comes from a scene or template file: fields registered as run-time state refuse it.
    bool sceneData = false;

    // [SECTION] Errors
    /// Records "<file>: <path>: <what>".
    void Error(const JsonPath& at, std::string_view what);
    /// Records a line that already says where it comes from.
    void AddLine(std::string line);
    [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }
    [[nodiscard]] bool HasErrors() const { return !errors_.empty(); }
    [[nodiscard]] size_t ErrorCount() const { return errors_.size(); }
    /// Every error on one line each, joined by newlines (for tools and test messages).
    [[nodiscard]] std::string ErrorText() const;
    /// Writes every error as an error log line.
    void LogErrors() const;

    // [SECTION] References
    /// Resolves `{"ref": id}`. Scene and template loading install their id table; without one,
    /// an id is an object path in the loaded scenes ("Canvas/FailPanel").
    std::function<SceneObject*(std::string_view id)> findObject;
    /// Where `{"template": name}` comes from; nullptr: AssetLibrary::Default().
    AssetLibrary* templates = nullptr;

    /// The object named `id`, or nullptr.
    [[nodiscard]] SceneObject* FindObject(std::string_view id) const;
    /// The template named `name`, or nullptr with the reason recorded at `at`.
    SceneObject* FindTemplate(const std::string& name, const JsonPath& at);

  private:
    std::string file_;
    std::vector<std::string> errors_;
};

/// "a string", "an array", "null", "a number (2.5)": how error lines describe what they found.
std::string DescribeJson(const json& value);

} // namespace engine
