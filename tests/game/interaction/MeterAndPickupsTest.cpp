// The progress meter, and the player's common reactions: cash, weeds, trash, wings, magnet.

#include "game/core/HapticFeedback.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/babyraise/BabyRaiseInteraction.h"
#include "game/services/Data_GF.h"

#include "tests/game/interaction/InteractionFixture.h"

namespace game::test {
namespace {

using engine::HapticKind;

// [SECTION] Meter

class MeterTest : public InteractionTest {
  protected:
    // One frame runs once both objects exist, so a test starts with components that have already
    // lived through a frame.
    void SetUp() override {
        sm = AddSoundManager();
        meter = AddMeter();
        Frames(1);
    }
    // Keeps the plays of the two meter clips in call order. Tests compare the whole list, so a
    // second sound fails them as surely as a missing one, while other clips cannot disturb the
    // result.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : audio->Calls())
            if (c.kind == engine::AudioCall::Kind::Play && (c.clip == "good" || c.clip == "bad")) out.push_back(c.clip);
        return out;
    }
    SoundManager* sm = nullptr;
    ProgressSliderController* meter = nullptr;
};

// The shown value is start plus change, held within 0 and 1. The sound follows the sign of the
// requested change, not the visible movement: 1.0 + 0.2 stays at 1.0 yet sounds good, and a change
// of 0 counts as no gain and sounds bad.
TEST_F(MeterTest, SoundRuleAndClamping) {
    struct Case {
        const char* what;
        float start;  // set silently first
        float change;
        float shown;
        const char* sound;
    };
    const Case cases[] = {
        {"a gain sounds good", 0.2f, 0.1f, 0.3f, "good"},
        {"a loss sounds bad", 0.5f, -0.2f, 0.3f, "bad"},
        {"no change sounds bad", 0.5f, 0.0f, 0.5f, "bad"},
        {"a gain past the top shows full and still sounds good", 0.9f, 0.3f, 1.0f, "good"},
        {"a gain at the full meter sounds good", 1.0f, 0.2f, 1.0f, "good"},
        {"a loss past the bottom shows empty", 0.1f, -0.5f, 0.0f, "bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one meter and UpdateSlider adds to its current value. Without this reset
        // the second case would start from 0.3 + 0.5 instead of 0.5.
        meter->Meter().Set(0);
        // The previous case left the sound on, so it goes off again to let the start value be set
        // silently.
        meter->isSound = false;
        meter->UpdateSlider(c.start);
        EXPECT_TRUE(meter->isSound) << "the first change turns the sound on";
        audio->ClearCalls();
        meter->UpdateSlider(c.change);
        EXPECT_FLOAT_EQ(meter->GetProgressValue(), c.shown);
        // The value is readable in three places, the getter, the static and the fill image, and
        // all have to hold the clamped number.
        EXPECT_FLOAT_EQ(ProgressSliderController::ProgressValue, c.shown);
        EXPECT_FLOAT_EQ(meter->FillImg->FillAmount(), c.shown);
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
    }
}

// The switch is tested as it was before the call: a silent call turns it on for the next one, so
// the gain of 0.5 goes unheard and the following 0 is heard.
TEST_F(MeterTest, TheFirstChangeWithTheSoundOffIsSilentEvenAGain) {
    meter->isSound = false;
    audio->ClearCalls();
    meter->UpdateSlider(0.5f);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(meter->isSound);
    meter->UpdateSlider(0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"bad"}) << "UpdateSlider(0) with the sound on";
}

TEST_F(MeterTest, WithoutASoundManagerTheMeterStillMovesAndTurnsTheSoundOn) {
    engine::Destroy(&sm->GetObject());
    // The destruction gets a frame to take effect; the assertion then makes sure that the meter
    // really runs without an instance.
    Frames(1);
    ASSERT_EQ(SoundManager::GetInstance(), nullptr);
    meter->isSound = false;
    meter->UpdateSlider(0.4f);
    // Turning the sound on does not depend on a sound having been played.
    EXPECT_TRUE(meter->isSound);
    EXPECT_FLOAT_EQ(meter->GetProgressValue(), 0.4f);
}

TEST_F(MeterTest, TitleAndTheValueKeptAcrossScenes) {
    meter->SetProgressSliderTitle("Career");
    EXPECT_EQ(meter->FillTitleTxt->text, "Career");
    meter->UpdateSlider(0.7f);
    // From here on the meter pointer must not be used. The value is static, so it is read through
    // the class and outlives the component.
    engine::Destroy(&meter->GetObject());
    Frames(1);
    EXPECT_FLOAT_EQ(ProgressSliderController::ProgressValue, 0.7f) << "kept until the next change";
}

// [SECTION] The player's common reactions

class PlayerReactionsTest : public InteractionTest {
  protected:
    void SetUp() override {
        AddSoundManager();
        meter = AddMeter();
        ui = AddHud();
        AddPlayer();
        Frames(1);
        meter->UpdateSlider(0.5f); // the level type's silent start value
        // Drops what the set-up recorded, so that tests can expect exact play counts or no calls
        // at all.
        audio->ClearCalls();
    }
    ProgressSliderController* meter = nullptr;
    UIController* ui = nullptr;
};

// The HUD text pins the value of a bill: 100 + 2 * 20 = 140.
TEST_F(PlayerReactionsTest, TwoBillsAddCashIndicatorsSoundAndHaptics) {
    PlayersPrefs::SetCash(100);
    engine::SceneObject* a = AddPickup("Cash", {0, 0, 5});
    engine::SceneObject* b = AddPickup("Cash", {0, 0, 10});
    Walk({0, 0, 5});
    Walk({0, 0, 10});
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(PlayersPrefs::GetCash(), 100 + 2 * pic->CashPickValue);
    EXPECT_EQ(ui->CashValue->text, "140");
    EXPECT_EQ(CashIndicators(*ui), 2);
    const auto cash = audio->PlaysOf("cash");
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_FLOAT_EQ(cash[0].volume, SoundManager::kCashPickVolume);
    // The flag is static and outlives a single play call, so it has to be down again once the cash
    // has sounded.
    EXPECT_FALSE(SoundManager::cashPick) << "only the cash sound plays quieter";
    EXPECT_EQ(haptics->History(), (std::vector<HapticKind>{HapticKind::VeryLightImpact, HapticKind::VeryLightImpact}));
    EXPECT_EQ(receiver->entered, (std::vector<std::string>{"Cash", "Cash"})) << "the level type's controller too";
}

// The meter goes 0.5 - 0.05 (trash) = 0.45, + 0.3 (wings) = 0.75, - 0.25 (weed) = 0.5. The weed
// comes last to show that neither of the earlier reactions changed the value it uses.
TEST_F(PlayerReactionsTest, AWeedOutsideBabyRaiseAfterWingsAndTrashUsesTheSceneValue) {
    AddLevelManager(LevelType::Career);
    // Differs from the default loss of 0.2, so the final meter value tells which one was applied.
    pic->ObstacleHitProgressValue = -0.25f;

    // Trash: a solid that a dynamic body carries into the player.
    engine::SceneObject* trash = Make("Trash");
    trash->tag = "Trash";
    trash->SetPosition({0, 0.5f, 3});
    trash->AddComponent<engine::BoxCollider>();
    auto* trashBody = trash->AddComponent<engine::Rigidbody>();
    // Keeps the body at its height until the player arrives.
    trashBody->useGravity = false;
    // Gives the trash a solid box on the player to collide with, since trash is reported as a
    // collision and not as an entered trigger.
    auto* solid = Make("PlayerSolid", player)->AddComponent<engine::BoxCollider>();
    (void)solid;
    Walk({0, 0, 2.9f}, 3);
    ASSERT_EQ(receiver->collided, std::vector<std::string>{"Trash"});
    EXPECT_NEAR(Meter(), 0.45f, 1e-5f);
    EXPECT_TRUE(animator->GetBool("hit"));
    EXPECT_TRUE(trash->ActiveSelf()) << "trash stays";
    Seconds(0.2);
    EXPECT_FALSE(animator->GetBool("hit")) << "the stumble ends 0.1 s later";

    pic->GiveWingsReward();
    EXPECT_NEAR(Meter(), 0.75f, 1e-5f);

    engine::SceneObject* weed = AddPickup("Weed", {0, 0, 20});
    // The trash and the wings came first; their records would spoil the exact counts expected of
    // the weed.
    haptics->Clear();
    audio->ClearCalls();
    Walk({0, 0, 20});
    EXPECT_NEAR(Meter(), 0.5f, 1e-5f) << "the weed's own scene value";
    EXPECT_FLOAT_EQ(pic->ObstacleHitProgressValue, -0.25f) << "never rewritten";
    EXPECT_FALSE(weed->ActiveSelf());
    EXPECT_EQ(Plays("hurdle"), 1);
    EXPECT_EQ(Plays("bad"), 1);
    EXPECT_EQ(haptics->History(), std::vector<HapticKind>{HapticKind::LightImpact});
    EXPECT_TRUE(animator->GetBool("drunk"));
    Seconds(0.2);
    EXPECT_FALSE(animator->GetBool("drunk"));
}

// The scene value is left alone here, so the loss is the default one: 0.5 - 0.2 = 0.3.
TEST_F(PlayerReactionsTest, TheDefaultWeedLowersTheMeterByTwoTenths) {
    AddLevelManager(LevelType::Propose);
    AddPickup("Weed", {0, 0, 4});
    Walk({0, 0, 4});
    EXPECT_NEAR(Meter(), 0.3f, 1e-5f);
}

TEST_F(PlayerReactionsTest, InTheBabyRaiseLevelTheMothersStateMovesInstead) {
    AddLevelManager(LevelType::BabyRaise);
    // The current level: its start adds nothing to the meter.
    player->AddComponent<BabyRaiseInteraction>()->LevelViseinitialHealths = {0.0f};
    // Set only to be ignored: if the weed used it, the meter would show 0.25 instead of 0.45.
    pic->ObstacleHitProgressValue = -0.25f;
    AddPickup("Weed", {0, 0, 4});
    Walk({0, 0, 4});
    EXPECT_NEAR(Meter(), 0.45f, 1e-5f) << "-0.05 through the mother, not the weed's scene value";
    pic->GiveWingsReward();
    EXPECT_NEAR(Meter(), 0.5f, 1e-5f) << "+0.05 through the mother";
}

TEST_F(PlayerReactionsTest, OffersRequestTheirRewardedAdAndGoAway) {
    struct Case {
        const char* tag;
        RewardedAdType type;
    };
    for (const Case c : {Case{"Wings", RewardedAdType::Wings}, Case{"Magnet", RewardedAdType::Magnet}}) {
        SCOPED_TRACE(c.tag);
        // Neither case expects this type, so a request left over from the previous pass cannot
        // satisfy the check.
        Data_GF::RewardAdType = RewardedAdType::Revive;
        engine::SceneObject* offer = AddPickup(c.tag, {0, 0, 30});
        Walk({0, 0, 30});
        EXPECT_FALSE(offer->ActiveSelf());
        EXPECT_EQ(Data_GF::RewardAdType, c.type);
        // Leaves the spot, so that the next offer is walked into and not created on top of the
        // player.
        Walk({0, 0, 0});
    }
    EXPECT_FALSE(PlayerInteractionController::MagnetActive) << "nothing is granted before the reward";
    EXPECT_NEAR(Meter(), 0.5f, 1e-5f);
}

TEST_F(PlayerReactionsTest, OtherTagsAreLeftToTheLevelType) {
    PlayersPrefs::SetCash(0);
    engine::SceneObject* choice = AddPickup("ChoicePickup", {0, 0, 8});
    Walk({0, 0, 8});
    EXPECT_EQ(receiver->entered, std::vector<std::string>{"ChoicePickup"});
    EXPECT_TRUE(choice->ActiveSelf());
    EXPECT_NEAR(Meter(), 0.5f, 1e-5f);
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(PlayerReactionsTest, WingsRewardShowsTheWingsAndSpinsOnceAtTheThreshold) {
    AddLevelManager(LevelType::BrideMakeOver);
    // Lies between the meter before the reward (0.5) and after it (0.8), so the reward crosses it.
    pc->happyEndThreshold = 0.6f;
    engine::SceneObject* vfx = Make("DressTransVFX");
    vfx->SetActive(false);
    pic->DressTransVFX = vfx;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* w = Make("Wing", model);
        w->SetActive(false);
        pic->AllWings.push_back(w);
    }
    pic->GiveWingsReward(); // 0.5 -> 0.8: crosses the threshold
    EXPECT_NEAR(Meter(), 0.8f, 1e-5f);
    EXPECT_TRUE(vfx->ActiveSelf());
    for (auto& w : pic->AllWings) EXPECT_TRUE(w->ActiveSelf());
    EXPECT_TRUE(swirl->isRotating);
    EXPECT_TRUE(pic->SwirlOnce);

    // Long enough for the turn to end. A turn still running would look like a second spin in the
    // next check.
    Seconds(2.5);
    ASSERT_FALSE(swirl->isRotating);
    pic->SwirlAround(); // still above: no second spin
    EXPECT_FALSE(swirl->isRotating);

    // 0.8 - 0.5 = 0.3 is under the threshold of 0.6, where SwirlAround only clears SwirlOnce; the
    // gain of 0.5 then crosses it afresh.
    meter->UpdateSlider(-0.5f);
    pic->SwirlAround(); // below: re-armed
    EXPECT_FALSE(pic->SwirlOnce);
    meter->UpdateSlider(0.5f);
    pic->SwirlAround();
    EXPECT_TRUE(swirl->isRotating) << "the next crossing spins again";

    Seconds(2.5);
    // The meter is still at 0.8 and SwirlOnce is set, so SwirlAround would do nothing here.
    pic->SwirlAroundNow();
    EXPECT_TRUE(swirl->isRotating) << "unconditionally";
}

TEST_F(PlayerReactionsTest, MagnetRewardAndItsEffect) {
    engine::SceneObject* vfx = Make("MagnetVFX", player);
    // Hidden first, so that its being active proves the reward showed it.
    vfx->SetActive(false);
    pic->Magnet_VFX = vfx;
    pic->GiveMagnetReward();
    EXPECT_TRUE(PlayerInteractionController::MagnetActive);
    EXPECT_TRUE(vfx->ActiveSelf());
}

} // namespace
} // namespace game::test
