// Start-up resolution of the A/B flags: the store, the designer switches, the two subscribed
// remote handlers and their received markers, and the level-flow objects.

#include "tests/game/services/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace game::flagstest {
namespace {

using ABTestStartupTest = FlagsTest;

// Plays whole starts of the game against a seeded preference store and a scripted remote
// configuration, then compares the static flags, the stored keys and the log lines. A test seeds
// its inputs first, registers the scene with AddStartup, resolves the flags in OpenStartup and,
// where remote values matter, runs time forward until the update arrives. For open meta and the
// rewarded door a received marker in the store decides whether the next start subscribes again;
// Launch begins such a next start on the same store. StoredFlags takes the snapshot that the
// first-start test compares with the default table.
std::map<std::string, int> StoredFlags(const engine::PrefsStore& store) {
    std::map<std::string, int> out;
    for (const char* key : {"OpenMeta", "GameFlow", "ShowDoor", "AdTimer", "LevelFlow", "HideAction", "CompAdId"})
        if (store.HasKey(key)) out[key] = store.GetInt(key, -999);
    return out;
}

TEST_F(ABTestStartupTest, FirstStartWithoutNetworkGivesTheDefaultTableAndCreatesEveryKey) {
    services.scriptedReachability->SetNetworkReachable(false);
    AddStartup();
    OpenStartup();

    EXPECT_EQ(ABTestController::GameFlowID, 0);
    EXPECT_EQ(ABTestController::OpenMetaID, 0);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, 0);
    EXPECT_EQ(ABTestController::CompAdPlaceId, 1);
    EXPECT_EQ(ABTestController::adShowTimerThreshold, 0);
    EXPECT_EQ(ABTestController::LevelFlowID, 0);
    EXPECT_EQ(ABTestController::HideActionPanel, 0);
    EXPECT_TRUE(ABTestController::FirstLevelAd);
    const std::map<std::string, int> expected{{"OpenMeta", 0}, {"GameFlow", 0}, {"ShowDoor", 0}, {"AdTimer", 0},
                                              {"LevelFlow", 0}, {"HideAction", 0}, {"CompAdId", 1}};
    EXPECT_EQ(StoredFlags(*prefs), expected);
    // Both lines appear because neither marker exists yet; the comparison also fixes their order,
    // open meta before the door.
    EXPECT_EQ(LinesAmong({"AB Testing OpenMeta Getting...", "AB Testing ShowDoor Getting..."}),
              (std::vector<std::string>{"AB Testing OpenMeta Getting...", "AB Testing ShowDoor Getting..."}));
    EXPECT_TRUE(services.designAnalytics->IsInitialized()) << "the second analytics service starts with the flags";

    // Flow 0 is the live game controller; the others stay inactive.
    ASSERT_NE(Flow(0), nullptr);
    EXPECT_TRUE(Flow(0)->ActiveSelf());
    EXPECT_FALSE(Flow(1)->ActiveSelf());
    EXPECT_FALSE(Flow(2)->ActiveSelf());
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(&GameController::Instance()->GetObject(), Flow(0));

    // Offline, the remote update never arrives: no marker, flags unchanged.
    RunSeconds(5);
    EXPECT_FALSE(prefs->HasKey("ABTestOpenMetaIdRecieved"));
    EXPECT_FALSE(prefs->HasKey("ABTestShowDoorRecieved"));
    EXPECT_EQ(ABTestController::OpenMetaID, 0);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, 0);
}

