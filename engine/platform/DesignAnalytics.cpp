/*
 * Maps the analytics enums to fixed text with one switch per enum; the results are string
 * literals, so callers may keep the pointers and must not free them.
 */
#include "engine/platform/DesignAnalytics.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a number cast to the enum that matches no enumerator. Without a default
    // label, compilers can warn when a new enumerator lacks a case.
    return "?";
}

const char* AdEventActionName(AdEventAction action) {
    switch (action) {
    case AdEventAction::Show:
        return "Show";
    case AdEventAction::FailedShow:
        return "FailedShow";
    case AdEventAction::RewardReceived:
        return "RewardReceived";
    }
    return "?";
}

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
    case AdEventType::RewardedVideo:
        return "RewardedVideo";
    case AdEventType::Interstitial:
        return "Interstitial";
    }
    return "?";
}

} // namespace engine
