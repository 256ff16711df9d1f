// The key chest and the settings' rating screen, as the level HUD places them: a key per
// completed level, the chest at three keys, boxes paying cash, new keys only for a watched
// rewarded ad; the stars reported and the review asked for at four and five.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/core/PlayersPrefs.h"
#include "game/economy/KeyManager.h"
#include "game/economy/RateUsHandler.h"
#include "game/economy/ReviewManger.h"
#include "game/services/Data_GF.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/TestLog.h"

#include <algorithm>

namespace game::hudtest {
namespace {

// Spawn fixes the saved keys and cash before the HUD exists. The tests then press boxes by their
// scene path or call the chest directly, and compare the saved values with what the panel shows.
class KeyChestTest : public HudTest {
  protected:
    // Keys and cash are written before SpawnHud, so the chest already finds them in the frame that
    // follows. The function has to stay void, because ASSERT_NE returns without a value when it
    // fails.
    void Spawn(int keys) {
        PlayersPrefs::SetKeys(keys);
        PlayersPrefs::SetCash(0);
        SpawnHud();
        rt.Step();
        chest = KeyManager::Instance();
        ASSERT_NE(chest, nullptr);
    }
    bool PanelOpen() { return chest->Panel->ActiveSelf(); }
    // A slot counts as filled when its first child is active; whether the slot itself is active is
    // not looked at.
    int KeyIcons() {
        int n = 0;
        for (auto& slot : chest->KeysBase) n += slot->Child(0)->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Goes through the button in the scene, unlike a direct call to chest->Openbox, which also
    // gets past a greyed-out button.
    void OpenBox(int i) { Press("HUD/KeyChest/Panel/Card/Boxes/Box" + std::to_string(i)); }
    std::string BoxText(int i) { return chest->RewardedText[static_cast<size_t>(i)]->text; }

    KeyManager* chest = nullptr;
};

TEST_F(KeyChestTest, TheChestOpensAtLevelStartOnlyWithThreeKeys) {
    struct Case { int keys; bool open; int icons; };
    // Five keys still light three icons, since there are only three slots. For the closed cases
    // the icon count is a filler and is not compared.
    for (Case c : {Case{0, false, 0}, Case{2, false, 0}, Case{3, true, 3}, Case{5, true, 3}}) {
        SCOPED_TRACE(c.keys);
        Spawn(c.keys);
        EXPECT_EQ(PanelOpen(), c.open);
        if (c.open) {
            EXPECT_EQ(KeyIcons(), c.icons);
        }
        // The next case spawns a HUD of its own, so this one is destroyed and a frame run before
        // Spawn asks for the chest instance again.
        engine::Destroy(root);
        rt.Step();
    }
}

TEST_F(KeyChestTest, EachCompletedLevelGivesOneKeyAndTheThirdOpensTheChest) {
    Spawn(2);
    EXPECT_FALSE(PanelOpen());
    // Showing the panel is what grants the key: 2 + 1 = 3, which is enough to open the chest at
    // once.
    Ui().CompletePanel->SetActive(true);
    EXPECT_EQ(PlayersPrefs::GetKeys(), 3);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(KeyIcons(), 3);
    // The screen shown again in the same level gives no second key.
    Ui().CompletePanel->SetActive(false);
    Ui().CompletePanel->SetActive(true);
    EXPECT_EQ(PlayersPrefs::GetKeys(), 3);
}

TEST_F(KeyChestTest, ThreeKeysOpenThreeBoxesForCashThenTheOfferShows) {
    // A fixed seed repeats the same rewards on every run; the checks need only the allowed range,
    // not particular amounts.
    engine::Random::Seed(7);
    Spawn(3);
    int paid = 0;
    // The boxes are taken out of order, so a chest that opened "the next box" instead of the one
    // pressed would fail. The cash difference around each press isolates that box's payment.
    for (int box : {0, 4, 2}) {
        const int before = PlayersPrefs::GetCash();
        OpenBox(box);
        const int got = PlayersPrefs::GetCash() - before;
        EXPECT_GE(got, KeyManager::kMinReward);
        EXPECT_LE(got, KeyManager::kMaxReward);
        EXPECT_EQ(BoxText(box), std::to_string(got));
        EXPECT_EQ(chest->selectedReward, got);
        // Child 0 of a box is its opened look and child 1 its closed look; exactly one of them may
        // be active.
        EXPECT_TRUE(chest->AllBox[static_cast<size_t>(box)]->Child(0)->ActiveSelf()) << "opened look";
        EXPECT_FALSE(chest->AllBox[static_cast<size_t>(box)]->Child(1)->ActiveSelf());
        paid += got;
    }
    EXPECT_EQ(PlayersPrefs::GetCash(), paid);
    EXPECT_EQ(PlayersPrefs::GetKeys(), 0);
    EXPECT_EQ(KeyIcons(), 0);
    EXPECT_TRUE(chest->VideoButton->ActiveSelf());

    // Without keys a box stays shut and pays nothing.
    OpenBox(1);
    // Box 1 was not among the three opened above, so it is the missing key that stops it and not
    // an earlier opening.
    EXPECT_EQ(PlayersPrefs::GetCash(), paid);
    EXPECT_FALSE(chest->AllBox[1]->Child(0)->ActiveSelf());
}

TEST_F(KeyChestTest, AnOpenedBoxOrABoxOutsideTheListSpendsNoKey) {
    Spawn(3);
    OpenBox(0);
    // Taken after the first box has paid, so any later change would come from the refused calls.
    const int cash = PlayersPrefs::GetCash();
    chest->Openbox(0); // the button is greyed out, but a call from data still arrives
    // The expected line is announced before the call that logs it. With six boxes the valid
    // indexes are 0 to 5, so 6 is the first one past the end.
    engine::test::ExpectErrorLine("Openbox(6) with 6 boxes");
    chest->Openbox(6);
    engine::test::ExpectErrorLine("Openbox(-1) with 6 boxes");
    chest->Openbox(-1);
    // Only the first box was paid for: 3 - 1 = 2. The repeated box and the two bad indexes cost
    // nothing.
    EXPECT_EQ(PlayersPrefs::GetKeys(), 2);
    EXPECT_EQ(PlayersPrefs::GetCash(), cash);
}

TEST_F(KeyChestTest, NewKeysComeOnlyWithTheRewardOfTheWatchedAd) {
    StartNamedEvents();
    Spawn(1);
    // ShowKeyPanel checks the saved count itself, so calling it with one key does not force the
    // panel open.
    chest->ShowKeyPanel(); // below three keys: stays shut
    EXPECT_FALSE(PanelOpen());
    PlayersPrefs::SetKeys(3);
    chest->ShowKeyPanel();
    for (int box : {0, 1, 2}) OpenBox(box);
    ASSERT_TRUE(chest->VideoButton->ActiveSelf());

    Press("HUD/KeyChest/Panel/Card/VideoButton");
    // The press names KeyRefill as the reward that is due, but the saved keys stay at zero until
    // RewardedAdWatched is called below.
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::KeyRefill);
    rt.RunSeconds(1.0);
    EXPECT_EQ(PlayersPrefs::GetKeys(), 0) << "an ad closed early, or none at all, gives no keys";
    EXPECT_TRUE(chest->VideoButton->ActiveSelf());

