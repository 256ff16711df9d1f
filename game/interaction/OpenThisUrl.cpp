#include "game/interaction/OpenThisUrl.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/UrlOpener.h"

namespace game {

bool OpenThisUrl::OpenThisURL(std::string url) {
    // The platform's opener accepts only http(s) addresses with a host and refuses anything a
    // shell could read as more; it logs the refusal itself.
    engine::UrlOpener* opener = engine::Runtime::Current().GetService<engine::UrlOpener>();
    if (!opener) {
        engine::Log::Warning("OpenThisUrl: this device cannot open web addresses");
        return false;
    }
    return opener->Open(url);
}

MS_REGISTER(OpenThisUrl) { r.MS_METHOD(OpenThisURL); }

} // namespace game
