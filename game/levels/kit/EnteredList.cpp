/*
 * Keeps each component listed at most once, ordered by its latest entry.
 */
#include "game/levels/kit/EnteredList.h"

#include <algorithm>

namespace game {

void EnteredList::Enter(engine::Component& c) {
    // Removing first moves a repeated entry to the back, where Latest starts.
    Leave(c);
    entered_.emplace_back(&c);
}

void EnteredList::Leave(engine::Component& c) {
    std::erase_if(entered_, [&](const engine::Ref<engine::Component>& r) {
        engine::Component* e = r.Get();
        return !e || e == &c;
    });
}

} // namespace game
