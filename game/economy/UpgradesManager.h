#pragma once
// The three stat upgrades on the level HUD's start panel: Charm, Health and Speed. Each stat can
// be bought once for cash; after that (and whenever the cash is short) an upgrade costs a
// rewarded advertisement. The levels are only shown and counted. The HUD enables this component
// on its first frame; it sits disabled on the HUD object until then.
//
// Store keys: "Charm", "Health", "Speed" (levels, created as 1); "OnCashCharmOnce",
// "OnCashHealthOnce", "OnCashSpeedOnce" (1 once that stat was bought with cash, created as 0).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class UpgradesManager : public engine::SceneSingleton<UpgradesManager> {
    MS_COMPONENT(UpgradesManager)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    static inline const std::string CharmPrefString = "Charm";
    static inline const std::string HealthPrefString = "Health";
    static inline const std::string SpeedPrefString = "Speed";
    static constexpr int kCashPrice = 1000;
    /// How long the confirmation replaces the upgrade arrows.
    static constexpr float kConfirmSeconds = 1.25f;

    // [SECTION] Scene data, per stat: level label, cash and ad price tags, arrows, confirmation
    engine::Ref<engine::Text> updateLvlTxt_Charm;
    Obj PriceTag_Charm_Cash;
    Obj PriceTag_Charm_Ad;
    Obj UpdateIt_Charm;
    Obj UpdateDoneAnim_Charm;
    engine::Ref<engine::Text> updateLvlTxt_Health;
    Obj PriceTag_Health_Cash;
    Obj PriceTag_Health_Ad;
    Obj UpdateIt_Health;
    Obj UpdateDoneAnim_Health;
    engine::Ref<engine::Text> updateLvlTxt_Speed;
    Obj PriceTag_Speed_Cash;
    Obj PriceTag_Speed_Ad;
    Obj UpdateIt_Speed;
    Obj UpdateDoneAnim_Speed;

    // [SECTION] State
    /// The stat of the pending rewarded upgrade: 0 Charm, 1 Health, 2 Speed. Kept after a reward.
    int upgradeId = 0;

    /// Creates the keys that are missing, then shows the tags and levels.
    void Start() override;
    /// Cash paid or spent elsewhere (the key chest, the wheel) sets the tags again, so a tag never
    /// shows the ad while a press would charge cash, or the reverse.
    void Update() override;

    // [SECTION] Bound to the upgrade buttons
    /// The cash is read at the press: the one cash purchase only when the stat was never bought
    /// with cash and the player holds the price now; otherwise a rewarded advertisement.
    void UpdateCharm();
    void UpdateHealth();
    void UpdateSpeed();

    /// The reward of an `Upgrade` advertisement: upgrades the stat of `upgradeId`.
    void AwardUpgrade();

    /// Per stat, the cash tag while a cash purchase is open and affordable, else the ad tag.
    void SetPriceTags();
    /// Each label shows "Lvl. " and the stored level.
    void SetAllUpgradesTexts();

    int GetPref_Charm() const;
    int GetPref_Health() const;
    int GetPref_Speed() const;
    /// One level more, and the confirmation for kConfirmSeconds (restarted by a second upgrade).
    void UpgradePref_Charm();
    void UpgradePref_Health();
    void UpgradePref_Speed();
    /// Ends the confirmation: arrows back, label shows the new level.
    void ResetUpgradeArrowsDisplay_Charm();
    void ResetUpgradeArrowsDisplay_Health();
    void ResetUpgradeArrowsDisplay_Speed();

    /// The references the scene must set, one line per missing one, for the asset checker.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    /// The cash the tags were last set for.
    int tagsCash_ = -1;
    void Upgrade(int id);
    void UpgradePref(int id);
    void ResetUpgradeArrowsDisplay(int id);
};

} // namespace game
