/*
 * Turns earned rewards into timed vehicle rides or cash in the house. GiveReward checks the reward
 * type, restores the previous ride's pad and passes the matching vehicle to Award, which swaps
 * meshes, animator, speed and icon and starts MetaRewardTimer. When the time is up the timer calls
 * DefaultWalk, which undoes the ride. The riding field and the ride count are shared with the
 * search for a ride to offer, and a scene check reports missing or unusable scene data.
 */
#include "game/meta/MetaRewardedController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/meta/MetaRewardTimer.h"
#include "game/meta/MetaUI.h"
#include "game/meta/RewardPickUpRePositioner.h"
#include "game/meta/Rewarded3DButton.h"
#include "game/movement/GenericIKNew.h"
#include "game/movement/runnerController.h"
#include "game/services/Data_GF.h"

#include <string>

namespace game {

namespace {

void PlayBuildDone() {
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->MetaBuildDone);
}

// The range test relies on the vehicle types being consecutive values of RewardedAdType, 16 to 19.
// A new vehicle needs a value inside the range as well as a case in GiveReward and in VehicleOf.
bool IsVehicleType(int type) {
    return type >= static_cast<int>(RewardedAdType::MetaSkateShoes) &&
           type <= static_cast<int>(RewardedAdType::MetaGyroScooterH);
}

} // namespace

void MetaRewardedController::Start() {
    if (engine::Text* t = AwardValueTxt.Get()) t->text = std::to_string(CashFallAwardValue);
    DefaultWalk();
}

// [SECTION] Rewards

bool MetaRewardedController::GiveReward() {
    // The exit has started: the ride would begin in a house being left.
    if (MetaUI* ui = MetaUI::Instance(); ui && ui->_metaExiting) {
        engine::Log::Infof("MetaRewardedController: {} reward after the exit started; no ride",
                           RewardedAdTypeName(Data_GF::RewardAdType));
        // False tells the caller that no ride was given; nothing has been changed at this point.
        return false;
    }
    const int type = static_cast<int>(Data_GF::RewardAdType);
    if (!IsVehicleType(type)) return false;
    // Must run before the award, which makes the timer forget the old type. Going from the
    // skateboard to the skate shoes, the board's pad returns here and Award then hides the shoes'
    // pad. Before the first ride the stored type is 0, which matches no vehicle. The game:: prefix
    // is needed because the member MetaRewardTimer hides the class of the same name.
    if (game::MetaRewardTimer* timer = MetaRewardTimer.Get()) timer->ActivateLastRewardActiveBtn();
    PlayBuildDone();
    switch (Data_GF::RewardAdType) {
    case RewardedAdType::MetaSkateShoes:
        AwardSkateShoes();
        break;
    case RewardedAdType::MetaSkateBoard:
        AwardSkateBoard();
        break;
    case RewardedAdType::MetaGyroScooter:
        AwardGyroScooter();
        break;
    case RewardedAdType::MetaGyroScooterH:
        AwardGyroScooterHandle();
        break;
    default:
        break;
    }
    return true;
}

void MetaRewardedController::GiveCashReward() {
    // The cash is added before the UI is asked to refresh, so that the refresh can show the new
    // amount.
    PlayersPrefs::AddCash(CashFallAwardValue);
    if (MetaUI* ui = MetaUI::Instance()) ui->UpdateCash();
    PlayBuildDone();
    CallAfter("ReActivateCashFallBtn", kCashFallButtonDelay, [this] { ReActivateCashFallBtn(); });
}

void MetaRewardedController::ShowRewardedVideo_CashFallbtn() {
    Data_GF::RequestRewardedAd(RewardedAdType::MetaCashFall);
    // The button goes away as soon as the ad is requested; after the cash is paid, GiveCashReward
    // schedules its return.
    SetActive(CashFallBtn, false);
}

// [SECTION] Riding

void MetaRewardedController::ResetAllMesh() {
    // Clears all four vehicles rather than the one in use, so the result does not depend on riding
    // being up to date.
    for (MetaVehicle* v : {&SkateShoes, &SkateBoard, &GyroScooter, &GyroScooterH}) SetAllActive(v->VehicleObjects, false);
    if (GenericIKNew* ik = GyroScooterIK.Get()) ik->SetIkActive(false);
    // DefaultWalk and Award switch these effects on again right after this reset, so each change
    // of ride takes them from off to on.
    SetAllActive(TransVFX, false);
}

void MetaRewardedController::SetSpeed(float speed) {
    // All three values of the profile get the same number, so the pace is the same whichever of
    // them the runner uses.
    if (runnerController* rc = PlayerThirdPersonController.Get())
        rc->freeSpeed = MovementSpeedProfile{speed, speed, speed};
}