TEST_F(ABTestStartupTest, TheFlagsAndTheLevelFlowSurviveASceneLoad) {
    AddStartup();
    OpenStartup();
    ABTestController* ab = Controller();
    ASSERT_NE(ab, nullptr);
    // The flags are static, so their surviving says little; the controller and the active flow are
    // objects and must be carried into scene 1.
    ASSERT_TRUE(rt->Scenes().LoadScene(1));
    rt->Step();
    ASSERT_EQ(rt->Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(Controller(), ab);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(&GameController::Instance()->GetObject(), Flow(0));
    EXPECT_EQ(ABTestController::CompAdPlaceId, 1);
}

TEST_F(ABTestStartupTest, StoredValuesAreReadAndKeptAndGameFlowIsForcedBackToZero) {
    // Every seed differs from its default, so a flag that kept its default would show up. Game
    // flow is the one value start-up overwrites.
    prefs->SetInt("GameFlow", 3);
    prefs->SetInt("AdTimer", 30);
    prefs->SetInt("LevelFlow", 2);
    prefs->SetInt("HideAction", 4);
    prefs->SetInt("CompAdId", 0);
    prefs->SetInt("OpenMeta", 1);
    prefs->SetInt("ShowDoor", 2);
    // With the markers set, start-up takes the stored value and logs the marker's name in place of
    // the "Getting..." line.
    prefs->SetInt("ABTestOpenMetaIdRecieved", 1);
    prefs->SetInt("ABTestShowDoorRecieved", 1);
    AddStartup();
    OpenStartup();

    EXPECT_EQ(ABTestController::GameFlowID, 0);
    EXPECT_EQ(prefs->GetInt("GameFlow", -1), 0) << "a game flow of 3 from an earlier run is overwritten";
    EXPECT_EQ(ABTestController::adShowTimerThreshold, 30);
    EXPECT_EQ(ABTestController::LevelFlowID, 2);
    EXPECT_EQ(ABTestController::HideActionPanel, 4);
    EXPECT_EQ(ABTestController::CompAdPlaceId, 0);
    EXPECT_EQ(ABTestController::OpenMetaID, 1);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, 2);
    EXPECT_EQ(prefs->GetInt("AdTimer", -1), 30);
    EXPECT_EQ(prefs->GetInt("CompAdId", -1), 0);
    EXPECT_TRUE(Flow(2)->ActiveSelf());
    EXPECT_FALSE(Flow(0)->ActiveSelf());
    EXPECT_EQ(LinesAmong({"ABTestOpenMetaIdRecieved", "ABTestShowDoorRecieved", "AB Testing OpenMeta Getting...",
                          "AB Testing ShowDoor Getting..."}),
              (std::vector<std::string>{"ABTestOpenMetaIdRecieved", "ABTestShowDoorRecieved"}));
}

// [SECTION] Remote values

struct RemoteCase {
    // Becomes the end of the test name, so it must be unique and hold only letters, digits and
    // underscores, as googletest requires.
    const char* label;
    std::optional<std::string> remote; ///< nullopt: the key is not in the remote configuration
    int storedBefore;                  ///< "OpenMeta" / "ShowDoor" before start-up (no marker)
    int expected;                      ///< the flag and the store afterwards
    const char* logged;                ///< the value in the ABResult line
};

class ABTestRemoteValueTest : public FlagsTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(ABTestRemoteValueTest, TheFirstUpdateSetsTheFlagAtOnceAndWritesTheMarker) {
    const RemoteCase& c = GetParam();
    // Seeded without a marker, so both handlers subscribe. The two flags get the same input
    // because they follow the same rules.
    prefs->SetInt("OpenMeta", c.storedBefore);
    prefs->SetInt("ShowDoor", c.storedBefore);
    if (c.remote) {
        services.remoteConfig->SetServerValue("OpenMeta", *c.remote);
        services.remoteConfig->SetServerValue("ShowDoor", *c.remote);
    }
    AddStartup();
    OpenStartup();
    EXPECT_EQ(ABTestController::OpenMetaID, c.storedBefore) << "the stored value holds until the update";
    RunSeconds(1.5); // the update arrives after about a second

    EXPECT_EQ(ABTestController::OpenMetaID, c.expected);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, c.expected);
    EXPECT_EQ(prefs->GetInt("OpenMeta", -1), c.expected);
    EXPECT_EQ(prefs->GetInt("ShowDoor", -1), c.expected);
    // The marker is written for refused values too: in the sevenKeepsStored row it records that an
    // update came, not that its value was taken.
    EXPECT_EQ(prefs->GetInt("ABTestOpenMetaIdRecieved", 0), 1);
    EXPECT_EQ(prefs->GetInt("ABTestShowDoorRecieved", 0), 1);
    EXPECT_EQ(CountLine(std::string("ABResult OpenMeta ID = ") + c.logged), 1);
    EXPECT_EQ(CountLine(std::string("ABResult ShowDoor ID = ") + c.logged), 1);
    EXPECT_FALSE(prefs->HasKey("ABTestGameFlowIdRecieved")) << "the game-flow handler is not subscribed";
}

