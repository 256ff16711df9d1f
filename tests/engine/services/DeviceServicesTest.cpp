// The small device stand-ins: haptics, toasts and the reachability override.

#include "engine/core/Log.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopToast.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingToast.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/SystemReachability.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Haptics, RecordingKeepsEveryKindInOrderAndDesktopLogsItsName) {
    RecordingHaptics recording;
    recording.Play(HapticKind::VeryLightImpact);
    recording.Play(HapticKind::HeavyImpact);
    recording.Play(HapticKind::VeryLightImpact);
    EXPECT_EQ(recording.History(),
              (std::vector<HapticKind>{HapticKind::VeryLightImpact, HapticKind::HeavyImpact,
                                       HapticKind::VeryLightImpact}));
    EXPECT_EQ(recording.Count(HapticKind::VeryLightImpact), 2);
    EXPECT_EQ(recording.Count(HapticKind::Success), 0);

    LogCapture log;
    DesktopHaptics desktop;
    desktop.Play(HapticKind::Success);
    // Stops the test before Lines()[0] is read if nothing was logged.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.Lines()[0].text, "haptics: Success");
}

// Reordering the enum would silently change what stored fields mean. VeryLightImpact is 7 although
// LightImpact is 4, so the order is not one of strength and a new kind has to take a new number.
TEST(Haptics, KindsKeepTheirNumbers) {
    // The numbers are part of the game's data (scene fields store them).
    const std::vector<std::pair<HapticKind, int>> table = {
        {HapticKind::Selection, 0},   {HapticKind::Success, 1},         {HapticKind::Warning, 2},
        {HapticKind::Failure, 3},     {HapticKind::LightImpact, 4},     {HapticKind::MediumImpact, 5},
        {HapticKind::HeavyImpact, 6}, {HapticKind::VeryLightImpact, 7},
    };
    for (auto [kind, number] : table)
        EXPECT_EQ(static_cast<int>(kind), number) << HapticKindName(kind);
}

TEST(NativeToast, DesktopLogsAndHandsTheTextToThePresenterRecordingKeepsIt) {
    LogCapture log;
    DesktopToast desktop;
    // Showing without a presenter still logs. The text is not replayed once a presenter is set:
    // the comparison below expects only the two later toasts.
    desktop.Show("before a presenter");
    std::vector<std::pair<std::string, double>> presented;
    desktop.SetPresenter([&](const std::string& text, double seconds) {
        presented.push_back({text, seconds});
    });
    // With no length given the toast is Short, which reaches the presenter as 2.0 seconds; Long
    // arrives as 3.5.
    desktop.Show("No Ad Available,Check Your Internet.");
    desktop.Show("long one", ToastLength::Long);
    EXPECT_EQ(presented, (std::vector<std::pair<std::string, double>>{
                             {"No Ad Available,Check Your Internet.", 2.0}, {"long one", 3.5}}));
    EXPECT_TRUE(log.Contains("toast: before a presenter"));
    EXPECT_TRUE(log.Contains("toast: No Ad Available,Check Your Internet."));

    RecordingToast recording;
    recording.Show("one");
    recording.Show("two", ToastLength::Long);
    const auto history = recording.History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].text, "one");
    EXPECT_EQ(history[0].length, ToastLength::Short);
    EXPECT_EQ(history[1].text, "two");
    EXPECT_EQ(history[1].length, ToastLength::Long);
}

TEST(Reachability, TheOverrideWinsUntilItIsCleared) {
    ScriptedReachability scripted(true);
    EXPECT_TRUE(scripted.IsNetworkReachable());
    scripted.SetOverride(false);
    EXPECT_FALSE(scripted.IsNetworkReachable());
    EXPECT_EQ(scripted.Override(), std::optional<bool>(false));
    // The device state goes offline under the override, so the final check can tell a cleared
    // override (false) from one that lingered (true).
    scripted.SetNetworkReachable(false);
    scripted.SetOverride(true);
    EXPECT_TRUE(scripted.IsNetworkReachable()) << "online forced while the device reports nothing";
    scripted.SetOverride(std::nullopt);
    EXPECT_FALSE(scripted.IsNetworkReachable());
    EXPECT_EQ(scripted.Override(), std::nullopt);
}

TEST(Reachability, TheSystemQueryIsOverriddenInBothDirections) {
    SystemReachability system;
    const bool found = system.IsNetworkReachable();
    // The machine's real answer is unknown here, so the test forces its opposite first; forcing
    // the same value alone would pass even if the override were ignored.
    system.SetOverride(!found);
    EXPECT_EQ(system.IsNetworkReachable(), !found);
    system.SetOverride(found);
    EXPECT_EQ(system.IsNetworkReachable(), found);
    system.SetOverride(std::nullopt);
    EXPECT_EQ(system.IsNetworkReachable(), found);
}

} // namespace
} // namespace engine
