/*
 * Two parts share progress_: LoadingSequence runs the background scene load and writes how far it
 * is, and Update eases the bar towards that value in two stages, progress_ to nLerp and nLerp to
 * the fill. The sequence opens AllowLerp once its delay is over, and Update closes it when the bar
 * is full. The scene is loaded with activation held back, so filling the bar does not switch
 * scenes.
 */
#include "game/core/GD_Loading.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/core/GameController.h"
#include "game/core/PlayersPrefs.h"
#include "game/services/GameClockHolds.h"

#include <cmath>
#include <string>

namespace game {

namespace {
const char* const kSequenceName = "LoadingSequence";

// Clamping t makes a long frame land on the target instead of passing it: from 0 to 0.9 with t = 2
// gives 0.9.
float LerpClamped(float a, float b, float t) {
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return a + (b - a) * t;
}

std::string PercentText(int percent) {
    return std::to_string(percent) + " %";
}
} // namespace

void GD_Loading::OnEnable() {
    asyncOperation.reset();
    onceFlag = false;
    // Time back to normal, unless the offline panel (or another hold) is stopping the game.
    GameClockHolds::Apply();
    nLerp = 0;
    if (m_loadingFiller) m_loadingFiller->SetFillAmount(0);
    if (m_loadingText) m_loadingText->text = PercentText(0);
    progress_ = 0;
    loadNextScene(GamePlay_Delaytime);
}

void GD_Loading::loadNextScene(float timeDelay) {
    // The old sequence is stopped by name first, so two sequences never write progress_ and
    // asyncOperation at once.
    StopSequence(kSequenceName);
    StartSequence(LoadingSequence(timeDelay), kSequenceName);
}

engine::TimedSequence GD_Loading::LoadingSequence(float timeDelay) {
    co_await engine::WaitForSeconds(timeDelay);
    // Until here Update returns at once, so after OnEnable the bar waits at 0 for the length of
    // the delay.
    AllowLerp = true;

    GameController* gc = GameController::Instance();
    if (!gc) {
        engine::Log::Error("GD_Loading: no game controller; there is no level to load");
        co_return;
    }
    const Level level = gc->GetLevelInfo(gc->GetCheckedCurrentLevel());
    asyncOperation =
        engine::Runtime::Current().Scenes().LoadSceneAsync(static_cast<int>(level.levelType), false);
    if (!asyncOperation) co_return; // unknown scene, already logged

    for (;;) {
        // Keep our own handle: a later request may replace the member.
        const std::shared_ptr<engine::AsyncLoad> load = asyncOperation;
        if (!load || load->IsDone() || load->IsCancelled()) co_return;
        // A held load stops at 0.9; the threshold sits just below, so float rounding cannot keep
        // the loop from seeing it as loaded.
        if (load->Progress() >= 0.89f) {
            co_await engine::WaitForSeconds(0.1);
            // Easing covers only a fraction of the gap each frame, so a target of exactly 1 would
            // be approached ever more slowly; 1.05 lets the fill pass 0.995 soon.
            progress_ = 1.05f;
            co_await engine::NextFrame();
        } else {
            progress_ = load->Progress();
            co_await engine::NextFrame();
        }
    }
}

void GD_Loading::Update() {
    if (!AllowLerp) return;
    // Real time: the offline panel stops the game clock, but the bar still fills behind it.
    const float dt = engine::Time::UnscaledDeltaTime();
    // With dt 0.02 and speedFactor 1, nLerp closes 2% of its gap to progress_ and the fill about
    // 1.3% of its gap to nLerp, which smooths jumps in the reported progress.
    nLerp = LerpClamped(nLerp, progress_, dt * speedFactor);
    const float fill = LerpClamped(Fill(), nLerp, dt * speedFactor / 1.5f);
    if (m_loadingFiller) m_loadingFiller->SetFillAmount(fill);
    // Rounded up, so a fill of 0.421 reads "43 %".
    if (m_loadingText) m_loadingText->text = PercentText(static_cast<int>(std::ceil(fill * 100.0f)));
    if (m_TrollySlider) m_TrollySlider->SetValue(fill);

    // Runs once per enable. The text and bar are set to exact full values because a long frame can
    // carry the fill past 1: 1.015 would have read "102 %".
    if (fill > 0.995f && !onceFlag) {
        progress_ = 1.05f;
        AllowLerp = false;
        onceFlag = true;
        if (m_loadingText) m_loadingText->text = PercentText(100);
        if (m_loadingFiller) m_loadingFiller->SetFillAmount(1);
        if (m_TrollySlider) m_TrollySlider->SetValue(1);
    }
}

bool GD_Loading::HasLoadStarted() const {
    // The pointer is empty after OnEnable and until the delay has passed, so this is false during
    // that time.
    return asyncOperation && !asyncOperation->IsCancelled();
}

float GD_Loading::Fill() const {
    return m_loadingFiller ? m_loadingFiller->FillAmount() : 0.0f;
}

MS_REGISTER(GD_Loading) {
    r.MS_FIELD(GamePlay_Delaytime)
        .MS_FIELD(m_loadingText)
        .MS_FIELD(m_loadingFiller)
        .MS_FIELD(m_TrollySlider)
        .MS_FIELD(speedFactor)
        .MS_FIELD(progress_)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(nLerp)
        .MS_FIELD(onceFlag)
        .MS_METHOD(loadNextScene)
        .MS_METHOD(HasLoadStarted);
}

} // namespace game
