/*
 * Sells level upgrades for three stats and keeps their tags, labels and confirmations in step with
 * the store. Every public method for a single stat passes a row number of kStats to a shared
 * private one, so the stats differ only in their table row. A press goes to Upgrade, which either
 * takes the cash and calls UpgradePref at once or remembers the row and requests an advertisement,
 * after which AwardUpgrade finishes the job. UpgradePref saves the new level and shows the
 * confirmation, and a delayed call restores the arrows and updates the label. Update compares the
 * cash each frame and resets the tags when it has changed.
 */
#include "game/economy/UpgradesManager.h"

#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/services/Data_GF.h"

#include <array>
#include <string>

namespace game {

namespace {

using Obj = UpgradesManager::Obj;

// One row of the HUD: its keys and its scene objects, so the three stats share one code path.
struct Stat {
    const char* name;
    // The address of the key string, not a copy, so building the table does not depend on the
    // string being initialised first.
    const std::string* levelKey;
    const char* onceKey;
    // The name under which the delayed reset is scheduled and cancelled; it must differ per stat,
    // or one stat's upgrade would cancel another's reset.
    const char* resetCall;
    engine::Ref<engine::Text> UpgradesManager::*label;
    Obj UpgradesManager::*cashTag;
    Obj UpgradesManager::*adTag;
    Obj UpgradesManager::*arrows;
    Obj UpgradesManager::*done;
};

using M = UpgradesManager;
// The row order is the id used throughout: 0 Charm, 1 Health, 2 Speed. Moving a row would send the
// buttons and a pending upgradeId to another stat.
const std::array<Stat, 3> kStats = {{
    {"Charm", &M::CharmPrefString, "OnCashCharmOnce", "ResetUpgradeArrowsDisplay_Charm", &M::updateLvlTxt_Charm,
     &M::PriceTag_Charm_Cash, &M::PriceTag_Charm_Ad, &M::UpdateIt_Charm, &M::UpdateDoneAnim_Charm},
    {"Health", &M::HealthPrefString, "OnCashHealthOnce", "ResetUpgradeArrowsDisplay_Health",
     &M::updateLvlTxt_Health, &M::PriceTag_Health_Cash, &M::PriceTag_Health_Ad, &M::UpdateIt_Health,
     &M::UpdateDoneAnim_Health},
    {"Speed", &M::SpeedPrefString, "OnCashSpeedOnce", "ResetUpgradeArrowsDisplay_Speed", &M::updateLvlTxt_Speed,
     &M::PriceTag_Speed_Cash, &M::PriceTag_Speed_Ad, &M::UpdateIt_Speed, &M::UpdateDoneAnim_Speed},
}};

engine::PrefsStore& Store() {
    return PlayersPrefs::Store();
}

// A missing key reads as level 1, the same value Start creates.
int Level(const Stat& s) {
    return Store().GetInt(*s.levelKey, 1);
}

// Both conditions must hold, and the tags and the press share this test, so they follow the same
// rule.
bool CashOfferOpen(const Stat& s) {
    return Store().GetInt(s.onceKey, 0) == 0 && PlayersPrefs::GetCash() >= UpgradesManager::kCashPrice;
}

} // namespace

void UpgradesManager::Start() {
    for (const Stat& s : kStats) {
        // Only missing keys are written, so earlier levels and used cash offers survive a new
        // scene.
        if (!Store().HasKey(*s.levelKey)) Store().SetInt(*s.levelKey, 1);
        if (!Store().HasKey(s.onceKey)) Store().SetInt(s.onceKey, 0);
    }
    SetPriceTags();
    SetAllUpgradesTexts();
}

void UpgradesManager::Update() {
    if (PlayersPrefs::GetCash() != tagsCash_) SetPriceTags();
}

void UpgradesManager::SetPriceTags() {
    // Recorded first, so that Update stays quiet until the cash differs from what these tags were
    // set for.
    tagsCash_ = PlayersPrefs::GetCash();
    for (const Stat& s : kStats) {
        const bool cash = CashOfferOpen(s);
        SetActive(this->*s.cashTag, cash);
        SetActive(this->*s.adTag, !cash);
    }
}

void UpgradesManager::SetAllUpgradesTexts() {
    for (const Stat& s : kStats)
        if (engine::Text* t = (this->*s.label).Get()) t->text = "Lvl. " + std::to_string(Level(s));
}

// The id is used as an index without a check; the three callers pass constants from 0 to 2.
void UpgradesManager::Upgrade(int id) {
    const Stat& s = kStats[static_cast<size_t>(id)];
    // An earlier upgrade's label waits for its confirmation to end, so a quick second press brings
    // it up to date here.
    SetAllUpgradesTexts();
    // The cash is read now, not when the tags were last set: a chest or the wheel may have paid
    // out or spent since, and a charge against an old balance would leave it short.
    if (!CashOfferOpen(s)) {
        // Stored before the request, because AwardUpgrade learns the stat from it. No level
        // changes until the reward arrives.
        upgradeId = id;
        // The tag shows what this press costs.
        SetPriceTags();
        Data_GF::RequestRewardedAd(RewardedAdType::Upgrade);
        return;
    }
    // Set before UpgradePref, whose SetPriceTags reads it. With 2500 cash, 1500 remains, which
    // still covers the price, yet the tag turns to the advertisement because the offer is used.
    Store().SetInt(s.onceKey, 1);
    PlayersPrefs::DeductCash(kCashPrice);
    UpgradePref(id);
}

void UpgradesManager::UpdateCharm() {
    Upgrade(0);
}
void UpgradesManager::UpdateHealth() {
    Upgrade(1);
}
void UpgradesManager::UpdateSpeed() {
    Upgrade(2);
}

void UpgradesManager::AwardUpgrade() {
    // An upgradeId outside the table is ignored here, since UpgradePref indexes without a check.
    if (upgradeId < 0 || upgradeId >= static_cast<int>(kStats.size())) return;
    UpgradePref(upgradeId);
}

void UpgradesManager::UpgradePref(int id) {
    const Stat& s = kStats[static_cast<size_t>(id)];
    Store().SetInt(*s.levelKey, Level(s) + 1);
    SetPriceTags();
    // Without this, an upgrade one second after another would lose its confirmation after 0.25
    // seconds, when the first reset fired. Cancelling gives it the full 1.25 seconds.
    CancelCallAfter(s.resetCall);
    SetActive(this->*s.arrows, false);
    SetActive(this->*s.done, true);
    // The level is already saved; only the label waits for this call. The lambda does the work,
    // while the name lets a later upgrade cancel it.
    CallAfter(s.resetCall, kConfirmSeconds, [this, id] { ResetUpgradeArrowsDisplay(id); });
}

// Updates all three labels, so a stat whose own confirmation is still running may show its new
// level early.
void UpgradesManager::ResetUpgradeArrowsDisplay(int id) {
    const Stat& s = kStats[static_cast<size_t>(id)];
    SetActive(this->*s.arrows, true);
    SetActive(this->*s.done, false);
    SetAllUpgradesTexts();
}

int UpgradesManager::GetPref_Charm() const {
    return Level(kStats[0]);
}
int UpgradesManager::GetPref_Health() const {
    return Level(kStats[1]);
}
int UpgradesManager::GetPref_Speed() const {
    return Level(kStats[2]);
}
void UpgradesManager::UpgradePref_Charm() {
    UpgradePref(0);
}
void UpgradesManager::UpgradePref_Health() {
    UpgradePref(1);
}
void UpgradesManager::UpgradePref_Speed() {
    UpgradePref(2);
}
void UpgradesManager::ResetUpgradeArrowsDisplay_Charm() {
    ResetUpgradeArrowsDisplay(0);
}
void UpgradesManager::ResetUpgradeArrowsDisplay_Health() {
    ResetUpgradeArrowsDisplay(1);
}
void UpgradesManager::ResetUpgradeArrowsDisplay_Speed() {
    ResetUpgradeArrowsDisplay(2);
}

std::vector<std::string> UpgradesManager::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string at = GetObject().Path() + "/UpgradesManager: ";
    for (const Stat& s : kStats) {
        const std::string stat = s.name;
        if (!(this->*s.label).Get()) problems.push_back(at + "updateLvlTxt_" + stat + " is not set");
        // Pairs each member with a name pattern, so a report gives the exact field to set:
        // "PriceTag_{}_Cash" with Charm becomes PriceTag_Charm_Cash.
        const std::pair<Obj UpgradesManager::*, const char*> objects[] = {
            {s.cashTag, "PriceTag_{}_Cash"}, {s.adTag, "PriceTag_{}_Ad"}, {s.arrows, "UpdateIt_{}"},
            {s.done, "UpdateDoneAnim_{}"}};
        for (const auto& [field, pattern] : objects) {
            if ((this->*field).Get()) continue;
            std::string name = pattern;
            // Replaces the two characters of the placeholder. Each pattern must contain it, since
            // replace throws when find has no match.
            name.replace(name.find("{}"), 2, stat);
            problems.push_back(at + name + " is not set");
        }
    }
    return problems;
}

