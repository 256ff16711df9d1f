// The stat upgrades on the start panel and the skin and hair store behind its shop button, as the
// level HUD places them: cash once per stat, then rewarded ads; the store's buttons and model
// following the saved unlock flags, unlocks bought for cash.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/PlayersPrefs.h"
#include "game/economy/StoreHandler.h"
#include "game/economy/UpgradesManager.h"
#include "game/services/Data_GF.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace game::hudtest {
namespace {

using ::testing::HasSubstr;

// The same store that PlayersPrefs works on, so a test can write raw keys such as "Charm" or
// "SelectedHairs" before the HUD is built and read back what the game saved.
engine::PrefsStore& Store() {
    return PlayersPrefs::Store();
}

// [SECTION] Stat upgrades

class UpgradesTest : public HudTest {
  protected:
    // The cash is saved before the HUD is built, so the first tags are set from it. Levels or
    // OnCash flags that a test wants preset must also be written before this call, since the
    // manager creates its missing keys in these frames.
    void Spawn(int cash) {
        PlayersPrefs::SetCash(cash);
        SpawnHud();
        rt.Step(); // the HUD's first frame enables the upgrades
        rt.Step(); // their own first frame
        up = UpgradesManager::Instance();
        ASSERT_NE(up, nullptr);
    }
    void PressStat(const std::string& stat) { Press("HUD/InitInstPanel/Upgrades/Upgrade" + stat); }
    // Per stat (Charm, Health, Speed): the cash tag is the one shown.
    std::vector<bool> CashTags() {
        return {up->PriceTag_Charm_Cash->ActiveSelf(), up->PriceTag_Health_Cash->ActiveSelf(),
                up->PriceTag_Speed_Cash->ActiveSelf()};
    }
    // Same order as CashTags. A stat shows one tag or the other, so in the tests below the two
    // lists are opposites.
    std::vector<bool> AdTags() {
        return {up->PriceTag_Charm_Ad->ActiveSelf(), up->PriceTag_Health_Ad->ActiveSelf(),
                up->PriceTag_Speed_Ad->ActiveSelf()};
    }
    UpgradesManager* up = nullptr;
};

TEST_F(UpgradesTest, TheHudsFirstFrameEnablesThemAndTheyCreateTheirKeys) {
    PlayersPrefs::SetCash(0);
    // Spawn is not used here because it runs the frames itself. Before the first step the manager
    // is still disabled and its keys do not exist yet.
    SpawnHud();
    auto* manager = At("HUD").GetComponent<UpgradesManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsEnabled()) << "the scene leaves it to the HUD";
    EXPECT_FALSE(Store().HasKey("Charm"));
    rt.Step();
    rt.Step();
    EXPECT_TRUE(manager->IsEnabled());
    // The default of -1 tells a key that was never created from one saved with a real value.
    for (const char* key : {"Charm", "Health", "Speed"}) EXPECT_EQ(Store().GetInt(key, -1), 1) << key;
    for (const char* key : {"OnCashCharmOnce", "OnCashHealthOnce", "OnCashSpeedOnce"})
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    EXPECT_EQ(manager->updateLvlTxt_Health->text, "Lvl. 1");
    // Saved levels are shown as they are, not recreated.
    Store().SetInt("Speed", 7);
    // Called directly, so the label follows the saved level without another frame.
    manager->SetAllUpgradesTexts();
    EXPECT_EQ(manager->updateLvlTxt_Speed->text, "Lvl. 7");
}

