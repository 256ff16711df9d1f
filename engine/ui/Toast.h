#pragma once
// Toast: a short message in a pill at the bottom centre, over everything, for a few seconds of
// real time (it shows while the game clock is stopped). A new toast replaces the current one.
// Every toast is kept in History() for tests and the scenario runner.

#include "engine/ui/UiDrawList.h"

#include <string>
#include <vector>

namespace engine {

struct ToastEntry {
    std::string text;
    float seconds = 2.0f;
    double shownAtRealTime = 0;
};

class Toast {
  public:
    static void Show(const std::string& text, float seconds = 2.0f);
    /// The toast on screen now, or nullptr.
    [[nodiscard]] static const ToastEntry* Current();
    [[nodiscard]] static const std::vector<ToastEntry>& History();
    static void ClearHistory();
    /// Appends the pill and its text for the current toast, if any.
    static void AppendDrawItems(std::vector<UiDrawItem>& items);
};

} // namespace engine
