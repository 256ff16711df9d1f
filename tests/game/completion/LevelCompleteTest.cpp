// The level-complete screen through the game controller's completion: the reward drawn when the
// panel opens, the multiplier needle and its rewarded advertisement, no-thanks with and without
// the interstitial placement, every game flow, and the rating prompt that defers the flow.

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Services.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SetNeedleX.h"
#include "game/core/UIController.h"
#include "game/levels/babyraise/BabyRaiseInteraction.h"
#include "game/levels/kit/FinishNeedle.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"
#include "tests/game/completion/CompletionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

/// The HUD of a level scene as far as the level-complete screen needs it.
void BuildCompleteHud(engine::Scene& s) {
    engine::SceneObject* hud = s.CreateObject("HUD");
    auto* ui = hud->AddComponent<UIController>();

    engine::SceneObject* rate = s.CreateObject("RateUsPanel", hud);
    rate->SetActive(false);
    ui->RateUsPanel = rate;
    for (int i = 0; i < 5; ++i)
        ui->Stars.push_back(s.CreateObject("Star" + std::to_string(i), rate));

    engine::SceneObject* panel = s.CreateObject("CompletePanel", hud);
    // Switched off before its controller is added, so the fields below are filled in before the
    // first activation. Activation is what draws the reward and writes its text, and the tests
    // depend on that moment.
    panel->SetActive(false);
    ui->CompletePanel = panel;
    auto* lc = panel->AddComponent<LevelCompleteController>();
    // SeedNextReward() draws from the range 0 to 3 to match these three entries, so a change in
    // their number must be made there too.
    lc->LevelRewards = {50, 100, 150};
    lc->RewardCashTxt = s.CreateObject("RewardCash", panel)->AddComponent<engine::Text>();
    lc->MultipliedCashTxt = s.CreateObject("MultipliedCash", panel)->AddComponent<engine::Text>();
    engine::SceneObject* needle = s.CreateObject("Needle", panel);
    lc->RewardMultiplierAnimator = needle->AddComponent<engine::Animator>();
    // Sits on the same object as the animator. The tests call its methods directly, in place of
    // the animation's events.
    needle->AddComponent<SetNeedleX>();
    engine::SceneObject* adBtn = s.CreateObject("AdBtn", panel);
    adBtn->AddComponent<engine::Button>();
    lc->AdBtn = adBtn;
    engine::SceneObject* noThanks = s.CreateObject("NoThanksBtn", panel);
    noThanks->AddComponent<engine::Button>();
    lc->NoThanksBtn = noThanks;
    engine::SceneObject* rewarded = s.CreateObject("RewardedPanel", panel);
    rewarded->SetActive(false);
    lc->RewardedPanel = rewarded;
    lc->TotalRewardCashTxt = s.CreateObject("TotalRewardCash", rewarded)->AddComponent<engine::Text>();
}

// Tests set a saved level and the flow flags with PlayLevel(), finish the level with Complete(),
// act on the screen through `lc`, and then read the cash and the scene the game went to. The game
// controller comes from the start-up scene and is kept across the level loads.
class LevelCompleteTest : public CompletionTest {
  protected:
    LevelCompleteTest() {
        // Catalogue A, B, A, B: completing entry 0 leads to 1 (the first-entry case), entry 1 to 2
        // (the rating prompt), entry 2 to 3 and entry 3 back to 0.
        AddScene(kStartupScene, "Startup", [](engine::Scene& s) {
            s.CreateObject("GameController")->AddComponent<GameController>()->AllLevelsData = {
                Level{SceneType::BabyRaise, 0}, Level{SceneType::BabyMakeOver, 0},
                Level{SceneType::BabyRaise, 0}, Level{SceneType::BabyMakeOver, 0}};
        });
        AddScene(kLevelA, "Level_BabyRaise", BuildCompleteHud);
    }

