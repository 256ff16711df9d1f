#pragma once
// One sector of the fortune wheel, a child of the wheel's `wheelPartsParent` in sector order. Its
// own 2D trigger meets the pointer's collider as the wheel turns; the sector met last is the
// prize. The fifth child carries the sector's picture.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SceneRenderers.h"
#include "engine/ui/Label3D.h"

#include <string>

namespace game {

class WheelPart : public engine::Component {
    MS_COMPONENT(WheelPart)
  public:
    static constexpr int kPictureChild = 4;

    engine::Ref<engine::SpriteRenderer> spRend;
    /// The prize label drawn on the sector (optional).
    engine::Ref<engine::Label3D> valueText;
    /// The peg on the sector's edge.
    engine::Ref<engine::Collider2D> pointCollider;
    /// Its position among its siblings: the prize index.
    int myIndex = 0;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// The texture of the fifth child's sprite, "" without one.
    [[nodiscard]] std::string Picture() const;
};

} // namespace game
