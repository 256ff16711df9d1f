/*
 * Polls the device for a network and blocks play while there is none. Start launches a polling
 * sequence that loops while checks succeed and ends at the first failure, leaving the panel shown,
 * the clock held and Running false. Retry or NetworkReturned then starts it again; both refuse
 * while Running is true, so that flag separates the two phases. IsNetConnected answers from the
 * stored CurrentConnection without asking the device.
 */
#include "game/services/CheckInternet.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/platform/Reachability.h"
#include "game/services/GameClockHolds.h"

namespace game {

namespace {
constexpr float kFirstCheckSeconds = 5;
constexpr float kPollSeconds = 10;
constexpr float kRetrySeconds = 0.1f;
const char* const kPollName = "CheckInternetConnection";
} // namespace

void CheckInternet::Start() {
    GameClockHolds::Apply();
    // Know the device's state from the start, so the loading screen does not let a level through
    // on the assumption of a network before the first check has run. The panel and the clock wait
    // for that check as before.
    CurrentConnection = DeviceHasNetwork() ? InternetConnection::Connected : InternetConnection::NotConnected;
    RunCheckInternetConnection();
    // The lambda captures nothing and takes the Ref as a parameter: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda before the wait ends.
    StartSequence(
        [](engine::Ref<CheckInternet> self) -> engine::TimedSequence {
            co_await WaitForRealSeconds(kFirstCheckSeconds);
            if (CheckInternet* c = self.Get()) c->FirstEvent();
        }(this),
        "FirstEvent");
}

void CheckInternet::FirstEvent() {
    CurrentConnection = DeviceHasNetwork() ? InternetConnection::Connected : InternetConnection::NotConnected;
}

bool CheckInternet::IsNetConnected() const {
    return CurrentConnection == InternetConnection::Connected;
}

void CheckInternet::Retry() {
    // Running stays true through the whole online loop, so this passes only after a failed check
    // has ended the sequence.
    if (Running) return;
    retryClicked = true;
    waitTime = kRetrySeconds;
    RunCheckInternetConnection();
}

void CheckInternet::NetworkReturned() {
    if (Running) return;
    // Does at once what a successful pass would do, so the player does not sit behind the panel
    // for the 10 s wait that the restarted sequence begins with.
    if (PanelToShow) PanelToShow->SetActive(false);
    GameClockHolds::Release(ClockHolder::OfflinePanel);
    CurrentConnection = InternetConnection::Connected;
    retryClicked = false;
    waitTime = kPollSeconds;
    RunCheckInternetConnection();
}

void CheckInternet::RunCheckInternetConnection() {
    // Stopping by name first keeps a second polling loop from running beside the old one.
    StopSequence(kPollName);
    StartSequence(CheckInternetConnection(), kPollName);
}

engine::TimedSequence CheckInternet::CheckInternetConnection() {
    // Each pass is one check; "run again" is the next pass of the loop.
    for (;;) {
        Running = true;
        // waitTime is read at the start of each pass, so a caller must set it before starting the
        // sequence: 0.1 after Retry, 10 after a success.
        co_await WaitForRealSeconds(waitTime);
        if (DeviceHasNetwork()) {
            Running = true;
            if (PanelToShow) PanelToShow->SetActive(false);
            GameClockHolds::Release(ClockHolder::OfflinePanel);
            waitTime = kPollSeconds;
            if (CurrentConnection == InternetConnection::NotConnected) {
                CurrentConnection = InternetConnection::Connected;
                retryClicked = false;
            }
            continue;
        }
        GameClockHolds::Hold(ClockHolder::OfflinePanel);
        if (PanelToShow) PanelToShow->SetActive(true);
        // Must be cleared before the sequence ends, otherwise Retry and NetworkReturned would both
        // return early and the panel could not be left through them.
        Running = false;
        if (CurrentConnection == InternetConnection::Connected)
            CurrentConnection = InternetConnection::NotConnected;
        retryClicked = false;
        co_return;
    }
}

engine::detail::WaitAwaiter CheckInternet::WaitForRealSeconds(float time) {
    return engine::WaitForRealSeconds(time);
}

bool CheckInternet::DeviceHasNetwork() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    engine::Reachability* reach = rt ? rt->GetService<engine::Reachability>() : nullptr;
    // Nothing to ask (tools, bare test runtimes): do not block the game on a guess.
    if (!reach) return true;
    return reach->IsNetworkReachable();
}

MS_REGISTER_ENUM(InternetConnection, {{"Connected", 0}, {"NotConnected", 1}});

MS_REGISTER(CheckInternet) {
    r.MS_PANEL(PanelToShow, Prompt)
        .MS_FIELD(CurrentConnection)
        .MS_FIELD(waitTime)
        .MS_FIELD(retryClicked)
        .MS_FIELD(Running)
        .MS_METHOD(FirstEvent)
        .MS_METHOD(IsNetConnected)
        .MS_ANSWER(Retry, Proceed)
        .MS_METHOD(NetworkReturned)
        .Method("CheckInternetConnection", &CheckInternet::RunCheckInternetConnection)
        .MS_STATIC(Instance)
        .MS_STATIC_METHOD(DeviceHasNetwork);
}

MS_STATIC_RESET(CheckInternet, [] { CheckInternet::Instance = {}; });

} // namespace game
