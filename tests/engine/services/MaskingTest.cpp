// Account keys and ad-unit identifiers never reach a log line in full.

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MaskSecret.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedSecondaryAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(MaskSecret, KeepsOnlyTheLastFourCharacters) {
    // Four characters or fewer show nothing, since the tail would be the whole secret; "abcde" is
    // the shortest input that shows its last four.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", "****"},
        {"abc", "****"},
        {"abcd", "****"},
        {"abcde", "****bcde"},
        {"0123456789abcdef", "****cdef"},
    };
    for (const auto& [secret, masked] : table)
        EXPECT_EQ(MaskSecret(secret), masked) << secret;
}

// Fails for every captured line that holds `secret`, or its first half.
void ExpectNowhere(const LogCapture& log, const std::string& secret) {
    // Searching for half also catches a truncated secret: "0123456789abcdef" is looked for as
    // "01234567", which "****cdef" does not contain. The secret needs at least two characters,
    // because an empty half is found in every line.
    const std::string half = secret.substr(0, secret.size() / 2);
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(half), std::string::npos) << "secret in: " << line.text;
    }
}

TEST(MaskSecret, KeysAndAdUnitsAppearMaskedInTheStandInsLogLines) {
    const std::string sdkKey(82, 'K');
    const std::string fullKey = sdkKey + "Zz9_";
    const std::string unit = "0123456789abcdef";
    const std::string appOpenUnit = "fedcba9876543210";
    const std::string gameKey = "game-key-abcdefghij-1111";
    const std::string secretKey = "secret-key-klmnopqrst-2222";

    LogCapture log;
    Runtime rt;
    AdSimulatorConfig config;
    config.delivery = CallbackDelivery::Deterministic;
    SimulatedMediationAds mediation(rt, config);
    mediation.SetSdkKey(fullKey);
    mediation.InitializeSdk();
    rt.RunSeconds(0.5);
    mediation.LoadAd(AdFormat::Interstitial, unit);
    rt.RunSeconds(1);
    mediation.ShowAd(AdFormat::Interstitial, unit, "p");
    mediation.ShowAd(AdFormat::Interstitial, unit, "p"); // refused: another line with the unit
    mediation.ShowBanner(unit);                          // never created: a warning with the unit
    // Runs on so that lines logged later in the ad's life are captured too.
    rt.RunSeconds(6);

    AdSimulatorConfig secondaryConfig = SimulatedSecondaryAdNetwork::DefaultConfig();
    secondaryConfig.delivery = CallbackDelivery::Deterministic;
    SimulatedSecondaryAdNetwork secondary(rt, secondaryConfig);
    secondary.LoadAppOpenAd(appOpenUnit, ScreenOrientation::Portrait,
                            [](SecondaryAdHandle, const AdError&) {});
    rt.RunSeconds(1);

    SimulatedDesignAnalytics design(std::make_shared<AnalyticsLog>(), {gameKey, secretKey});
    design.Initialize();

    EXPECT_TRUE(log.Contains("SDK key ****Zz9_"));
    EXPECT_TRUE(log.Contains("****cdef"));
    EXPECT_TRUE(log.Contains("app-open ****3210"));
    EXPECT_TRUE(log.Contains("game key ****1111, secret key ****2222"));
    for (const std::string& secret : {fullKey, unit, appOpenUnit, gameKey, secretKey})
        ExpectNowhere(log, secret);
}

} // namespace
} // namespace engine
