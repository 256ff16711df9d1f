/*
 * Gives the lower-case word that AnalyticsLog writes under "sink" in each JSON line, or "?" for a
 * value outside the enum.
 */
#include "engine/platform/AnalyticsRecord.h"

namespace engine {

const char* AnalyticsSinkName(AnalyticsSink sink) {
    switch (sink) {
    case AnalyticsSink::Named:
        return "named";
    case AnalyticsSink::Design:
        return "design";
    case AnalyticsSink::Progression:
        return "progression";
    case AnalyticsSink::Ad:
        return "ad";
    case AnalyticsSink::Revenue:
        return "revenue";
    }
    return "?";
}

} // namespace engine
