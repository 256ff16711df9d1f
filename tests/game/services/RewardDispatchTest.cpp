// The rewarded-ad reward dispatch: the slot, the routing table, the three event shapes and the
// cases where a reward must be dropped.

#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/services/Data_GF.h"
#include "tests/game/services/RewardTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game::rewardtest {
namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

class RewardDispatchTest : public RewardRuntimeTest {
  protected:
    void Dispatch(RewardedAdType type) {
        Data_GF::RewardAdType = type;
        Data_GF::RewardedAdWatched();
    }
};

TEST_F(RewardDispatchTest, WingsAtSavedLevelFourGrantsOnceAndReportsLevelFive) {
    engine::SceneObject* playerObj = Active().CreateObject("Player");
    engine::SceneObject* wing = Active().CreateObject("Wing", playerObj);
    wing->SetActive(false);
    auto* player = playerObj->AddComponent<game::PlayerInteractionController>();
    player->AllWings = {wing};
    PlayersPrefs::SetCurrentLevel(4);
    StartNamedEvents();
    engine::LogCapture capture;

    Dispatch(RewardedAdType::Wings);

    EXPECT_TRUE(wing->ActiveSelf());
    EXPECT_FALSE(game::PlayerInteractionController::MagnetActive);
    EXPECT_EQ(capture.Count("Reward Received"), 1);
    EXPECT_EQ(RewardEvents(), (Events{{"named", "Rewarded_Wing_Level_5"},
                                      {"ad", "Rewarded_Wing_Level_5"},
                                      {"design", "Rewarded_Wing_Level_5"}}));
    const auto ads = log->Events(engine::AnalyticsSink::Ad);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].kind, "RewardReceived");
    const std::vector<engine::AnalyticsParameter> expected = {
        {"action", std::int64_t{4}},
        {"type", std::int64_t{2}},
        {"network", std::string("Applovin_Max")},
        {"placement", std::string("Rewarded_Wing_Level_5")}};
    EXPECT_EQ(ads[0].params, expected);
}

// Magnet goes to each controller that can hold one, with one set of events per controller.
TEST_F(RewardDispatchTest, MagnetReachesEachGuardPresent) {
    const auto table = StandInRoutes("SandwichInteraction", "SandwichStandIn");
    Data_GF::ScopedRoutes routes(table);
    struct Case {
        bool common, sandwich;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "common " << c.common << ", sandwich " << c.sandwich);
        game::PlayerInteractionController::MagnetActive = false;
        engine::SceneObject* root = Active().CreateObject("Level");
        if (c.common) root->AddComponent<game::PlayerInteractionController>();
        auto* sandwich = c.sandwich ? root->AddComponent<SandwichStandIn>() : nullptr;
        log->ClearMemory();
        PlayersPrefs::SetCurrentLevel(8);

        Dispatch(RewardedAdType::Magnet);

        EXPECT_EQ(game::PlayerInteractionController::MagnetActive, c.common);
        if (sandwich) {
            EXPECT_EQ(sandwich->magnets, 1);
        }
        Events once = {{"ad", "Rewarded_Magnet_Level_9"}, {"design", "Rewarded_Magnet_Level_9"}};
        Events expected;
        for (int i = 0; i < int(c.common) + int(c.sandwich); ++i)
            expected.insert(expected.end(), once.begin(), once.end());
        EXPECT_EQ(AdAndDesign(), expected);
        engine::DestroyImmediate(root);
    }
}

// The sandwich choice's reward operation lives on the HUD, but it counts only in the sandwich level.
TEST_F(RewardDispatchTest, ChooseActionSandwichOutsideTheSandwichLevelDoesNothing) {
    const auto table = StandInRoutes("SandwichInteraction", "SandwichStandIn");
    Data_GF::ScopedRoutes routes(table);
    auto* ui = Add<UIController>("HUD");
    engine::SceneObject* panel = Active().CreateObject("ChooseActionPanelSandwich");
    ui->ChooseActionPanelSandwich = panel;

    Dispatch(RewardedAdType::ChooseActionSandwich);

    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(AdAndDesign().empty());

    // The same reward in the sandwich level plays the chosen action and closes the panel.
    auto* sandwich = Add<SandwichStandIn>("Player");
    SandwichStandIn::choosenActionId = 3;
    PlayersPrefs::SetCurrentLevel(0);
    Dispatch(RewardedAdType::ChooseActionSandwich);

    EXPECT_EQ(sandwich->actionsPlayed, std::vector<int>{3});
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(AdAndDesign(),
              (Events{{"ad", "Rewarded_OptionsFinal_Level_1"}, {"design", "Rewarded_OptionsFinal_Level_1"}}));
}

