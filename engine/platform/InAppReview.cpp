/*
 * Maps review error codes to literal names that callers can keep without owning them.
 */
#include "engine/platform/InAppReview.h"

namespace engine {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ServiceUnavailable:
        return "ServiceUnavailable";
    case ReviewErrorCode::NetworkError:
        return "NetworkError";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    }
    // Not reached for a listed code; it keeps the result non-null for a value cast from elsewhere.
    return "?";
}

} // namespace engine
