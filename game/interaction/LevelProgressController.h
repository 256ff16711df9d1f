#pragma once
// The HUD's distance-to-finish bar: empty at the start of the route, full at the finish. The
// route's length is the largest distance to the finish measured, so walking back never empties
// the bar below its start; a route of length 0 (player placed on the finish) shows a full bar.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

class LevelProgressController : public engine::Component {
    MS_COMPONENT(LevelProgressController)
  public:
    engine::Ref<engine::SceneObject> Player;
    engine::Ref<engine::SceneObject> Finish;
    /// Taken from the HUD on the first frame.
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Image> levelProgressFillImg;
    float distanceToStop = 0;
    float totalDistance = 0;
    bool CalculateProgress = false;
    /// The remaining fraction of the route.
    float progress = 0;

    void Start() override;
    void Update() override;

    /// (Re)measures the route and starts the updates.
    void TriggerRouteProgress();
    /// One update of the bar.
    void UpdateProgressSlider();
};

} // namespace game
