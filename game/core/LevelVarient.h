#pragma once
// One layout of a level scene: its pickups/obstacles/finish root and the player's start.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Codec.h"

#include <vector>

namespace game {

struct LevelVarient {
    /// Inactive in the saved scene; activated when this variant is chosen.
    engine::Ref<engine::SceneObject> levelInteractables;
    /// Where the player starts (its world position; the rotation is left alone).
    engine::Ref<engine::SceneObject> playerPosition;
};

} // namespace game

namespace engine {

/// A level scene's variants (LevelManager::LevelVarients) read from data must hold at least one:
/// with none the scene loads but its level never starts. The asset checker reports an empty list.
template <>
struct Codec<std::vector<game::LevelVarient>> {
    static bool Read(const json& value, std::vector<game::LevelVarient>& out, LoadContext& ctx, const JsonPath& at) {
        if (!detail::ExpectArray(value, -1, ctx, at)) return false;
        if (value.empty()) {
            ctx.Error(at, "the scene has no level variants; it needs at least one");
            return false;
        }
        std::vector<game::LevelVarient> result(value.size());
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i)
            ok = Codec<game::LevelVarient>::Read(value[i], result[i], ctx, at.Index(static_cast<int>(i))) && ok;
        if (ok) out = std::move(result);
        return ok;
    }
    static json Write(const std::vector<game::LevelVarient>& v) {
        json list = json::array();
        for (const game::LevelVarient& e : v)
            list.push_back(Codec<game::LevelVarient>::Write(e));
        return list;
    }
    static std::string Name() { return "vector<" + Codec<game::LevelVarient>::Name() + ">"; }
};

} // namespace engine
