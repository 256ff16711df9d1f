#pragma once
// The components of one role that announce themselves while they are enabled (the current level,
// the scene's walk guide), the latest last, so the game finds "the one in play" without a scene
// search. Usually one; a scene being replaced may briefly hold the old one until it unloads.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class EnteredList {
  public:
    /// Adds `c` as the latest (moving it there when it was already in).
    void Enter(engine::Component& c);
    /// Removes `c`, and whatever has been destroyed meanwhile.
    void Leave(engine::Component& c);
    /// The latest still enabled and active for which `fits(component)` holds; nullptr without.
    template <class Fits>
    [[nodiscard]] engine::Component* Latest(Fits fits) const {
        for (auto it = entered_.rbegin(); it != entered_.rend(); ++it)
            if (engine::Component* c = it->Get(); c && c->IsActiveAndEnabled() && fits(*c)) return c;
        return nullptr;
    }
    void Clear() { entered_.clear(); }

  private:
    std::vector<engine::Ref<engine::Component>> entered_;
};

} // namespace game
