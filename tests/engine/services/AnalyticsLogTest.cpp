// What the analytics stand-ins write: one JSON line per record, in the order sent, with ordered
// parameters; the in-memory recorder; dropped events; the dependency check.

#include "engine/platform/AnalyticsLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SimulatedAnalyticsService.h"
#include "engine/platform/SimulatedAttributionService.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "tests/engine/services/ServicesTestSupport.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Gives each test its own scratch directory and runtime. The services under test share one log
// through a shared_ptr, which is how records from different services end up in a single order.
class AnalyticsTest : public ::testing::Test {
  protected:
    std::string Path() const { return dir.File(AnalyticsLog::kFileName); }
    // Every call within a test uses the same path, so a second log can play the part of a later
    // run.
    std::shared_ptr<AnalyticsLog> MakeLog() {
        return std::make_shared<AnalyticsLog>(AnalyticsLogConfig{Path(), 1.0});
    }

    test::ScratchDir dir;
    Runtime rt;
};

TEST_F(AnalyticsTest, EveryServiceWritesOneLinePerRecordInTheOrderSent) {
    auto log = MakeLog();
    SimulatedAnalyticsService analytics(rt, log);
    SimulatedDesignAnalytics design(log);
    SimulatedAttributionService attribution(log);
    // Design events sent before this call are dropped, so it has to come first.
    design.Initialize();
    // Moves the clock off zero, so that the frame and time in the records are seen to come from
    // the runtime. The records up to the Step below carry frame 3, the later ones frame 4.
    rt.RunFrames(3);

    analytics.SetUserProperty("sign_up_method", "Email");
    analytics.LogEvent("Start_Level_1");
    design.AddProgressionEvent(ProgressionStatus::Start, "Start_Level_1");
    design.AddDesignEvent("Start_Level_1_1");
    rt.Step();
    design.AddDesignEvent("Ad_NotShown_Timer_Return_30", 12.5f);
    design.AddAdEvent(AdEventAction::Show, AdEventType::Interstitial, "Primary", "Primary_Interstitial");
    analytics.LogEvent("ad_impression", {{"ad_platform", std::string("TestPlatform")},
                                         {"ad_source", std::string("TestNetwork")},
                                         {"ad_unit_name", std::string("0123456789abcdef")},
                                         {"ad_format", std::string("INTER")},
                                         {"value", 0.012},
                                         {"currency", std::string("USD")}});
    attribution.TrackAdRevenue({"test_ads_sdk", 0.012, "USD", "TestNetwork", "INTER_0123456789abcdef", ""});
    // Lines are buffered, so the file can be read back only after a flush.
    ASSERT_TRUE(log->Flush());

    struct Expected {
        std::string sink, kind, name;
        Json params;
        // Stays JSON null for records sent without a value; the key is still written.
        Json value;
        std::int64_t frame;
    };
    // The rows follow the order of the calls above, whichever service sent them. Parameters are
    // written as an array of name and value pairs, which keeps their order comparable, and enum
    // values such as the status appear as numbers.
    const std::vector<Expected> expected = {
        {"named", "user_property", "sign_up_method", Json::parse(R"([["value","Email"]])"), nullptr, 3},
        {"named", "event", "Start_Level_1", Json::array(), nullptr, 3},
        {"progression", "Start", "Start_Level_1", Json::parse(R"([["status",1]])"), nullptr, 3},
        {"design", "design", "Start_Level_1_1", Json::array(), nullptr, 3},
        {"design", "design", "Ad_NotShown_Timer_Return_30", Json::array(), 12.5, 4},
        {"ad", "Show", "Primary_Interstitial",
         Json::parse(
             R"([["action",2],["type",4],["network","Primary"],["placement","Primary_Interstitial"]])"),
         nullptr, 4},
        {"named", "event", "ad_impression",
         Json::parse(
             R"([["ad_platform","TestPlatform"],["ad_source","TestNetwork"],["ad_unit_name","0123456789abcdef"],
                         ["ad_format","INTER"],["value",0.012],["currency","USD"]])"),
         nullptr, 4},
        {"revenue", "ad_revenue", "test_ads_sdk",
         Json::parse(R"([["currency","USD"],["network","TestNetwork"],["adUnit","INTER_0123456789abcdef"]])"),
         0.012, 4},
    };
    const std::vector<std::string> lines = test::ReadLines(Path());
    ASSERT_EQ(lines.size(), expected.size());
    const std::vector<AnalyticsRecord> events = log->Events();
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const Json line = Json::parse(lines[i]);
        // The ordered JSON type keeps keys as they stand in the file, so a changed key order fails
        // here. The default nlohmann type would sort them and hide it.
        std::vector<std::string> keys;
        for (auto it = line.begin(); it != line.end(); ++it)
            keys.push_back(it.key());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"sink", "kind", "name", "params", "value", "gameTime", "frame"}));
        EXPECT_EQ(line["sink"], expected[i].sink);
        EXPECT_EQ(line["kind"], expected[i].kind);
        EXPECT_EQ(line["name"], expected[i].name);
        EXPECT_EQ(line["params"], expected[i].params);
        EXPECT_EQ(line["value"], expected[i].value);
        EXPECT_EQ(line["frame"], expected[i].frame);
        // Frames last a 60th of a second, so frame 3 is at 0.05 s and frame 4 at about 0.0667 s.
        EXPECT_NEAR(line["gameTime"].get<double>(), expected[i].frame / 60.0,
                    1e-6); // sums of float frame times
        // Formatting the record held in memory must give the very line that was written to the
        // file.
        EXPECT_EQ(AnalyticsLog::ToJsonLine(events[i]), lines[i]) << "memory and file disagree";
    }
    EXPECT_EQ(log->Names(AnalyticsSink::Design),
              (std::vector<std::string>{"Start_Level_1_1", "Ad_NotShown_Timer_Return_30"}));
    EXPECT_TRUE(log->Contains(AnalyticsSink::Revenue, "test_ads_sdk"));
    EXPECT_FALSE(log->Contains(AnalyticsSink::Named, "Start_Level_1_1"));
}

