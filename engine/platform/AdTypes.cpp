/*
 * Turns the advertisement enums into fixed text, one switch per function and no shared state. The
 * returned pointers are string literals, so they stay valid for the whole run and nobody frees
 * them.
 */
#include "engine/platform/AdTypes.h"

namespace engine {

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::AppOpen:
        return "APPOPEN";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default, so a compiler that checks enum switches can report an enumerator
    // added without a label; the three functions below follow the same pattern.
    return "?";
}

const char* AdEventKindName(AdEventKind kind) {
    switch (kind) {
    case AdEventKind::Loaded:
        return "Loaded";
    case AdEventKind::LoadFailed:
        return "LoadFailed";
    case AdEventKind::Displayed:
        return "Displayed";
    case AdEventKind::DisplayFailed:
        return "DisplayFailed";
    case AdEventKind::Clicked:
        return "Clicked";
    case AdEventKind::Rewarded:
        return "Rewarded";
    case AdEventKind::Hidden:
        return "Hidden";
    case AdEventKind::RevenuePaid:
        return "RevenuePaid";
    }
    return "?";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::None:
        return "None";
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NotInitialized:
        return "NotInitialized";
    case AdErrorCode::NotReady:
        return "NotReady";
    case AdErrorCode::AlreadyShowing:
        return "AlreadyShowing";
    }
    return "?";
}

const char* RewardedBehaviourName(RewardedBehaviour behaviour) {
    switch (behaviour) {
    case RewardedBehaviour::Watch:
        return "Watch";
    case RewardedBehaviour::Close:
        return "Close";
    case RewardedBehaviour::NoFill:
        return "NoFill";
    }
    return "?";
}

} // namespace engine
