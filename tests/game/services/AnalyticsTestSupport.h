#pragma once
// Shared by the A/B-flag and analytics tests: a runtime with a memory prefs store and the headless
// set of platform stand-ins (remote configuration, the two analytics services, attribution), a
// "restart" that keeps the store (the next launch of the app), and scenes built in code with the
// flag controller and its level-flow objects.

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/Services.h"
#include "engine/platform/SimulatedRemoteConfigService.h"
#include "game/core/GameController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseCall.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::flagstest {

/// Designer switches of one ABTestController, set before it wakes.
struct Switches {
    bool isTestingOpenMeta = false;
    int OpenMetaTestID = 0;
    bool isTestingGameFlow = false;
    int GameFlowTestID = 0;
    bool isTestLvlFlow = false;
    int TestFlowID = 0;
    bool isTestShowRewardedDoor = false;
    int ShowRewardedDoorTestID = 0;
};

class FlagsTest : public ::testing::Test {
  protected:
    FlagsTest() { Launch(); }
    ~FlagsTest() override { Quit(); }

    /// Starts the app: a new runtime (statics back to their initial values) over the same store.
    /// `edit` adjusts the headless services before they are installed.
    void Launch(std::function<void(engine::ServicesConfig&)> edit = {}) {
        Quit();
        rt = std::make_unique<engine::Runtime>();
        AdsManager::AdmobAdsON = true; // its initial value, whoever ran before
        rt->SetService<engine::PrefsStore>(prefs);
        engine::ServicesConfig config = engine::ServicesConfig::Headless();
        if (edit) edit(config);
        services = engine::Services::Install(*rt, config);
        log = std::make_unique<engine::LogCapture>();
    }
    void Quit() {
        log.reset();
        rt.reset();
        services = engine::Services{};
    }

    /// Scene 0 with an ABTestController (switches `sw`) and `flows` inactive level-flow objects,
    /// each with a game controller whose catalogue has one entry per flow index + 1.
    void AddStartup(Switches sw = {}, int flows = 3, std::function<void(engine::Scene&)> extra = {}) {
        rt->Scenes().Register(0, "Startup", [sw, flows, extra](engine::Scene& s) {
            engine::SceneObject* root = s.CreateObject("ABTestController");
            auto* ab = root->AddComponent<ABTestController>();
            ab->isTestingOpenMeta = sw.isTestingOpenMeta;
            ab->OpenMetaTestID = sw.OpenMetaTestID;
            ab->isTestingGameFlow = sw.isTestingGameFlow;
            ab->GameFlowTestID = sw.GameFlowTestID;
            ab->isTestLvlFlow = sw.isTestLvlFlow;
            ab->TestFlowID = sw.TestFlowID;
            ab->isTestShowRewardedDoor = sw.isTestShowRewardedDoor;
            ab->ShowRewardedDoorTestID = sw.ShowRewardedDoorTestID;
            for (int i = 0; i < flows; ++i) {
                engine::SceneObject* flow = s.CreateObject("LevelFlow" + std::to_string(i), root);
                flow->SetActive(false);
                auto* gc = flow->AddComponent<GameController>();
                gc->AllLevelsData.assign(static_cast<size_t>(i + 1), Level{SceneType::BabyRaise, i});
                ab->LevelFlow_GameControllers.emplace_back(flow);
            }
            if (extra) extra(s);
            return true;
        });
        rt->Scenes().Register(1, "Other", [](engine::Scene& s) {
            s.CreateObject("Ground");
            return true;
        });
    }
    /// Loads scene 0 and steps the frame in which it goes live (Awake runs there).
    void OpenStartup() {
        ASSERT_TRUE(rt->Scenes().LoadScene(0));
        rt->Step();
    }
    void RunSeconds(double seconds) { rt->RunSeconds(seconds); }

    ABTestController* Controller() { return ABTestController::Instance(); }
    engine::SceneObject* Flow(int i) {
        ABTestController* ab = Controller();
        return ab ? ab->LevelFlow_GameControllers.at(static_cast<size_t>(i)).Get() : nullptr;
    }

    /// Every log line's text, in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const engine::LogLine& l : log->Lines()) out.push_back(l.text);
        return out;
    }
    /// The lines that are exactly one of `wanted`, in the order they were logged.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const std::string& l : Lines())
            if (std::find(wanted.begin(), wanted.end(), l) != wanted.end()) out.push_back(l);
        return out;
    }
    int CountLine(const std::string& exact) const {
        const std::vector<std::string> all = Lines();
        return static_cast<int>(std::count(all.begin(), all.end(), exact));
    }
    /// Every analytics record as "sink kind name", in order.
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        for (const engine::AnalyticsRecord& r : services.analyticsLog->Events())
            out.push_back(std::string(engine::AnalyticsSinkName(r.sink)) + " " + r.kind + " " + r.name);
        return out;
    }

    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::unique_ptr<engine::Runtime> rt;
    engine::Services services;
    std::unique_ptr<engine::LogCapture> log;
};

} // namespace game::flagstest
