#pragma once
// MetaRewardedController: the meta house's rewarded vehicles and its cash fall. A vehicle's pad
// asks for an ad; the reward (GiveReward, types 16 to 19) puts the character on that vehicle:
// its parts shown, its animation set and speed, the gyro scooters' limb targets, its pad hidden
// and the ride timer started. The timer's end (or DefaultWalk) brings the normal walk back. A
// second vehicle while riding replaces the first: the old pad comes back, the new ride restarts
// the timer. The cash-fall button pays CashFallAwardValue per ad and comes back 4 s later.

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/meta/MetaVehicle.h"
#include "game/services/RewardedAdType.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
class Scene;
class Text;
} // namespace engine

namespace game {

class GenericIKNew;
class MetaRewardTimer;
class runnerController;

class MetaRewardedController : public engine::SceneSingleton<MetaRewardedController> {
    MS_COMPONENT(MetaRewardedController)
  public:
    static constexpr float kCashFallButtonDelay = 4.0f;

    // [SECTION] Scene data
    engine::Ref<runnerController> PlayerThirdPersonController;
    engine::Ref<game::MetaRewardTimer> MetaRewardTimer;
    engine::Ref<engine::Animator> PlayerAnimatorController;
    engine::Ref<GenericIKNew> GyroScooterIK;
    engine::Ref<engine::SceneObject> ActiveAwardPanel;
    engine::Ref<engine::Image> rewardIconImg;
    std::vector<engine::Ref<engine::SceneObject>> TransVFX;
    int CashFallAwardValue = 0;
    engine::Ref<engine::Text> AwardValueTxt;
    engine::Ref<engine::SceneObject> CashFallBtn;
    float WalkSpeed_Normal = 5;
    std::string AnimatorController_NormalWalk;
    MetaVehicle SkateShoes;
    MetaVehicle SkateBoard;
    MetaVehicle GyroScooter;
    engine::Ref<engine::SceneObject> Gyro_LeftHandIK;
    engine::Ref<engine::SceneObject> Gyro_RightHandIK;
    engine::Ref<engine::SceneObject> Gyro_LeftFootIK;
    engine::Ref<engine::SceneObject> Gyro_RightFootIK;
    MetaVehicle GyroScooterH;
    engine::Ref<engine::SceneObject> GyroH_LeftHandIK;
    engine::Ref<engine::SceneObject> GyroH_RightHandIK;
    engine::Ref<engine::SceneObject> GyroH_LeftFootIK;
    engine::Ref<engine::SceneObject> GyroH_RightFootIK;

    // [SECTION] State
    /// The vehicle being ridden, as its RewardedAdType 16 to 19; 0 while walking.
    int riding = 0;
    /// Rides given in this visit.
    int ridesThisVisit = 0;

    void Start() override;

    // [SECTION] Rewards
    /// The vehicle reward of Data_GF::RewardAdType. False (nothing granted) for another type, or
    /// once the player is leaving the house.
    bool GiveReward();
    /// The cash-fall reward: CashFallAwardValue more cash; the button back 4 s later.
    void GiveCashReward();
    /// The cash-fall button: asks for the ad and hides itself.
    void ShowRewardedVideo_CashFallbtn();

    // [SECTION] Riding
    /// Every vehicle off, the normal animations and speed, the ride panel hidden.
    void DefaultWalk();
    /// Every vehicle's parts hidden, the limb targets released, the change effect hidden.
    void ResetAllMesh();
    void AwardSkateShoes();
    void AwardSkateBoard();
    void AwardGyroScooter();
    void AwardGyroScooterHandle();
    void ReEnable_SkateShoesBtn();
    void ReEnable_SkateBoardBtn();
    void ReEnable_GyroScooterBtn();
    void ReEnable_GyroScooterHBtn();
    void ReEnableAllBtns();
    void ReActivateCashFallBtn();

    /// The vehicle of a RewardedAdType 16 to 19; nullptr for any other.
    [[nodiscard]] MetaVehicle* VehicleOf(int rewardType);
    /// The vehicle being ridden; nullptr while walking.
    [[nodiscard]] const MetaVehicle* CurrentVehicle() const;

    /// For the walk guide: the pad of the ride at the prominent spot, while nothing has been
    /// ridden in this visit and that pad can still ask for its ad; nullptr otherwise.
    [[nodiscard]] engine::SceneObject* RideToTake() const;

    /// What a meta scene's data lacks for the code above (the asset checker's rule).
    [[nodiscard]] static std::vector<std::string> SceneDataProblems(const engine::Scene& scene);

  private:
    void Award(MetaVehicle& vehicle, RewardedAdType type);
    void SetSpeed(float speed);
};

} // namespace game