    /// Start-up (once), then the level scene of catalogue entry `saved` (always scene A here: the
    /// scene's content is the same), with the flags set.
    void PlayLevel(int saved, int gameFlow, int compAdPlace = 1, bool firstLevelAd = true) {
        if (!GameController::Instance()) Open(kStartupScene); // it survives every later load
        // The saved level and the flags are written before the scene opens, so its start-up code
        // already sees them. The flags are static and outlast a scene, which is why each call sets
        // all three.
        prefs->SetInt("CurrentLevel", saved);
        ABTestController::GameFlowID = gameFlow;
        ABTestController::CompAdPlaceId = compAdPlace;
        ABTestController::FirstLevelAd = firstLevelAd;
        Open(kLevelA);
        // The `true` includes inactive objects, which is needed because the panel starts switched
        // off. The lookup is repeated on each call because every load builds a new controller.
        lc = engine::FindObjectOfType<LevelCompleteController>(true);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_NE(lc, nullptr);
    }
    /// Seeds the random source so that the reward drawn next is LevelRewards[index] (of 3).
    static void SeedNextReward(int index) {
        // Trying a seed uses up its first draw, so the matching seed is set again before returning
        // and the next draw repeats the match. Nothing else may draw from the random source
        // between this call and the opening of the panel.
        for (uint64_t seed = 1; seed < 1000; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 3) == index) {
                engine::Random::Seed(seed);
                return;
            }
        }
        FAIL() << "no seed draws entry " << index;
    }
    void Complete() { GameController::Instance()->LevelCompleted(); }
    bool PanelOpen() { return lc->GetObject().ActiveInHierarchy(); }
    // Callers use the result without a null check, so the name must be one that BuildCompleteHud()
    // creates. TotalRewardCash lies one level deeper, and the tests reach it through
    // RewardedPanel.
    engine::SceneObject* PanelChild(const std::string& name) { return lc->GetObject().FindChild(name); }
    std::string TextOf(const std::string& name) {
        return PanelChild(name)->GetComponent<engine::Text>()->text;
    }
    bool NoThanksPressable() {
        return PanelChild("NoThanksBtn")->GetComponent<engine::Button>()->interactable;
    }
    /// The scene the game went to after paying: steps until the scene `since` (default: the
    /// active one) has been switched away from.
    int NextScene(int since = 0) {
        // Scenes are compared by instance id because the game can move from level A to a fresh
        // load of level A, where the build index stays the same. With the default, the switch must
        // not have happened yet; otherwise the loop would wait for a second one.
        const int before = since ? since : Active().InstanceId();
        for (int i = 0; i < 120 && Active().InstanceId() == before; ++i)
            rt.Step();
        // -1 means that 120 frames passed without a switch.
        return Active().InstanceId() == before ? -1 : Active().BuildIndex();
    }

    // Belongs to the level scene opened last. The tests copy LevelRewardVal before they call
    // NextScene(), since the controller goes with its scene.
    LevelCompleteController* lc = nullptr;
};

