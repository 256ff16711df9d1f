#pragma once
// The level scene's manager: hides the player on creation; on its first frame fades in, shows the
// title, chooses the variant (from the catalogue, or currentVarientId when the scene runs without
// a game controller), places the player and camera on it and shows the banner. Every field but
// currentVarient/currentVarientId is scene data; other systems read them through Instance().

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "game/core/LevelType.h"
#include "game/core/LevelVarient.h"

#include <string>
#include <vector>

namespace game {

class LevelManager : public engine::SceneSingleton<LevelManager> {
    MS_COMPONENT(LevelManager)
  public:
    LevelType currentLevelType = LevelType::BabyRaise;
    /// The title the HUD shows for this scene.
    std::string LevelTitle;
    /// The player's root object.
    engine::Ref<engine::SceneObject> Player;
    /// A marker moved to the player's start position.
    engine::Ref<engine::SceneObject> Player_InitPosRef;
    engine::Ref<engine::SceneObject> MainCamera;
    /// The variant played: the scene's own value when opened directly; set to the catalogue
    /// entry's LevelNo when a game controller chooses, so per-variant values follow the variant
    /// actually played.
    int currentVarientId = 0;
    std::vector<LevelVarient> LevelVarients;
    /// The variant chosen on the first frame.
    LevelVarient currentVarient;

    void Awake() override;
    void Start() override;

  private:
    /// The index into LevelVarients to play. A catalogue entry naming a variant this scene lacks
    /// gives way to the next entry (-1: nothing to place, another scene loads) or, when no entry
    /// can be played, to variant 0; both are logged.
    int ChooseVarientIndex();
    void PlacePlayer();
};

} // namespace game