TEST_F(UpgradesTest, TheFirstCashPurchaseChargesAndEveryTagFollowsTheCashLeft) {
    Spawn(1500);
    EXPECT_EQ(CashTags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(AdTags(), (std::vector<bool>{false, false, false}));
    PressStat("Charm");
    // The price is 1000: 1500 - 1000 = 500. Charm has now used its cash offer, while Health and
    // Speed keep theirs but cannot be paid from 500.
    EXPECT_EQ(PlayersPrefs::GetCash(), 500);
    EXPECT_EQ(up->GetPref_Charm(), 2);
    EXPECT_EQ(Store().GetInt("OnCashCharmOnce", 0), 1);
    EXPECT_EQ(CashTags(), (std::vector<bool>{false, false, false})) << "500 left: no stat is affordable";
    EXPECT_EQ(AdTags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Ui().CashValue->text, "500") << "the HUD's cash follows the charge";
    // The confirmation replaces the arrows; the label moves on when it ends.
    EXPECT_TRUE(up->UpdateDoneAnim_Charm->ActiveSelf());
    EXPECT_FALSE(up->UpdateIt_Charm->ActiveSelf());
    // The saved level is already 2 here; only the label waits for the confirmation to end.
    EXPECT_EQ(up->updateLvlTxt_Charm->text, "Lvl. 1");
    // Longer than the confirmation lasts. The test with two rewards finds it still running after
    // 1.0 s and finished after 1.35 s.
    rt.RunSeconds(1.3);
    EXPECT_FALSE(up->UpdateDoneAnim_Charm->ActiveSelf());
    EXPECT_TRUE(up->UpdateIt_Charm->ActiveSelf());
    EXPECT_EQ(up->updateLvlTxt_Charm->text, "Lvl. 2");
}

TEST_F(UpgradesTest, APressPaysCashOnlyForAnOpenOfferTheCashCovers) {
    struct Case { const char* stat; int once; int cash; bool byCash; };
    // Exactly 1000 is enough and 999 is not. With the once flag at 1, even 5000 in cash leads to
    // an ad, and so does an empty purse.
    for (Case c : {Case{"Charm", 0, 1000, true}, Case{"Health", 0, 999, false}, Case{"Speed", 1, 5000, false},
                   Case{"Health", 1, 0, false}}) {
        SCOPED_TRACE(std::string(c.stat) + " once " + std::to_string(c.once) + " cash " + std::to_string(c.cash));
        const std::string once = std::string("OnCash") + c.stat + "Once";
        // Written before Spawn, so the manager finds these values instead of creating its
        // defaults.
        Store().SetInt(once, c.once);
        Store().SetInt(c.stat, 3);
        // A marker that no upgrade asks for: if it is still there after the press, no ad was
        // requested.
        Data_GF::RewardAdType = RewardedAdType::Wings;
        Spawn(c.cash);
        PressStat(c.stat);
        if (c.byCash) {
            // The exact price leaves nothing, 1000 - 1000 = 0, and the level goes from 3 to 4 at
            // once, with no reward to wait for.
            EXPECT_EQ(PlayersPrefs::GetCash(), c.cash - 1000);
            EXPECT_EQ(Store().GetInt(c.stat, 0), 4);
            EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "no advertisement asked for";
        } else {
            // Asking for the ad changes neither the cash, the level nor the once flag; only the
            // requested reward type moves.
            EXPECT_EQ(PlayersPrefs::GetCash(), c.cash);
            EXPECT_EQ(Store().GetInt(c.stat, 0), 3) << "the upgrade waits for the reward";
            EXPECT_EQ(Store().GetInt(once, -1), c.once);
            EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Upgrade);
        }
        // Each case needs a manager that starts from its own saved values, so the HUD is torn down
        // before the next Spawn.
        engine::Destroy(root);
        rt.Step();
    }
}

TEST_F(UpgradesTest, ThePressReadsTheCashSavedNowNotWhenTheTagsWereSet) {
    Spawn(1500);
    ASSERT_EQ(CashTags(), (std::vector<bool>{true, true, true}));
    // Spent elsewhere after the tags were set: no charge into the red.
    PlayersPrefs::SetCash(400);
    // No step is run between the change of cash and this press. A frame would refresh the tags,
    // and the press would no longer meet a tag that is out of date.
    PressStat("Health");
    EXPECT_EQ(PlayersPrefs::GetCash(), 400);
    EXPECT_EQ(up->GetPref_Health(), 1);
    EXPECT_EQ(Store().GetInt("OnCashHealthOnce", -1), 0) << "the cash offer stays open";
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Upgrade);
    // Id 1 is Health, as id 2 is Speed in the test of two quick rewards. AwardUpgrade uses this id
    // to pick the stat.
    EXPECT_EQ(up->upgradeId, 1);
    EXPECT_TRUE(up->PriceTag_Health_Ad->ActiveSelf()) << "the tag shows what the press cost";
    PlayersPrefs::SetCash(0);
    // Earned elsewhere (a chest box) after the tags showed the ad: the open offer takes the cash.
    PlayersPrefs::AddCash(1200);
    PressStat("Speed");
    // 0 + 1200 - 1000 = 200, although the tag still offered the ad: the saved cash and the open
    // offer decide, not the tag.
    EXPECT_EQ(PlayersPrefs::GetCash(), 200);
    EXPECT_EQ(up->GetPref_Speed(), 2);
    EXPECT_EQ(Store().GetInt("OnCashSpeedOnce", 0), 1);
}

