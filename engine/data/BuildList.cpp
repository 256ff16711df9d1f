/*
 * Turns build.json into checked entries and registers a scene builder for the good ones. Read
 * parses the file, then takes each array element through shape, uniqueness and file checks,
 * recording problems in the LoadContext and moving on to the next element instead of stopping.
 * RegisterAll runs Read, logs what it recorded and registers whatever entries came through, so one
 * bad entry does not keep the others from loading.
 */
#include "engine/data/BuildList.h"

#include "engine/data/Codec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <map>

namespace engine {

std::string BuildList::PathIn(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "scenes" / "build.json").string();
}

bool BuildList::Read(const std::string& path, std::vector<BuildListEntry>& out, LoadContext& ctx) {
    // The context may already hold errors from the caller, so success is judged by whether this
    // call added any.
    const size_t errorsBefore = ctx.ErrorCount();
    json doc;
    if (!ReadJsonFile(path, doc, ctx)) return false;
    const JsonPath root;
    if (!doc.is_array()) {
        ctx.Error(root, "expected an array of {\"index\", \"name\", \"file\"}, got " + DescribeJson(doc));
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Both maps go from a used value to the JSON path of its first use, which the duplicate errors
    // quote.
    std::map<int, std::string> indices;
    std::map<std::string, std::string> names;
    for (size_t i = 0; i < doc.size(); ++i) {
        const JsonPath at = root.Index(static_cast<int>(i));
        const json& e = doc[i];
        if (!e.is_object()) {
            ctx.Error(at, "expected {\"index\", \"name\", \"file\"}, got " + DescribeJson(e));
            continue;
        }
        BuildListEntry entry;
        bool ok = true;
        // Reports each missing key on its own, so an entry with only "name" gives two errors, for
        // "index" and "file".
        for (const char* key : {"index", "name", "file"})
            if (!e.contains(key)) {
                ctx.Error(at, std::string("a build list entry needs \"") + key + "\"");
                ok = false;
            }
        for (auto it = e.begin(); it != e.end(); ++it) {
            const JsonPath here = at.Key(it.key());
            if (it.key() == "index") {
                int64_t index = 0;
                // The index must lie in 0 to 9999, both included, so the narrowing to int cannot
                // lose anything.
                if (detail::ReadInt64(*it, 0, 9999, index, ctx, here))
                    entry.index = static_cast<int>(index);
                else
                    ok = false;
            } else if (it.key() == "name") {
                // The read stands before `&& ok` so that it still runs, and reports, after an
                // earlier key has failed.
                ok = Codec<std::string>::Read(*it, entry.name, ctx, here) && ok;
            } else if (it.key() == "file") {
                ok = Codec<std::string>::Read(*it, entry.file, ctx, here) && ok;
            } else {
                ctx.Error(here, "unknown key '" + it.key() +
                                    "' in a build list entry (expected index, name, file)");
                ok = false;
            }
        }
        if (!ok) continue;
        // If elements 0 and 2 both use index 3, element 2 is dropped and its error quotes the path
        // of element 0. An index stays taken even when its entry fails a later check.
        if (auto [pos, added] = indices.emplace(entry.index, at.ToString()); !added) {
            ctx.Error(at.Key("index"), "index " + std::to_string(entry.index) + " is used twice (also at " +
                                           pos->second + ")");
            continue;
        }
        if (auto [pos, added] = names.emplace(entry.name, at.ToString()); !added) {
            ctx.Error(at.Key("name"),
                      "scene name '" + entry.name + "' is used twice (also at " + pos->second + ")");
            continue;
        }
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined counts as a missing file
        // instead of throwing.
        if (!std::filesystem::is_regular_file(folder / entry.file, ec)) {
            ctx.Error(at.Key("file"), "no scene file '" + (folder / entry.file).string() + "'");
            continue;
        }
        out.push_back(std::move(entry));
    }
    return ctx.ErrorCount() == errorsBefore;
}

bool BuildList::RegisterAll(SceneManager& scenes, const std::string& assetsDir, AssetLibrary* library) {
    const std::string path = PathIn(assetsDir);
    LoadContext ctx(path);
    std::vector<BuildListEntry> entries;
    const bool ok = Read(path, entries, ctx);
    ctx.LogErrors();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const auto& e : entries)
        scenes.Register(e.index, e.name, MakeJsonSceneBuilder((folder / e.file).string(), library));
    return ok;
}

} // namespace engine
