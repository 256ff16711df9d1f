#pragma once
// A headless runtime with the input step installed, and helpers to read one finger's phase.

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::test {

class InputTest : public ::testing::Test {
  protected:
    InputTest() { InputSystem::Install(rt); }

    /// The touch with `fingerId` this frame, if any.
    static std::optional<Touch> Finger(int fingerId) {
        for (const Touch& t : Input::Touches())
            if (t.fingerId == fingerId) return t;
        return std::nullopt;
    }
    /// "Began", "Moved", ... or "gone".
    static std::string PhaseOf(int fingerId) {
        auto t = Finger(fingerId);
        return t ? TouchPhaseName(t->phase) : "gone";
    }
    static void PostMouse(PointerAction action, Vec2 position) {
        InputSystem::Post({PointerSource::Mouse, 0, action, position});
    }

    Runtime rt;
};

} // namespace engine::test
