// Start-up of the remote-configuration-and-analytics service through FirebaseCall (and the
// smaller FireBaseConfig): the dependency check, initialisation, defaults, the fetch outcomes and
// their log lines, the switches copied from the remote configuration, and the event sink.

#include "engine/platform/AnalyticsService.h"
#include "game/services/FireBaseConfig.h"
#include "tests/game/services/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace game::flagstest {
namespace {

// The tests script the headless services, add a start-up component to the active scene, let the
// runtime advance and then compare log lines, analytics records and the two static switches
// AdsManager::AdmobAdsON and ABTestController::FirstLevelAd. A normal run goes from the dependency
// answer through initialisation and registered defaults to one fetch, whose activated values are
// copied into the switches. Service outcomes and server values have to be set before the frames
// that use them run, and a relaunch discards whatever was scripted earlier. Both switches start
// true, so a test that expects a copy to be visible puts false on the server.
class FirebaseStartupTest : public FlagsTest {
  protected:
    FirebaseCall* AddFirebase() {
        return rt->Scenes().ActiveScene().CreateObject("FirebaseCall")->AddComponent<FirebaseCall>();
    }
};

// The filter passed to LinesAmong, which matches whole lines. It holds both the True and the False
// form of a switch line, so a wrong value shows up as a mismatch instead of being filtered away.
const std::vector<std::string> kFetchLines = {
    "Enabling data collection.",
    "Set user properties.",
    "Fetching data...",
    "Fetch canceled.",
    "Fetch encountered an error.",
    "Fetch completed successfully!",
    "Fetch throttled until 2026-01-01 01:00:00",
    "Fetch failed for unknown reason",
    "Latest Fetch call still pending.",
    "Remote data loaded and ready (last fetch time 2026-01-01 00:00:00).",
    "Current Data:",
    "AdsON: True",
    "AdsON: False",
    "FirstLevelAd: True",
    "FirstLevelAd: False",
};

// One scripted fetch and what must follow from it. The outcome and the reachability are separate
// because being offline turns even a scripted Success into the failure lines.
struct FetchCase {
    const char* label;
    engine::FetchOutcome outcome;
    bool online;
    std::vector<std::string> lines; ///< after "Fetching data..."
    bool switches;                  ///< the server says false for both; only an activated fetch copies it
};

class FirebaseFetchOutcomeTest : public FirebaseStartupTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FirebaseFetchOutcomeTest, LogsItsLinesInOrderAndCopiesTheSwitchesOnlyAfterSuccess) {
    const FetchCase& c = GetParam();
    // Passed in for every case, but only the Throttled lines print it; the extra 3600 s is what
    // makes that line read 01:00:00 instead of midnight.
    const double throttledUntil = 1767225600.0 + 3600.0; // 2026-01-01 01:00:00 UTC
    services.remoteConfig->SetFetchOutcome(c.outcome, throttledUntil);
    // False differs from the starting value of both switches, so a true afterwards proves that
    // nothing was copied.
    services.remoteConfig->SetServerValue("FirstLevelAd", false);
    services.remoteConfig->SetServerValue("AdmobAdsON", false);
    services.scriptedReachability->SetNetworkReachable(c.online);
    FirebaseCall* fc = AddFirebase();
    // The component is registered as the instance as soon as AddComponent returns, before any
    // frame has run.
    ASSERT_EQ(FirebaseCall::Instance.Get(), fc);
    RunSeconds(3);

    // These three lines come before the fetch outcome is known, so every case shares them and adds
    // its own tail.
    std::vector<std::string> expected = {"Enabling data collection.", "Set user properties.", "Fetching data..."};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // Comparing the whole filtered list checks order, repeats and absence together: an extra
    // "Current Data:" after a failed fetch would fail here.
    EXPECT_EQ(LinesAmong(kFetchLines), expected);
    EXPECT_EQ(ABTestController::FirstLevelAd, c.switches);
    EXPECT_EQ(AdsManager::AdmobAdsON, c.switches);
    EXPECT_TRUE(fc->firebaseInitialized) << "initialised whatever the fetch did";
    EXPECT_EQ(fc->dependencyStatus, engine::DependencyStatus::Available);
    EXPECT_EQ(services.remoteConfig->FetchCount(), 1) << "no retry";
}

