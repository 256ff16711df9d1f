#include "game/core/LoadingFake.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsManager.h"
#include "game/services/CheckInternet.h"

namespace game {

namespace {
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

void ShowAppOpenAdIfReady() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowAdIfReady();
}
} // namespace

void LoadingFake::Start() {
    callAppOpenOnce = false;
}

// A figure drawn on a canvas walks by its anchored position (the canvas ignores world positions);
// its target is then a marker with the same parent and anchors.
engine::RectTransform* LoadingFake::UiRect(const engine::SceneObject& o) {
    return o.GetComponent<engine::RectTransform>();
}

void LoadingFake::OnEnable() {
    if (engine::RectTransform* rect = UiRect(GetObject()))
        initialPos = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    else
        initialPos = GetObject().Position();
    initialRot = GetObject().Rotation();
    t = 0;
    if (ImageFill) ImageFill->SetFillAmount(0);
    CallAfter("BeginLerp", initialWait, [this] { BeginLerp(); });
}

void LoadingFake::BeginLerp() {
    AllowLerp = true;
}

void LoadingFake::Update() {
    if (AllowLerp) {
        // A zero walk time means the walk is already over.
        t = timeToLerp > 0 ? t + engine::Time::UnscaledDeltaTime() / timeToLerp : 1.0f;
        const float k = Clamp01(t);
        if (engine::SceneObject* goal = target.Get()) {
            engine::RectTransform* rect = UiRect(GetObject());
            engine::RectTransform* goalRect = UiRect(*goal);
            if (rect && goalRect) {
                const engine::Vec3 to{goalRect->anchoredPosition.x, goalRect->anchoredPosition.y, 0};
                const engine::Vec3 p = engine::Lerp(initialPos, to, k);
                rect->anchoredPosition = {p.x, p.y};
            } else {
                GetObject().SetPosition(engine::Lerp(initialPos, goal->Position(), k));
            }
            if (AdoptRotation) GetObject().SetRotation(engine::Slerp(initialRot, goal->Rotation(), k));
        }
        if (ImageFill) ImageFill->SetFillAmount(t);
    }

    TryActivateScene();

    if (t >= 0.95f && !callAppOpenOnce) {
        callAppOpenOnce = true;
        ShowAppOpenAdIfReady();
    }

    if (t >= 1) {
        if (ImageFill) ImageFill->SetFillAmount(1);
        AllowLerp = false;
        t = 0;
        TryActivateScene();
    }
}

void LoadingFake::TryActivateScene() {
    if (!allowSceneActivation) return;
    if (!ImageFill || ImageFill->FillAmount() != 1.0f) return;
    GD_Loading* loader = GdLoading.Get();
    // The loader's own bar must be full too: the level never opens on a part-filled bar.
    if (!loader || !loader->HasLoadStarted() || !loader->onceFlag) return;
    // The device itself, not the connectivity check's last poll: the level opens on the first
    // frame a network is reported, without waiting for the offline panel's retry.
    if (!CheckInternet::DeviceHasNetwork()) return;
    if (CheckInternet* net = CheckInternet::GetInstance()) net->NetworkReturned();
    loader->asyncOperation->AllowActivation(true);
}

MS_REGISTER(LoadingFake) {
    r.MS_FIELD(GdLoading)
        .MS_FIELD(target)
        .MS_FIELD(initialPos)
        .MS_FIELD(initialRot)
        .MS_FIELD(t)
        .MS_FIELD(AllowLerp)
        .MS_FIELD(AdoptRotation)
        .MS_FIELD(initialWait)
        .MS_FIELD(timeToLerp)
        .MS_FIELD(allowSceneActivation)
        .MS_FIELD(ImageFill)
        .MS_FIELD(callAppOpenOnce)
        .MS_METHOD(TryActivateScene)
        .MS_METHOD(BeginLerp);
}

} // namespace game
