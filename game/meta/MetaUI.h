#pragma once
// MetaUI: runs the meta house scene. On creation it shows the saved cash and either opens the
// house (a later visit: every room, the extras and the exits) or starts the guided first visit
// (at least 400 cash, a guide line to the first room, the rest hidden). Finishing the first room
// ends the guided visit for good ("LinePref" 1) and opens the house with a guide line to the exit.
// The exit gate and the exit button go back to the saved level with an interstitial.
//
// Rewarded pads ask it for the ad (ShowRewardedAd); the reward dispatch brings the reward back as
// GiveBuildReward, which builds the pad that asked.
//
// It is also the scene's walk guide: the bot asks it where to walk next (NextWalkGoal).

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/levels/kit/WalkGuide.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class Text;
} // namespace engine

namespace game {

class MetaRewardedController;
class RoomButtonScript;

class MetaUI : public engine::SceneSingleton<MetaUI>, public WalkGuide {
    MS_COMPONENT(MetaUI)
  public:
    static inline const std::string LinePrefKey = "LinePref";
    static constexpr int kFirstVisitCash = 400;
    static constexpr float kExitButtonDelay = 7.5f;

    // [SECTION] Scene data
    /// The vehicles and the cash fall; its cash-fall button shows with the exit.
    engine::Ref<game::MetaRewardedController> MetaRewardedController;
    engine::Ref<engine::SceneObject> CashSpendParticles;
    engine::Ref<engine::SceneObject> ATMSprayParticles;
    int ATMCashAwardValue = 0;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::SceneObject> allRooms;
    engine::Ref<engine::SceneObject> allNewRewardeds;
    engine::Ref<engine::SceneObject> exitTrigger;
    engine::Ref<engine::SceneObject> exitBtn;
    engine::Ref<engine::SceneObject> lineRendererRoom;
    engine::Ref<engine::SceneObject> lineRendererExit;
    std::vector<engine::Ref<RoomButtonScript>> roomButtonScripts;
    /// The room of the guided first visit: finishing it opens the house.
    engine::Ref<RoomButtonScript> firstRoom;

    // [SECTION] State
    /// Index in roomButtonScripts of the pad waiting for its ad reward; -1 when none.
    int currentRewardIndex = -1;
    bool _metaExiting = false;

    /// "LinePref": 1 once the guided first visit is over.
    [[nodiscard]] static int LinePref();
    static void SetLinePref(int value);

    // [SECTION] Hooks
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] Operations
    /// The saved cash as plain digits.
    void UpdateCash();
    /// Shows the exit gate and the cash-fall button at once, the exit button 7.5 s later.
    engine::TimedSequence ShowExitBtn();
    /// Leaves for the saved level (the exit button and the exit gate); a second call is ignored.
    void ExitFn();
    /// The guided visit is over: the whole house and the exit line.
    void GoToExit();
    /// A rewarded pad is full: asks for a rewarded ad of type MetaBuild for it.
    void ShowRewardedAd(RoomButtonScript& currentBtn);
    /// The ad's reward: builds the pad that asked.
    void GiveBuildReward();
    /// A pad finished its last stage; ends the guided visit when it is the first room.
    void OnRoomCompleted(RoomButtonScript& room);

    // [SECTION] Walk guide
    [[nodiscard]] std::optional<engine::Vec3> NextWalkGoal(WalkIntent intent) const override;
    [[nodiscard]] engine::SceneObject* WalkGoalObject(WalkIntent intent) const;

    /// What a meta scene's data lacks for the code above (the asset checker's rule): each line
    /// names the object and the field.
    [[nodiscard]] static std::vector<std::string> SceneDataProblems(const engine::Scene& scene);

  private:
    void StartShowExitBtn();
    void SetCashFallBtn(bool shown);
};

} // namespace game
