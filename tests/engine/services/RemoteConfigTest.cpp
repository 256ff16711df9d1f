// Remote configuration: defaults, scripted fetch outcomes and what they leave in the last-fetch
// information, activation, value readings, the JSON file and its errors, and the second
// service's update notifications.

#include "engine/core/Runtime.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/SimulatedRemoteConfigService.h"
#include "tests/engine/services/ServicesTestSupport.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace engine {
namespace {

// Tests of a simulated remote configuration service on a Runtime that is stepped by hand. Values
// go from the scripted server through Fetch to Activate, and GetValue shows them only after both.
// GetConfigString takes another path: the service delivers changes after a delay and then notifies
// subscribers, with no fetch or activation. Each fixture test calls Make first, since remote is
// null until then. The helpers start an operation, step the runtime past its delay and hand back
// what the callback stored. Because rt is declared before remote, the service is destroyed while
// its runtime still exists.
class RemoteConfigTest : public ::testing::Test {
  protected:
    // The two delays set every wait in these tests. An operation takes 0.3 s, so the helpers step
    // 0.4 s. An update takes 1.0 s, so tests look at 0.9 s for silence and step 1.1 s for arrival.
    // Changing a delay means changing those steps too.
    static RemoteConfigSimulationConfig Config() {
        RemoteConfigSimulationConfig c;
        c.delivery = CallbackDelivery::Deterministic;
        c.operationDelaySeconds = 0.3;
        c.configsUpdateDelaySeconds = 1.0;
        return c;
    }
    // A second call replaces the service with one that has no server values, defaults or fetch
    // history, while rt and its clock carry on.
    void Make(RemoteConfigSimulationConfig config = Config()) {
        remote = std::make_unique<SimulatedRemoteConfigService>(rt, std::move(config));
    }
    // Registers AdsOn and FirstLevelAd, both true. The callback writes to a local by reference, so
    // it has to run within the 0.4 s stepped here. The status is kept in lastDefaults, which stays
    // empty if no callback came.
    void SetDefaults() {
        std::optional<TaskStatus> status;
        remote->SetDefaultsAsync({{"AdsOn", true}, {"FirstLevelAd", true}},
                                 [&](TaskStatus s) { status = s; });
        rt.RunSeconds(0.4);
        lastDefaults = status;
    }
    // Returns an empty optional if the callback did not run in time, which no comparison with a
    // TaskStatus accepts. The default expiry of 0 makes the fetch ask the server again however
    // recent the last one was.
    std::optional<TaskStatus> Fetch(double cacheExpiration = 0) {
        std::optional<TaskStatus> status;
        remote->FetchAsync(cacheExpiration, [&](TaskStatus s) { status = s; });
        rt.RunSeconds(0.4);
        return status;
    }
    // Drops the task status and returns only the flag, which is true when fetched values became
    // active and false when there was nothing new.
    std::optional<bool> Activate() {
        std::optional<bool> activated;
        remote->ActivateAsync([&](TaskStatus, bool a) { activated = a; });
        rt.RunSeconds(0.4);
        return activated;
    }

