/*
 * Turns paid ad impressions of the two ad networks into revenue records for the attribution
 * service. Each report fills a record and looks the service up at that moment; without a runtime
 * or service the record is dropped. The component itself only maintains Instance.
 */
#include "game/services/AdjustCustomEvent.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/platform/AttributionService.h"

namespace game {

namespace {

engine::AttributionService* Attribution() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::AttributionService>() : nullptr;
}

// For scene data and scenarios: the registry's static methods take simple arguments only.
void SendAdmobRevEventMicros(int micros) {
    engine::AdValue value;
    value.valueMicros = micros;
    AdjustCustomEvent::SendAdmobRevEvent(nullptr, value);
}

void SendMaxRevEventSimple(const std::string& adUnitId, const std::string& format, double revenue) {
    // Network name keeps its default, as the simple arguments do not carry one.
    engine::AdInfo info;
    info.adUnitId = adUnitId;
    info.format = format;
    info.revenue = revenue;
    AdjustCustomEvent::SendMaxRevEvent(adUnitId, info);
}

} // namespace

void AdjustCustomEvent::Awake() {
    // Must come before Instance is assigned, or a copy about to be destroyed would replace the
    // survivor.
    if (DestroyIfSurvivorExists(*this)) return;
    Instance = this;
    engine::Runtime::Current().Scenes().DontDestroyOnLoad(GetObject());
}

void AdjustCustomEvent::SendMaxRevEvent(const std::string& /*adUnitId*/, const engine::AdInfo& impressionData) {
    engine::AdRevenueRecord record;
    record.source = "applovin_max_sdk";
    record.revenue = impressionData.revenue;
    record.currency = "USD";
    record.network = impressionData.networkName;
    // Format "Banner" with id "abc" gives "Banner_abc".
    record.adUnit = impressionData.format + "_" + impressionData.adUnitId;
    if (engine::AttributionService* attribution = Attribution()) attribution->TrackAdRevenue(record);
}

double AdjustCustomEvent::AdmobRevenueFromMicros(std::int64_t micros) {
    // Single precision on purpose: the micros become a float and are divided by one million as
    // floats, so revenue matches what the attribution dashboards already hold.
    const float dollars = static_cast<float>(micros) / 1000000.0f;
    // 1500000 micros give 1.5. A float holds 24 significant bits, so 16777217 micros are first
    // rounded to 16777216.
    return static_cast<double>(dollars);
}

void AdjustCustomEvent::SendAdmobRevEvent(const void* /*sender*/, const engine::AdValue& impressionData) {
    engine::AdRevenueRecord record;
    record.source = "admob_sdk";
    // This impression supplies only an amount, so network and ad unit keep their defaults.
    record.revenue = AdmobRevenueFromMicros(impressionData.valueMicros);
    record.currency = "USD";
    if (engine::AttributionService* attribution = Attribution()) attribution->TrackAdRevenue(record);
}

MS_REGISTER(AdjustCustomEvent) {
    r.MS_STATIC(Instance)
        .StaticMethod("SendMaxRevEvent", &SendMaxRevEventSimple)
        .StaticMethod("SendAdmobRevEvent", &SendAdmobRevEventMicros);
}

MS_STATIC_RESET(AdjustCustomEvent, [] { AdjustCustomEvent::Instance = {}; });

} // namespace game