// Values 0, 1 and 2 are taken; 7, text and an empty string leave the stored value. In zeroOverOne
// a stored 1 becomes 0, while sevenKeepsStored logs 7 but keeps 1. An absent key shows up as "0"
// in the log line.
INSTANTIATE_TEST_SUITE_P(Values, ABTestRemoteValueTest,
                         ::testing::Values(RemoteCase{"two", std::string("2"), 0, 2, "2"},
                                           RemoteCase{"one", std::string("1"), 0, 1, "1"},
                                           RemoteCase{"zeroOverOne", std::string("0"), 1, 0, "0"},
                                           RemoteCase{"sevenKeepsStored", std::string("7"), 1, 1, "7"},
                                           RemoteCase{"textKeepsStored", std::string("two"), 2, 2, "two"},
                                           RemoteCase{"emptyKeepsStored", std::string(""), 1, 1, ""},
                                           RemoteCase{"absentReadsZero", std::nullopt, 0, 0, "0"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ABTestStartupTest, ARemoteTwoFixesTheGroupForEveryLaterStart) {
    services.remoteConfig->SetServerValue("OpenMeta", std::string("2"));
    AddStartup();
    OpenStartup();
    RunSeconds(1.5);
    ASSERT_EQ(ABTestController::OpenMetaID, 2);

    prefs->DeleteKey("ABTestShowDoorRecieved"); // so the door handler subscribes and updates arrive
    Launch();
    // Set after Launch, so that the value belongs to the new run's remote configuration.
    services.remoteConfig->SetServerValue("OpenMeta", std::string("1")); // the group changes remotely
    AddStartup();
    OpenStartup();
    EXPECT_EQ(ABTestController::OpenMetaID, 2) << "read from the store at once";
    EXPECT_EQ(CountLine("ABTestOpenMetaIdRecieved"), 1);
    EXPECT_EQ(CountLine("AB Testing OpenMeta Getting..."), 0);
    RunSeconds(3); // the door handler is still subscribed, so updates do arrive
    EXPECT_EQ(ABTestController::OpenMetaID, 2) << "not subscribed again";
    EXPECT_EQ(prefs->GetInt("OpenMeta", -1), 2);
    EXPECT_EQ(CountLine("ABResult OpenMeta ID = 1"), 0);
    // Control for the checks above: the door's line proves that an update arrived, so the
    // unchanged open meta is due to its marker and not to silence.
    EXPECT_EQ(CountLine("ABResult ShowDoor ID = 0"), 1);
}

TEST_F(ABTestStartupTest, ASevenKeepsTheStoredValueForThisAndLaterStarts) {
    prefs->SetInt("OpenMeta", 1);
    services.remoteConfig->SetServerValue("OpenMeta", std::string("7"));
    AddStartup();
    OpenStartup();
    RunSeconds(1.5);
    EXPECT_EQ(ABTestController::OpenMetaID, 1);
    // A refused 7 still closes the question: the marker is written, so the valid 2 offered in the
    // second run is not applied and the stored 1 stays.
    EXPECT_EQ(prefs->GetInt("ABTestOpenMetaIdRecieved", 0), 1);

    prefs->DeleteKey("ABTestShowDoorRecieved"); // so updates keep arriving in the second run
    Launch();
    services.remoteConfig->SetServerValue("OpenMeta", std::string("2"));
    AddStartup();
    OpenStartup();
    RunSeconds(2);
    EXPECT_EQ(CountLine("ABResult ShowDoor ID = 0"), 1);
    EXPECT_EQ(ABTestController::OpenMetaID, 1);
    EXPECT_EQ(CountLine("ABResult OpenMeta ID = 2"), 0);
}

TEST_F(ABTestStartupTest, WhileSubscribedEveryLaterUpdateIsAppliedInTheSameRun) {
    services.remoteConfig->SetServerValue("ShowDoor", std::string("1"));
    AddStartup();
    OpenStartup();
    RunSeconds(1.5);
    ASSERT_EQ(ABTestController::ShowRewardedDoor, 1);
    // The marker is already written at this point. It keeps the next start from subscribing, while
    // the handler connected in this run goes on applying updates.
    services.remoteConfig->SetServerValue("ShowDoor", std::string("2"));
    RunSeconds(1.5);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, 2);
    EXPECT_EQ(prefs->GetInt("ShowDoor", -1), 2);
}

std::string WriteTempFile(const std::string& name, const char* text) {
    const std::string path = ::testing::TempDir() + "/" + name;
    // Mode "w" truncates, so a file left by an earlier run is replaced. On failure the empty path
    // is returned, and callers must assert on it before launching.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return {};
    std::fputs(text, f);
    std::fclose(f);
    return path;
}

TEST_F(ABTestStartupTest, ValuesFromTheRemoteConfigFileReachTheFlagsAndABadOneKeepsItsDefault) {
    const std::string path = WriteTempFile("abtest_remote_config.json",
                                           R"({"OpenMeta": "2", "ShowDoor": "1", "FirstLevelAd": [false]})");
    ASSERT_FALSE(path.empty());
    // Registered before Launch, so the expectation is in place whenever the file is read. The bad
    // entry is an array where a plain value is expected; it is skipped by itself and the other two
    // keys still arrive.
    engine::test::ExpectErrorLine("remote config " + path + ": key \"FirstLevelAd\"");
    Launch([&](engine::ServicesConfig& c) { c.remoteConfigFile = path; });
    // The 3 is the number of level flows; the empty-list test below passes 0 here.
    AddStartup({}, 3, [](engine::Scene& s) { s.CreateObject("FirebaseCall")->AddComponent<FirebaseCall>(); });
    OpenStartup();
    RunSeconds(3);
    EXPECT_EQ(ABTestController::OpenMetaID, 2);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, 1);
    EXPECT_TRUE(ABTestController::FirstLevelAd) << "the bad value is skipped; the registered default holds";
    EXPECT_EQ(CountLine("FirstLevelAd: True"), 1);
}