    Runtime rt;
    test::ScratchDir dir;
    std::unique_ptr<SimulatedRemoteConfigService> remote;
    std::optional<TaskStatus> lastDefaults;
};

TEST_F(RemoteConfigTest, DefaultsApplyOnceSetAndActivatedValuesWinOverThem) {
    Make();
    EXPECT_EQ(remote->GetValue("AdsOn").Source(), RemoteValueSource::Static);
    SetDefaults();
    EXPECT_EQ(lastDefaults, TaskStatus::Completed);
    EXPECT_EQ(remote->GetValue("AdsOn").Source(), RemoteValueSource::Default);
    EXPECT_TRUE(remote->GetValue("AdsOn").BooleanValue());

    // The server value is the opposite of the default, so a reading of true or false shows which
    // of the two won.
    remote->SetServerValue("AdsOn", false);
    EXPECT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_TRUE(remote->GetValue("AdsOn").BooleanValue()) << "fetched values wait for activation";
    EXPECT_EQ(Activate(), true);
    EXPECT_EQ(remote->GetValue("AdsOn").Source(), RemoteValueSource::Remote);
    EXPECT_FALSE(remote->GetValue("AdsOn").BooleanValue());
    // A key the server does not have keeps its registered default.
    EXPECT_EQ(remote->GetValue("FirstLevelAd").Source(), RemoteValueSource::Default);
    EXPECT_TRUE(remote->GetValue("FirstLevelAd").BooleanValue());
    EXPECT_EQ(Activate(), false) << "nothing new to activate";
}

// One row of the outcome table: what is scripted (outcome and online), then what the fetch must
// leave behind in the task, the last-fetch information and the value read.
struct OutcomeCase {
    std::string label;
    FetchOutcome outcome;
    bool online;
    TaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
    bool valueChanges; // after activation
};

TEST_F(RemoteConfigTest, EachScriptedOutcomeLeavesItsTaskStatusAndLastFetchInformation) {
    constexpr double kThrottleEnd = 1767229200.0; // 2026-01-01 01:00 UTC
    // Task status and last-fetch status are separate results. A pending fetch completes its task
    // yet reports Pending, and a cancelled one counts as a failure with the reason Invalid. The
    // offline row scripts Success, so its fault can come only from the connectivity check.
    const std::vector<OutcomeCase> table = {
        {"success", FetchOutcome::Success, true, TaskStatus::Completed, LastFetchStatus::Success,
         FetchFailureReason::Invalid, true},
        {"throttled", FetchOutcome::Throttled, true, TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Throttled, false},
        {"failure", FetchOutcome::Failure, true, TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
        {"offline", FetchOutcome::Success, false, TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
        {"pending", FetchOutcome::Pending, true, TaskStatus::Completed, LastFetchStatus::Pending,
         FetchFailureReason::Invalid, false},
        {"cancelled", FetchOutcome::Cancelled, true, TaskStatus::Cancelled, LastFetchStatus::Failure,
         FetchFailureReason::Invalid, false},
        {"dependencies unavailable", FetchOutcome::DependenciesUnavailable, true, TaskStatus::Faulted,
         LastFetchStatus::Failure, FetchFailureReason::Error, false},
    };
    for (const OutcomeCase& c : table) {
        SCOPED_TRACE(c.label);
        // Shared ownership lets the isOnline function stored in the service keep this object alive
        // by itself, whatever happens to the local pointer.
        auto reachability = std::make_shared<ScriptedReachability>(c.online);
        RemoteConfigSimulationConfig config = Config();
        config.isOnline = [reachability] { return reachability->IsNetworkReachable(); };
        Make(config);
        // Comes before SetDefaults because DependenciesUnavailable must fault that call as well.
        // The throttle end is passed for every row, though only the throttled one may report it
        // below.
        remote->SetFetchOutcome(c.outcome, kThrottleEnd);
        SetDefaults();
        remote->SetServerValue("AdsOn", false);
        // The fetch time is stamped when the operation ends, not when it starts. It must therefore
        // lie at least 0.3 s after this reading and no later than the clock after the 0.4 s step.
        const double before = Time::UtcNowSeconds();
        EXPECT_EQ(Fetch(), c.task);
        const RemoteConfigInfo info = remote->Info();
        EXPECT_EQ(info.lastFetchStatus, c.status) << LastFetchStatusName(info.lastFetchStatus);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason)
            << FetchFailureReasonName(info.lastFetchFailureReason);
        EXPECT_EQ(info.throttledEndTimeUtc, c.outcome == FetchOutcome::Throttled ? kThrottleEnd : 0.0);
        if (c.status == LastFetchStatus::Success) {
            EXPECT_GE(info.fetchTimeUtc, before + 0.3);
            EXPECT_LE(info.fetchTimeUtc, Time::UtcNowSeconds());
        } else {
            // The service is new in each row, so without a successful fetch there is no earlier
            // time to keep and the field stays 0.
            EXPECT_EQ(info.fetchTimeUtc, 0.0);
        }
        Activate();
        if (c.outcome == FetchOutcome::DependenciesUnavailable) {
            EXPECT_EQ(lastDefaults, TaskStatus::Faulted);
            // Registering the defaults faulted too, so not even the default is there to read.
            EXPECT_EQ(remote->GetValue("AdsOn").Source(), RemoteValueSource::Static);
        } else {
            // The default is true and the server says false. With valueChanges the reading must be
            // false, otherwise the default true must still show.
            EXPECT_EQ(remote->GetValue("AdsOn").BooleanValue(), !c.valueChanges);
        }
        // Failed and cancelled attempts count as fetches too, while setting defaults and
        // activating do not.
        EXPECT_EQ(remote->FetchCount(), 1);
    }
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpiryKeepsWhatWasFetched) {
    Make();
    remote->SetServerValue("OpenMeta", std::int64_t{1});
    Fetch();
    Activate();
    // The server now has 2 while 1 is active. A fetch with an expiry of 3600 s finds the first one
    // less than a second old, completes without taking the 2, and so leaves nothing to activate.
    // The fetch with 0 then brings it in.
    remote->SetServerValue("OpenMeta", std::int64_t{2});
    EXPECT_EQ(Fetch(3600), TaskStatus::Completed);
    EXPECT_EQ(Activate(), false);
    EXPECT_EQ(remote->GetValue("OpenMeta").LongValue(), 1);
    EXPECT_EQ(Fetch(0), TaskStatus::Completed);
    EXPECT_EQ(Activate(), true);
    EXPECT_EQ(remote->GetValue("OpenMeta").LongValue(), 2);
}

// Pins the conversions, which all start from the text of the value. A true bool therefore reads as
// the number 0, because "true" is not numeric. Among these rows only "true", "1" and "ON" read as
// true, so 2 and 3 are false. Whole-number readings cut towards zero: -7.9 gives -7, not -8. A
// default-constructed value reads like an empty string.
TEST(RemoteConfigValue, EveryValueReadsThroughItsStringForm) {
    struct Reading {
        RemoteConfigValue value;
        bool asBool;
        std::string asString;
        double asDouble;
        std::int64_t asLong;
    };
    auto remote = [](RemoteValue v) { return RemoteConfigValue(std::move(v), RemoteValueSource::Remote); };
    const std::vector<Reading> table = {
        {remote(true), true, "true", 0, 0},           {remote(false), false, "false", 0, 0},
        {remote(std::int64_t{1}), true, "1", 1, 1},   {remote(std::int64_t{2}), false, "2", 2, 2},
        {remote(2.5), false, "2.5", 2.5, 2},          {remote(std::string("ON")), true, "ON", 0, 0},
        {remote(std::string("3")), false, "3", 3, 3}, {remote(std::string("-7.9")), false, "-7.9", -7.9, -7},
        {remote(std::string("")), false, "", 0, 0},   {RemoteConfigValue(), false, "", 0, 0},
    };
    for (const Reading& r : table) {
        SCOPED_TRACE(r.asString);
        EXPECT_EQ(r.value.BooleanValue(), r.asBool);
        EXPECT_EQ(r.value.StringValue(), r.asString);
        EXPECT_DOUBLE_EQ(r.value.DoubleValue(), r.asDouble);
        EXPECT_EQ(r.value.LongValue(), r.asLong);
    }
}

TEST_F(RemoteConfigTest, AFileFillsTheServerAndEachBadValueIsAnErrorNamingFileAndKey) {
    Make();
    // Three keys hold usable values and three do not (an array, a null and an object). Bad keys
    // are skipped one by one, so the good ones still reach the server although LoadFile returns
    // false.
    dir.Write("remote.json", R"({"AdsOn": [1], "FirstLevelAd": null, "OpenMeta": "2", "ShowDoor": 1,
                                 "Ratio": 0.25, "Nested": {"a": 1}})");
    const std::string path = dir.File("remote.json");
    test::ExpectErrorLine("remote config " + path +
                          ": key \"AdsOn\": expected a bool, number or string, got array");
    test::ExpectErrorLine("remote config " + path + ": key \"FirstLevelAd\"");
    test::ExpectErrorLine("remote config " + path + ": key \"Nested\"");
    EXPECT_FALSE(remote->LoadFile(path));
    // Types are kept as written in the file: "2" stays a string, 1 an integer and 0.25 a double.
    EXPECT_EQ(remote->ServerValues(),
              (std::map<std::string, RemoteValue>{
                  {"OpenMeta", std::string("2")}, {"ShowDoor", std::int64_t{1}}, {"Ratio", 0.25}}));
    // The rejected AdsOn never reached the server, so fetching and activating cannot displace its
    // default of true.
    SetDefaults();
    Fetch();
    Activate();
    EXPECT_EQ(remote->GetValue("AdsOn").Source(), RemoteValueSource::Default) << "the default stays";
    EXPECT_TRUE(remote->GetValue("AdsOn").BooleanValue());
    EXPECT_EQ(remote->GetValue("Ratio").DoubleValue(), 0.25);
}

TEST_F(RemoteConfigTest, AFileThatIsNotAnObjectOfValuesLoadsNothing) {
    struct Broken {
        std::string name, content, error;
    };
    // Each row breaks the load in a different way and names the error text it must give. 1e999 and
    // the 400-digit number both exceed the range of a double. The size in the last row is 2 *
    // 1048576 characters of padding plus 11 of JSON around them, 2097163 bytes. Changing the key
    // or spacing there changes that number.
    const std::vector<Broken> table = {
        {"truncated.json", R"({"OpenMeta": )", "not valid JSON"},
        {"array.json", R"([1, 2])", "expected an object of key to value, got array"},
        {"missing.json", "", "cannot read the file: no such file"},
        {"overflow.json", R"({"AdmobAdsON": 1e999})", "a number out of range: number overflow parsing '1e999'"},
        {"digits.json", R"({"AdTimer": )" + std::string(400, '9') + "}", "a number out of range"},
        {"deep.json", R"({"OpenMeta": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 512 levels at OpenMeta[0]"},
        {"nul.json", std::string(1024, '\0'), "only NUL bytes (1024 bytes)"},
        {"big.json", R"({"Pad": ")" + std::string(2 * 1024 * 1024, 'x') + R"("})",
         "cannot read the file: 2097163 bytes, more than the 1048576-byte limit"},
    };
    Make();
    for (const Broken& b : table) {
        SCOPED_TRACE(b.name);
        // Empty content means the file is not created, which is how the missing.json row gets its
        // error. An existing but empty file cannot be expressed in this table.
        if (!b.content.empty()) dir.Write(b.name, b.content);
        test::ExpectErrorLine("remote config " + dir.File(b.name) + ": " + b.error);
        EXPECT_FALSE(remote->LoadFile(dir.File(b.name)));
    }
    // Not files at all: a FIFO would hang the read, /dev/zero would never end.
    std::filesystem::create_directory(dir.File("folder"));
    // An assertion that stops the test, because the FIFO row below means nothing if the FIFO could
    // not be made.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
    const std::vector<std::pair<std::string, std::string>> special = {
        {dir.File("folder"), "a directory, not a file"},
        {dir.File("fifo"), "a FIFO, not a regular file"},
        {"/dev/zero", "a character device, not a regular file"},
    };
    for (const auto& [path, what] : special) {
        SCOPED_TRACE(path);
        test::ExpectErrorLine("remote config " + path + ": cannot read the file: " + what);
        EXPECT_FALSE(remote->LoadFile(path));
    }
    // All eleven loads went into the same service, so this one check shows that none of them left
    // even a partial result.
    EXPECT_TRUE(remote->ServerValues().empty());
}

TEST_F(RemoteConfigTest, TheSecondServiceIsToldOfUpdatesOnTheMainThreadAfterTheDelay) {
    Make();
    remote->SetServerValue("OpenMeta", std::string("2"));
    remote->SetServerValue("ShowDoor", std::int64_t{1});
    EXPECT_EQ(remote->GetConfigString("OpenMeta", "0"), "0") << "nothing received yet";

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    // The handler reads both keys itself, which proves that the new values are in place before
    // subscribers are told. The integer 1 comes back as the text "1".
    const auto id = remote->SubscribeConfigsUpdated([&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back(remote->GetConfigString("OpenMeta", "0") + "/" +
                       remote->GetConfigString("ShowDoor", "0"));
    });
    rt.RunSeconds(0.9);
    EXPECT_TRUE(seen.empty());
    rt.RunSeconds(0.2);
    // Two keys were changed but there is one entry: changes made together arrive as a single
    // notification.
    EXPECT_EQ(seen, std::vector<std::string>{"2/1"});

    remote->SetServerValue("OpenMeta", std::string("7"));
    rt.RunSeconds(1.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"2/1", "7/1"}));

    // Unsubscribing silences only the handler. The value still arrives after the delay, so seen
    // stays at two entries while the reading changes to "1".
    remote->UnsubscribeConfigsUpdated(id);
    remote->SetServerValue("OpenMeta", std::string("1"));
    rt.RunSeconds(1.1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(remote->GetConfigString("OpenMeta", "0"), "1");
    EXPECT_EQ(remote->GetConfigString("Missing", "fallback"), "fallback");
}