// Serves both as the starting state, called from Start, and as the end of a ride, called by the
// timer. It does not show the vehicle's pad again; the timer does that in a separate step.
void MetaRewardedController::DefaultWalk() {
    ResetAllMesh();
    SetAllActive(TransVFX, true);
    if (engine::Animator* a = PlayerAnimatorController.Get(); a && !AnimatorController_NormalWalk.empty())
        a->SetController(AnimatorController_NormalWalk);
    SetSpeed(WalkSpeed_Normal);
    SetActive(ActiveAwardPanel, false);
    // Only the current ride is cleared. ridesThisVisit keeps its count, so RideToTake still
    // returns nothing after the first ride.
    riding = 0;
}

// The common part of the four award methods. It resets everything first, so a ride can replace
// another that is still running without leaving the old vehicle visible.
void MetaRewardedController::Award(MetaVehicle& vehicle, RewardedAdType type) {
    ResetAllMesh();
    SetAllActive(vehicle.VehicleObjects, true);
    SetAllActive(TransVFX, true);
    const bool gyro = type == RewardedAdType::MetaGyroScooter || type == RewardedAdType::MetaGyroScooterH;
    // Only the two gyro scooters place hands and feet by IK. ResetAllMesh has just switched it
    // off, so the skate rides simply leave it that way.
    if (GenericIKNew* ik = GyroScooterIK.Get(); ik && gyro) {
        const bool handle = type == RewardedAdType::MetaGyroScooterH;
        ik->leftHandIK = handle ? GyroH_LeftHandIK : Gyro_LeftHandIK;
        ik->rightHandIK = handle ? GyroH_RightHandIK : Gyro_RightHandIK;
        ik->leftFootIK = handle ? GyroH_LeftFootIK : Gyro_LeftFootIK;
        ik->rightFootIK = handle ? GyroH_RightFootIK : Gyro_RightFootIK;
        // Activated after the four targets are assigned, so IK never starts this ride on those of
        // the other scooter.
        ik->SetIkActive(true);
    }
    // An empty controller name leaves the animator with the controller it already has.
    if (engine::Animator* a = PlayerAnimatorController.Get(); a && !vehicle.runTimeAnimatorController.empty())
        a->SetController(vehicle.runTimeAnimatorController);
    SetSpeed(vehicle.WalkSpeed);
    if (engine::Image* icon = rewardIconImg.Get()) {
        icon->sprite = vehicle.IconSprite;
        // The native size comes from the sprite, so the sprite has to be assigned first.
        icon->SetNativeSize();
    }
    // The pad stays hidden during its own ride; the timer shows it when the ride ends, or
    // GiveReward does when another ride replaces it.
    SetActive(vehicle.RewardedAdBtn, false);
    // Stored as a plain number so that 0 can stand for walking; VehicleOf turns it back into the
    // vehicle.
    riding = static_cast<int>(type);
    ++ridesThisVisit;
    if (game::MetaRewardTimer* timer = MetaRewardTimer.Get())
        timer->StartAwardTimer(static_cast<int>(type), vehicle.Award_Duration);
    else
        engine::Log::Warning("MetaRewardedController: no MetaRewardTimer; the ride has no end but DefaultWalk");
}

void MetaRewardedController::AwardSkateShoes() {
    Award(SkateShoes, RewardedAdType::MetaSkateShoes);
}
void MetaRewardedController::AwardSkateBoard() {
    Award(SkateBoard, RewardedAdType::MetaSkateBoard);
}
void MetaRewardedController::AwardGyroScooter() {
    Award(GyroScooter, RewardedAdType::MetaGyroScooter);
}
void MetaRewardedController::AwardGyroScooterHandle() {
    Award(GyroScooterH, RewardedAdType::MetaGyroScooterH);
}

void MetaRewardedController::ReEnable_SkateShoesBtn() {
    SetActive(SkateShoes.RewardedAdBtn, true);
}
void MetaRewardedController::ReEnable_SkateBoardBtn() {
    SetActive(SkateBoard.RewardedAdBtn, true);
}
void MetaRewardedController::ReEnable_GyroScooterBtn() {
    SetActive(GyroScooter.RewardedAdBtn, true);
}
void MetaRewardedController::ReEnable_GyroScooterHBtn() {
    SetActive(GyroScooterH.RewardedAdBtn, true);
}
// Shows all four pads whatever ride is running, including the pad of the vehicle in use.
void MetaRewardedController::ReEnableAllBtns() {
    ReEnable_SkateShoesBtn();
    ReEnable_SkateBoardBtn();
    ReEnable_GyroScooterBtn();
    ReEnable_GyroScooterHBtn();
}
void MetaRewardedController::ReActivateCashFallBtn() {
    SetActive(CashFallBtn, true);
}

