#pragma once
// On a career pickup (next to its PickUp): once the career is chosen it turns good (+0.1, the
// positive look) when it belongs to the chosen career and bad (-0.1, the negative look) when not.
// Only pickups enabled at that moment listen; the others keep the value and look they spawned with.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/levels/career/CareerInteraction.h"

#include <string>
#include <vector>

namespace game {

class CareerChoicePickUp : public engine::Component {
    MS_COMPONENT(CareerChoicePickUp)
  public:
    careerPicks thisCareerPick = careerPicks::Option1;
    /// The good and the bad look; saved inactive.
    ObjRef positive;
    ObjRef negative;

    void OnEnable() override;
    void OnDisable() override;

    /// Turns this pickup good or bad for CareerInteraction's chosen career.
    void SetCareerPick();
    /// Whether this pickup belongs to `chosen`.
    [[nodiscard]] bool Matches(career chosen) const;
    /// The scene-data problems of this pickup (no PickUp, a look not set or saved active).
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    engine::Connection picked_;
};

} // namespace game
