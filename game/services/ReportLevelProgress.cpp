/*
 * Turns a level stage into event names and sends them to the named-event component and the
 * design-analytics service. The level number, ad placement and game flow are read from shared
 * state while sending, so a Complete report sent after the saved level has advanced would carry
 * the next level's number.
 */
#include "game/services/ReportLevelProgress.h"

#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/DesignAnalytics.h"
#include "game/services/ABTestController.h"
#include "game/services/FirebaseCall.h"
#include "game/services/GameStore.h"

namespace game {

namespace {

// Null without a runtime or a registered service; callers then skip their event.
engine::DesignAnalytics* Design() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::DesignAnalytics>() : nullptr;
}

/// The analytics level number: the saved catalogue index + 1, read at the moment of the event.
std::string LevelNumber() { return FormatEventInt(static_cast<long long>(SavedCurrentLevel()) + 1); }

} // namespace

const char* ProgressStageLabel(ProgressStage stage) {
    switch (stage) {
    case ProgressStage::Start:
        return "Start";
    case ProgressStage::Complete:
        return "Complete";
    case ProgressStage::Fail:
        return "Failed";
    }
    // Reached only by a number cast to the enum that matches no stage; it is reported as a start.
    return "Start";
}

int ProgressStageStatus(ProgressStage stage) {
    switch (stage) {
    case ProgressStage::Start:
        return static_cast<int>(engine::ProgressionStatus::Start);
    case ProgressStage::Complete:
        return static_cast<int>(engine::ProgressionStatus::Complete);
    case ProgressStage::Fail:
        return static_cast<int>(engine::ProgressionStatus::Fail);
    }
    return static_cast<int>(engine::ProgressionStatus::Start);
}

// With a saved level of 4, CompAdPlaceId 2 and GameFlowID 1, Start sends "Start_Level_5" three
// times, then "Start_Level_2_5" and "Start_Level_GameFlow_1_5".
void ReportLevelProgress(ProgressStage stage) {
    const std::string prefix = std::string(ProgressStageLabel(stage)) + "_Level_";
    const std::string flowPrefix = prefix + "GameFlow_";

    if (FirebaseCall* firebase = FirebaseCall::Instance.Get()) firebase->Event(prefix + LevelNumber());
    if (engine::DesignAnalytics* design = Design())
        design->AddProgressionEvent(static_cast<engine::ProgressionStatus>(ProgressStageStatus(stage)),
                                    prefix + LevelNumber());
    if (engine::DesignAnalytics* design = Design()) design->AddDesignEvent(prefix + LevelNumber());
    if (engine::DesignAnalytics* design = Design())
        design->AddDesignEvent(prefix + FormatEventInt(ABTestController::CompAdPlaceId) + "_" + LevelNumber());
    if (engine::DesignAnalytics* design = Design())
        design->AddDesignEvent(flowPrefix + FormatEventInt(ABTestController::GameFlowID) + "_" + LevelNumber());
}

// The registered name of 2 is "Fail", whereas event names use "Failed".
MS_REGISTER_ENUM(ProgressStage, {{"Start", 0}, {"Complete", 1}, {"Fail", 2}});

} // namespace game
