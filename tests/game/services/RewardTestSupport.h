#pragma once
// Shared by the reward-dispatch and HUD tests: a runtime with a memory prefs store and a recording
// second analytics service, and stand-in reward receivers.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/SimulatedAnalyticsService.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/services/Data_GF.h"
#include "game/services/FirebaseCall.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::rewardtest {

// [SECTION] Stand-ins
// Receivers of the tests' own, under names of their own. A test routes a reward to them through
// Data_GF::ScopedRoutes (see StandInRoutes), so it shows how the dispatch treats a receiver whatever
// the shipped receiver does.

class SandwichStandIn : public LevelInteraction<SandwichStandIn> {
    MS_COMPONENT(SandwichStandIn)
  public:
    static inline int choosenActionId = -1;
    int magnets = 0;
    std::vector<int> actionsPlayed;
    void GiveMagnetReward() { ++magnets; }
    void TriggerCurrentAction() { actionsPlayed.push_back(choosenActionId); }
    bool StoreChosenAction(int actionID) override {
        choosenActionId = actionID;
        return true;
    }
    void PlayChosenAction() override { TriggerCurrentAction(); }
};

class MetaUIStandIn : public engine::Component {
    MS_COMPONENT(MetaUIStandIn)
  public:
    int builds = 0;
    void GiveBuildReward() { ++builds; }
};

/// A receiver whose reward operations fail.
class BrokenWheelStandIn : public engine::Component {
    MS_COMPONENT(BrokenWheelStandIn)
  public:
    void AwardSpins() { throw std::runtime_error("wheel is broken"); }
    void GiveDoubleReward() { throw std::runtime_error("wheel is broken"); }
};

inline void RegisterStandIns() {
    if (engine::Registry::Find("SandwichStandIn")) return;
    engine::Registry::RegisterComponent<SandwichStandIn>("SandwichStandIn", [](auto& r) {
        r.Method("GiveMagnetReward", &SandwichStandIn::GiveMagnetReward)
            .Method("TriggerCurrentAction", &SandwichStandIn::TriggerCurrentAction)
            .Static("choosenActionId", &SandwichStandIn::choosenActionId);
    });
    engine::Registry::RegisterComponent<MetaUIStandIn>(
        "MetaUIStandIn", [](auto& r) { r.Method("GiveBuildReward", &MetaUIStandIn::GiveBuildReward); });
    engine::Registry::RegisterComponent<BrokenWheelStandIn>("BrokenWheelStandIn", [](auto& r) {
        r.Method("AwardSpins", &BrokenWheelStandIn::AwardSpins)
            .Method("GiveDoubleReward", &BrokenWheelStandIn::GiveDoubleReward);
    });
}

/// The shipped routing table with every target naming `shipped` (as guard or receiver) naming
/// `standIn` instead; events, shapes and the other targets stay as shipped.
inline std::array<Data_GF::RewardRoute, Data_GF::kRewardTypeCount> StandInRoutes(std::string_view shipped,
                                                                                  const char* standIn) {
    RegisterStandIns();
    auto table = Data_GF::Routes();
    for (Data_GF::RewardRoute& route : table)
        for (Data_GF::RewardTarget& target : route.targets) {
            if (target.guardType && shipped == target.guardType) target.guardType = standIn;
            if (target.receiverType && shipped == target.receiverType) target.receiverType = standIn;
        }
    return table;
}

// [SECTION] Runtime

class RewardRuntimeTest : public ::testing::Test {
  protected:
    RewardRuntimeTest() {
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::DesignAnalytics>(design);
        design->Initialize();
        SandwichStandIn::choosenActionId = -1;
    }

    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }
    template <class T>
    T* Add(const std::string& name, engine::SceneObject* parent = nullptr) {
        return Active().CreateObject(name, parent)->AddComponent<T>();
    }

    /// Starts the first analytics service's sender (FirebaseCall) and waits until it accepts
    /// named events.
    void StartNamedEvents() {
        rt.SetService<engine::AnalyticsService>(std::make_shared<engine::SimulatedAnalyticsService>(rt, log));
        auto* firebase = Active().CreateObject("FirebaseCall")->AddComponent<game::FirebaseCall>();
        for (int i = 0; i < 60 && !firebase->firebaseInitialized; ++i)
            rt.Step();
        ASSERT_TRUE(firebase->firebaseInitialized);
        log->ClearMemory();
    }

    /// {sink, name} of every named, ad and design event, in order.
    std::vector<std::pair<std::string, std::string>> RewardEvents() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const engine::AnalyticsRecord& r : log->Events())
            if ((r.sink == engine::AnalyticsSink::Named && r.kind == "event") ||
                r.sink == engine::AnalyticsSink::Ad || r.sink == engine::AnalyticsSink::Design)
                out.emplace_back(engine::AnalyticsSinkName(r.sink), r.name);
        return out;
    }

    /// {sink, name} of every ad and design record, in order.
    std::vector<std::pair<std::string, std::string>> AdAndDesign() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const engine::AnalyticsRecord& r : log->Events())
            if (r.sink == engine::AnalyticsSink::Ad || r.sink == engine::AnalyticsSink::Design)
                out.emplace_back(engine::AnalyticsSinkName(r.sink), r.name);
        return out;
    }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::AnalyticsLog> log = std::make_shared<engine::AnalyticsLog>();
    std::shared_ptr<engine::SimulatedDesignAnalytics> design =
        std::make_shared<engine::SimulatedDesignAnalytics>(log);
};

} // namespace game::rewardtest
