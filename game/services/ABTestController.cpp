/*
 * Decides which test variants this run uses and publishes them as static values for other code to
 * read. Awake takes each value from the preferences store or a test override, activates the
 * matching level flow object, and subscribes the open-meta and rewarded-door flags to remote
 * config until a result has been marked as received. A remote update then goes through
 * ApplyRemoteFlag, which writes the store and returns the value to publish. The controller
 * outlives scene loads, and its subscriptions last until OnDestroy.
 */
#include "game/services/ABTestController.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/DesignAnalytics.h"
#include "engine/platform/PrefsStore.h"
#include "game/services/FirebaseCall.h"
#include "game/services/GameStore.h"

#include <initializer_list>

namespace game {

namespace {

engine::PrefsStore& Store() { return GameStore(); }

/// The stored int under `key`, created with `fallback` first when absent.
std::int32_t CreateAndRead(const std::string& key, std::int32_t fallback) {
    if (!Store().HasKey(key)) Store().SetInt(key, fallback);
    return Store().GetInt(key, fallback);
}

// Gives null when there is no runtime or no such service. Callers have to cope with that:
// ApplyRemoteFlag falls back to "0", and Subscribe and OnDestroy skip the service.
engine::RemoteConfigService* RemoteConfig() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::RemoteConfigService>() : nullptr;
}

/// One remote flag: the received marker, the remote key's string (default "0"), the log line, and
/// the store written only for an accepted value. Returns the stored value afterwards.
std::int32_t ApplyRemoteFlag(const char* receivedKey, const std::string& remoteKey, const char* logPrefix,
                             std::initializer_list<const char*> accepted, const std::string& storeKey) {
    // The marker is written before the value is judged, so an update with an unaccepted value also
    // counts as received, and Awake does not subscribe for this flag on later starts.
    Store().SetInt(receivedKey, 1);
    const engine::RemoteConfigService* remote = RemoteConfig();
    const std::string value = remote ? remote->GetConfigString(remoteKey, "0") : std::string("0");
    engine::Log::Info(logPrefix + value);
    // The number stored is the position of the matching string in the accepted list: "2" in {"0",
    // "1", "2"} stores 2. Strings must match exactly, so "02" or "5" changes nothing.
    int number = 0;
    for (const char* a : accepted) {
        if (value == a) {
            Store().SetInt(storeKey, number);
            break;
        }
        ++number;
    }
    // Reads back from the store, so after an unaccepted value the caller keeps the number stored
    // earlier, or gets 0 if there is none.
    return Store().GetInt(storeKey, 0);
}

} // namespace

void ABTestController::Awake() {
    // A second controller has to stop here, before it touches the store, resets the game flow or
    // subscribes a second time.
    if (DestroyIfSurvivorExists(*this)) return;
    // 1. The flags hold for the whole run; the design-analytics service starts here, before any level.
    engine::Runtime::Current().Scenes().DontDestroyOnLoad(GetObject());
    if (auto* design = engine::Runtime::Current().GetService<engine::DesignAnalytics>()) design->Initialize();

    // 2. Open meta.
    if (!Store().HasKey(GAKey_OpenMeta)) Store().SetInt(GAKey_OpenMeta, 0);
    // An override lives only in the static value. The store keeps its own number, and no
    // subscription is made, so a remote update cannot replace the override during the run.
    if (isTestingOpenMeta) {
        OpenMetaID = OpenMetaTestID;
    } else {
        OpenMetaID = Store().GetInt(GAKey_OpenMeta, 0);
        // Once a result has been marked as received, later starts use the stored number. The
        // marker is only checked here, so in the run that did subscribe, further updates are still
        // applied.
        if (Store().HasKey("ABTestOpenMetaIdRecieved")) {
            engine::Log::Info("ABTestOpenMetaIdRecieved");
        } else {
            Subscribe(&ABTestController::OnRemoteConfigsUpdateOpenMetaId);
            engine::Log::Info("AB Testing OpenMeta Getting...");
        }
    }

    // 3. Game flow: back to 0 at every start; its remote handler is not subscribed.
    if (!Store().HasKey(GAKey_GameFlow)) Store().SetInt(GAKey_GameFlow, 0);
    Store().SetInt(GAKey_GameFlow, 0);
    GameFlowID = 0;
    if (isTestingGameFlow) GameFlowID = GameFlowTestID;

    // 4.
    adShowTimerThreshold = CreateAndRead("AdTimer", 0);

    // 5.
    LevelFlowID = CreateAndRead("LevelFlow", 0);
    if (isTestLvlFlow) LevelFlowID = TestFlowID;
    // Reads LevelFlowID, so it has to come after both the stored value and the test override.
    ActivateLevelFlow();

    // 6.
    HideActionPanel = CreateAndRead("HideAction", 0);

    // 7. Rewarded door, like the open-meta flag.
    if (!Store().HasKey(GAKey_ShowRewardedDoor)) Store().SetInt(GAKey_ShowRewardedDoor, 0);
    // A test value skips both the stored number and the subscription, so it holds for the whole
    // run.
    if (isTestShowRewardedDoor) {
        ShowRewardedDoor = ShowRewardedDoorTestID;
    } else {
        ShowRewardedDoor = Store().GetInt(GAKey_ShowRewardedDoor, 0);
        if (Store().HasKey("ABTestShowDoorRecieved")) {
            engine::Log::Info("ABTestShowDoorRecieved");
        } else {
            Subscribe(&ABTestController::OnRemoteConfigsUpdateShowDoor);
            engine::Log::Info("AB Testing ShowDoor Getting...");
        }
    }

    // 8.
    CompAdPlaceId = CreateAndRead("CompAdId", 1);
}