// The pointer leads into this controller's own fields, so changes made through it are lasting and
// it must not be kept beyond the controller's life. Any other number, including the 0 used for
// walking, gives null.
MetaVehicle* MetaRewardedController::VehicleOf(int rewardType) {
    switch (static_cast<RewardedAdType>(rewardType)) {
    case RewardedAdType::MetaSkateShoes:
        return &SkateShoes;
    case RewardedAdType::MetaSkateBoard:
        return &SkateBoard;
    case RewardedAdType::MetaGyroScooter:
        return &GyroScooter;
    case RewardedAdType::MetaGyroScooterH:
        return &GyroScooterH;
    default:
        return nullptr;
    }
}

const MetaVehicle* MetaRewardedController::CurrentVehicle() const {
    // The cast lets the const method reuse VehicleOf, which only selects an address; the result is
    // handed out as const again. While walking, riding is 0 and the result is null.
    return const_cast<MetaRewardedController*>(this)->VehicleOf(riding);
}

// Finds a pad to offer as the first ride of the visit, and returns null once any ride has been
// given. It takes the first usable pad in search order, not the nearest one.
engine::SceneObject* MetaRewardedController::RideToTake() const {
    if (riding != 0 || ridesThisVisit > 0) return nullptr;
    for (const RewardPickUpRePositioner* placer : engine::FindObjectsOfType<RewardPickUpRePositioner>()) {
        engine::SceneObject* pick = placer->currentPrimaryPickUp.Get();
        // A placer may have no current pick-up, or one that is switched off; the search then moves
        // on to the next placer.
        if (!pick || !pick->ActiveInHierarchy()) continue;
        for (const Rewarded3DButton* pad : pick->GetComponentsInChildren<Rewarded3DButton>())
            if (pad->IsActiveAndEnabled() && !pad->_rewardOnce) return &pad->GetObject();
    }
    return nullptr;
}

// [SECTION] Scene data

std::vector<std::string> MetaRewardedController::SceneDataProblems(const engine::Scene& scene) {
    std::vector<std::string> problems;
    // Two passes are needed: a MetaUI without its controller reference is a problem only if the
    // scene has a controller, and that controller may sit under a later root than the MetaUI.
    bool any = false;
    std::vector<const MetaUI*> uis;
    for (const auto& root : scene.Roots()) {
        any = any || !root->GetComponentsInChildren<MetaRewardedController>(true).empty();
        for (const MetaUI* ui : root->GetComponentsInChildren<MetaUI>(true)) uis.push_back(ui);
    }
    for (const MetaUI* ui : uis)
        if (any && !ui->MetaRewardedController)
            problems.push_back(ui->GetObject().name +
                               ".MetaUI: MetaRewardedController is not set: the cash-fall button would never show");
    for (const auto& root : scene.Roots()) {
        for (const MetaRewardedController* c : root->GetComponentsInChildren<MetaRewardedController>(true)) {
            // Puts the object's name in front of each message, so that several controllers in one
            // scene can be told apart.
            auto say = [&](const std::string& what) {
                problems.push_back(c->GetObject().name + ".MetaRewardedController: " + what);
            };
            if (!c->PlayerThirdPersonController) say("PlayerThirdPersonController is not set");
            if (!c->MetaRewardTimer) say("MetaRewardTimer is not set: a ride would never end");
            if (!c->PlayerAnimatorController) say("PlayerAnimatorController is not set");
            if (!c->GyroScooterIK) say("GyroScooterIK is not set");
            if (!c->ActiveAwardPanel) say("ActiveAwardPanel is not set");
            if (!c->CashFallBtn) say("CashFallBtn is not set");
            if (c->CashFallAwardValue <= 0) say("CashFallAwardValue is " + std::to_string(c->CashFallAwardValue));
            if (c->WalkSpeed_Normal <= 0) say("WalkSpeed_Normal is not above 0");
            if (c->AnimatorController_NormalWalk.empty()) say("AnimatorController_NormalWalk is empty");
            // The table holds references, so no vehicle is copied. Its names match the scene
            // fields, and a message reads like "SkateBoard.WalkSpeed is not above 0".
            const struct {
                const char* name;
                const MetaVehicle& v;
            } vehicles[] = {{"SkateShoes", c->SkateShoes},
                            {"SkateBoard", c->SkateBoard},
                            {"GyroScooter", c->GyroScooter},
                            {"GyroScooterH", c->GyroScooterH}};
            for (const auto& [name, v] : vehicles) {
                const std::string at = std::string(name) + ".";
                if (!v.RewardedAdBtn) say(at + "RewardedAdBtn is not set");
                // With a length of 0 the timer jumps straight to 1 and the ride ends on its first
                // Update.
                if (v.Award_Duration <= 0) say(at + "Award_Duration is not above 0");
                if (v.WalkSpeed <= 0) say(at + "WalkSpeed is not above 0");
                if (v.runTimeAnimatorController.empty()) say(at + "runTimeAnimatorController is empty");
                if (v.IconSprite.empty()) say(at + "IconSprite is empty");
                if (v.VehicleObjects.empty()) say(at + "VehicleObjects is empty: nothing to ride on");
                // Each empty slot is reported with its index, since the list can have the right
                // length and still lack an object.
                for (size_t i = 0; i < v.VehicleObjects.size(); ++i)
                    if (!v.VehicleObjects[i]) say(at + "VehicleObjects[" + std::to_string(i) + "] is empty");
            }
            // Award copies these targets into the IK component without testing them, so a gap has
            // to be found here.
            const struct {
                const char* name;
                const engine::Ref<engine::SceneObject>& target;
            } targets[] = {{"Gyro_LeftHandIK", c->Gyro_LeftHandIK},   {"Gyro_RightHandIK", c->Gyro_RightHandIK},
                           {"Gyro_LeftFootIK", c->Gyro_LeftFootIK},   {"Gyro_RightFootIK", c->Gyro_RightFootIK},
                           {"GyroH_LeftHandIK", c->GyroH_LeftHandIK}, {"GyroH_RightHandIK", c->GyroH_RightHandIK},
                           {"GyroH_LeftFootIK", c->GyroH_LeftFootIK}, {"GyroH_RightFootIK", c->GyroH_RightFootIK}};
            for (const auto& [name, target] : targets)
                if (!target) say(std::string(name) + " is not set");
        }
    }
    return problems;
}

