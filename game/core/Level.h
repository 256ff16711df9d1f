#pragma once
// One entry of the level catalogue (GameController::AllLevelsData): which scene to load and which
// of its variants to play.

#include "engine/data/Codec.h"
#include "game/core/SceneType.h"

#include <vector>

namespace game {

struct Level {
    SceneType levelType = SceneType::BabyRaise;
    /// Index into that scene's LevelManager::LevelVarients.
    int LevelNo = 0;
};

} // namespace game

namespace engine {

/// A catalogue (a list of Level) read from data must hold at least one entry: the saved level
/// indexes it and there is nothing to play otherwise. The asset checker reports an empty one.
template <>
struct Codec<std::vector<game::Level>> {
    static bool Read(const json& value, std::vector<game::Level>& out, LoadContext& ctx, const JsonPath& at) {
        if (!detail::ExpectArray(value, -1, ctx, at)) return false;
        if (value.empty()) {
            ctx.Error(at, "the level catalogue is empty; it needs at least one entry");
            return false;
        }
        std::vector<game::Level> result(value.size());
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i)
            ok = Codec<game::Level>::Read(value[i], result[i], ctx, at.Index(static_cast<int>(i))) && ok;
        if (ok) out = std::move(result);
        return ok;
    }
    static json Write(const std::vector<game::Level>& v) {
        json list = json::array();
        for (const game::Level& e : v)
            list.push_back(Codec<game::Level>::Write(e));
        return list;
    }
    static std::string Name() { return "vector<Level>"; }
};

} // namespace engine
