#pragma once
// The second analytics service on the desktop and in tests: events go to the analytics log
// (sinks "design", "progression" and "ad"). Its keys are settings, logged masked.

#include "engine/platform/DesignAnalytics.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine {

class AnalyticsLog;

struct DesignAnalyticsConfig {
    std::string gameKey;
    std::string secretKey;
};

class SimulatedDesignAnalytics final : public DesignAnalytics {
  public:
    explicit SimulatedDesignAnalytics(std::shared_ptr<AnalyticsLog> log, DesignAnalyticsConfig config = {});

    void Initialize() override;
    [[nodiscard]] bool IsInitialized() const override { return initialized_.load(); }
    void AddDesignEvent(std::string_view name) override;
    void AddDesignEvent(std::string_view name, float value) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view name) override;
    void AddAdEvent(AdEventAction action, AdEventType type, std::string_view network,
                    std::string_view placement) override;

  private:
    bool Accepting(std::string_view what);

    std::shared_ptr<AnalyticsLog> log_;
    DesignAnalyticsConfig config_;
    std::atomic<bool> initialized_{false};
};

} // namespace engine
