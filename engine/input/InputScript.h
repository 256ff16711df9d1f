#pragma once
// InputScript: the scripted pointer source, for tests and the scenario runner. Each call queues
// an event applied at the next frame's input phase (see InputSystem). The fingerId given is the
// touch's fingerId when it is free. Pixel positions use the touch convention (origin at the
// bottom-left); normalised positions are 0..1 from the bottom-left.

#include "engine/core/Math.h"

namespace engine {

class InputScript {
  public:
    static void Down(int fingerId, float x, float y);
    static void Move(int fingerId, float x, float y);
    static void Up(int fingerId, float x, float y);
    static void Cancel(int fingerId);
    static void DownNormalized(int fingerId, float nx, float ny);
    static void MoveNormalized(int fingerId, float nx, float ny);
    static void UpNormalized(int fingerId, float nx, float ny);
    /// Down and Up at once: a Began frame then an Ended frame.
    static void Tap(int fingerId, float x, float y);
    /// A tap at a top-left-origin pixel point (the UI's convention).
    static void TapTopLeft(int fingerId, Vec2 topLeftPixels);
};

} // namespace engine
