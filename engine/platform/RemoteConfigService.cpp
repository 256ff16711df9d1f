/*
 * Turns the remote-configuration enums into fixed English names; the strings are literals, so
 * callers may keep the pointers and must not free them.
 */
#include "engine/platform/RemoteConfigService.h"

namespace engine {

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
    case TaskStatus::Completed:
        return "Completed";
    case TaskStatus::Faulted:
        return "Faulted";
    case TaskStatus::Cancelled:
        return "Cancelled";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new enumerator lacks a case.
    return "?";
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::Success:
        return "Success";
    case LastFetchStatus::Failure:
        return "Failure";
    case LastFetchStatus::Pending:
        return "Pending";
    }
    return "?";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::Invalid:
        return "Invalid";
    case FetchFailureReason::Error:
        return "Error";
    case FetchFailureReason::Throttled:
        return "Throttled";
    }
    return "?";
}

} // namespace engine