// Two decisions are logged one after the other: how the task ended, then how the service describes
// its last fetch. Pending shows both, since its task completes ("Fetch completed successfully!")
// while the fetch info still says pending. Cancelled adds no second line. The label becomes the
// test name suffix, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirebaseFetchOutcomeTest,
    ::testing::Values(
        FetchCase{"Success",
                  engine::FetchOutcome::Success,
                  true,
                  {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2026-01-01 00:00:00).",
                   "Current Data:", "AdsON: False", "FirstLevelAd: False"},
                  false},
        FetchCase{"Throttled",
                  engine::FetchOutcome::Throttled,
                  true,
                  {"Fetch encountered an error.", "Fetch throttled until 2026-01-01 01:00:00"},
                  true},
        FetchCase{"Failure", engine::FetchOutcome::Failure, true,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"}, true},
        FetchCase{"OfflineSuccessFails", engine::FetchOutcome::Success, false,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"}, true},
        FetchCase{"Pending", engine::FetchOutcome::Pending, true,
                  {"Fetch completed successfully!", "Latest Fetch call still pending."}, true},
        FetchCase{"Cancelled", engine::FetchOutcome::Cancelled, true, {"Fetch canceled."}, true},
        FetchCase{"RemoteDependenciesUnavailable", engine::FetchOutcome::DependenciesUnavailable, true,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"}, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The fetch succeeds here, but the server knows just one of the two keys. The other is read from
// the defaults registered during start-up, and that value is copied like a fetched one.
TEST_F(FirebaseStartupTest, ARemoteConfigurationWithoutFirstLevelAdYieldsTheRegisteredDefault) {
    services.remoteConfig->SetServerValue("AdmobAdsON", false);
    ABTestController::FirstLevelAd = false; // so only the registered default can make it true
    AddFirebase();
    RunSeconds(3);
    EXPECT_TRUE(ABTestController::FirstLevelAd);
    EXPECT_EQ(CountLine("FirstLevelAd: True"), 1);
    EXPECT_FALSE(AdsManager::AdmobAdsON);
    EXPECT_EQ(CountLine("AdsON: False"), 1);
}

TEST_F(FirebaseStartupTest, ASwitchWithNoValueAtAllKeepsItsCurrentSetting) {
    // Before the defaults reach the service the keys read as nothing; nothing must not read as
    // false and switch the secondary network or the first-level interstitial off.
    FirebaseCall* fc = AddFirebase();
    // Guards the premise of the test: no frame has run since the component was added, so neither a
    // default nor a server value exists yet.
    ASSERT_FALSE(services.remoteConfig->GetValue("AdmobAdsON").HasValue());
    // Called directly, without a fetch, which is why the expected log below starts at "Current
    // Data:".
    fc->GetRemoteData();
    EXPECT_TRUE(AdsManager::AdmobAdsON);
    EXPECT_TRUE(ABTestController::FirstLevelAd);
    // The lines print the switches as they stand after the copy, so keys without a value still log
    // True.
    EXPECT_EQ(LinesAmong(kFetchLines), (std::vector<std::string>{"Current Data:", "AdsON: True", "FirstLevelAd: True"}));
}

// A text stored on the server for both keys, with the switch value and the warning it must lead
// to.
struct SwitchTextCase {
    const char* label;
    const char* text;
    bool read; ///< what both switches hold afterwards (they start true)
    bool warned;
};

class FirebaseSwitchTextTest : public FirebaseStartupTest, public ::testing::WithParamInterface<SwitchTextCase> {};

TEST_P(FirebaseSwitchTextTest, OnlyAYesOrNoChangesASwitchAnythingElseIsReportedWithItsKey) {
    const SwitchTextCase& c = GetParam();
    // The explicit std::string matters: C++ ranks the built-in conversion of a pointer to bool
    // above a user-defined conversion to a string class, so a bare const char* could arrive as
    // true.
    services.remoteConfig->SetServerValue("AdmobAdsON", std::string(c.text));
    services.remoteConfig->SetServerValue("FirstLevelAd", std::string(c.text));
    AddFirebase();
    RunSeconds(3);
    EXPECT_EQ(AdsManager::AdmobAdsON, c.read);
    EXPECT_EQ(ABTestController::FirstLevelAd, c.read);
    for (const char* key : {"AdmobAdsON", "FirstLevelAd"}) {
        // For "banana" under AdmobAdsON this gives: remote config: "AdmobAdsON" = "banana" is not
        // a boolean (true or false); keeping True. The ending is fixed because the switches are
        // true when the text is read.
        const std::string warning = std::string("remote config: \"") + key + "\" = \"" + c.text +
                                    "\" is not a boolean (true or false); keeping True";
        // Texts that are accepted are checked too: they must produce no warning for either key.
        EXPECT_EQ(CountLine(warning), c.warned ? 1 : 0) << key;
    }
}

// Letter case does not matter (FALSE reads as false) and 0 counts as false, but other numbers are
// not taken as true: 2 is reported just like banana and leaves the switch alone.
INSTANTIATE_TEST_SUITE_P(Texts, FirebaseSwitchTextTest,
                         ::testing::Values(SwitchTextCase{"True", "true", true, false},
                                           SwitchTextCase{"False", "false", false, false},
                                           SwitchTextCase{"UpperFalse", "FALSE", false, false},
                                           SwitchTextCase{"Zero", "0", false, false},
                                           SwitchTextCase{"Banana", "banana", true, true},
                                           SwitchTextCase{"Two", "2", true, true},
                                           SwitchTextCase{"Empty", "", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The user property has to be the first record in the named sink, ahead of any event. The
// emptiness check comes first because front() on an empty vector is undefined.
TEST_F(FirebaseStartupTest, InitialisationSetsTheSignUpPropertyAndLetsEventsThrough) {
    FirebaseCall* fc = AddFirebase();
    RunSeconds(3);
    ASSERT_TRUE(fc->firebaseInitialized);
    const auto records = services.analyticsLog->Events(engine::AnalyticsSink::Named);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().kind, "user_property");
    EXPECT_EQ(records.front().name, "sign_up_method");
    EXPECT_EQ(records.front().params, (std::vector<engine::AnalyticsParameter>{{"value", std::string("Google")}}));
    EXPECT_TRUE(services.analytics->IsCollectionEnabled());
}

TEST_F(FirebaseStartupTest, UnavailableDependenciesLogAnErrorAndKeepDroppingEvents) {
    engine::test::ExpectErrorLine("Could not resolve all Firebase dependencies: UnavailableMissing");
    // The dependency status is part of the service configuration, so it takes a relaunch to change
    // it. Launch replaces the services, hence the server value is set after this line; set
    // earlier, it would be lost.
    Launch([](engine::ServicesConfig& c) { c.analytics.dependencyStatus = engine::DependencyStatus::UnavailableMissing; });
    services.remoteConfig->SetServerValue("FirstLevelAd", false);
    FirebaseCall* fc = AddFirebase();
    RunSeconds(3);
    EXPECT_FALSE(fc->firebaseInitialized);
    EXPECT_EQ(fc->dependencyStatus, engine::DependencyStatus::UnavailableMissing);
    // Without a fetch the server's false for FirstLevelAd is not copied, which the check for true
    // further down confirms.
    EXPECT_EQ(services.remoteConfig->FetchCount(), 0);
    EXPECT_TRUE(AdsManager::AdmobAdsON);
    EXPECT_EQ(CountLine("Enabling data collection."), 0);
    EXPECT_TRUE(ABTestController::FirstLevelAd);

    fc->Event("Start_Level_1");
    // Event logs firebaseInitialized in front of the name whether or not the event is sent; the
    // empty sink below shows that this one was dropped.
    EXPECT_EQ(CountLine("False Start_Level_1"), 1);
    EXPECT_TRUE(services.analyticsLog->Events(engine::AnalyticsSink::Named).empty());
}

// There is no queue for early events: one sent before initialisation leaves a log line and nothing
// else, so callers must not count on it arriving later.
TEST_F(FirebaseStartupTest, AnEventBeforeInitialisationIsLoggedAndLostNotReplayed) {
    FirebaseCall* fc = AddFirebase();
    fc->Event("Early_Event");
    EXPECT_EQ(CountLine("False Early_Event"), 1);
    RunSeconds(3);
    ASSERT_TRUE(fc->firebaseInitialized);
    fc->Event("Late_Event");
    EXPECT_EQ(CountLine("True Late_Event"), 1);
    std::vector<std::string> events;
    // The sink also holds the sign-up user property, so records of other kinds are skipped before
    // comparing names.
    for (const auto& r : services.analyticsLog->Events(engine::AnalyticsSink::Named))
        if (r.kind == "event") events.push_back(r.name);
    EXPECT_EQ(events, (std::vector<std::string>{"Late_Event"}));
}

TEST_F(FirebaseStartupTest, TheFirstInstanceStaysTheSinkAndSurvivesSceneLoads) {
    rt->Scenes().Register(1, "Other", [](engine::Scene& s) {
        s.CreateObject("Ground");
        return true;
    });
    FirebaseCall* first = AddFirebase();
    FirebaseCall* second = AddFirebase();
    EXPECT_EQ(FirebaseCall::Instance.Get(), first);
    // LoadScene only requests the change; the scene goes live in the following Step, so the checks
    // have to come after it.
    ASSERT_TRUE(rt->Scenes().LoadScene(1));
    rt->Step();
    ASSERT_EQ(rt->Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(FirebaseCall::Instance.Get(), first);
    // Living in the persistent scene is what keeps the first instance alive when the active scene
    // is replaced.
    EXPECT_EQ(first->GetObject().GetScene(), &rt->Scenes().PersistentScene());
    (void)second;
}

TEST_F(FirebaseStartupTest, AStarterDestroyedBeforeTheAnswerDoesNothingMore) {
    FirebaseCall* fc = AddFirebase();
    // Destroyed before any frame runs, so the dependency answer finds no component to continue
    // with. Instance must then read as null and not as a dangling pointer.
    engine::Destroy(&fc->GetObject());
    RunSeconds(3);
    EXPECT_EQ(CountLine("Enabling data collection."), 0);
    EXPECT_EQ(services.remoteConfig->FetchCount(), 0);
    EXPECT_EQ(FirebaseCall::Instance.Get(), nullptr);
}

TEST_F(FirebaseStartupTest, FetchCompleteFromDataTakesATaskStatusByName) {
    FirebaseCall* fc = AddFirebase();
    RunSeconds(3);
    log->Clear();
    services.remoteConfig->SetFetchOutcome(engine::FetchOutcome::Pending);
    // Makes the service's latest fetch a pending one. The empty callback keeps the component out
    // of it, so the lines checked below come from the invoked method alone.
    services.remoteConfig->FetchAsync(0, {});
    RunSeconds(1);
    const engine::TypeInfo* type = engine::Registry::Find("FirebaseCall");
    ASSERT_NE(type, nullptr);
    std::string error;
    // The registry turns the text "Cancelled" into the task status argument. The status picks the
    // first line, while the second still comes from the service's pending fetch, so the two need
    // not agree.
    ASSERT_TRUE(type->InvokeMethod(*fc, "FetchComplete", "Cancelled", &error)) << error;
    EXPECT_EQ(LinesAmong(kFetchLines), (std::vector<std::string>{"Fetch canceled.", "Latest Fetch call still pending."}));
}

// [SECTION] Continuations on the main thread

/// Answers the dependency check from a thread of its own, as the phone SDK does.
class ThreadedAnalytics final : public engine::AnalyticsService {
  public:
    // Destroying a std::thread that is still joinable ends the program, and the worker uses this
    // object, so it has to finish first.
    ~ThreadedAnalytics() override { Join(); }
    void CheckAndFixDependencies(std::function<void(engine::DependencyStatus)> done) override {
        // The callback is captured by copy because the worker can outlive this call. Ask at most
        // once per object before Join: assigning to a joinable std::thread also ends the program.
        worker_ = std::thread([this, done] {
            answerThread = std::this_thread::get_id();
            done(engine::DependencyStatus::Available);
        });
    }
    // Notes the calling thread; a default id therefore means that collection was not switched yet.
    void SetAnalyticsCollectionEnabled(bool) override { collectionThread = std::this_thread::get_id(); }
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const std::vector<engine::AnalyticsParameter>&) override {}
    // The joinable test makes a second call harmless, as happens when the test joins and the
    // destructor follows.
    void Join() {
        if (worker_.joinable()) worker_.join();
    }

    // Written on the worker without a lock, so read it after Join, which orders the write before
    // the read.
    std::thread::id answerThread;
    std::thread::id collectionThread;

  private:
    std::thread worker_;
};

TEST_F(FirebaseStartupTest, AnAnswerFromAnotherThreadIsContinuedOnTheMainThread) {
    auto threaded = std::make_shared<ThreadedAnalytics>();
    // Replaces the headless analytics service before the component exists, so the component asks
    // this one.
    rt->SetService<engine::AnalyticsService>(threaded);
    FirebaseCall* fc = AddFirebase();
    // After the join the answer has certainly been given, so the flag being false below means that
    // the continuation was queued, not that the answer is late.
    threaded->Join();
    EXPECT_FALSE(fc->firebaseInitialized) << "nothing ran on the answering thread";
    EXPECT_EQ(threaded->collectionThread, std::thread::id());
    // The queued continuation runs inside these frames, on the thread that steps the runtime.
    rt->RunFrames(3);
    EXPECT_TRUE(fc->firebaseInitialized);
    EXPECT_EQ(fc->dependencyStatus, engine::DependencyStatus::Available);
    EXPECT_EQ(threaded->collectionThread, std::this_thread::get_id());
    EXPECT_NE(threaded->collectionThread, threaded->answerThread);
}

// [SECTION] FireBaseConfig

TEST_F(FirebaseStartupTest, FireBaseConfigDoesNothingUntilCalledThenCopiesOnlyAdmobAdsON) {
    services.remoteConfig->SetServerValue("AdmobAdsON", false);
    services.remoteConfig->SetServerValue("FirstLevelAd", false);
    auto* config = rt->Scenes().ActiveScene().CreateObject("FireBaseConfig")->AddComponent<FireBaseConfig>();
    RunSeconds(2);
    EXPECT_EQ(services.remoteConfig->FetchCount(), 0);
    EXPECT_FALSE(config->firebaseInitialized);

    config->OnFireBase();
    RunSeconds(3);
    EXPECT_TRUE(config->firebaseInitialized);
    // The filter also names the switch lines of FirebaseCall, so the shorter expected list proves
    // that FireBaseConfig does not log them.
    EXPECT_EQ(LinesAmong({"Current Data:", "AdmobAdsON: False", "AdsON: False", "FirstLevelAd: False"}),
              (std::vector<std::string>{"Current Data:", "AdmobAdsON: False"}));
    EXPECT_FALSE(AdsManager::AdmobAdsON);
    EXPECT_TRUE(ABTestController::FirstLevelAd) << "FireBaseConfig leaves FirstLevelAd alone";
    EXPECT_EQ(FirebaseCall::Instance.Get(), nullptr) << "it is no event sink";
}

TEST_F(FirebaseStartupTest, FireBaseConfigRegistersOnlyTheAdmobDefault) {
    // With an empty server the only default FireBaseConfig registered is what GetValue can return.
    auto* config = rt->Scenes().ActiveScene().CreateObject("FireBaseConfig")->AddComponent<FireBaseConfig>();
    config->OnFireBase();
    RunSeconds(3);
    // The server has no values here, so this one can only be the registered default.
    EXPECT_TRUE(services.remoteConfig->GetValue("AdmobAdsON").HasValue());
    EXPECT_FALSE(services.remoteConfig->GetValue("FirstLevelAd").HasValue());
}

} // namespace
} // namespace game::flagstest
