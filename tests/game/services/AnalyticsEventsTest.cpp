// The level-progress report, the numbers in event names, the revenue records and the file the
// analytics stand-ins write.

#include "engine/data/LoadContext.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/DesignAnalytics.h"
#include "game/core/PlayersPrefs.h"
#include "game/services/AdjustCustomEvent.h"
#include "game/services/ReportLevelProgress.h"
#include "tests/game/services/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace game::flagstest {
namespace {

// Common ground for the tests below. Those that need both services running call Ready first; those
// about a missing or late service leave it out and set up only what they need.
class AnalyticsEventsTest : public FlagsTest {
  protected:
    /// Both analytics services ready, the records so far forgotten.
    void Ready() {
        // The component becomes ready over the frames that follow, hence the three seconds of
        // running before the check.
        rt->Scenes().ActiveScene().CreateObject("FirebaseCall")->AddComponent<FirebaseCall>();
        services.designAnalytics->Initialize();
        RunSeconds(3);
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on with records that were not cleared, so look at this failure first when later ones
        // appear with it.
        ASSERT_TRUE(FirebaseCall::Instance->firebaseInitialized);
        // Empties the records held in memory only; lines already written to the analytics file
        // stay there.
        services.analyticsLog->ClearMemory();
        log->Clear();
    }
    // Looked up on each call and not stored, so it follows the runtime when a test launches a new
    // one.
    engine::DesignAnalytics& Design() { return *rt->GetService<engine::DesignAnalytics>(); }
};

// [SECTION] Level progress

struct ProgressCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* label;
    ProgressStage stage;
    // Counted from zero, while the event names count from one: a saved 2 is reported as level 3.
    int savedLevel;
    // Goes before the level in the fourth event, as the 2 in Complete_Level_2_10.
    int compAdPlaceId;
    // Goes before the level in the fifth event, as the 3 in Complete_Level_GameFlow_3_10.
    int gameFlowId;
    // The expected records as "sink kind name", in the order they must be sent.
    std::vector<std::string> records;
    // The status parameter of the progression event: 1 for Start, 2 for Complete, 3 for Fail.
    std::int64_t status;
};

class LevelProgressTest : public AnalyticsEventsTest, public ::testing::WithParamInterface<ProgressCase> {};

// Sets a saved level and both flags, reports one stage, and compares the whole list of records, so
// an extra, missing or reordered event fails as well as a wrong name.
TEST_P(LevelProgressTest, SendsTheFiveEventsInOrder) {
    const ProgressCase& c = GetParam();
    Ready();
    // Level and flags are set after Ready, so nothing that runs during its three seconds can
    // change them before the report.
    PlayersPrefs::SetCurrentLevel(c.savedLevel);
    ABTestController::CompAdPlaceId = c.compAdPlaceId;
    ABTestController::GameFlowID = c.gameFlowId;
    ReportLevelProgress(c.stage);
    EXPECT_EQ(Records(), c.records);
    const auto progression = services.analyticsLog->Events(engine::AnalyticsSink::Progression);
    // Stops the test here if the record is missing, since the next line indexes into the list.
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0].params, (std::vector<engine::AnalyticsParameter>{{"status", c.status}}));
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), c.savedLevel) << "reporting changes nothing";
}

// The third case uses a different number for each part (level 10, flags 2 and 3), so swapped parts
// would be noticed; in the second, flag and level are both 1 and would look the same. Note that
// the Fail stage is spelt "Failed" in event names but "Fail" as the progression kind.
INSTANTIATE_TEST_SUITE_P(
    Stages, LevelProgressTest,
    ::testing::Values(
        ProgressCase{"FailingTheThirdLevel",
                     ProgressStage::Fail,
                     2,
                     1,
                     0,
                     {"named event Failed_Level_3", "progression Fail Failed_Level_3", "design design Failed_Level_3",
                      "design design Failed_Level_1_3", "design design Failed_Level_GameFlow_0_3"},
                     3},
        ProgressCase{"StartingTheFirstLevel",
                     ProgressStage::Start,
                     0,
                     1,
                     0,
                     {"named event Start_Level_1", "progression Start Start_Level_1", "design design Start_Level_1",
                      "design design Start_Level_1_1", "design design Start_Level_GameFlow_0_1"},
                     1},
        ProgressCase{"CompletingTheTenthWithOtherFlags",
                     ProgressStage::Complete,
                     9,
                     2,
                     3,
                     {"named event Complete_Level_10", "progression Complete Complete_Level_10",
                      "design design Complete_Level_10", "design design Complete_Level_2_10",
                      "design design Complete_Level_GameFlow_3_10"},
                     2}),
    [](const auto& info) { return std::string(info.param.label); });

