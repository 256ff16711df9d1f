#pragma once
// The A/B flags. Resolved once at start-up (on creation, before the first frame) from the prefs
// store, the designer switches below and, for OpenMeta and ShowDoor, the remote configuration of
// the design-analytics service. The object survives scene loads, so the flags hold for the run.
// Everything else in the game only reads the static flags; this class is the one writer.
//
// Store keys: "OpenMeta", "GameFlow" (forced to 0 at every start), "ShowDoor", "AdTimer",
// "LevelFlow", "HideAction", "CompAdId" (created with 1), and the received markers
// "ABTestOpenMetaIdRecieved" / "ABTestShowDoorRecieved" (once a remote value arrived the stored
// value is used for good and nothing is subscribed) and "ABTestGameFlowIdRecieved".

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/RemoteConfigService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ABTestController : public engine::SceneSingleton<ABTestController> {
    MS_COMPONENT(ABTestController)
  public:
    /// Minimum seconds between two interstitials (store "AdTimer"); 0 lets every request through.
    static inline std::int32_t adShowTimerThreshold = 0;
    /// Selected level flow (store "LevelFlow"; designer override).
    static inline std::int32_t LevelFlowID = 0;
    /// Where the level-end interstitial goes (store "CompAdId", created with 1).
    static inline std::int32_t CompAdPlaceId = 0;
    /// Whether an interstitial may follow the first level (remote "FirstLevelAd", set by FirebaseCall).
    static inline bool FirstLevelAd = true;

    /// Key name of the level flow (start-up uses the literal "LevelFlow").
    std::string GAKey_LevelFlow = "LevelFlow";
    bool isTestLvlFlow = false;
    std::int32_t TestFlowID = 0;
    /// One inactive object per level flow; entry LevelFlowID is activated at start-up. Scene data.
    std::vector<engine::Ref<engine::SceneObject>> LevelFlow_GameControllers;

    /// Selected game flow: 0 at every start unless the designer override is set.
    static inline std::int32_t GameFlowID = 0;
    std::string GAKey_GameFlow = "GameFlow";
    bool isTestingGameFlow = false;
    std::int32_t GameFlowTestID = 0;

    /// When the player is pushed towards the meta scene (store and remote "OpenMeta").
    static inline std::int32_t OpenMetaID = 0;
    std::string GAKey_OpenMeta = "OpenMeta";
    bool isTestingOpenMeta = false;
    std::int32_t OpenMetaTestID = 0;

    /// Read from the store at start-up; nothing uses it.
    static inline std::int32_t HideActionPanel = 0;

    /// Which rewarded door the meta scene shows (store and remote "ShowDoor").
    static inline std::int32_t ShowRewardedDoor = 0;
    std::string GAKey_ShowRewardedDoor = "ShowDoor";
    bool isTestShowRewardedDoor = false;
    std::int32_t ShowRewardedDoorTestID = 0;

    /// The start-up resolution.
    void Awake() override;
    /// Drops the remote subscriptions of this instance.
    void OnDestroy() override;

    /// Handlers of the design-analytics service's "remote configuration updated" notification.
    /// Start-up subscribes the first two only; the game-flow one is there for a test group that
    /// is not running.
    void OnRemoteConfigsUpdateOpenMetaId();
    void OnRemoteConfigsUpdateShowDoor();
    void OnRemoteConfigsUpdateGameFlowId();

  private:
    void ActivateLevelFlow();
    void Subscribe(void (ABTestController::*handler)());

    std::vector<engine::RemoteConfigSubscription> subscriptions_;
};

} // namespace game