namespace {
// Adds the check during static initialisation; the value itself is not used.
const int kSceneCheck = engine::AddComponentSceneCheck<UpgradesManager>();
} // namespace

MS_REGISTER(UpgradesManager) {
    r.MS_FIELD(updateLvlTxt_Charm)
        .MS_FIELD(PriceTag_Charm_Cash)
        .MS_FIELD(PriceTag_Charm_Ad)
        .MS_FIELD(UpdateIt_Charm)
        .MS_FIELD(UpdateDoneAnim_Charm)
        .MS_FIELD(updateLvlTxt_Health)
        .MS_FIELD(PriceTag_Health_Cash)
        .MS_FIELD(PriceTag_Health_Ad)
        .MS_FIELD(UpdateIt_Health)
        .MS_FIELD(UpdateDoneAnim_Health)
        .MS_FIELD(updateLvlTxt_Speed)
        .MS_FIELD(PriceTag_Speed_Cash)
        .MS_FIELD(PriceTag_Speed_Ad)
        .MS_FIELD(UpdateIt_Speed)
        .MS_FIELD(UpdateDoneAnim_Speed)
        .MS_STATE(upgradeId)
        .MS_METHOD(UpdateCharm)
        .MS_METHOD(UpdateHealth)
        .MS_METHOD(UpdateSpeed)
        .MS_METHOD(AwardUpgrade)
        .MS_METHOD(SetPriceTags)
        .MS_METHOD(SetAllUpgradesTexts)
        .MS_METHOD(GetPref_Charm)
        .MS_METHOD(GetPref_Health)
        .MS_METHOD(GetPref_Speed)
        .MS_METHOD(UpgradePref_Charm)
        .MS_METHOD(UpgradePref_Health)
        .MS_METHOD(UpgradePref_Speed)
        .MS_METHOD(ResetUpgradeArrowsDisplay_Charm)
        .MS_METHOD(ResetUpgradeArrowsDisplay_Health)
        .MS_METHOD(ResetUpgradeArrowsDisplay_Speed);
}

} // namespace game