// Sets neither the saved level nor the flags, so the names show what start-up itself leaves
// behind: level 1, placement 1 and game flow 0.
TEST_F(AnalyticsEventsTest, AFreshInstallStartsWithStartLevelOneAndTheDefaultFlags) {
    AddStartup({}, 3, [](engine::Scene& s) { s.CreateObject("FirebaseCall")->AddComponent<FirebaseCall>(); });
    OpenStartup();
    RunSeconds(3);
    // Start-up sends records of its own; dropping them leaves just the five of the report.
    services.analyticsLog->ClearMemory();
    ReportLevelProgress(ProgressStage::Start);
    EXPECT_EQ(Records(), (std::vector<std::string>{"named event Start_Level_1", "progression Start Start_Level_1",
                                                   "design design Start_Level_1", "design design Start_Level_1_1",
                                                   "design design Start_Level_GameFlow_0_1"}));
    // The log line begins with whether the event service was ready, so True here pairs with the
    // False in the test of an early report.
    EXPECT_EQ(CountLine("True Start_Level_1"), 1);
}

// No FirebaseCall object is created, so there is nothing to take the named event. The remaining
// four must still go, in their usual order.
TEST_F(AnalyticsEventsTest, WithoutAnEventSinkTheOtherFourEventsStillGo) {
    services.designAnalytics->Initialize();
    ABTestController::CompAdPlaceId = 1;
    ReportLevelProgress(ProgressStage::Complete);
    EXPECT_EQ(Records(), (std::vector<std::string>{"progression Complete Complete_Level_1",
                                                   "design design Complete_Level_1", "design design Complete_Level_1_1",
                                                   "design design Complete_Level_GameFlow_0_1"}));
}

// The component exists but no frame has run since it was added, so it is not ready when the report
// is made.
TEST_F(AnalyticsEventsTest, BeforeInitialisationOnlyTheNamedEventIsDropped) {
    rt->Scenes().ActiveScene().CreateObject("FirebaseCall")->AddComponent<FirebaseCall>();
    services.designAnalytics->Initialize();
    PlayersPrefs::SetCurrentLevel(4);
    ReportLevelProgress(ProgressStage::Fail);
    // The refused event still leaves a log line, with False in front. The saved level 4 is
    // reported as 5.
    EXPECT_EQ(CountLine("False Failed_Level_5"), 1);
    EXPECT_EQ(services.analyticsLog->Events(engine::AnalyticsSink::Named).size(), 0u);
    EXPECT_EQ(services.analyticsLog->Events(engine::AnalyticsSink::Design).size(), 3u);
    // Long enough for the service to become ready, which is when a queued event would be sent.
    RunSeconds(3);
    // Looks for the one name instead of an empty list, because initialisation may send named
    // events of its own.
    for (const auto& r : services.analyticsLog->Events(engine::AnalyticsSink::Named))
        EXPECT_NE(r.name, "Failed_Level_5") << "dropped events are not replayed";
}

// The stage arrives as text, and the text for the Fail stage is "Failed", the same word the event
// names use.
TEST_F(AnalyticsEventsTest, ReportLevelProgressIsReachableByStageNameFromData) {
    Ready();
    std::string error;
    ASSERT_TRUE(engine::Registry::InvokeStatic("FirebaseCall", "ReportLevelProgress", "Failed", &error)) << error;
    ASSERT_TRUE(engine::Registry::InvokeStatic("FirebaseCall", "ReportLevelProgress", "Start", &error)) << error;
    // Only the named sink is read here; the order of the two names shows that both calls went
    // through, one after the other.
    const std::vector<std::string> names = services.analyticsLog->Names(engine::AnalyticsSink::Named);
    EXPECT_EQ(names, (std::vector<std::string>{"Failed_Level_1", "Start_Level_1"}));
}

// [SECTION] Numbers in event names

