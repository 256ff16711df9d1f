#include "engine/data/CheckAllAssets.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/AssetRules.h"
#include "engine/data/BuildList.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeInfo.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace engine {

namespace {
std::map<int, SceneCheck>& SceneChecks() {
    static std::map<int, SceneCheck> checks;
    return checks;
}

/// Lists shorter than their registered minimum, on every object of a loaded scene: scenes are
/// where overrides complete the lists, so templates alone are not checked.
void CheckListLengths(const SceneObject& o, const std::string& file, const std::function<void(const std::string&)>& emit) {
    for (const auto& c : o.Components())
        if (const TypeInfo* type = Registry::Of(*c))
            for (const std::string& problem : type->ShortLists(*c))
                emit(file + ": " + o.Path() + ": " + problem);
    for (const auto& child : o.Children())
        CheckListLengths(*child, file, emit);
}

} // namespace

int AddSceneCheck(SceneCheck check) {
    static int next = 0;
    SceneChecks().emplace(++next, std::move(check));
    return next;
}

void RemoveSceneCheck(int id) { SceneChecks().erase(id); }

int CheckAllAssets(const std::string& assetsDir, const std::function<void(const std::string&)>& report) {
    namespace fs = std::filesystem;
    int errors = 0;
    std::set<std::string> seen; // a template's error reaches the templates that include it too
    auto emit = [&](const std::string& line) {
        if (!seen.insert(line).second) return;
        ++errors;
        if (report)
            report(line);
        else
            Log::Error(line);
    };
    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) {
        emit(assetsDir + ": not a folder");
        return errors;
    }
    for (const std::string& p : Registry::Problems())
        emit("registry: " + p);

    // Templates first: a scene using a broken template then only notes that it does.
    AssetLibrary library(assetsDir);
    for (const std::string& name : library.TemplateNames())
        for (const std::string& line : library.TemplateErrors(name))
            emit(line);

    const fs::path scenes = fs::path(assetsDir) / "scenes";
    std::map<std::string, std::string> expectedNames; // file name -> name in the build list
    std::map<std::string, int> expectedIndices;       // file name -> number in the build list
    const std::string buildPath = BuildList::PathIn(assetsDir);
    if (fs::is_regular_file(buildPath, ec)) {
        LoadContext ctx(buildPath);
        std::vector<BuildListEntry> entries;
        BuildList::Read(buildPath, entries, ctx);
        for (const auto& line : ctx.Errors())
            emit(line);
        for (const auto& e : entries) {
            expectedNames[fs::path(e.file).lexically_normal().string()] = e.name;
            expectedIndices[fs::path(e.file).lexically_normal().string()] = e.index;
        }
    } else if (fs::is_directory(scenes, ec)) {
        emit(buildPath + ": missing (the build list of the scenes)");
    }

    std::vector<fs::path> files;
    for (const auto& f : fs::recursive_directory_iterator(scenes, ec))
        if (f.is_regular_file() && f.path().extension() == ".json" && f.path() != fs::path(buildPath))
            files.push_back(f.path());
    std::sort(files.begin(), files.end());
    std::vector<std::unique_ptr<Scene>> loaded; // kept for the cross-asset rules
    std::vector<CheckedScene> checked;
    for (const fs::path& file : files) {
        const std::string relative = file.lexically_relative(scenes).lexically_normal().string();
        auto expected = expectedNames.find(relative);
        // A scene that is not in the build list is checked under its own name.
        const std::string name = expected == expectedNames.end() ? "" : expected->second;
        auto scratch = std::make_unique<Scene>(name, -1, 0);
        LoadContext ctx(file.string());
        SceneLoader loader(&library);
        loader.LoadFile(file.string(), *scratch, ctx);
        for (const auto& line : ctx.Errors())
            emit(line);
        if (ctx.HasErrors()) continue; // its own errors say enough
        for (const auto& [id, check] : SceneChecks())
            for (const std::string& problem : check(*scratch))
                emit(file.string() + ": " + problem);
        for (const auto& root : scratch->Roots())
            CheckListLengths(*root, file.string(), emit);
        auto index = expectedIndices.find(relative);
        checked.push_back({file.string(), index == expectedIndices.end() ? -1 : index->second, name, scratch.get()});
        loaded.push_back(std::move(scratch));
    }
    for (const auto& [ruleName, rule] : AssetRules::All())
        rule(checked, emit);
    return errors;
}

} // namespace engine