TEST_F(ABTestStartupTest, AnUnreadableRemoteConfigFileIsReportedAndTheGameStartsOnDefaults) {
    // Cut off after the comma, so the document as a whole fails to parse. Not even the complete
    // "OpenMeta": "2" before the break is used: the handler later reads 0.
    const std::string path = WriteTempFile("abtest_remote_config_broken.json", R"({"OpenMeta": "2",)");
    ASSERT_FALSE(path.empty());
    engine::test::ExpectErrorLine("remote config " + path + ": not valid JSON");
    Launch([&](engine::ServicesConfig& c) { c.remoteConfigFile = path; });
    AddStartup();
    OpenStartup();
    RunSeconds(1.5);
    EXPECT_EQ(ABTestController::OpenMetaID, 0);
    EXPECT_EQ(CountLine("ABResult OpenMeta ID = 0"), 1);
}

// [SECTION] Designer switches

TEST_F(ABTestStartupTest, TheOpenMetaOverrideWinsAndSubscribesNothing) {
    // Stored 1, remote 0 and override 2 all differ, so the flag's value tells which source won.
    prefs->SetInt("OpenMeta", 1);
    services.remoteConfig->SetServerValue("OpenMeta", std::string("0"));
    Switches sw;
    sw.isTestingOpenMeta = true;
    sw.OpenMetaTestID = 2;
    AddStartup(sw);
    OpenStartup();
    EXPECT_EQ(ABTestController::OpenMetaID, 2);
    EXPECT_EQ(CountLine("AB Testing OpenMeta Getting..."), 0);
    EXPECT_EQ(CountLine("ABTestOpenMetaIdRecieved"), 0);
    RunSeconds(3); // the door's update arrives; the open-meta handler must not run
    EXPECT_EQ(CountLine("ABResult ShowDoor ID = 0"), 1);
    EXPECT_EQ(ABTestController::OpenMetaID, 2);
    EXPECT_FALSE(prefs->HasKey("ABTestOpenMetaIdRecieved"));
    EXPECT_EQ(prefs->GetInt("OpenMeta", -1), 1) << "the store is left as it was";
}