    // Plays the part of an ad watched to its end. The refill brings the keys to three, shuts every
    // box again and hides the video button.
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(PlayersPrefs::GetKeys(), 3);
    EXPECT_EQ(KeyIcons(), 3);
    EXPECT_FALSE(chest->VideoButton->ActiveSelf());
    for (auto& box : chest->AllBox) EXPECT_TRUE(box->Child(1)->ActiveSelf()) << "closed again";
    const auto events = RewardEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), std::pair<std::string, std::string>{"named", "Rewarded_KeyRefill"}),
              events.end());
}

TEST_F(KeyChestTest, TheAssetCheckerNamesAChestWhoseListsDoNotMatch) {
    Spawn(0);
    EXPECT_TRUE(chest->SceneDataProblems().empty());
    // Each list loses one entry: RewardedText goes from 6 to 5 and KeysBase from 3 to 2. The
    // problems are expected in that same order.
    chest->RewardedText.pop_back();
    chest->KeysBase.pop_back();
    const std::vector<std::string> problems = chest->SceneDataProblems();
    // A fatal check, because the next lines index problems[0] and problems[1].
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("RewardedText has 5 entries for 6 boxes"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("KeysBase has 2 slots"), std::string::npos) << problems[1];
}

class RateUsTest : public HudTest {
  protected:
    // The screen is reached the way a player reaches it. The settings panel has to be active
    // before its RateUs button can be pressed.
    void SetUp() override {
        StartNamedEvents();
        SpawnHud();
        rt.Step();
        Ui().SettingsPanel->SetActive(true);
        Press("HUD/SettingsPanel/Card/RateUs");
        handler = At("HUD/RateUsScreen").GetComponent<RateUsHandler>();
        ASSERT_NE(handler, nullptr);
    }
    // Keeps only the "named" sink and names that begin with "RateUs_"; rfind with position 0 tests
    // the prefix alone. The order of the reports is kept.
    std::vector<std::string> RateEvents() {
        std::vector<std::string> out;
        for (const auto& [sink, name] : RewardEvents())
            if (sink == "named" && name.rfind("RateUs_", 0) == 0) out.push_back(name);
        return out;
    }