TEST_F(RemoteConfigTest, UpdatesWaitWhileSwitchedOffOrOfflineAndArriveOnceAllowed) {
    // The test keeps its own pointer to the object that isOnline reads, so it can switch the
    // network on later without rebuilding the service.
    auto reachability = std::make_shared<ScriptedReachability>(false);
    RemoteConfigSimulationConfig config = Config();
    config.isOnline = [reachability] { return reachability->IsNetworkReachable(); };
    Make(config);
    remote->SetServerValue("OpenMeta", std::string("2"));
    int told = 0;
    remote->SubscribeConfigsUpdated([&] { ++told; });
    // Five times the update delay, so silence here means the update is held back and not merely
    // late.
    rt.RunSeconds(5);
    EXPECT_EQ(told, 0) << "offline";
    reachability->SetNetworkReachable(true);
    rt.RunSeconds(1.1);
    EXPECT_EQ(told, 1);

    // The network stays up from here on, so this switch alone holds the update back. Readers keep
    // the old "2" until it is turned on again, and then the waiting change arrives without being
    // set a second time.
    remote->SetConfigsUpdatesArrive(false);
    remote->SetServerValue("OpenMeta", std::string("1"));
    rt.RunSeconds(5);
    EXPECT_EQ(told, 1) << "switched off";
    EXPECT_EQ(remote->GetConfigString("OpenMeta", "0"), "2");
    remote->SetConfigsUpdatesArrive(true);
    rt.RunSeconds(1.1);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(remote->GetConfigString("OpenMeta", "0"), "1");
}

} // namespace
} // namespace engine