namespace {
// The constant exists for its initialiser, which registers the check during static initialisation;
// its value is not read here.
const int kSceneCheck =
    engine::AddSceneCheck([](const engine::Scene& scene) { return MetaRewardedController::SceneDataProblems(scene); });
} // namespace

// Registers the fields of one vehicle once; the controller below uses the struct for four of its
// own fields.
MS_REGISTER_STRUCT(MetaVehicle) {
    r.MS_FIELD(RewardedAdBtn)
        .MS_FIELD(Award_Duration)
        .MS_FIELD(IconSprite)
        .MS_FIELD(WalkSpeed)
        .MS_FIELD(runTimeAnimatorController)
        .MS_FIELD(VehicleObjects);
}

MS_REGISTER(MetaRewardedController) {
    r.MS_FIELD(PlayerThirdPersonController)
        .MS_FIELD(MetaRewardTimer)
        .MS_FIELD(PlayerAnimatorController)
        .MS_FIELD(GyroScooterIK)
        .MS_FIELD(ActiveAwardPanel)
        .MS_FIELD(rewardIconImg)
        .MS_FIELD(TransVFX)
        .MS_FIELD(CashFallAwardValue)
        .MS_FIELD(AwardValueTxt)
        .MS_FIELD(CashFallBtn)
        .MS_FIELD(WalkSpeed_Normal)
        .MS_FIELD(AnimatorController_NormalWalk)
        .MS_FIELD(SkateShoes)
        .MS_FIELD(SkateBoard)
        .MS_FIELD(GyroScooter)
        .MS_FIELD(Gyro_LeftHandIK)
        .MS_FIELD(Gyro_RightHandIK)
        .MS_FIELD(Gyro_LeftFootIK)
        .MS_FIELD(Gyro_RightFootIK)
        .MS_FIELD(GyroScooterH)
        .MS_FIELD(GyroH_LeftHandIK)
        .MS_FIELD(GyroH_RightHandIK)
        .MS_FIELD(GyroH_LeftFootIK)
        .MS_FIELD(GyroH_RightFootIK)
        .MS_STATE(riding)
        .MS_STATE(ridesThisVisit)
        .MS_STATIC(_instance)
        .MS_METHOD(GiveReward)
        .MS_METHOD(GiveCashReward)
        .MS_METHOD(ShowRewardedVideo_CashFallbtn)
        .MS_METHOD(DefaultWalk)
        .MS_METHOD(ResetAllMesh)
        .MS_METHOD(AwardSkateShoes)
        .MS_METHOD(AwardSkateBoard)
        .MS_METHOD(AwardGyroScooter)
        .MS_METHOD(AwardGyroScooterHandle)
        .MS_METHOD(ReEnable_SkateShoesBtn)
        .MS_METHOD(ReEnable_SkateBoardBtn)
        .MS_METHOD(ReEnable_GyroScooterBtn)
        .MS_METHOD(ReEnable_GyroScooterHBtn)
        .MS_METHOD(ReEnableAllBtns)
        .MS_METHOD(ReActivateCashFallBtn);
}

// A static reference outlives the scene's objects, so it is emptied here instead of still
// referring to an earlier controller.
MS_STATIC_RESET(MetaRewardedController, [] { MetaRewardedController::_instance = {}; });

} // namespace game