/// The same with the headless ad stand-ins and an ads manager in the start-up scene, so the
/// rewarded multiplier and the interstitial go through the real request path.
class LevelCompleteAdsTest : public LevelCompleteTest {
  protected:
    LevelCompleteAdsTest() {
        // Install() comes first and the fixture's own preference store is set after it, so that
        // the values the tests write through `prefs` are the ones the game reads.
        services = engine::Services::Install(rt, engine::ServicesConfig::Headless());
        rt.SetService<engine::PrefsStore>(prefs);
        // The base constructor has already registered this scene index. This later registration
        // takes its place, with the same catalogue and an ads manager added.
        AddScene(kStartupScene, "Startup", [](engine::Scene& s) {
            s.CreateObject("GameController")->AddComponent<GameController>()->AllLevelsData = {
                Level{SceneType::BabyRaise, 0}, Level{SceneType::BabyMakeOver, 0}, Level{SceneType::BabyRaise, 0},
                Level{SceneType::BabyMakeOver, 0}};
            auto* ads = s.CreateObject("AdsManager")->AddComponent<AdsManager>();
            ads->MaxSdkKey = "Qx7m2Lr9Vb4Nc8Hd1Kf6Tg3Jw5Zp0Ys2Ue7Ia9Ob4Pc8Md1Ne6Rf3Sg5Th0Uj2Vk7Wl9Xm4Yn8Zo1Ap6Bq3Cr5Ds0E";
            ads->InterstitialAdUnitId = "a1b2c3d4e5f60718";
            ads->RewardedAdUnitId = "0f1e2d3c4b5a6978";
        });
    }
    /// Start-up until the mediation stand-in has both ads ready.
    void StartWithAdsReady() {
        Open(kStartupScene);
        // Ads load over several frames, so the loop steps until initialisation and both formats
        // are ready, and gives up after 600 frames. The controller exists by then, and PlayLevel()
        // does not open the start-up scene again.
        for (int i = 0; i < 600; ++i) {
            engine::SimulatedMediationAds& m = *services.mediationAds;
            if (m.IsInitialized() && m.IsAdReady(engine::AdFormat::Interstitial, "a1b2c3d4e5f60718") &&
                m.IsAdReady(engine::AdFormat::Rewarded, "0f1e2d3c4b5a6978"))
                return;
            rt.Step();
        }
        FAIL() << "the ads never became ready";
    }
    // Counts over the whole record of delivered events, which is not reset between rows. A test
    // that plays several levels compares the count before and after.
    int Shown(engine::AdFormat format) {
        int n = 0;
        for (const engine::AdEvent& e : services.mediationAds->Delivered())
            if (e.kind == engine::AdEventKind::Displayed && e.format == format) ++n;
        return n;
    }

    engine::Services services;
};

TEST_F(LevelCompleteTest, WorkedExampleNeedleOnFourPaysFourHundredOneSecondAfterTheReward) {
    // Entry 2 avoids both special cases: completing entry 0 is the first-entry case, and
    // completing entry 1 opens the rating prompt.
    PlayLevel(2, /*gameFlow=*/3);
    // Index 1 is the reward of 100, so a needle on 4 must pay 100 * 4 = 400.
    SeedNextReward(1);
    Complete();

    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(lc->LevelRewardVal, 100);
    EXPECT_EQ(TextOf("RewardCash"), "100");
    EXPECT_FALSE(lc->rewardAwarded);

    // The needle's animation events report the zone under it.
    PanelChild("Needle")->GetComponent<SetNeedleX>()->SetRewardMultiplierNeedleXValue(4);
    EXPECT_EQ(LevelCompleteController::rewardMultiplier, 4);
    EXPECT_EQ(TextOf("MultipliedCash"), "400");

    // Starts from a different ad type, so the check below proves that stopping the needle wrote
    // the new one. The log capture must likewise exist before the call whose message it looks for.
    Data_GF::RewardAdType = RewardedAdType::Wings;
    engine::LogCapture log;
    lc->OnMultiplierNeedleStop();
    EXPECT_FALSE(lc->RewardMultiplierAnimator->IsEnabled());
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::CompleteRewardMultiplier);
    EXPECT_TRUE(log.Contains("Needle Value is now : 4"));

    // The network reports the reward: the dispatch finds this screen and grants it.
    Data_GF::RewardedAdWatched();
    EXPECT_TRUE(lc->rewardAwarded);
    ASSERT_TRUE(PanelChild("RewardedPanel")->ActiveSelf());
    EXPECT_EQ(PanelChild("RewardedPanel")->FindChild("TotalRewardCash")->GetComponent<engine::Text>()->text,
              "400");
    EXPECT_FALSE(PanelChild("AdBtn")->ActiveSelf());
    EXPECT_FALSE(PanelChild("NoThanksBtn")->ActiveSelf());

    // The two runs end at 0.9 s and 1.1 s after the report, on either side of the one-second
    // claim.
    RunFor(0.9);
    EXPECT_EQ(Cash(), 0) << "the claim waits one second";
    RunFor(0.2);
    EXPECT_EQ(Cash(), 400);
    EXPECT_EQ(NextScene(), kLevelB) << "flow 3 goes on to the next catalogue entry";
    // Read again after the scene change, to show that leaving the screen does not pay a second
    // time.
    EXPECT_EQ(Cash(), 400);
}

