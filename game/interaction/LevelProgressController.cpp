/*
 * Turns the straight-line distance between Player and Finish into the fill of a HUD bar. Start
 * takes the slider and fill image from the UIController and measures the route; after that Update
 * refreshes the bar while CalculateProgress is set. The progress field holds what remains, so the
 * bar shows its complement.
 */
#include "game/interaction/LevelProgressController.h"

#include "engine/data/Registry.h"
#include "game/core/UIController.h"

namespace game {

void LevelProgressController::Start() {
    CalculateProgress = false;
    if (UIController* ui = UIController::Instance()) {
        ProgressSlider = ui->levelProgressSlider;
        levelProgressFillImg = ui->levelProgressFillImg;
    }
    TriggerRouteProgress();
}

void LevelProgressController::Update() {
    if (CalculateProgress) UpdateProgressSlider();
}

void LevelProgressController::TriggerRouteProgress() {
    engine::SceneObject* player = Player.Get();
    engine::SceneObject* finish = Finish.Get();
    // With either object missing the length is 0, and a later update raises it to the distance it
    // measures.
    totalDistance = player && finish ? engine::Distance(player->Position(), finish->Position()) : 0;
    progress = 0;
    CalculateProgress = true;
}

void LevelProgressController::UpdateProgressSlider() {
    engine::SceneObject* player = Player.Get();
    engine::SceneObject* finish = Finish.Get();
    if (!player || !finish) return;
    const float d = engine::Distance(player->Position(), finish->Position());
    distanceToStop = d;
    // Raised before the division, so the ratio stays at most 1: at distance 120 on a length of
    // 100, the length becomes 120 and the bar reads empty.
    if (d > totalDistance) totalDistance = d;
    // A route of length 0 (the player placed on the finish) is a finished route.
    progress = totalDistance > 0 ? engine::Clamp01(d / totalDistance) : 0;
    engine::Slider* slider = ProgressSlider.Get();
    if (!slider) return;
    const float max = slider->maxValue;
    // With a maxValue of 1 and 25 of 100 left, progress is 0.25 and the slider gets 0.75.
    slider->SetValue(max - progress * max);
    if (engine::Image* fill = levelProgressFillImg.Get()) fill->SetFillAmount(slider->NormalizedValue());
}

MS_REGISTER(LevelProgressController) {
    r.MS_FIELD(Player)
        .MS_FIELD(Finish)
        .MS_FIELD(ProgressSlider)
        .MS_FIELD(levelProgressFillImg)
        .MS_FIELD(distanceToStop)
        .MS_FIELD(totalDistance)
        .MS_FIELD(CalculateProgress)
        .MS_FIELD(progress)
        .MS_METHOD(TriggerRouteProgress)
        .MS_METHOD(UpdateProgressSlider);
}

} // namespace game