TEST_F(AnalyticsTest, ALaterRunAppendsAfterTheLinesOfTheEarlierOneAndClosingFlushes) {
    {
        // The service holds a reference to the log too, so both live in this block. The log is
        // destroyed, and its buffer written, once both are gone.
        auto log = MakeLog();
        SimulatedAnalyticsService analytics(rt, log);
        analytics.LogEvent("first_run");
    } // no explicit Flush: the log writes what it buffered when it goes
    {
        auto log = MakeLog();
        SimulatedAnalyticsService analytics(rt, log);
        analytics.LogEvent("second_run");
        EXPECT_EQ(log->Events().size(), 1u) << "memory holds this run only";
    }
    const auto lines = test::ReadLines(Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["name"], "first_run");
    EXPECT_EQ(Json::parse(lines[1])["name"], "second_run");
}

TEST_F(AnalyticsTest, AFileThatCannotBeOpenedIsOneErrorAndRecordsStayInMemory) {
    test::ExpectErrorLine("analytics log: cannot open");
    // The parent directories do not exist, so the file cannot be opened. The record must still be
    // readable from memory although Flush reports failure.
    auto log =
        std::make_shared<AnalyticsLog>(AnalyticsLogConfig{dir.File("missing/dir/analytics.jsonl"), 1.0});
    SimulatedAnalyticsService analytics(rt, log);
    analytics.LogEvent("kept");
    EXPECT_FALSE(log->Flush());
    EXPECT_EQ(log->Names(AnalyticsSink::Named), std::vector<std::string>{"kept"});
}