TEST_F(LevelCompleteTest, TheRewardIsDrawnFromLevelRewardsEachTimeThePanelOpens) {
    PlayLevel(2, /*gameFlow=*/1);
    std::vector<int> seen;
    engine::SceneObject& panel = lc->GetObject();
    for (int i = 0; i < 40; ++i) {
        // The panel is opened directly and not through Complete(), so no game flow starts and the
        // level scene stays for all 40 rounds.
        panel.SetActive(true);
        seen.push_back(lc->LevelRewardVal);
        EXPECT_EQ(lc->RewardCashTxt->text, std::to_string(lc->LevelRewardVal));
        EXPECT_TRUE(NoThanksPressable());
        panel.SetActive(false);
    }
    // With three equally likely rewards, one particular value is missing from 40 draws with a
    // chance of (2/3)^40, about one in ten million, so the test needs no fixed seed.
    for (int v : {50, 100, 150})
        EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v << " never drawn";
    for (int v : seen)
        EXPECT_TRUE(v == 50 || v == 100 || v == 150) << v;
}

// One game flow and its outcome: whether the screen closes inside the completion call, and the
// build index of the scene that follows.
struct FlowRow {
    int flow;
    bool closesAtOnce;
    int nextScene;
};

TEST_F(LevelCompleteTest, FlowTableScreenRewardAndNextSceneForEveryGameFlow) {
    // The flow id combines two separate choices. Flows 0 and 2 close the screen at once while 1
    // and 3 wait for the player; flows 0 and 3 go to the next level while 1 and 2 go to the meta
    // scene.
    const FlowRow rows[] = {
        {0, true, kLevelB},
        {1, false, kMetaScene},
        {2, true, kMetaScene},
        {3, false, kLevelB},
    };
    for (const FlowRow& row : rows) {
        SCOPED_TRACE("GameFlowID " + std::to_string(row.flow));
        // The preference store is shared by all rows, so the cash of the row before must be
        // cleared for the exact comparisons below.
        prefs->SetInt("Cash", 0);
        PlayLevel(2, row.flow);
        LevelCompleteController::rewardMultiplier = 5; // left over from an earlier screen: must not count
        Complete();
        // Read after Complete(), because the reward is drawn when the panel opens. The value stays
        // readable when the flow has already closed the panel again.
        const int base = lc->LevelRewardVal;
        EXPECT_EQ(PanelOpen(), !row.closesAtOnce);
        if (row.closesAtOnce) {
            EXPECT_EQ(Cash(), base) << "paid inside the completion call, in the same frame";
        } else {
            EXPECT_EQ(Cash(), 0);
            RunFor(3);
            EXPECT_TRUE(PanelOpen()) << "the screen waits for the player";
            EXPECT_EQ(Cash(), 0);
            lc->NoThanksPressed();
            EXPECT_FALSE(NoThanksPressable());
            // No frame passes between the press and this check. With the default ad placement of
            // 1, no-thanks pays inside the call.
            EXPECT_EQ(Cash(), base);
        }
        EXPECT_EQ(NextScene(), row.nextScene);
        // A base of 100 would show as 500 here if the leftover multiplier of 5 were applied, and
        // as 200 if the reward were paid twice.
        EXPECT_EQ(Cash(), base) << "paid once, the base reward";
    }
}

// One no-thanks press with ad placement 2, and whether the reward is paid inside the call or after
// the ad path's delays.
struct NoThanksRow {
    const char* name;
    int saved; // before completion; the advanced level is saved + 1
    bool firstLevelAd;
    bool paidAtOnce;
};

