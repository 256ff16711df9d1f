/*
 * Runs a remote configuration startup as a chain of callbacks: OnFireBase, InitializeFirebase,
 * FetchDataAsync, FetchComplete and finally GetRemoteData, which writes AdsManager::AdmobAdsON.
 * The shared steps live in remote_startup; this class supplies what happens between them. Since
 * answers may come later, the continuations hold a Ref and do nothing once the component is gone.
 */
#include "game/services/FireBaseConfig.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/RemoteConfigService.h"
#include "game/services/AdsManager.h"

namespace game {

void FireBaseConfig::OnFireBase() {
    engine::Ref<FireBaseConfig> self(this);
    remote_startup::CheckDependencies(*this, dependencyStatus, [self] {
        if (FireBaseConfig* c = self.Get()) c->InitializeFirebase();
    });
}

void FireBaseConfig::InitializeFirebase() {
    remote_startup::EnableCollection();
    // Set before the remote service is looked up, so it is true even when no configuration can be
    // fetched.
    firebaseInitialized = true;
    engine::RemoteConfigService* remote = engine::Runtime::Current().GetService<engine::RemoteConfigService>();
    if (!remote) {
        engine::Log::Warning("FireBaseConfig: no remote configuration service; AdmobAdsON stays true");
        return;
    }
    // The fetch is started from the answer to this call, so the default is in place before remote
    // values are read. A failed answer only warns, and the fetch goes ahead.
    remote->SetDefaultsAsync({{"AdmobAdsON", true}},
                             engine::MainThreadPost<FireBaseConfig>(*this).Bind<engine::TaskStatus>([](FireBaseConfig& self, engine::TaskStatus status) {
                                     if (status != engine::TaskStatus::Completed)
                                         engine::Log::Warningf("Setting the remote defaults ended {}",
                                                               engine::TaskStatusName(status));
                                     self.FetchDataAsync();
                                 }));
}

std::shared_ptr<FetchTask> FireBaseConfig::FetchDataAsync() {
    engine::Ref<FireBaseConfig> self(this);
    // The caller gets the task at once; its outcome is filled in when the fetch ends, just before
    // FetchComplete runs.
    return remote_startup::Fetch(*this, [self](const FetchTask& task) {
        if (FireBaseConfig* c = self.Get()) c->FetchComplete(task);
    });
}

void FireBaseConfig::FetchComplete(const FetchTask& fetchTask) {
    engine::Ref<FireBaseConfig> self(this);
    remote_startup::HandleFetchResult(*this, fetchTask, [self] {
        if (FireBaseConfig* c = self.Get()) c->GetRemoteData();
    });
}

// Lets the fetch result be supplied as text through the registry. An unknown name is logged and
// stops here, so FetchComplete sees only a parsed status.
void FireBaseConfig::FetchCompleteWithStatus(const std::string& statusName) {
    FetchTask task;
    task.done = true;
    if (!remote_startup::ParseTaskStatus(statusName, task.status)) {
        engine::Log::Errorf("FireBaseConfig.FetchComplete: unknown task status \"{}\" (Completed, Faulted or Cancelled)",
                            statusName);
        return;
    }
    FetchComplete(task);
}

void FireBaseConfig::GetRemoteData() {
    engine::Log::Info("Current Data:");
    // The present value is passed as the fallback, so a missing or unreadable remote value leaves
    // the switch as it was. FirebaseCall writes the same static, and the later writer wins.
    const bool adsOn = remote_startup::ReadSwitch("AdmobAdsON", AdsManager::AdmobAdsON);
    AdsManager::AdmobAdsON = adsOn;
    engine::Log::Info(std::string("AdmobAdsON: ") + FormatEventBool(adsOn));
}

MS_REGISTER(FireBaseConfig) {
    r.MS_FIELD(dependencyStatus)
        .MS_FIELD(firebaseInitialized)
        .MS_METHOD(OnFireBase)
        .MS_METHOD(InitializeFirebase)
        .Method("FetchDataAsync", &FireBaseConfig::StartFetch)
        .Method("FetchComplete", &FireBaseConfig::FetchCompleteWithStatus)
        .MS_METHOD(GetRemoteData);
}

} // namespace game
