#pragma once
// The walking figure of the loading screen with its own bar. It walks to `target` over
// timeToLerp seconds; it lets GD_Loading's background load through only when its bar is full,
// the device is online (CheckInternet) and loading has begun. At 95 % it asks the ads manager
// for the app-open advertisement once. On a canvas the figure walks by its anchored position.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GD_Loading.h"

namespace engine {
class RectTransform;
}

namespace game {

class LoadingFake : public engine::Component {
    MS_COMPONENT(LoadingFake)
  public:
    engine::Ref<GD_Loading> GdLoading;
    /// Where the figure walks to.
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 initialPos{};
    engine::Quat initialRot{};
    /// Progress 0 to 1.
    float t = 0;
    bool AllowLerp = false;
    bool AdoptRotation = false;
    /// Seconds of game time before the walk starts.
    float initialWait = 0.3f;
    /// Seconds the walk takes.
    float timeToLerp = 3;
    /// Whether this component may let the loaded scene through at all.
    bool allowSceneActivation = true;
    /// The figure's bar.
    engine::Ref<engine::Image> ImageFill;
    /// The app-open advertisement has been asked for.
    bool callAppOpenOnce = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Lets the load through when the figure's bar is full, the device is online and loading has
    /// begun (and allowSceneActivation is set).
    void TryActivateScene();
    void BeginLerp();

  private:
    static engine::RectTransform* UiRect(const engine::SceneObject& o);
};

} // namespace game