TEST_F(LevelCompleteTest, NoThanksWithTheInterstitialPlacementWaitsExceptAfterTheFirstEntry) {
    // Only the first entry together with FirstLevelAd false skips the ad path. The third row has
    // the flag false as well, but a later entry, so the flag alone does not decide.
    const NoThanksRow rows[] = {
        {"first entry, FirstLevelAd false: pays at once", 0, false, true},
        {"first entry, FirstLevelAd true: the ad path", 0, true, false},
        {"a later entry: the ad path", 2, false, false},
    };
    for (const NoThanksRow& row : rows) {
        SCOPED_TRACE(row.name);
        prefs->SetInt("Cash", 0);
        PlayLevel(row.saved, /*gameFlow=*/3, /*compAdPlace=*/2, row.firstLevelAd);
        Complete();
        ASSERT_TRUE(PanelOpen());
        const int base = lc->LevelRewardVal;
        lc->NoThanksPressed();
        EXPECT_FALSE(NoThanksPressable());
        if (row.paidAtOnce) {
            EXPECT_EQ(Cash(), base);
        } else {
            EXPECT_EQ(Cash(), 0);
            // The delays add up to 0.35 + 0.15 = 0.5 s, so nothing is paid at 0.3 s and the reward
            // is there at 0.6 s. This fixture's start-up scene adds no ads manager, and the
            // payment must arrive all the same.
            RunFor(0.3);
            EXPECT_EQ(Cash(), 0) << "0.35 s, the interstitial, 0.15 s, then pay";
            RunFor(0.3);
            EXPECT_EQ(Cash(), base);
        }
        // Saved entries 0 and 2 advance to 1 and 3, which are both of the type that opens scene B.
        EXPECT_EQ(NextScene(), kLevelB) << "catalogue entry 1 or 3";
        EXPECT_EQ(Cash(), base);
    }
}

TEST_F(LevelCompleteTest, ShowDelayedAdRunsOnAfterFlowZeroHidesThePanel) {
    PlayLevel(2, /*gameFlow=*/0, /*compAdPlace=*/2);
    Complete();
    const int base = lc->LevelRewardVal;
    EXPECT_FALSE(PanelOpen()) << "flow 0 closes the screen in the same call";
    EXPECT_EQ(Cash(), 0);
    // Just past the 0.5 s of the two delays. The wait has to go on although its panel is inactive;
    // if it ended with the panel, the player would get neither the reward nor the next level.
    RunFor(0.6);
    EXPECT_EQ(Cash(), base) << "the delayed no-thanks path survived the hidden panel";
    EXPECT_EQ(NextScene(), kLevelB);
}

TEST_F(LevelCompleteTest, RatingPromptDefersTheGameFlowUntilItCloses) {
    PlayLevel(1, /*gameFlow=*/0); // advanced saved level 2 opens the rating prompt
    Complete();
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->RateUsPanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(PanelOpen()) << "flow 0 would close it at once, but the prompt comes first";
    // The reward is already drawn although the flow is on hold, because the panel opened with the
    // completion.
    const int base = lc->LevelRewardVal;
    RunFor(3);
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(PanelOpen());

    // Closing the prompt runs the deferred flow within the same call. The checks below pass
    // without a step: clock running, panel closed, base reward paid.
    ui->CloseRateUsPanel();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Cash(), base);
    // Entry 2 opens scene A, the same build index as the level just left. NextScene() still sees
    // the change because it compares instance ids.
    EXPECT_EQ(NextScene(), kLevelA) << "entry 2 of the catalogue";
}