TEST(AnalyticsEventNames, FloatsUseTheShortestGeneralForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The rows on either side of each switch of notation matter most: 1000000 is written out but
    // ten million becomes 1E+07, and 0.0001 is written out but 0.00001 becomes 1E-05. The exponent
    // has a sign and at least two digits. 123456.7 has no exact float, so its row checks that only
    // the digits needed to identify the value are written.
    const Case cases[] = {
        {30.0f, "30"},          {12.5f, "12.5"},          {0.5f, "0.5"},       {0.1f, "0.1"},
        {4.0f, "4"},            {3.6f, "3.6"},            {-2.25f, "-2.25"},   {0.0f, "0"},
        {1000000.0f, "1000000"}, {1.0e7f, "1E+07"},       {1.0e10f, "1E+10"},  {123456.7f, "123456.7"},
        {0.0001f, "0.0001"},    {0.00001f, "1E-05"},      {1.5e-7f, "1.5E-07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatEventFloat(c.value), c.text) << c.text;
}

TEST(AnalyticsEventNames, IntegersAndBooleans) {
    EXPECT_EQ(FormatEventInt(0), "0");
    EXPECT_EQ(FormatEventInt(12345), "12345") << "no grouping";
    EXPECT_EQ(FormatEventInt(-3), "-3");
    // Compared as C strings, because EXPECT_EQ on two character pointers would compare addresses.
    EXPECT_STREQ(FormatEventBool(true), "True");
    EXPECT_STREQ(FormatEventBool(false), "False");
}

// Unlike the progress report, these names take the saved level as it is: a saved 4 stays 4, where
// ReportLevelProgress would write 5.
TEST_F(AnalyticsEventsTest, MetaSceneNamesUseTheSavedLevelItself) {
    Ready();
    PlayersPrefs::SetCurrentLevel(4);
    ABTestController::CompAdPlaceId = 1;
    const std::string L = FormatEventInt(PlayersPrefs::GetCurrentLevel());
    const std::string c = FormatEventInt(ABTestController::CompAdPlaceId);
    // The named event has no underscore before the level, giving Meta_Start4, while the design
    // events do, giving Meta_Start_4. The two spellings are deliberate in the expected records
    // below.
    FirebaseCall::Instance->Event("Meta_Start" + L);
    Design().AddDesignEvent("Meta_Start_" + L);
    Design().AddDesignEvent("Meta_Start_" + c + "_" + L);
    EXPECT_EQ(Records(), (std::vector<std::string>{"named event Meta_Start4", "design design Meta_Start_4",
                                                   "design design Meta_Start_1_4"}));
}

TEST_F(AnalyticsEventsTest, ATimerRefusalCarriesTheThresholdAsAFloatAndTheSecondsAsValue) {
    Ready();
    // A float on purpose, so that the name goes through FormatEventFloat; 30 must come out as "30"
    // with no decimal part.
    const float threshold = 30;
    FirebaseCall::Instance->Event("Ad_NotShown_Timer_Return");
    Design().AddDesignEvent("Ad_NotShown_Timer_Return_" + FormatEventFloat(threshold), 12.5f);
    const auto design = services.analyticsLog->Events(engine::AnalyticsSink::Design);
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0].name, "Ad_NotShown_Timer_Return_30");
    ASSERT_TRUE(design[0].value.has_value());
    // 12.5 is exact in binary, so widening the float to a double changes nothing and an exact
    // comparison holds.
    EXPECT_EQ(*design[0].value, 12.5);
    EXPECT_EQ(services.analyticsLog->Names(engine::AnalyticsSink::Named),
              (std::vector<std::string>{"Ad_NotShown_Timer_Return"}));
}

// [SECTION] Revenue

TEST_F(AnalyticsEventsTest, AdmobMicrosGoThroughSinglePrecision) {
    struct Case {
        std::int64_t micros;
        double revenue; ///< float(micros) / 1e6f, widened (worked out by hand, not by this code)
    };
    // Chosen for how they round: the first two change when converted to float, 1 is changed by the
    // division, and 2500000 and 0 pass through exactly.
    const Case cases[] = {
        {123456789, 123.45679473876953}, // 123456789 is 123456792 as a float
        {16777217, 16.7772159576416},    // 2^24 + 1: the first integer a float cannot hold
        {1, 9.999999974752427e-07},
        {2500000, 2.5},
        {0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.micros);
        // Each case expects exactly one revenue record, so the one from the previous case has to
        // go first.
        services.analyticsLog->ClearMemory();
        engine::AdValue value;
        value.valueMicros = c.micros;
        AdjustCustomEvent::SendAdmobRevEvent(nullptr, value);
        const auto revenue = services.analyticsLog->Events(engine::AnalyticsSink::Revenue);
        ASSERT_EQ(revenue.size(), 1u);
        EXPECT_EQ(revenue[0].name, "admob_sdk");
        ASSERT_TRUE(revenue[0].value.has_value());
        // Compared exactly and not with a tolerance, since the rounding in the last digits is what
        // is being tested.
        EXPECT_EQ(*revenue[0].value, c.revenue);
        EXPECT_EQ(revenue[0].params, (std::vector<engine::AnalyticsParameter>{{"currency", std::string("USD")}}));
    }
    // Dividing in double precision would give 123.456789; the float path gives about 123.456795,
    // and switching between them would change the reported amounts.
    EXPECT_NE(AdjustCustomEvent::AdmobRevenueFromMicros(123456789), 123.456789) << "not the double quotient";
}

