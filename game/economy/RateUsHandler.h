#pragma once
// The rating screen a player opens from the settings ("Rate us"), beside the rating prompt the
// HUD opens by itself after the second level: the player taps one to five stars; 0.25 s later the
// panel closes and the choice is reported ("RateUs_Stars_" and the star count). Four or five
// stars also show the follow-up object, whose in-app review request (ReviewManger) runs when it
// is shown, and report "RateUs_Pannel_Opened".
//
// RateUsCaller, on an object the settings' button shows, opens the panel and hides itself again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace game {

class RateUsHandler : public engine::Component {
    MS_COMPONENT(RateUsHandler)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    // [SECTION] Scene data
    Obj Hand;
    Obj RatePannel;
    /// Shown after four stars or more.
    Obj ReviewObject;
    /// Hidden while this screen is on.
    std::vector<Obj> ToHideOnEnableObjects;
    std::vector<Obj> AllStars;

    // [SECTION] State
    int rateValue = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The star buttons: 0.2, 0.4, 0.6, 0.8 or 1.0 for one to five stars.
    void FillImage(float fillAmount);

  private:
    engine::TimedSequence AfterStars(float fillAmount);
};

class RateUsCaller : public engine::Component {
    MS_COMPONENT(RateUsCaller)
  public:
    engine::Ref<engine::SceneObject> RateUsPanel;

    void OnEnable() override;
    /// For a button: shows this object, which opens the panel.
    void Open();
};

} // namespace game
