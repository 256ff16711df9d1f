#pragma once
// AssetLibrary: loads and caches the templates of an assets folder (<dir>/templates/<name>.json,
// one root object entry each, which may itself be an instance of another template). A template
// is a detached SceneObject tree, built without running any hook and in no scene; copy it with
// Instantiate(*tmpl) (references inside it are remapped to the copy) or name it in data as
// {"template": "name"}. The library owns its templates: Clear() (run for every new Runtime on
// the default library) empties every Ref to them.

#include "engine/core/SceneObject.h"
#include "engine/data/LoadContext.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetLibrary {
  public:
    explicit AssetLibrary(std::string assetsDir);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    /// The library of AssetsDir(), used by scene builders unless told otherwise.
    static AssetLibrary& Default();

    [[nodiscard]] const std::string& Dir() const { return dir_; }
    [[nodiscard]] std::string TemplatePath(const std::string& name) const;

    /// The template `name`, loaded on first use. nullptr when it is missing or broken: the first
    /// request gets the template file's own errors, every request a line at `at`.
    SceneObject* Template(const std::string& name, LoadContext& ctx, const JsonPath& at);
    /// The same, logging problems as error lines.
    SceneObject* Template(const std::string& name);
    /// Loads `name` if needed and returns the errors of its file (empty when it is fine).
    std::vector<std::string> TemplateErrors(const std::string& name);
    /// Names of the template files under <dir>/templates ("cash_bill", "ui/button"), sorted.
    [[nodiscard]] std::vector<std::string> TemplateNames() const;

    /// Drops every template; Refs to them become empty.
    void Clear();

    /// The template name of `o` when it is the root of a template of any library, else nullptr.
    static const std::string* TemplateNameOf(const SceneObject& o);

  private:
    struct Entry {
        std::unique_ptr<SceneObject> root; // nullptr: the file has errors
        std::vector<std::string> errors;
    };
    Entry* LoadEntry(const std::string& name, LoadContext& ctx, const JsonPath& at, bool& fresh);

    std::string dir_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> loading_; // names being built, to catch a template that includes itself
};

} // namespace engine
