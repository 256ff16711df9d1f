#pragma once
// The easier first play of a level type: the first time variant 0 of a level type is played on
// this installation, the level lowers its target once, by the level-flow flag (0 and 1 the
// easier value, 2 a harder one, any other value keeps the scene's).
//
//   if (variant == 0 && TakeEasyFirstPlay(PlayersPrefs::Store(), "BabyMakeOver_EasyOnce"))
//       threshold = FirstPlayValue(ABTestController::LevelFlowID, 0.2f, 0.4f, threshold);

#include <string>

namespace engine {
class PrefsStore;
}

namespace game {

/// True once per installation: when `store` has no `key` yet, writes it (= 1) and returns true.
bool TakeEasyFirstPlay(engine::PrefsStore& store, const std::string& key);

/// `easy` for level flow 0 or 1, `harder` for 2, `scene` for any other flow.
template <class T>
T FirstPlayValue(int levelFlow, T easy, T harder, T scene) {
    switch (levelFlow) {
    case 0:
    case 1: return easy;
    case 2: return harder;
    default: return scene;
    }
}

} // namespace game
