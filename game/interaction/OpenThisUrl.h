#pragma once
// Opens a web address from a scene control (privacy policy, more games). Only non-empty http and
// https addresses open; anything else is refused with a log line.

#include "engine/core/Component.h"

#include <string>

namespace game {

class OpenThisUrl : public engine::Component {
    MS_COMPONENT(OpenThisUrl)
  public:
    /// True when the platform's opener was started.
    bool OpenThisURL(std::string url);
};

} // namespace game
