#pragma once
// The label of an arithmetic gate of the cash-stack level: its operation's sign and operand
// ("x3", "+50"), from the gate's PickUp.

#include "engine/core/Ref.h"
#include "engine/ui/Label3D.h"

#include <string>

namespace game {

class PickUp;

class CashPickUpSetter : public engine::Component {
    MS_COMPONENT(CashPickUpSetter)
  public:
    engine::Ref<engine::Label3D> text;
    engine::Ref<PickUp> pickScript;

    void SetText();
    /// "+", "-", "x" or "/" followed by the operand in decimal.
    static std::string LabelFor(const PickUp& pickUp);
};

} // namespace game
