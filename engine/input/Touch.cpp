/*
 * Maps touch phases to string literals, which callers must not free.
 */
#include "engine/input/Touch.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enumerators, such as one from a cast.
    return "?";
}

} // namespace engine