TEST_F(AnalyticsTest, MemoryKeepsOnlyTheLatestRecordsWhileTheFileKeepsThemAll) {
    AnalyticsLogConfig config{Path(), 1.0};
    // The limit affects memory alone. Of ten events e0 to e9 the last three stay, while
    // RecordedCount and the file still account for all ten.
    config.keptInMemory = 3;
    auto log = std::make_shared<AnalyticsLog>(config);
    SimulatedAnalyticsService analytics(rt, log);
    for (int i = 0; i < 10; ++i)
        analytics.LogEvent("e" + std::to_string(i));
    EXPECT_EQ(log->Names(AnalyticsSink::Named), (std::vector<std::string>{"e7", "e8", "e9"}));
    EXPECT_EQ(log->RecordedCount(), 10u);
    ASSERT_TRUE(log->Flush());
    const auto lines = test::ReadLines(Path());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(Json::parse(lines.front())["name"], "e0");
    EXPECT_EQ(Json::parse(lines.back())["name"], "e9");
}

TEST_F(AnalyticsTest, EventsAreDroppedBeforeInitialisationAndWhileCollectionIsOff) {
    // Only the records in memory are looked at here, so the log is made without the scratch path.
    auto log = std::make_shared<AnalyticsLog>();
    SimulatedAnalyticsService analytics(rt, log);
    SimulatedDesignAnalytics design(log);
    LogCapture capture;
    // An early event is lost for good: after Initialize it does not reappear among the design
    // records below.
    design.AddDesignEvent("too_early");
    EXPECT_EQ(capture.Count("not initialised, dropped too_early"), 1);
    design.Initialize();
    design.AddDesignEvent("in_time");

    // Events sent while collection is off are discarded and not held back, so switching it on
    // again brings only the later one.
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("while_off");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("while_on");
    EXPECT_EQ(log->Names(AnalyticsSink::Design), std::vector<std::string>{"in_time"});
    EXPECT_EQ(log->Names(AnalyticsSink::Named), std::vector<std::string>{"while_on"});
}

TEST_F(AnalyticsTest, DesignValuesAreRecordedAsTheFloatsTheyWere) {
    auto log = std::make_shared<AnalyticsLog>();
    SimulatedDesignAnalytics design(log);
    design.Initialize();
    for (float v : {0.1f, 30.0f, 12.5f, -0.3f})
        design.AddDesignEvent("v", v);
    std::vector<double> values;
    // The fallback of -1 makes a record without a value fail the comparison, as none of the inputs
    // is -1.
    for (const AnalyticsRecord& r : log->Events())
        values.push_back(r.value.value_or(-1));
    // The comparison is exact. Plain widening of 0.1f gives about 0.10000000149, which is not the
    // double 0.1, so the conversion has to go through the short decimal form. 30 and 12.5 are
    // exact in both types; 0.1 and -0.3 are the telling cases.
    EXPECT_EQ(values, (std::vector<double>{0.1, 30.0, 12.5, -0.3}));
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersTheScriptedStatusOnTheMainThread) {
    SimulatedAnalyticsService analytics(rt, std::make_shared<AnalyticsLog>());
    std::vector<std::string> answers;
    const std::thread::id mainThread = std::this_thread::get_id();
    analytics.CheckAndFixDependencies([&](DependencyStatus s) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        answers.push_back(DependencyStatusName(s));
    });
    // The status is changed while the first check is still waiting, yet that check must answer
    // "Available": each check keeps the status from the moment it was asked.
    analytics.SetDependencyStatus(DependencyStatus::UnavailableOther);
    analytics.CheckAndFixDependencies(
        [&](DependencyStatus s) { answers.push_back(DependencyStatusName(s)); });
    // No answer may arrive inside the call itself. Answers come as the runtime advances, on the
    // thread that runs it and in the order of the requests.
    EXPECT_TRUE(answers.empty());
    rt.RunSeconds(0.2);
    EXPECT_EQ(answers, (std::vector<std::string>{"Available", "UnavailableOther"}));
}

} // namespace
} // namespace engine
