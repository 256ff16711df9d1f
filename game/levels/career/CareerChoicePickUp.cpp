/*
 * Sets the worth and look of one career pickup when the run's career becomes known. OnEnable
 * subscribes to OnCareerPicked and OnDisable drops the subscription; in between, the signal calls
 * SetCareerPick, which compares thisCareerPick with the controller's careerChoosed through Matches
 * and writes the result into the neighbouring PickUp.
 */
#include "game/levels/career/CareerChoicePickUp.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/interaction/PickUp.h"

namespace game {

void CareerChoicePickUp::OnEnable() {
    picked_ = CareerInteraction::OnCareerPicked.Connect([this] { SetCareerPick(); });
}

void CareerChoicePickUp::OnDisable() { picked_.Disconnect(); }

bool CareerChoicePickUp::Matches(career chosen) const {
    return (thisCareerPick == careerPicks::Option1 && chosen == career::Option1) ||
           (thisCareerPick == careerPicks::Option2 && chosen == career::Option2);
}

void CareerChoicePickUp::SetCareerPick() {
    const CareerInteraction* level = CareerInteraction::instance.Get();
    if (!level) return;
    PickUp* pickup = GetComponent<PickUp>();
    if (!pickup) {
        engine::Log::Errorf("CareerChoicePickUp on {}: no PickUp beside it; it stays as it is", GetObject().Path());
        return;
    }
    const bool match = Matches(level->careerChoosed);
    // CareerInteraction::MeaningOf later reads the sign of this value. With kMatchValue 0.1, an
    // Option1 pickup gets +0.1 after career Option1 and -0.1 after Option2.
    pickup->currentProgressValue = match ? CareerInteraction::kMatchValue : -CareerInteraction::kMatchValue;
    // Nothing here hides the other look, which is why SceneDataProblems wants both saved inactive.
    SetActive(match ? positive : negative, true);
}

std::vector<std::string> CareerChoicePickUp::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string at = "CareerChoicePickUp on " + GetObject().Path();
    if (!GetComponent<PickUp>()) problems.push_back(at + ": no PickUp beside it");
    for (auto [o, field] : {std::pair{&positive, "positive"}, std::pair{&negative, "negative"}}) {
        if (!*o) problems.push_back(at + ": " + field + " is not set");
        else if ((*o)->ActiveSelf()) problems.push_back(at + ": " + field + " must be saved inactive");
    }
    return problems;
}

MS_REGISTER(CareerChoicePickUp) {
    r.MS_FIELD(thisCareerPick).MS_FIELD(positive).MS_FIELD(negative).MS_METHOD(SetCareerPick);
}

} // namespace game
