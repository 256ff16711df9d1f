// The HUD's requests through the real ads manager and the simulated mediation SDK: a paid action
// choice is granted by a watched advertisement and not by one closed early, the restart button
// shows an interstitial, and a good rating opens the store review.

#include "engine/anim/AnimationSystem.h"
#include "engine/data/AssetLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "tests/game/services/AdsTestSupport.h"

namespace game::adstest {
namespace {

// The level of the scene: it ends on the staircase and hands the action choice to the final boy.
class FinalBoyLevel : public LevelInteraction<FinalBoyLevel> {
    MS_COMPONENT(FinalBoyLevel)
  public:
    bool StoreChosenAction(int actionID) override { return FinalBoyInteraction::StoreChosenAction(actionID); }
    void PlayChosenAction() override { FinalBoyInteraction::PlayChosenAction(); }
};

class RewardThroughAdsTest : public AdsTest {
  protected:
    // The scene builder, the ads object and the mediation SDK are all ready before the level
    // loads, so each test starts with the HUD in place and an advertisement available. The tests
    // use `ads` after the load, so the ads object has to outlive the scene it was created in.
    void SetUp() override {
        engine::UiSystem::Install(*rt);
        engine::AnimationSystem::Install(*rt);
        // Restart reloads this same build index, so the builder can run more than once and must
        // create everything afresh.
        rt->Scenes().Register(3, "Level", [](engine::Scene& s) {
            s.AdoptRoot(engine::CopyTree(*engine::AssetLibrary::Default().Template("hud_level")));
            s.CreateObject("Level")->AddComponent<FinalBoyLevel>();
            engine::SceneObject* boy = s.CreateObject("FinalAdultBoy");
            auto* finale = boy->AddComponent<FinalBoyInteraction>();
            finale->SetEnabled(false);
            finale->ChooseAction_Kick = s.CreateObject("ChooseAction_Kick");
            // The kick object starts inactive because its activation is the sign that the chosen
            // action was played.
            finale->ChooseAction_Kick->SetActive(false);
            return true;
        });
        ads = AddAds();
        // As a child of the ads object, the review object stays with it through the scene load. It
        // starts inactive so that a later activation is visible.
        engine::SceneObject* review = Active().CreateObject("ReviewManager", &ads->GetObject());
        review->SetActive(false);
        ads->ReviewManager = review;
        RunUntilMediationReady();
        ASSERT_TRUE(MediationReady());
        ASSERT_TRUE(rt->Scenes().LoadScene(3));
        rt->Step();
        ASSERT_NE(UIController::Instance(), nullptr);
    }
    UIController& Ui() { return *UIController::Instance(); }
    engine::SceneObject& Kick() { return *FinalBoyInteraction::Instance()->ChooseAction_Kick; }

    AdsManager* ads = nullptr;
};

TEST_F(RewardThroughAdsTest, AWatchedAdvertisementPlaysThePaidActionOnce) {
    engine::SceneObject* panel = Ui().ChooseActionPanel.Get();
    panel->SetActive(true);

    Ui().ChooseActionPressed(2);

    ASSERT_TRUE(RunUntil([&] { return Kick().ActiveSelf(); }, 60));
    EXPECT_FALSE(panel->ActiveSelf());
    // The extra run leaves time for a second grant to show up. The event carries the saved level
    // plus one, so saved level 0 is reported as Level_1.
    Run(2);
    EXPECT_EQ(Grants("Rewarded_OptionsFinal_Level_1"), 1);
}

TEST_F(RewardThroughAdsTest, AnAdvertisementClosedEarlyLeavesThePanelOpen) {
    services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::Close);
    engine::SceneObject* panel = Ui().ChooseActionPanel.Get();
    panel->SetActive(true);

    Ui().ChooseActionPressed(2);
    // A fixed run is used because the expected result is that nothing happens, which leaves no
    // condition to wait for.
    Run(40);

    EXPECT_FALSE(Kick().ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Grants("Rewarded_OptionsFinal_Level_1"), 0);
}

TEST_F(RewardThroughAdsTest, RestartShowsAnInterstitialThenReloads) {
    // The reloaded scene has build index 3 again, so only the instance id tells the new scene from
    // the old one.
    const int firstLoad = rt->Scenes().ActiveScene().InstanceId();
    Ui().Restart();
    // No frame has run since the press, so the show event must be sent within Restart() itself.
    // The reload may take further frames.
    EXPECT_EQ(CountRecord("design design Max_Interstitial_Show"), 1);
    ASSERT_TRUE(RunUntil([&] { return rt->Scenes().ActiveScene().InstanceId() != firstLoad; }, 60));
    EXPECT_EQ(rt->Scenes().ActiveScene().BuildIndex(), 3);
}

TEST_F(RewardThroughAdsTest, FourStarsOpenTheStoreReviewObject) {
    Ui().ShowRateUsPanel();
    Ui().StarPressed(4);
    // The panel closes and the review object opens within this delay. Four stars is the lowest
    // rating tested that opens it, and three stars only closes the panel.
    Run(1.2);
    EXPECT_TRUE(ads->ReviewManager->ActiveSelf());
    EXPECT_FALSE(Ui().RateUsPanel->ActiveSelf());
}

TEST_F(RewardThroughAdsTest, ThreeStarsLeaveTheStoreReviewAlone) {
    Ui().ShowRateUsPanel();
    Ui().StarPressed(3);
    Run(1.2);
    EXPECT_FALSE(ads->ReviewManager->ActiveSelf());
    EXPECT_FALSE(Ui().RateUsPanel->ActiveSelf());
}

} // namespace
} // namespace game::adstest
