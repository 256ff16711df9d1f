/*
 * Stands in for engine::MediationAds without any ad traffic: readiness is unconditional, and
 * requests to show an ad or a banner land in two public lists in call order. Loading, hiding and
 * styling calls have no effect. Initialization is the one path that calls back, with InitializeSdk
 * raising a flag and running the stored listeners. Ad event listeners are dropped, so a shown ad
 * reports nothing back to the game.
 */
#pragma once
// A mediation SDK for tests that always has an ad ready and records what the game asks it to show.

#include "engine/platform/MediationAds.h"

#include <string>
#include <vector>

namespace game::test {

class RecordingMediationAds final : public engine::MediationAds {
  public:
    struct Shown {
        engine::AdFormat format;
        std::string placement;
    };
    std::vector<Shown> shown;
    std::vector<std::string> bannersShown;

    [[nodiscard]] int ShowCount(engine::AdFormat format) const {
        int n = 0;
        for (const Shown& s : shown)
            n += s.format == format ? 1 : 0;
        return n;
    }

    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {
        // The flag goes up before the loop, so a listener that asks IsInitialized already sees
        // true.
        initialized_ = true;
        for (auto& l : initListeners_)
            l();
    }
    // A listener that arrives after initialization runs at once and is stored as well, so a
    // further InitializeSdk call runs it again. Ids come from the counter shared with Subscribe
    // and start at 1.
    engine::AdSubscription SubscribeSdkInitialized(std::function<void()> listener) override {
        if (initialized_) listener();
        initListeners_.push_back(std::move(listener));
        return ++next_;
    }
    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    void LoadAd(engine::AdFormat, const std::string&) override {}
    [[nodiscard]] bool IsAdReady(engine::AdFormat, const std::string&) const override { return true; }
    void ShowAd(engine::AdFormat format, const std::string&, const std::string& placement) override {
        shown.push_back({format, placement});
    }
    void CreateBanner(const std::string&, engine::BannerPosition) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string& adUnitId) override { bannersShown.push_back(adUnitId); }
    void HideBanner(const std::string&) override {}
    void ShowMediationDebugger() override {}
    engine::AdSubscription Subscribe(engine::AdFormat, engine::AdEventKind, engine::AdListener) override {
        return ++next_;
    }
    void Unsubscribe(engine::AdSubscription) override {}

  private:
    bool initialized_ = false;
    engine::AdSubscription next_ = 0;
    std::vector<std::function<void()>> initListeners_;
};

} // namespace game::test