TEST_F(LevelCompleteTest, AnAdClosedEarlyLeavesTheNeedleStoppedAndBothButtons) {
    PlayLevel(2, /*gameFlow=*/1);
    Complete();
    const int base = lc->LevelRewardVal;
    PanelChild("Needle")->GetComponent<SetNeedleX>()->SetRewardMultiplierNeedleXValue(3);
    lc->OnMultiplierNeedleStop();
    RunFor(2); // the ad closes without a reward: nothing reports
    EXPECT_FALSE(lc->RewardMultiplierAnimator->IsEnabled());
    EXPECT_TRUE(PanelChild("AdBtn")->ActiveSelf());
    EXPECT_TRUE(PanelChild("NoThanksBtn")->ActiveSelf());
    // The button is locked by a press on no-thanks, not by the request for an ad, so the player
    // can still leave without one.
    EXPECT_TRUE(NoThanksPressable());
    EXPECT_FALSE(PanelChild("RewardedPanel")->ActiveSelf());
    EXPECT_EQ(Cash(), 0);

    // The ad button asks again with the same multiplier...
    Data_GF::RewardAdType = RewardedAdType::Wings;
    // Asking again uses the multiplier already stored, since no needle event comes between the two
    // calls. The ad type was changed above so that this call has to set it again.
    lc->OnMultiplierNeedleStop();
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::CompleteRewardMultiplier);
    EXPECT_EQ(LevelCompleteController::rewardMultiplier, 3);
    // ...and no-thanks still pays the base reward.
    lc->NoThanksPressed();
    // The stored multiplier is still 3, but no-thanks leaves it out: a base of 100 pays 100, not
    // 300.
    EXPECT_EQ(Cash(), base);
    EXPECT_EQ(NextScene(), kMetaScene);
}

TEST_F(LevelCompleteTest, ARepeatedRewardReportClaimsOnce) {
    PlayLevel(2, /*gameFlow=*/3);
    Complete();
    const int base = lc->LevelRewardVal;
    // The claim falls due 1 s after the first report. The second report comes at 0.5 s, so a claim
    // of its own would pay at 1.5 s. The cash is checked at 1.2 s and again at 2.7 s, past both
    // moments.
    PanelChild("Needle")->GetComponent<SetNeedleX>()->SetRewardMultiplierNeedleXValue(5);
    lc->OnMultiplierNeedleStop();
    Data_GF::RewardedAdWatched();
    RunFor(0.5);
    Data_GF::RewardedAdWatched(); // the slot is never cleared: a second report of the same ad
    RunFor(0.7);
    EXPECT_EQ(Cash(), base * 5);
    RunFor(1.5);
    EXPECT_EQ(Cash(), base * 5);
}

TEST_F(LevelCompleteTest, WithoutAGameControllerThePanelPaysAndStays) {
    // A level scene opened on its own: no start-up scene, so no game controller.
    ABTestController::GameFlowID = 3;
    Open(kLevelA);
    // PlayLevel() cannot be used here because it would open the start-up scene and create the
    // controller. The panel is therefore found and activated by hand.
    lc = engine::FindObjectOfType<LevelCompleteController>(true);
    lc->GetObject().SetActive(true);
    lc->NoThanksPressed();
    EXPECT_EQ(Cash(), lc->LevelRewardVal);
    // The reward is paid without a controller, but the scene does not change within the 120 frames
    // NextScene() allows.
    EXPECT_EQ(NextScene(), -1);
}

TEST_F(LevelCompleteAdsTest, TheMultiplierAdWatchedToTheEndPaysThroughTheAdsManager) {
    StartWithAdsReady();
    PlayLevel(2, /*gameFlow=*/1);
    Complete();
    const int base = lc->LevelRewardVal;
    PanelChild("Needle")->GetComponent<SetNeedleX>()->SetRewardMultiplierNeedleXValue(4);
    // Set before the needle stops, because stopping it sends the request for the ad.
    services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::Watch);
    lc->OnMultiplierNeedleStop();
    // Ends on the frame the reward arrives, so the 1.1 s run further down is measured from the
    // start of the one-second claim and not from the request.
    for (int i = 0; i < 1200 && !lc->rewardAwarded; ++i) rt.Step();
    ASSERT_TRUE(lc->rewardAwarded) << "the watched ad reached the screen";
    EXPECT_EQ(Shown(engine::AdFormat::Rewarded), 1);
    // The total is written when the reward is granted, a second before the cash is paid.
    EXPECT_EQ(PanelChild("RewardedPanel")->FindChild("TotalRewardCash")->GetComponent<engine::Text>()->text,
              std::to_string(4 * base));
    RunFor(1.1);
    EXPECT_EQ(Cash(), 4 * base);
    EXPECT_EQ(NextScene(), kMetaScene);
}

