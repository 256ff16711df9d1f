#pragma once
// Shared by the reward-dispatch and HUD tests: a runtime with a memory prefs store and a recording
// second analytics service, and stand-ins for the reward receivers of systems that are not part
// of the build yet. A stand-in is registered under the real type name only while that name is
// free; once the real class is in the build, the tests that need the stand-in skip.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/SimulatedAnalyticsService.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/services/FirebaseCall.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game::rewardtest {

// [SECTION] Stand-ins (names and operations as the dispatch table expects them)

// The level controllers answer the HUD's action choice through the kit's hooks.
class SandwichInteraction : public LevelInteraction<SandwichInteraction> {
    MS_COMPONENT(SandwichInteraction)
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

class ProposeInteraction : public LevelInteraction<ProposeInteraction> {
    MS_COMPONENT(ProposeInteraction)
  public:
    static inline int choosenActionId = -1;
    std::vector<int> actionsPlayed;
    void TriggerCurrentAction() { actionsPlayed.push_back(choosenActionId); }
    bool StoreChosenAction(int actionID) override {
        choosenActionId = actionID;
        return true;
    }
    void PlayChosenAction() override { TriggerCurrentAction(); }
};

class MetaUI : public engine::Component {
    MS_COMPONENT(MetaUI)
  public:
    int builds = 0;
    void GiveBuildReward() { ++builds; }
};

/// A receiver whose reward operation fails.
class FortuneWheel : public engine::Component {
    MS_COMPONENT(FortuneWheel)
  public:
    void AwardSpins() { throw std::runtime_error("wheel is broken"); }
    void GiveDoubleReward() { throw std::runtime_error("wheel is broken"); }
};

/// Registers the stand-in T under `name` unless a type of that name is already registered.
/// True when the type registered under `name` is the stand-in.
template <class T>
bool StandIn(const char* name, void (*fill)(engine::TypeBuilder<T>&)) {
    if (const engine::TypeInfo* existing = engine::Registry::Find(name))
        return existing->Type() == std::type_index(typeid(T));
    engine::Registry::RegisterComponent<T>(name, fill);
    return true;
}

inline bool UseSandwichStandIn() {
    return StandIn<SandwichInteraction>("SandwichInteraction", [](auto& r) {
        r.Method("GiveMagnetReward", &SandwichInteraction::GiveMagnetReward)
            .Method("TriggerCurrentAction", &SandwichInteraction::TriggerCurrentAction)
            .Static("choosenActionId", &SandwichInteraction::choosenActionId);
    });
}
inline bool UseProposeStandIn() {
    return StandIn<ProposeInteraction>("ProposeInteraction", [](auto& r) {
        r.Method("TriggerCurrentAction", &ProposeInteraction::TriggerCurrentAction)
            .Static("choosenActionId", &ProposeInteraction::choosenActionId);
    });
}
inline bool UseMetaUIStandIn() {
    return StandIn<MetaUI>("MetaUI", [](auto& r) { r.Method("GiveBuildReward", &MetaUI::GiveBuildReward); });
}
inline bool UseFortuneWheelStandIn() {
    return StandIn<FortuneWheel>("FortuneWheel", [](auto& r) {
        r.Method("AwardSpins", &FortuneWheel::AwardSpins)
            .Method("GiveDoubleReward", &FortuneWheel::GiveDoubleReward);
    });
}

#define MS_NEED_STAND_IN(expr)                                                                               \
    do {                                                                                                     \
        if (!(expr))                                                                                         \
            GTEST_SKIP() << "the real class is in the build now; this case needs its stand-in (" #expr ")";  \
    } while (0)

// [SECTION] Runtime

class RewardRuntimeTest : public ::testing::Test {
  protected:
    RewardRuntimeTest() {
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::DesignAnalytics>(design);
        design->Initialize();
        SandwichInteraction::choosenActionId = -1;
        ProposeInteraction::choosenActionId = -1;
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
