/*
 * A sector takes its prize index from its sibling position, asks the wheel for the label at that
 * index, and reports itself to the wheel when something other than a sector enters its trigger.
 * Without a wheel instance the label keeps its text and contacts are dropped.
 */
#include "game/economy/wheel/WheelPart.h"

#include "engine/data/Registry.h"
#include "game/economy/wheel/FortuneWheel.h"

namespace game {

void WheelPart::Start() {
    myIndex = GetObject().SiblingIndex();
    if (engine::Label3D* label = valueText.Get())
        if (FortuneWheel* wheel = FortuneWheel::Instance()) label->text = wheel->PrizeLabel(myIndex);
}

void WheelPart::OnTriggerEnter2D(engine::Collider2D& other) {
    // The wheel's own pegs and neighbouring sectors touch this trigger too; only the pointer picks.
    if (other.GetObject().GetComponentInParent<WheelPart>()) return;
    if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->SectorUnderPointer(*this);
}

std::string WheelPart::Picture() const {
    // Child index 4 needs at least five children, so a count of 4 already returns the empty
    // string.
    if (GetObject().ChildCount() <= kPictureChild) return {};
    const auto* sr = GetObject().Child(kPictureChild)->GetComponent<engine::SpriteRenderer>();
    return sr ? sr->sprite : std::string();
}

MS_REGISTER(WheelPart) {
    r.MS_FIELD(spRend)
        .MS_FIELD(valueText)
        .MS_FIELD(pointCollider)
        .MS_STATE(myIndex);
}

} // namespace game
