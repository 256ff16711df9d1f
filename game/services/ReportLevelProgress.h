#pragma once
// The level-progress report every level type sends at run start, finish and failure: five events,
// in order, to the two analytics services.
//
//   1. named event       P + n          (through FirebaseCall::Event; skipped without an instance)
//   2. progression event status, P + n
//   3. design event      P + n
//   4. design event      P + CompAdPlaceId + "_" + n
//   5. design event      Q + GameFlowID + "_" + n
//
// n is the saved "CurrentLevel" + 1; P is "Start_Level_", "Complete_Level_" or "Failed_Level_",
// Q the same with "GameFlow_" after "Level_".

#include <string>

namespace game {

enum class ProgressStage { Start, Complete, Fail };

/// "Start", "Complete" or "Failed" (the word used in the event names).
[[nodiscard]] const char* ProgressStageLabel(ProgressStage stage);
/// The design-analytics service's status number: Start 1, Complete 2, Fail 3.
[[nodiscard]] int ProgressStageStatus(ProgressStage stage);

/// Sends the five level-progress events of `stage`. Main thread.
void ReportLevelProgress(ProgressStage stage);

} // namespace game
