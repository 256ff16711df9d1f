#pragma once
// The connectivity check. The game needs a network: every 10 s of real time (the first time 5 s
// after start) it asks the device's Reachability service. With no network it stops the game clock
// and shows PanelToShow (drawn above everything, surviving scene loads) until a retry finds a
// network again. All waits are real time, so the check goes on while the clock is stopped.
// One instance serves every scene.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

#include <cstdint>

namespace game {

enum class InternetConnection : std::int32_t {
    Connected = 0,
    NotConnected = 1,
};

class CheckInternet : public engine::PersistentSingleton<CheckInternet> {
    MS_COMPONENT(CheckInternet)
  public:
    /// The blocking panel with its retry button.
    engine::Ref<engine::SceneObject> PanelToShow;
    InternetConnection CurrentConnection = InternetConnection::Connected;
    /// Real seconds before the next check.
    float waitTime = 5;
    /// A retry is pending.
    bool retryClicked = false;
    /// A check is scheduled or in progress.
    bool Running = false;

    /// Starts polling; the first check and FirstEvent follow 5 s later.
    void Start() override;

    void FirstEvent();
    [[nodiscard]] bool IsNetConnected() const;
    /// The retry button: one check 0.1 s later; ignored while a check is pending.
    void Retry();
    /// Someone saw the device report a network while polling had stopped (the loading screen
    /// reads it every frame): the panel goes, the clock runs and polling resumes, as a
    /// successful check would. Does nothing while polling runs.
    void NetworkReturned();
    /// The polling sequence (one check after waitTime, then again while online).
    engine::TimedSequence CheckInternetConnection();
    /// Starts CheckInternetConnection on this component (replacing a running one).
    void RunCheckInternetConnection();
    /// A wait of `time` seconds on the real-time clock, tested once per frame.
    static engine::detail::WaitAwaiter WaitForRealSeconds(float time);

    /// Whether the device reports any network (false without a Reachability service).
    static bool DeviceHasNetwork();
};

} // namespace game
