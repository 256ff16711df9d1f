/*
 * Ties banner visibility to a component's enabled state: enabling and disabling make opposite
 * calls on the ads manager, which is looked up afresh each time.
 */
#include "game/services/BannerCaller.h"

#include "engine/data/Registry.h"
#include "game/services/AdsManager.h"

namespace game {

void BannerCaller::OnEnable() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) return;
    if (isReverse)
        ads->HideBanner();
    else
        ads->ShowBanner();
}

void BannerCaller::OnDisable() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) return;
    if (isReverse)
        ads->ShowBanner();
    else
        ads->HideBanner();
}

MS_REGISTER(BannerCaller) {
    r.MS_FIELD(isReverse);
}

} // namespace game
