#pragma once
// UiPointerDown: runs its listeners when a touch goes down on its rect and it is the first
// handler under the touch (a Button above it takes the touch instead). The start panel uses it
// to begin steering on the first touch anywhere on it.

#include "engine/core/Component.h"
#include "engine/data/EventList.h"

#include <functional>

namespace engine {

class UiPointerDown : public Component {
    MS_COMPONENT(UiPointerDown)
  public:
    EventList onPointerDown;

    void AddListener(std::function<void()> listener) { onPointerDown.AddListener(std::move(listener)); }
    void Invoke() { onPointerDown.Invoke(); }
};

} // namespace engine