    RateUsHandler* handler = nullptr;
};

TEST_F(RateUsTest, TheSettingsButtonOpensTheScreenInPlaceOfTheSettings) {
    EXPECT_TRUE(At("HUD/RateUsScreen").ActiveSelf());
    EXPECT_FALSE(Ui().SettingsPanel->ActiveSelf());
    EXPECT_FALSE(At("HUD/RateUsCaller").ActiveSelf()) << "the caller hides itself again";
}

TEST_F(RateUsTest, EachStarCountIsReportedAndFourOrFiveAskForAReview) {
    struct Case { int stars; bool review; };
    for (Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        // The cases share one HUD: the log is emptied, the review hidden and the screen shown
        // again, because the previous star closed it.
        log->ClearMemory();
        At("HUD/Review").SetActive(false);
        At("HUD/RateUsScreen").SetActive(true);
        Press("HUD/RateUsScreen/Card/Stars/Star" + std::to_string(c.stars));
        // Star n lights itself and the ones before it, so pressing Star4 must leave four active.
        int lit = 0;
        for (auto& s : handler->AllStars) lit += s->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.stars);
        EXPECT_EQ(handler->rateValue, c.stars);
        EXPECT_TRUE(RateEvents().empty()) << "nothing before the wait";
        // Long enough for the wait to end. The next test presses again after 0.1 s, which is still
        // inside it.
        rt.RunSeconds(0.3);
        std::vector<std::string> expected;
        // The lists are compared in order, so the opened panel must be reported before the stars:
        // four stars give two names, two stars give one.
        if (c.review) expected.push_back("RateUs_Pannel_Opened");
        expected.push_back("RateUs_Stars_" + std::to_string(c.stars));
        std::vector<std::string> got = RateEvents();
        // The review request's own outcome follows; only the screen's reports are compared.
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [](const std::string& n) { return n.rfind("RateUs_Review", 0) == 0 ||
                                                                   n.rfind("RateUs_Error", 0) == 0; }),
                  got.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(At("HUD/Review").ActiveSelf(), c.review);
        EXPECT_FALSE(At("HUD/RateUsScreen").ActiveSelf());
        EXPECT_TRUE(Ui().SettingsPanel->ActiveSelf()) << "the settings come back";
        EXPECT_EQ(prefs->GetInt("RateUsShown", 0), 1);
    }
}

TEST_F(RateUsTest, AChangedMindWithinTheWaitReportsOnce) {
    Press("HUD/RateUsScreen/Card/Stars/Star2");
    rt.RunSeconds(0.1);
    Press("HUD/RateUsScreen/Card/Stars/Star5");
    // Counted from the second press, so only the wait for five stars runs out. The first press
    // must have lost its report by then.
    rt.RunSeconds(0.3);
    const auto events = RateEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("RateUs_Stars_2")), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("RateUs_Stars_5")), 1);
}

} // namespace
} // namespace game::hudtest