TEST_F(RewardDispatchTest, MetaBuildSendsTheFixedNameThenThePerLevelName) {
    const auto table = StandInRoutes("MetaUI", "MetaUIStandIn");
    Data_GF::ScopedRoutes routes(table);
    auto* meta = Add<MetaUIStandIn>("MetaUI");
    PlayersPrefs::SetCurrentLevel(6);
    StartNamedEvents();

    Dispatch(RewardedAdType::MetaBuild);

    EXPECT_EQ(meta->builds, 1);
    EXPECT_EQ(RewardEvents(), (Events{{"named", "Rewarded_MetaBuild"},
                                      {"ad", "Rewarded_MetaBuild"},
                                      {"design", "Rewarded_MetaBuild"},
                                      {"ad", "Rewarded_MetaBuild_Level_7"},
                                      {"design", "Rewarded_MetaBuild_Level_7"}}));
}

// The slot is not cleared: a second report grants the earlier purpose again, and the slot keeps
// its value after the dispatch.
TEST_F(RewardDispatchTest, AStaleSlotGrantsTheEarlierPurposeAgain) {
    const auto table = StandInRoutes("MetaUI", "MetaUIStandIn");
    Data_GF::ScopedRoutes routes(table);
    auto* meta = Add<MetaUIStandIn>("MetaUI");
    Data_GF::RequestRewardedAd(RewardedAdType::MetaBuild);

    Data_GF::RewardedAdWatched();
    Data_GF::RewardedAdWatched();

    EXPECT_EQ(meta->builds, 2);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::MetaBuild);
    EXPECT_EQ(log->Names(engine::AnalyticsSink::Design).size(), 4u);
}

// The requester has gone (the player left the scene before the report): nothing is granted or sent.
TEST_F(RewardDispatchTest, ARewardForAComponentThatIsGoneIsDropped) {
    const auto table = StandInRoutes("MetaUI", "MetaUIStandIn");
    Data_GF::ScopedRoutes routes(table);
    rt.Scenes().Register(1, "MetaGame", [](engine::Scene& s) {
        s.CreateObject("MetaUI")->AddComponent<MetaUIStandIn>();
        return true;
    });
    rt.Scenes().Register(2, "Level", [](engine::Scene& s) {
        s.CreateObject("Level");
        return true;
    });
    ASSERT_TRUE(rt.Scenes().LoadScene(1));
    rt.Step();
    MetaUIStandIn* meta = engine::FindObjectOfType<MetaUIStandIn>();
    ASSERT_NE(meta, nullptr);
    Data_GF::RequestRewardedAd(RewardedAdType::MetaBuild);
    ASSERT_TRUE(rt.Scenes().LoadScene(2));
    rt.Step();

    Data_GF::RewardedAdWatched();

    EXPECT_EQ(engine::FindObjectOfType<MetaUIStandIn>(), nullptr);
    EXPECT_TRUE(AdAndDesign().empty());

    // A receiver on an inactive object counts as gone too.
    auto* inactive = Add<MetaUIStandIn>("Hidden");
    inactive->GetObject().SetActive(false);
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(inactive->builds, 0);
    EXPECT_TRUE(AdAndDesign().empty());
}

TEST_F(RewardDispatchTest, ValuesOutsideTheEnumerationAndAbsentTypesEndTheDispatch) {
    for (int v : {-1, Data_GF::kRewardTypeCount, 1000}) {
        Dispatch(static_cast<RewardedAdType>(v));
        EXPECT_TRUE(AdAndDesign().empty()) << v;
    }
    // Every purpose with nothing in the scene to take it: no reward and no event, no error.
    for (int v = 0; v < Data_GF::kRewardTypeCount; ++v)
        Dispatch(static_cast<RewardedAdType>(v));
    EXPECT_TRUE(AdAndDesign().empty());
}

