/*
 * Walks the interface list from getifaddrs and stops at the first entry that settles the question.
 */
#include "engine/platform/SystemReachability.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

bool SystemReachability::QueryNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // exchange returns the old value, so only the first failure logs, even when several
        // threads ask at once.
        if (!failureLogged_.exchange(true))
            Log::Warningf("reachability: cannot list network interfaces ({}); assuming a network",
                          std::strerror(errno));
        return true;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

} // namespace engine
