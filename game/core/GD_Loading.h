#pragma once
// The loading screen's bar and percentage. After GamePlay_Delaytime seconds it loads the saved
// level's scene in the background with activation held back (the engine stops it at 0.9); the bar
// eases towards the load's progress and, once loading is done, towards 1.05 so it can reach full.
// LoadingFake decides when the loaded scene is let through.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

class GD_Loading : public engine::Component {
    MS_COMPONENT(GD_Loading)
  public:
    /// Seconds of game time before loading starts.
    float GamePlay_Delaytime = 3.5f;
    engine::Ref<engine::Text> m_loadingText;
    engine::Ref<engine::Image> m_loadingFiller;
    /// Decorative; follows the fill.
    engine::Ref<engine::Slider> m_TrollySlider;
    float speedFactor = 1;
    /// What the bar eases towards (above 1 once loading is done).
    float progress_ = 0;
    bool AllowLerp = false;
    float nLerp = 0;
    /// The bar has been completed.
    bool onceFlag = false;
    /// The background scene load; none until loading starts.
    std::shared_ptr<engine::AsyncLoad> asyncOperation;

    /// Resets the bar and starts the loading sequence with GamePlay_Delaytime.
    void OnEnable() override;
    void Update() override;

    /// Starts the loading sequence with `timeDelay` (replacing a running one).
    void loadNextScene(float timeDelay);
    engine::TimedSequence LoadingSequence(float timeDelay);

    /// The background load has been started (and not cancelled).
    [[nodiscard]] bool HasLoadStarted() const;
    /// The current fill of the bar (0 without a filler).
    [[nodiscard]] float Fill() const;
};

} // namespace game
