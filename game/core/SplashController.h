#pragma once
// The start-up scene's splash: the privacy-policy panel on the very first launch, then the
// loading screen (GD_Loading and LoadingFake on LoadingPanel / MomWithTrolly).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace game {

class SplashController : public engine::Component {
    MS_COMPONENT(SplashController)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    static inline const std::string PolicyShownPrefString = "PolicyShown";

    Obj PrivacyPolicyPanel;
    Obj LoadingPanel;
    Obj MomWithTrolly;

    /// Second launch: straight to loading. First launch: shows the policy panel and stores
    /// "PolicyShown" at once, so it never shows again even if the player quits here.
    void Start() override;
    /// The policy panel's accept button.
    void OnPolicyAcceptPressed();
};

} // namespace game