void ABTestController::ActivateLevelFlow() {
    const int count = static_cast<int>(LevelFlow_GameControllers.size());
    // An empty list has to be caught first, because the fallback to entry 0 below needs at least
    // one entry.
    if (count == 0) {
        engine::Log::Error("ABTestController: LevelFlow_GameControllers is empty; no level flow is activated");
        return;
    }
    int index = LevelFlowID;
    if (index < 0 || index >= count) {
        // A store edited from outside or a wrong override must not stop the game from starting.
        engine::Log::Warningf("ABTestController: LevelFlowID {} is outside LevelFlow_GameControllers ({} entries); "
                              "activating entry 0",
                              LevelFlowID, count);
        // Only the local index changes. With three entries, an ID of 3 or -1 activates entry 0
        // while LevelFlowID goes on reporting the original number.
        index = 0;
    }
    engine::SceneObject* flow = LevelFlow_GameControllers[static_cast<size_t>(index)].Get();
    if (!flow) {
        engine::Log::Errorf("ABTestController: LevelFlow_GameControllers[{}] is missing; no level flow is activated",
                            index);
        return;
    }
    // The other entries are not deactivated; they keep whatever active state they already had.
    flow->SetActive(true);
}

// Taking the handler as a member pointer lets each flag share the same thread hand-over and
// subscription bookkeeping.
void ABTestController::Subscribe(void (ABTestController::*handler)()) {
    engine::RemoteConfigService* remote = RemoteConfig();
    // Without the service the flag simply keeps the stored value that Awake has already published.
    if (!remote) return;
    // The notification may come from the service's thread: the handler writes the store, so it
    // runs on the main thread, and only while this controller lives.
    std::function<void()> listener = engine::MainThreadPost<ABTestController>(*this).Bind<>([handler](ABTestController& self) { (self.*handler)(); });
    // The returned handle is kept because OnDestroy needs it to end this subscription.
    subscriptions_.push_back(remote->SubscribeConfigsUpdated(std::move(listener)));
}

void ABTestController::OnDestroy() {
    // The service is looked up again rather than remembered, since it may be gone by now; in that
    // case only the local handles are dropped.
    if (engine::RemoteConfigService* remote = RemoteConfig())
        for (engine::RemoteConfigSubscription s : subscriptions_) remote->UnsubscribeConfigsUpdated(s);
    subscriptions_.clear();
}

// Runs on the main thread through the listener made in Subscribe, and replaces the static value at
// once, so code that reads it later in the same run sees the new variant.
void ABTestController::OnRemoteConfigsUpdateOpenMetaId() {
    OpenMetaID = ApplyRemoteFlag("ABTestOpenMetaIdRecieved", GAKey_OpenMeta, "ABResult OpenMeta ID = ",
                                 {"0", "1", "2"}, "OpenMeta");
}

void ABTestController::OnRemoteConfigsUpdateShowDoor() {
    ShowRewardedDoor = ApplyRemoteFlag("ABTestShowDoorRecieved", GAKey_ShowRewardedDoor, "ABResult ShowDoor ID = ",
                                       {"0", "1", "2"}, "ShowDoor");
}

// Accepts one more variant than the other two handlers. A number it stores lasts until the next
// Awake, which writes 0 back.
void ABTestController::OnRemoteConfigsUpdateGameFlowId() {
    GameFlowID = ApplyRemoteFlag("ABTestGameFlowIdRecieved", "GameFlow", "ABResult GameFlow ID = ",
                                 {"0", "1", "2", "3"}, "GameFlow");
}

MS_REGISTER(ABTestController) {
    r.MS_STATIC(adShowTimerThreshold)
        .MS_STATIC(LevelFlowID)
        .MS_STATIC(CompAdPlaceId)
        .MS_STATIC(FirstLevelAd)
        .MS_FIELD(GAKey_LevelFlow)
        .MS_FIELD(isTestLvlFlow)
        .MS_FIELD(TestFlowID)
        .MS_FIELD(LevelFlow_GameControllers)
        .MS_STATIC(GameFlowID)
        .MS_FIELD(GAKey_GameFlow)
        .MS_FIELD(isTestingGameFlow)
        .MS_FIELD(GameFlowTestID)
        .MS_STATIC(OpenMetaID)
        .MS_FIELD(GAKey_OpenMeta)
        .MS_FIELD(isTestingOpenMeta)
        .MS_FIELD(OpenMetaTestID)
        .MS_STATIC(HideActionPanel)
        .MS_STATIC(ShowRewardedDoor)
        .MS_FIELD(GAKey_ShowRewardedDoor)
        .MS_FIELD(isTestShowRewardedDoor)
        .MS_FIELD(ShowRewardedDoorTestID)
        .MS_METHOD(OnRemoteConfigsUpdateOpenMetaId)
        .MS_METHOD(OnRemoteConfigsUpdateShowDoor)
        .MS_METHOD(OnRemoteConfigsUpdateGameFlowId)
        .MS_STATIC(_instance);
}

// Static values outlive the controller object, so they need an explicit reset. CompAdPlaceId
// returns to 0 here, and the next Awake replaces it with the stored number, or 1 when none is
// stored.
MS_STATIC_RESET(ABTestController, [] {
    ABTestController::adShowTimerThreshold = 0;
    ABTestController::LevelFlowID = 0;
    ABTestController::CompAdPlaceId = 0;
    ABTestController::FirstLevelAd = true;
    ABTestController::GameFlowID = 0;
    ABTestController::OpenMetaID = 0;
    ABTestController::HideActionPanel = 0;
    ABTestController::ShowRewardedDoor = 0;
    ABTestController::_instance = {};
});

} // namespace game