// A reward operation that fails is logged, and the reward is not reported as granted.
TEST_F(RewardDispatchTest, AFailedRewardOperationSendsNoEvents) {
    const auto table = StandInRoutes("FortuneWheel", "BrokenWheelStandIn");
    Data_GF::ScopedRoutes routes(table);
    Add<BrokenWheelStandIn>("Wheel");
    engine::test::ExpectErrorLine("BrokenWheelStandIn.AwardSpins: threw: wheel is broken");

    Dispatch(RewardedAdType::FortuneWheelSpins);

    EXPECT_TRUE(AdAndDesign().empty());
}

TEST_F(RewardDispatchTest, TwoGuardsOfOneTypeAreReportedAndTheFirstTakesTheReward) {
    const auto table = StandInRoutes("MetaUI", "MetaUIStandIn");
    Data_GF::ScopedRoutes routes(table);
    auto* first = Add<MetaUIStandIn>("First");
    auto* second = Add<MetaUIStandIn>("Second");
    engine::test::ExpectErrorLine("There is more than one MetaUIStandIn in the scene.");

    Dispatch(RewardedAdType::MetaBuild);

    EXPECT_EQ(first->builds, 1);
    EXPECT_EQ(second->builds, 0);
}

// The table names components of other systems by their registered names; once a type is in the
// build, its row must name an operation it registers, or its rewards would be dropped.
TEST(RewardRoutes, EveryRowMatchesItsPurposeAndItsRegisteredReceiver) {
    const auto& routes = Data_GF::Routes();
    for (int i = 0; i < Data_GF::kRewardTypeCount; ++i) {
        const Data_GF::RewardRoute& route = routes[static_cast<size_t>(i)];
        SCOPED_TRACE(RewardedAdTypeName(route.type));
        EXPECT_EQ(static_cast<int>(route.type), i);
        EXPECT_NE(std::string(RewardedAdTypeName(route.type)), "");
        EXPECT_EQ(route.shape == Data_GF::EventShape::Meta, route.levelPrefix != nullptr);
        ASSERT_GE(route.targetCount, 1);
        for (int t = 0; t < route.targetCount; ++t) {
            const Data_GF::RewardTarget& target = route.targets[static_cast<size_t>(t)];
            const engine::TypeInfo* receiver = engine::Registry::Find(target.receiverType);
            if (!receiver) continue; // not in the build yet
            const engine::MethodInfo* op = receiver->FindMethod(target.operation);
            ASSERT_NE(op, nullptr) << target.receiverType << " does not register " << target.operation;
            EXPECT_EQ(op->arg, engine::ArgKind::None) << target.operation;
        }
    }
    // The HUD's rows are always in the build.
    const engine::TypeInfo* ui = engine::Registry::Find("UIController");
    ASSERT_NE(ui, nullptr);
    for (const char* op : {"GiveChooseActionBoyReward", "GiveChooseActionMomReward",
                           "GiveChooseActionProposeReward", "GiveChooseActionSandwichReward"})
        EXPECT_NE(ui->FindMethod(op), nullptr) << op;
}

TEST_F(RewardDispatchTest, TheHolderSurvivesSceneLoadsAndTheSlotIsReachableFromData) {
    rt.Scenes().Register(1, "Level", [](engine::Scene& s) {
        s.CreateObject("Level");
        return true;
    });
    Add<Data_GF>("Data_GF");
    rt.Step();
    ASSERT_TRUE(rt.Scenes().LoadScene(1));
    rt.Step();
    ASSERT_NE(engine::FindObjectOfType<Data_GF>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Data_GF>()->GetObject().GetScene(), &rt.Scenes().PersistentScene());

    // Scenario files set the slot by name.
    engine::LoadContext ctx;
    ASSERT_TRUE(engine::Registry::SetStatic("Data_GF", "RewardAdType", "MetaCashFall", ctx))
        << ctx.ErrorText();
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::MetaCashFall);
}

} // namespace
} // namespace game::rewardtest
