/*
 * Looks for the pickup on its own object and the label there or below, falling back on the
 * references already in the fields, and writes the gate's text. Nothing is written if either is
 * missing.
 */
#include "game/interaction/CashPickUpSetter.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "game/interaction/PickUp.h"

namespace game {

std::string CashPickUpSetter::LabelFor(const PickUp& pickUp) {
    // The plus sign also covers a value outside the four cases.
    const char* sign = "+";
    switch (pickUp.cashStackPickUpType) {
    case CashStackPickups::Add: sign = "+"; break;
    case CashStackPickups::Subtract: sign = "-"; break;
    case CashStackPickups::Multiply: sign = "x"; break;
    case CashStackPickups::Divide: sign = "/"; break;
    }
    // Divide with an operand of 2 gives "/2".
    return sign + std::to_string(pickUp.currentItemID);
}

void CashPickUpSetter::SetText() {
    if (auto* own = GetComponent<PickUp>()) pickScript = own;
    if (auto* label = GetComponentInChildren<engine::Label3D>()) text = label;
    PickUp* pick = pickScript.Get();
    engine::Label3D* label = text.Get();
    if (!pick || !label) return;
    label->text = LabelFor(*pick);
}

MS_REGISTER(CashPickUpSetter) {
    r.MS_FIELD(text)
        .MS_FIELD(pickScript)
        .MS_METHOD(SetText);
}

} // namespace game