TEST_F(ABTestStartupTest, TheDoorOverrideWinsAndSubscribesNothing) {
    services.remoteConfig->SetServerValue("ShowDoor", std::string("2"));
    Switches sw;
    sw.isTestShowRewardedDoor = true;
    sw.ShowRewardedDoorTestID = 1;
    AddStartup(sw);
    OpenStartup();
    RunSeconds(3);
    EXPECT_EQ(ABTestController::ShowRewardedDoor, 1);
    EXPECT_EQ(CountLine("AB Testing ShowDoor Getting..."), 0);
    EXPECT_FALSE(prefs->HasKey("ABTestShowDoorRecieved"));
    // The 0 is the default that start-up created; neither the override 1 nor the remote 2 has
    // reached the store.
    EXPECT_EQ(prefs->GetInt("ShowDoor", -1), 0);
}

TEST_F(ABTestStartupTest, TheGameFlowOverrideSetsTheFlagButTheStoreStillReadsZero) {
    Switches sw;
    sw.isTestingGameFlow = true;
    sw.GameFlowTestID = 3;
    AddStartup(sw);
    OpenStartup();
    // The override lives in the static flag; the store is still reset to 0, so the 3 does not
    // carry into a later start.
    EXPECT_EQ(ABTestController::GameFlowID, 3);
    EXPECT_EQ(prefs->GetInt("GameFlow", -1), 0);
}

TEST_F(ABTestStartupTest, TheLevelFlowOverrideActivatesItsEntry) {
    prefs->SetInt("LevelFlow", 0);
    Switches sw;
    sw.isTestLvlFlow = true;
    sw.TestFlowID = 1;
    AddStartup(sw);
    OpenStartup();
    EXPECT_EQ(ABTestController::LevelFlowID, 1);
    EXPECT_TRUE(Flow(1)->ActiveSelf());
    EXPECT_FALSE(Flow(0)->ActiveSelf());
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(GameController::Instance()->AllLevelsData.size(), 2u) << "flow 1's own catalogue";
}

// [SECTION] Level flow outside the list (must not stop start-up)

struct OutOfRangeCase {
    const char* label;
    std::optional<int> stored;
    // nullopt leaves the designer switch off, so the stored value decides.
    std::optional<int> override;
    // Not clamped: with 7 the flag stays 7 while entry 0 is active, so code that indexes the list
    // with LevelFlowID needs its own range check.
    int expectedFlag;
};

class ABTestLevelFlowRangeTest : public FlagsTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(ABTestLevelFlowRangeTest, ActivatesEntryZeroLogsAndTheRestOfStartUpRuns) {
    const OutOfRangeCase& c = GetParam();
    if (c.stored) prefs->SetInt("LevelFlow", *c.stored);
    Switches sw;
    if (c.override) {
        sw.isTestLvlFlow = true;
        sw.TestFlowID = *c.override;
    }
    AddStartup(sw);
    OpenStartup();
    EXPECT_TRUE(Flow(0)->ActiveSelf());
    EXPECT_FALSE(Flow(1)->ActiveSelf());
    EXPECT_FALSE(Flow(2)->ActiveSelf());
    EXPECT_EQ(ABTestController::LevelFlowID, c.expectedFlag) << "the flag keeps the value it was given";
    EXPECT_TRUE(log->Contains("is outside LevelFlow_GameControllers (3 entries); activating entry 0"));
    // Steps after the level flow still ran.
    EXPECT_EQ(ABTestController::CompAdPlaceId, 1);
    EXPECT_TRUE(prefs->HasKey("HideAction"));
    EXPECT_EQ(CountLine("AB Testing ShowDoor Getting..."), 1);
    ASSERT_NE(GameController::Instance(), nullptr);
}