TEST_F(LevelCompleteAdsTest, TheNoThanksInterstitialIsShownExceptAfterTheFirstEntry) {
    StartWithAdsReady();
    struct Row {
        int saved;
        bool firstLevelAd;
        int interstitials;
    };
    // The count stays at 0 only for saved entry 0 with FirstLevelAd false. Changing either value
    // brings the interstitial back.
    const Row rows[] = {{0, false, 0}, {2, false, 1}, {0, true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE("saved " + std::to_string(row.saved) + (row.firstLevelAd ? ", FirstLevelAd" : ""));
        const int before = Shown(engine::AdFormat::Interstitial);
        prefs->SetInt("Cash", 0);
        PlayLevel(row.saved, /*gameFlow=*/0, /*compAdPlace=*/2, row.firstLevelAd);
        // The long run below may already contain the change to the next level. The id is taken now
        // so that NextScene() can recognise a switch that has happened before it is called.
        const int level = Active().InstanceId();
        Complete();
        // Copied while the level is still open, since `lc` must not be used after the scene has
        // gone.
        const int base = lc->LevelRewardVal;
        // Past the 0.35 s before the interstitial, so an ad that is due has been displayed by the
        // time of the count.
        RunFor(0.6);
        EXPECT_EQ(Shown(engine::AdFormat::Interstitial) - before, row.interstitials);
        RunFor(6); // the interstitial holds the game until it closes by itself; the next one loads
        EXPECT_EQ(Cash(), base) << "paid once";
        EXPECT_EQ(NextScene(level), kLevelB);
    }
}

TEST_F(LevelCompleteTest, TheFinishNeedleEventsReachTheBabyRaiseStopOnly) {
    Open(kLevelA);
    // The component has two event methods with separate targets: SetNeedleXValue() sets the
    // baby-raise stop, and SetRewardMultiplierNeedleXValue() sets the complete screen's
    // multiplier. The values 5 and 2 differ, so a write to the wrong one shows.
    auto* needle = Active().CreateObject("FinishNeedle")->AddComponent<SetNeedleX>();
    LevelCompleteController::rewardMultiplier = 2;
    needle->SetNeedleXValue(5);
    EXPECT_EQ(FinishNeedle::stop, 5);
    EXPECT_EQ(LevelCompleteController::rewardMultiplier, 2);
}

TEST_F(LevelCompleteTest, EndMultiplierPlatformShowsConfettiForThePlayerOnly) {
    Open(kLevelA);
    engine::SceneObject* platform = Active().CreateObject("StageX3");
    platform->tag = "StageStop";
    auto* emc = platform->AddComponent<EndMultiplierController>();
    emc->multiplier = Multiplier::x3;
    engine::SceneObject* confetti = Active().CreateObject("Confetti", platform);
    confetti->SetActive(false);
    emc->confetti = confetti;

    // The other object goes first, while the confetti is still off. After the player's turn it is
    // on, and a wrong reaction to the \"Cash\" tag could not be seen.
    engine::SceneObject* other = Active().CreateObject("Cash");
    other->tag = "Cash";
    auto* otherCollider = other->AddComponent<engine::BoxCollider>();
    // The trigger method is called directly, so the test needs no physics step and no overlapping
    // colliders.
    emc->OnTriggerEnter(*otherCollider);
    EXPECT_FALSE(confetti->ActiveSelf());

    engine::SceneObject* player = Active().CreateObject("Player");
    player->tag = "Player";
    auto* playerCollider = player->AddComponent<engine::BoxCollider>();
    emc->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(confetti->ActiveSelf());
    EXPECT_EQ(MultiplierFactor(emc->multiplier), 3);
}

} // namespace
} // namespace game::test
