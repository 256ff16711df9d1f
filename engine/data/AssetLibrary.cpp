/*
 * Turns template files into detached object trees, building each at most once until Clear. Both
 * Template overloads and TemplateErrors go through LoadEntry, which returns the cached entry or
 * builds one in a scratch scene and copies its root out. The reader is handed this same library,
 * so a load can nest inside another; loading_ holds the names in progress. A side table shared by
 * every library maps root addresses back to names and has to change together with entries_.
 */
#include "engine/data/AssetLibrary.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectTreeReader.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
// Roots of loaded templates, so that writing a Ref names its template.
std::unordered_map<const SceneObject*, std::string>& TemplateRoots() {
    static std::unordered_map<const SceneObject*, std::string> roots;
    return roots;
}

// Keeps the path under the templates folder: "ui/button" passes, while "../x", "/x" and any name
// with a backslash fail. Two dots are refused anywhere, so "a..b" fails too.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
    return name.find('\\') == std::string::npos;
}
} // namespace

MS_STATIC_RESET(AssetLibrary, [] { AssetLibrary::Default().Clear(); });

AssetLibrary::AssetLibrary(std::string assetsDir) : dir_(std::move(assetsDir)) {
    TemplateRoots(); // constructed before any library, so it outlives them at exit
}

AssetLibrary::~AssetLibrary() {
    Clear();
}

AssetLibrary& AssetLibrary::Default() {
    // Never destroyed: its templates hold handles, and the handle table may be gone at exit.
    static AssetLibrary* library = new AssetLibrary(AssetsDir());
    return *library;
}

std::string AssetLibrary::TemplatePath(const std::string& name) const {
    return (std::filesystem::path(dir_) / "templates" / (name + ".json")).string();
}

void AssetLibrary::Clear() {
    // The side table is keyed by address, so each root leaves it before its tree is freed;
    // otherwise a later object at the same address could be reported as a template.
    for (auto& [name, entry] : entries_)
        if (entry.root) TemplateRoots().erase(entry.root.get());
    entries_.clear();
}

const std::string* AssetLibrary::TemplateNameOf(const SceneObject& o) {
    // Template roots have no parent and no scene, so other objects mostly leave here without a
    // hash lookup.
    if (o.Parent() || o.GetScene()) return nullptr;
    auto it = TemplateRoots().find(&o);
    return it == TemplateRoots().end() ? nullptr : &it->second;
}

// A null result means nothing was cached and the reason went to ctx. A file that was found is
// cached even when broken, with a null root and its errors, and is not read again until Clear.
// `fresh` is true only for the call that built the entry.
AssetLibrary::Entry* AssetLibrary::LoadEntry(const std::string& name, LoadContext& ctx, const JsonPath& at,
                                             bool& fresh) {
    fresh = false;
    if (auto it = entries_.find(name); it != entries_.end()) return &it->second;
    if (!IsPlainName(name)) {
        ctx.Error(at, "'" + name + "' is not a template name");
        return nullptr;
    }
    // An entry is cached only after its build, so a cycle misses the lookup above and shows up
    // here. With a including b and b including a, loading_ is [a, b] and the message ends in "a ->
    // b -> a".
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        std::string chain;
        for (const auto& n : loading_)
            chain += n + " -> ";
        ctx.Error(at, "template '" + name + "' includes itself (" + chain + name + ")");
        return nullptr;
    }
    const std::string path = TemplatePath(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Not cached: the file may appear later (a designer adds it while the game runs).
        ctx.Error(at, "no template '" + name + "' (" + path + " not found)");
        return nullptr;
    }

    loading_.push_back(name);
    // Errors are gathered apart from the caller's, so they can be stored with the entry.
    LoadContext own(path);
    Entry entry;
    json doc;
    if (ReadJsonFile(path, doc, own)) {
        // Built in a scratch scene that never goes live, then copied out as a detached tree.
        Scene scratch("template:" + name, -1, 0);
        ObjectTreeReader reader(scratch, *this, own);
        const JsonPath root;
        reader.Build(doc, nullptr, root);
        reader.Resolve(doc, root);
        if (!own.HasErrors() && !scratch.Roots().empty()) entry.root = CopyTree(*scratch.Roots().front());
        // Leaves an error line when a build without errors still gave no root, so the null root is
        // explained.
        if (!own.HasErrors() && !entry.root) own.AddLine(path + ": the template could not be copied");
    }
    loading_.pop_back();
    entry.errors = own.Errors();
    // Stored only now because nested loads may have added entries meanwhile. Moving the entry
    // keeps the root's address, which the side table uses as its key.
    auto [it, added] = entries_.emplace(name, std::move(entry));
    if (it->second.root) TemplateRoots()[it->second.root.get()] = name;
    fresh = true;
    return &it->second;
}

SceneObject* AssetLibrary::Template(const std::string& name, LoadContext& ctx, const JsonPath& at) {
    bool fresh = false;
    Entry* e = LoadEntry(name, ctx, at, fresh);
    if (!e) return nullptr;
    if (e->root) return e->root.get();
    if (fresh)
        for (const auto& line : e->errors)
            ctx.AddLine(line);
    ctx.Error(at, "template '" + name + "' has errors");
    return nullptr;
}

SceneObject* AssetLibrary::Template(const std::string& name) {
    LoadContext ctx;
    SceneObject* t = Template(name, ctx, JsonPath(name));
    ctx.LogErrors();
    return t;
}

std::vector<std::string> AssetLibrary::TemplateErrors(const std::string& name) {
    LoadContext ctx;
    bool fresh = false;
    Entry* e = LoadEntry(name, ctx, JsonPath("template"), fresh);
    // Without an entry, the reason (bad name, cycle or missing file) is in ctx.
    return e ? e->errors : ctx.Errors();
}

std::vector<std::string> AssetLibrary::TemplateNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::path(dir_) / "templates";
    // Passing ec makes a missing folder give an empty list rather than an exception.
    for (const auto& f : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (!f.is_regular_file() || f.path().extension() != ".json") continue;
        // "ui/button" for templates/ui/button.json: the name a reference uses.
        std::filesystem::path relative = f.path().lexically_relative(root);
        names.push_back((relative.parent_path() / relative.stem()).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