// With three flows the valid indices are 0 to 2. The 3 is the first one past the end, -1 tests the
// lower bound, and 7 tests the override path, where it wins over a stored 0 that would be valid.
INSTANTIATE_TEST_SUITE_P(Cases, ABTestLevelFlowRangeTest,
                         ::testing::Values(OutOfRangeCase{"storedPastTheEnd", 3, std::nullopt, 3},
                                           OutOfRangeCase{"storedNegative", -1, std::nullopt, -1},
                                           OutOfRangeCase{"overrideTooLarge", 0, 7, 7}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ABTestStartupTest, AnEmptyLevelFlowListIsAnErrorLineNotACrash) {
    engine::test::ExpectErrorLine("LevelFlow_GameControllers is empty");
    // With no entries there is no entry 0 to fall back on, so no GameController comes alive; a
    // CompAdPlaceId of 1 shows that the steps after the level flow still ran.
    AddStartup({}, 0);
    OpenStartup();
    EXPECT_EQ(ABTestController::CompAdPlaceId, 1);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

// [SECTION] The game-flow handler (not subscribed by start-up)

TEST_F(ABTestStartupTest, ARemoteGameFlowIsIgnoredByStartUp) {
    // The handler would accept a 3 (see the next test), so the flag staying 0 comes from start-up
    // not subscribing it and not from the range check.
    services.remoteConfig->SetServerValue("GameFlow", std::string("3"));
    AddStartup();
    OpenStartup();
    RunSeconds(3);
    EXPECT_EQ(ABTestController::GameFlowID, 0);
    EXPECT_FALSE(prefs->HasKey("ABTestGameFlowIdRecieved"));
    EXPECT_EQ(prefs->GetInt("GameFlow", -1), 0);
}

TEST_F(ABTestStartupTest, TheGameFlowHandlerAcceptsZeroToThreeWhenCalled) {
    AddStartup();
    OpenStartup();
    struct Step {
        const char* remote;
        int expected;
    };
    // The steps build on each other: 4 is refused and leaves the 3, 0 is taken, -1 is refused and
    // leaves the 0, 2 is taken. Reordering them changes the expected values.
    for (const Step& s : {Step{"3", 3}, Step{"4", 3}, Step{"0", 0}, Step{"-1", 0}, Step{"2", 2}}) {
        SCOPED_TRACE(s.remote);
        services.remoteConfig->SetServerValue("GameFlow", std::string(s.remote));
        RunSeconds(1.5); // the door handler's update makes the value readable
        // Called directly, since start-up connects no event to it; it writes flag and store
        // itself, replacing the 0 that start-up put there.
        Controller()->OnRemoteConfigsUpdateGameFlowId();
        EXPECT_EQ(ABTestController::GameFlowID, s.expected);
        EXPECT_EQ(prefs->GetInt("GameFlow", -1), s.expected);
        EXPECT_EQ(prefs->GetInt("ABTestGameFlowIdRecieved", 0), 1);
        EXPECT_EQ(CountLine(std::string("ABResult GameFlow ID = ") + s.remote), 1);
    }
}

// [SECTION] Lifetime

TEST_F(ABTestStartupTest, AnUpdateAfterTheControllerIsGoneChangesNothing) {
    services.remoteConfig->SetServerValue("OpenMeta", std::string("2"));
    AddStartup();
    OpenStartup();
    ASSERT_NE(Controller(), nullptr);
    // Destroyed before the first update, which is due after about a second. The flags are static
    // and stay readable, so the handler's marker and log line are checked as well: neither may
    // appear once its controller is gone.
    engine::Destroy(&Controller()->GetObject());
    RunSeconds(3);
    EXPECT_EQ(ABTestController::OpenMetaID, 0);
    EXPECT_FALSE(prefs->HasKey("ABTestOpenMetaIdRecieved"));
    EXPECT_EQ(CountLine("ABResult OpenMeta ID = 2"), 0);
}

} // namespace
} // namespace game::flagstest
