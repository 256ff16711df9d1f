#pragma once
// A second, smaller starter of the remote configuration: the same dependency check,
// initialisation and fetch as FirebaseCall, with only the "AdmobAdsON" default and only that
// switch copied. It does nothing by itself; it runs when something calls OnFireBase().

#include "engine/core/Component.h"
#include "engine/platform/AnalyticsService.h"
#include "game/services/FirebaseCall.h"

#include <memory>
#include <string>

namespace game {

class FireBaseConfig : public engine::Component {
    MS_COMPONENT(FireBaseConfig)
  public:
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    void OnFireBase();
    void InitializeFirebase();
    std::shared_ptr<FetchTask> FetchDataAsync();
    void FetchComplete(const FetchTask& fetchTask);
    /// Copies "AdmobAdsON" out of the active remote configuration.
    void GetRemoteData();

    void StartFetch() { FetchDataAsync(); }
    void FetchCompleteWithStatus(const std::string& statusName);
};

} // namespace game
