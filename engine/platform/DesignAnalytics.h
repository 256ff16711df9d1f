#pragma once
// The second analytics service: design events (a name, optionally a value), progression events
// and ad events, with the service's own numeric codes. Events sent before Initialize are
// dropped, as the service does. Main thread.

#include <cstdint>
#include <string_view>

namespace engine {

enum class ProgressionStatus : std::int32_t { Start = 1, Complete = 2, Fail = 3 };
enum class AdEventAction : std::int32_t { Show = 2, FailedShow = 3, RewardReceived = 4 };
enum class AdEventType : std::int32_t { RewardedVideo = 2, Interstitial = 4 };

[[nodiscard]] const char* ProgressionStatusName(ProgressionStatus status);
[[nodiscard]] const char* AdEventActionName(AdEventAction action);
[[nodiscard]] const char* AdEventTypeName(AdEventType type);

class DesignAnalytics {
  public:
    virtual ~DesignAnalytics() = default;

    virtual void Initialize() = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void AddDesignEvent(std::string_view name) = 0;
    virtual void AddDesignEvent(std::string_view name, float value) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
    virtual void AddAdEvent(AdEventAction action, AdEventType type, std::string_view network,
                            std::string_view placement) = 0;
};

} // namespace engine