TEST_F(AnalyticsEventsTest, AMediationImpressionKeepsItsDoubleRevenueAndNamesFormatAndUnit) {
    engine::AdInfo info;
    info.adUnitId = "banner-unit-7";
    info.format = "BANNER";
    info.networkName = "AppLovin Exchange";
    // Has more digits than a float keeps, so a detour through single precision would fail the
    // exact comparison below.
    info.revenue = 0.000123456789;
    // The first argument does not reach the record. The adUnit parameter is built from the info
    // alone, as format, underscore and unit id: BANNER_banner-unit-7.
    AdjustCustomEvent::SendMaxRevEvent("ignored-id", info);
    const auto revenue = services.analyticsLog->Events(engine::AnalyticsSink::Revenue);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].name, "applovin_max_sdk");
    EXPECT_EQ(*revenue[0].value, 0.000123456789);
    EXPECT_EQ(revenue[0].params, (std::vector<engine::AnalyticsParameter>{{"currency", std::string("USD")},
                                                                          {"network", std::string("AppLovin Exchange")},
                                                                          {"adUnit", std::string("BANNER_banner-unit-7")}}));
}

TEST_F(AnalyticsEventsTest, RevenueNeedsNoInstanceAndNoServiceIsNoCrash) {
    EXPECT_EQ(AdjustCustomEvent::Instance.Get(), nullptr);
    // Replaces the installed service with an empty pointer, so that both senders run with no
    // attribution service to send to.
    rt->SetService<engine::AttributionService>(std::shared_ptr<engine::AttributionService>());
    AdjustCustomEvent::SendAdmobRevEvent(nullptr, engine::AdValue{5000, "USD"});
    AdjustCustomEvent::SendMaxRevEvent("x", engine::AdInfo{});
    EXPECT_TRUE(services.analyticsLog->Events(engine::AnalyticsSink::Revenue).empty());
}

// The instance is set as soon as the component is added, before any frame has run. After the load
// the same pointer is expected, so the object must have been kept and not created anew.
TEST_F(AnalyticsEventsTest, TheAdjustInstanceIsSetOnCreationAndSurvivesSceneLoads) {
    rt->Scenes().Register(1, "Other", [](engine::Scene& s) {
        s.CreateObject("Ground");
        return true;
    });
    auto* adjust = rt->Scenes().ActiveScene().CreateObject("AdjustCustomEvent")->AddComponent<AdjustCustomEvent>();
    EXPECT_EQ(AdjustCustomEvent::Instance.Get(), adjust);
    ASSERT_TRUE(rt->Scenes().LoadScene(1));
    // One frame, so that the scene load is carried out before the instance is looked at again.
    rt->Step();
    EXPECT_EQ(AdjustCustomEvent::Instance.Get(), adjust);
}

// [SECTION] The JSON-lines file

TEST_F(AnalyticsEventsTest, EveryEventAndRecordGoesInOrderToTheFileInTheDataDirectory) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "analytics_events_file";
    // Removes what an earlier run left, so that old lines cannot satisfy the checks.
    std::filesystem::remove_all(dir);
    // The data directory is part of the services' configuration, so the test launches again with
    // it set before anything is recorded.
    Launch([&](engine::ServicesConfig& c) { c.dataDir = dir.string(); });
    Ready();
    PlayersPrefs::SetCurrentLevel(2);
    ABTestController::CompAdPlaceId = 1;
    ReportLevelProgress(ProgressStage::Fail);
    AdjustCustomEvent::SendAdmobRevEvent(nullptr, engine::AdValue{123456789, "USD"});
    // Flushed before the file is opened, so that lines still held in a buffer are there to be
    // read.
    ASSERT_TRUE(services.analyticsLog->Flush());

    std::ifstream in(dir / engine::AnalyticsLog::kFileName);
    ASSERT_TRUE(in) << "no analytics file in the data directory";
    std::vector<engine::json> lines;
    // Each line is parsed by itself, so a record that spread over two lines or shared one with
    // another would fail here.
    for (std::string line; std::getline(in, line);) lines.push_back(engine::json::parse(line));
    // The file also holds what came before Ready() cleared the memory (the user property).
    ASSERT_GE(lines.size(), 6u);
    std::vector<std::string> tail;
    // The last six lines are the five events of the progress report and the one revenue record.
    // The size check above also keeps this unsigned subtraction from wrapping round.
    for (size_t i = lines.size() - 6; i < lines.size(); ++i) {
        const engine::json& l = lines[i];
        ASSERT_TRUE(l.contains("gameTime")) << l.dump();
        ASSERT_TRUE(l.contains("params")) << l.dump();
        tail.push_back(l.at("sink").get<std::string>() + " " + l.at("kind").get<std::string>() + " " +
                       l.at("name").get<std::string>());
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"named event Failed_Level_3", "progression Fail Failed_Level_3",
                                              "design design Failed_Level_3", "design design Failed_Level_1_3",
                                              "design design Failed_Level_GameFlow_0_3", "revenue ad_revenue admob_sdk"}));
    // The revenue must come back from its text as exactly the same double, still carrying the
    // single-precision rounding of 123456789 micros.
    EXPECT_EQ(lines.back().at("value").get<double>(), 123.45679473876953);
}

} // namespace
} // namespace game::flagstest