TEST_F(UpgradesTest, TheTagsFollowCashPaidOrSpentElsewhereByTheNextFrame) {
    // Marks Speed's cash offer as used before the HUD is built, so its tag must stay on the ad
    // however much cash comes in.
    Store().SetInt("OnCashSpeedOnce", 1);
    Spawn(0);
    EXPECT_EQ(CashTags(), (std::vector<bool>{false, false, false}));
    PlayersPrefs::AddCash(1200); // a chest box, say
    // One frame is enough for the tags to notice the new cash; no press or direct call is needed.
    // 1200 covers the price of 1000, and 300 further down does not.
    rt.Step();
    EXPECT_EQ(CashTags(), (std::vector<bool>{true, true, false})) << "Speed was bought with cash before";
    EXPECT_EQ(AdTags(), (std::vector<bool>{false, false, true}));
    PlayersPrefs::SetCash(300);
    rt.Step();
    EXPECT_EQ(CashTags(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(AdTags(), (std::vector<bool>{true, true, true}));
}

TEST_F(UpgradesTest, TheRewardUpgradesTheLastRequestedStat) {
    StartNamedEvents();
    Spawn(0);
    // Two requests share one upgradeId, so Speed overwrites Charm and the single reward raises
    // Speed alone, from 1 to 2.
    PressStat("Charm");
    PressStat("Speed");
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(up->GetPref_Charm(), 1);
    EXPECT_EQ(up->GetPref_Speed(), 2);
    EXPECT_THAT(RewardEvents(), ::testing::Contains(std::pair<std::string, std::string>{"named", "Rewarded_AwardUpgrade"}));
    // An id that names no stat changes nothing.
    up->upgradeId = 3;
    up->AwardUpgrade();
    // The sum stays at 4, as it was before the call: Charm 1, Health 1 and Speed 2.
    EXPECT_EQ(up->GetPref_Charm() + up->GetPref_Health() + up->GetPref_Speed(), 1 + 1 + 2);
}

TEST_F(UpgradesTest, TwoRewardsInAQuickRowRaiseByTwoAndTheConfirmationRunsFromTheSecond) {
    Spawn(0);
    // Sets the stat directly, so the awards can be timed without going through a button and an ad.
    up->upgradeId = 2;
    up->AwardUpgrade();
    rt.RunSeconds(1.0);
    up->AwardUpgrade();
    // Each award saves its level at once, 1 + 1 + 1 = 3, even though the first confirmation had
    // not ended when the second began.
    EXPECT_EQ(up->GetPref_Speed(), 3);
    rt.RunSeconds(1.0); // 2.0 s after the first, 1.0 s after the second
    EXPECT_TRUE(up->UpdateDoneAnim_Speed->ActiveSelf()) << "the first upgrade's end was cancelled";
    EXPECT_FALSE(up->UpdateIt_Speed->ActiveSelf());
    // Now 1.35 s after the second award, so its own confirmation ends and the label jumps straight
    // to the final level.
    rt.RunSeconds(0.35);
    EXPECT_FALSE(up->UpdateDoneAnim_Speed->ActiveSelf());
    EXPECT_EQ(up->updateLvlTxt_Speed->text, "Lvl. 3");
}

TEST_F(UpgradesTest, TheAssetCheckerNamesAMissingRowObject) {
    Spawn(0);
    EXPECT_THAT(up->SceneDataProblems(), ::testing::IsEmpty());
    // An empty reference is what the manager would hold if the scene did not set the object.
    up->PriceTag_Health_Ad = {};
    up->updateLvlTxt_Speed = {};
    // ElementsAre allows these two lines and no others, in this order, so a complaint about an
    // object that is set would fail as well.
    EXPECT_THAT(up->SceneDataProblems(), ::testing::ElementsAre(HasSubstr("PriceTag_Health_Ad is not set"),
                                                                HasSubstr("updateLvlTxt_Speed is not set")));
}

// [SECTION] Store

class StoreTest : public HudTest {
  protected:
    // Runs a single frame for the HUD. The store is still inactive then and gets its own first
    // frame in Open.
    void Spawn(int cash = 0) {
        PlayersPrefs::SetCash(cash);
        SpawnHud();
        rt.Step();
    }
    // Needs a HUD from Spawn. Whatever the store should read, flags, selections or cash, has to be
    // saved before this call, because the store fills its buttons and models as it opens.
    void Open() {
        Press("HUD/InitInstPanel/ShopBtn");
        rt.Step(); // the store's first frame
        store = At("Store").GetComponent<StoreHandler>();
        ASSERT_NE(store, nullptr);
    }
    // Both signs have to agree: the button takes presses and its lock, child 2, is hidden. A
    // button with only one of them counts as locked.
    static bool Usable(const engine::Ref<engine::SceneObject>& button) {
        return button->GetComponent<engine::Button>()->interactable && !button->Child(2)->ActiveSelf();
    }
    // The items whose buttons are usable, whose model shows and whose button is marked.
    static std::vector<int> UsableItems(const ObjectProperties& g) {
        // Filled in rising order, so the tests can compare with plain lists such as {0, 2}.
        std::vector<int> out;
        for (size_t i = 0; i < g._buttonsObject.size(); ++i)
            if (Usable(g._buttonsObject[i])) out.push_back(static_cast<int>(i));
        return out;
    }
    // Walks the models and not the buttons, as the two lists have lengths of their own.
    static std::vector<int> Shown(const ObjectProperties& g) {
        std::vector<int> out;
        for (size_t i = 0; i < g._3dObject.size(); ++i)
            if (g._3dObject[i]->ActiveSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Child 1 of a button is its selection mark.
    static std::vector<int> Marked(const ObjectProperties& g) {
        std::vector<int> out;
        for (size_t i = 0; i < g._buttonsObject.size(); ++i)
            if (g._buttonsObject[i]->Child(1)->ActiveSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    StoreHandler* store = nullptr;
};

TEST_F(StoreTest, TheShopButtonOpensTheStoreOverTheHudAndBackClosesIt) {
    Spawn();
    auto* hudCanvas = At("HUD").GetComponent<engine::Canvas>();
    // Remembered before the store opens, so the end of the test can check that the very same
    // camera is in use again.
    engine::Camera* levelView = engine::Camera::Current();
    EXPECT_FALSE(At("Store").ActiveSelf());
    Open();
    EXPECT_TRUE(At("Store").ActiveSelf());
    EXPECT_FALSE(hudCanvas->IsEnabled()) << "the start panel takes no touches under the store";
    // A fatal check, because the next line reads the camera's object.
    ASSERT_NE(engine::Camera::Current(), nullptr);
    EXPECT_EQ(engine::Camera::Current()->GetObject().name, "StoreCam");
    Press("Store/StoreCanvas/BackBtn");
    EXPECT_FALSE(At("Store").ActiveSelf());
    EXPECT_TRUE(hudCanvas->IsEnabled());
    EXPECT_EQ(engine::Camera::Current(), levelView);
}

TEST_F(StoreTest, WithNothingSavedOnlyItemZeroIsUsableAndTheSavedSelectionsShow) {
    Spawn();
    Open();
    // No unlock flag was written, so item 0 is usable by default and needs no saved status.
    EXPECT_EQ(UsableItems(store->Skins), std::vector<int>{0});
    EXPECT_EQ(UsableItems(store->Hairs), std::vector<int>{0});
    EXPECT_EQ(Shown(store->Skins), std::vector<int>{0});
    EXPECT_EQ(Shown(store->Hairs), std::vector<int>{0});
    EXPECT_EQ(Marked(store->Skins), std::vector<int>{0});
    EXPECT_TRUE(store->AllObjects[0]->ActiveSelf());
    EXPECT_FALSE(store->AllObjects[1]->ActiveSelf());
    // The price of 1000 in the short form that the store uses for amounts.
    EXPECT_EQ(At("Store/StoreCanvas/SkinsPage/UnlockRandom/Price/Value").GetComponent<engine::Text>()->text, "1.0k");
}

TEST_F(StoreTest, ButtonsAndModelFollowTheSavedFlagsAndSelectionWhichShowingNeverWrites) {
    // One skin and one hairstyle are unlocked. Hairstyle 1 gets an explicit 0, which must count as
    // locked just as a missing flag does.
    PlayersPrefs::SetSkinStatus(2, 1);
    PlayersPrefs::SetHairStatus(4, 1);
    PlayersPrefs::SetHairStatus(1, 0);
    Store().SetInt("SelectedHairs", 4);
    Spawn();
    Open();
    EXPECT_EQ(UsableItems(store->Skins), (std::vector<int>{0, 2}));
    EXPECT_EQ(UsableItems(store->Hairs), (std::vector<int>{0, 4}));
    EXPECT_EQ(Shown(store->Hairs), std::vector<int>{4});
    Press("Store/StoreCanvas/SkinsPage/Skin2");
    EXPECT_EQ(Shown(store->Skins), std::vector<int>{2});
    EXPECT_EQ(Marked(store->Skins), std::vector<int>{2});
    // Pressing Skin2 only changes what is shown, so the key must still be missing afterwards.
    EXPECT_FALSE(Store().HasKey("SelectedSkins")) << "the selection is read, never written";
    // A locked item's button takes no press.
    std::string why;
    // Calls the UI system directly for its return value: false means that the button did not take
    // the press.
    EXPECT_FALSE(engine::UiSystem::Press(At("Store/StoreCanvas/SkinsPage/Skin3"), &why));
    EXPECT_EQ(Shown(store->Skins), std::vector<int>{2});
    // The hair page: shown alone, both groups back on the saved selections.
    Press("Store/StoreCanvas/HairTab");
    EXPECT_FALSE(store->AllObjects[0]->ActiveSelf());
    EXPECT_TRUE(store->AllObjects[1]->ActiveSelf());
    // Skin 2 was only a preview. Changing the page goes back to the selections: 0 for the skins,
    // where nothing is saved, and the saved 4 for the hair.
    EXPECT_EQ(Shown(store->Skins), std::vector<int>{0});
    EXPECT_EQ(Shown(store->Hairs), std::vector<int>{4});
}

TEST_F(StoreTest, UnlocksPickOnlyLockedItemsAndStopWhenNoneIsLeft) {
    engine::Random::Seed(3);
    Spawn();
    Open();
    // The number of unlocks follows from the scene's list, so the test still holds when skins are
    // added.
    const int skins = static_cast<int>(store->Skins._3dObject.size());
    engine::LogCapture log;
    std::set<int> unlocked;
    // Starts at 1 because item 0 is already usable, which leaves skins - 1 items to unlock.
    for (int i = 1; i < skins; ++i) {
        // Called without the button and with no cash saved: the method itself asks for no payment.
        // The price is taken when the UnlockRandom button is pressed.
        store->UnlockRandomSkin();
        // RandomNum is a position in LockedSkins and not a skin number. The list still holds the
        // picked skin after the call, so the lookup gives the skin just unlocked.
        unlocked.insert(store->LockedSkins[static_cast<size_t>(store->RandomNum)]);
        // A set ignores duplicates, so its size equals i only if every unlock so far picked a
        // different skin.
        EXPECT_EQ(static_cast<int>(unlocked.size()), i) << "unlock " << i << " found a new skin";
    }
    EXPECT_EQ(static_cast<int>(UsableItems(store->Skins).size()), skins);
    EXPECT_EQ(log.Count("RandomSkins is "), skins - 1);
    // Emptied so that the next check sees only what the extra call logs.
    log.Clear();
    store->UnlockRandomSkin();
    EXPECT_FALSE(log.Contains("RandomSkins is ")) << "nothing left to unlock, nothing logged";
    EXPECT_THAT(store->LockedSkins, ::testing::IsEmpty());
    // The hairstyles have their own flags.
    EXPECT_EQ(UsableItems(store->Hairs), std::vector<int>{0});
    store->UnlockRandomHairs();
    // Item 0 plus the one hairstyle just unlocked. Unlocking all the skins did not touch the hair
    // flags.
    EXPECT_EQ(UsableItems(store->Hairs).size(), 2u);
    EXPECT_TRUE(log.Contains("RandomHairs is "));
}

TEST_F(StoreTest, AnUnlockCostsItsPriceAgainstTheCashSavedAtThePress) {
    engine::Random::Seed(5);
    Spawn(1500);
    Open();
    EXPECT_EQ(At("Store/StoreCanvas/Cash/Value").GetComponent<engine::Text>()->text, "1.5k");
    // Spent elsewhere while the store was open: refused, nothing charged.
    PlayersPrefs::SetCash(999);
    // 999 is one short of the price. The 1500 that the store showed when it opened must not count.
    Press("Store/StoreCanvas/SkinsPage/UnlockRandom");
    EXPECT_EQ(PlayersPrefs::GetCash(), 999);
    EXPECT_EQ(UsableItems(store->Skins), std::vector<int>{0});
    PlayersPrefs::SetCash(2100);
    Press("Store/StoreCanvas/SkinsPage/UnlockRandom");
    // 2100 - 1000 = 1100.
    EXPECT_EQ(PlayersPrefs::GetCash(), 1100);
    const std::vector<int> usable = UsableItems(store->Skins);
    // A fatal check, because usable[1] is read next. The list is in rising order and item 0 is
    // always in it here, so usable[1] is the new skin.
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(Shown(store->Skins), std::vector<int>{usable[1]}) << "the new skin is shown";
    EXPECT_EQ(PlayersPrefs::GetSkinStatus(usable[1]), 1);
    EXPECT_EQ(At("Store/StoreCanvas/Cash/Value").GetComponent<engine::Text>()->text, "1.1k");
    // With every hairstyle unlocked nothing is charged.
    for (int n = 1; n < static_cast<int>(store->Hairs._3dObject.size()); ++n) PlayersPrefs::SetHairStatus(n, 1);
    Press("Store/StoreCanvas/HairTab");
    Press("Store/StoreCanvas/HairsPage/UnlockRandom");
    // 1100 would cover the price, so only the lack of a locked hairstyle can have prevented the
    // charge.
    EXPECT_EQ(PlayersPrefs::GetCash(), 1100);
}

TEST_F(StoreTest, PagesAndItemsOutsideTheListsAreRefusedWithALogLine) {
    Spawn();
    Open();
    // Two pages have the indexes 0 and 1, so 2 is the first one past the end. The refusal must
    // leave the current page alone.
    engine::test::ExpectErrorLine("ShowObject(2) with 2 pages");
    store->ShowObject(2);
    EXPECT_TRUE(store->AllObjects[0]->ActiveSelf()) << "the page shown stays";
    engine::test::ExpectErrorLine("no hairstyle 9 among 6 models");
    // Unlike a bad page, a bad hairstyle is not simply ignored: with six models, 0 to 5, number 9
    // falls back to item 0.
    store->ShowHairs(9);
    EXPECT_EQ(Shown(store->Hairs), std::vector<int>{0}) << "the default is worn instead";
    engine::test::ExpectErrorLine("ShowObject(-1)");
    store->ShowObject(-1);
    EXPECT_TRUE(store->AllObjects[0]->ActiveSelf());
}

// A store whose scene lists three models and two buttons for its skins.
class MismatchedStoreTest : public HudTest {
  protected:
    // Builds the store by hand in the active scene, without the level HUD. It is done in the
    // constructor, so the lists are filled before the first frame of any test runs.
    MismatchedStoreTest() {
        auto* o = Active().CreateObject("Store");
        store = o->AddComponent<StoreHandler>();
        for (int i = 0; i < 3; ++i) store->Skins._3dObject.emplace_back(Active().CreateObject("Model" + std::to_string(i), o));
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* b = Active().CreateObject("Button" + std::to_string(i), o);
            b->AddComponent<engine::Button>()->interactable = false;
            // The order of the children matters, since they are found by index: 1 is the selection
            // mark and 2 the lock.
            for (const char* child : {"Look", "Selected", "Lock"}) Active().CreateObject(child, b);
            store->Skins._buttonsObject.emplace_back(b);
        }
        // The hair group gets the same references, so both groups point at the same models and
        // buttons and have the same mismatch.
        store->Hairs = store->Skins;
        store->AllObjects.emplace_back(Active().CreateObject("Page", o));
    }
    StoreHandler* store = nullptr;
};

TEST_F(MismatchedStoreTest, AModelWithoutAButtonIsShownAndUnlockedWithoutAnyIndexPastTheButtons) {
    // Lets the store run its first frame before the flags are changed.
    rt.Step();
    // Skin 0 is usable by default and skin 1 is unlocked here, so the random pick has a single
    // candidate and needs no seed.
    PlayersPrefs::SetSkinStatus(1, 1);
    store->UnlockRandomSkin(); // only skin 2 is locked: it has a model and no button
    EXPECT_EQ(PlayersPrefs::GetSkinStatus(2), 1);
    store->ShowSkins(2);
    EXPECT_TRUE(store->Skins._3dObject[2]->ActiveSelf());
    EXPECT_FALSE(store->Skins._3dObject[0]->ActiveSelf());
    // Skin 2 has no button to mark, and the marks of the other two must not stay on or move to a
    // wrong button.
    for (auto& b : store->Skins._buttonsObject) EXPECT_FALSE(b->Child(1)->ActiveSelf());
    // Contains, not an exact list, because the hair group holds the same uneven lists and may be
    // reported too.
    EXPECT_THAT(store->SceneDataProblems(),
                ::testing::Contains(HasSubstr("Skins has 3 models in _3dObject and 2 buttons in _buttonsObject")));
}

TEST_F(MismatchedStoreTest, TheAssetCheckerReportsTheMismatchInASceneFile) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("store_check_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the checker reads it.
    std::ofstream(dir / "scenes" / "build.json") << R"([{"index": 0, "name": "Shop", "file": "shop.json"}])";
    // The skins have two models and one button and the price is 0, two faults to be found. The
    // hair has one of each, to show that a matching group is left out of the report.
    std::ofstream(dir / "scenes" / "shop.json") << R"({"scene": "Shop", "objects": [
      {"name": "Store", "components": [{"type": "StoreHandler", "UnlockPrice": 0,
        "Skins": {"_3dObject": [{"ref": "m0"}, {"ref": "m1"}], "_buttonsObject": [{"ref": "b0"}]},
        "Hairs": {"_3dObject": [{"ref": "m0"}], "_buttonsObject": [{"ref": "b0"}]},
        "AllObjects": [{"ref": "m0"}]}],
       "children": [{"name": "M0", "id": "m0"}, {"name": "M1", "id": "m1"},
                    {"name": "B0", "id": "b0", "components": [{"type": "Button"}],
                     "children": [{"name": "Look"}, {"name": "Selected"}, {"name": "Lock"}]}]}]})";
    std::vector<std::string> lines;
    // The checker gets only the directory and hands each line to the callback, so this covers the
    // path from the JSON text to the report and not the store built by the fixture.
    engine::CheckAllAssets(dir.string(), [&](const std::string& line) { lines.push_back(line); });
    // The lines are already copied, so the directory can go before the checks and is not left
    // behind by a failing one.
    fs::remove_all(dir);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Skins has 2 models in _3dObject and 1 buttons in _buttonsObject")));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("UnlockPrice is 0")));
    // One model and one button match, so no line may name the hair lists.
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains(HasSubstr("Hairs has"))));
}

} // namespace
} // namespace game::hudtest
