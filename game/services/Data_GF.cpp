/*
 * Turns a finished rewarded ad into a granted reward and its analytics events. RequestRewardedAd
 * stores the purpose in the static slot RewardAdType; RewardedAdWatched later uses that value as
 * an index into Routes, finds the row's components in the scene by registered name, invokes the
 * reward operation and then calls ReportReward. The slot is the only link between request and
 * grant, so it has to be written before the ad is asked for. A second piece of shared state,
 * routesInUse, lets ScopedRoutes swap the table temporarily.
 */
#include "game/services/Data_GF.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/platform/DesignAnalytics.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseCall.h"
#include "game/services/GameStore.h"

#include <string>

namespace game {

namespace {

using Shape = Data_GF::EventShape;
using T = RewardedAdType;

// Fills the unused second target of a row. Its null names must not reach the dispatch, which is
// why targetCount, not the array size, bounds the loop there.
constexpr Data_GF::RewardTarget kNone{nullptr, nullptr, nullptr};

// Builds the common row: one target whose guard also receives the reward, so finding the guard is
// enough to make the call. Rows with two targets or a separate receiver are written out in full.
constexpr Data_GF::RewardRoute Own(T type, const char* guard, const char* operation, Shape shape,
                                   const char* name, const char* levelPrefix = nullptr) {
    return {type, {Data_GF::RewardTarget{guard, guard, operation}, kNone}, 1, shape, name, levelPrefix};
}

// [SECTION] Analytics sinks. Each one is skipped when its service is absent.

void SendNamedEvent(const std::string& name) {
    if (FirebaseCall* firebase = FirebaseCall::Instance.Get()) firebase->Event(name);
}

engine::DesignAnalytics* DesignService() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::DesignAnalytics>() : nullptr;
}

void SendAdRewardEvent(const std::string& placement) {
    if (engine::DesignAnalytics* d = DesignService())
        d->AddAdEvent(engine::AdEventAction::RewardReceived, engine::AdEventType::RewardedVideo,
                      Data_GF::kAdNetwork, placement);
}

void SendDesignEvent(const std::string& name) {
    if (engine::DesignAnalytics* d = DesignService()) d->AddDesignEvent(name);
}

void ReportReward(const Data_GF::RewardRoute& route) {
    // The level number is read afresh: the reward operation may have moved on the saved level.
    const int n = SavedCurrentLevel() + 1;
    // With a saved level of 4, n is 5, so the Level row for Wings yields "Rewarded_Wing_Level_5",
    // while a Fixed or Meta row sends its name unchanged.
    const std::string main =
        route.shape == Shape::Level ? route.name + std::to_string(n) : std::string(route.name);
    SendNamedEvent(main);
    SendAdRewardEvent(main);
    SendDesignEvent(main);
    // For MetaBuild with n = 5, "Rewarded_MetaBuild" has already gone to all three sinks;
    // "Rewarded_MetaBuild_Level_5" now goes to the ad and design sinks.
    if (route.shape == Shape::Meta && route.levelPrefix) {
        const std::string perLevel = route.levelPrefix + std::to_string(n);
        SendAdRewardEvent(perLevel);
        SendDesignEvent(perLevel);
    }
}

} // namespace

namespace {
// Null means the shipped table is in use. The pointer does not own what it points to.
const std::array<Data_GF::RewardRoute, Data_GF::kRewardTypeCount>* routesInUse = nullptr;
const std::array<Data_GF::RewardRoute, Data_GF::kRewardTypeCount>& ShippedRoutes();
} // namespace

const std::array<Data_GF::RewardRoute, Data_GF::kRewardTypeCount>& Data_GF::Routes() {
    return routesInUse ? *routesInUse : ShippedRoutes();
}

// Only the address of the table is kept, so the table must outlive this object. Scopes may nest,
// provided they end in reverse order, because each one puts back the pointer it found.
Data_GF::ScopedRoutes::ScopedRoutes(const std::array<RewardRoute, kRewardTypeCount>& table)
    : previous_(routesInUse) {
    routesInUse = &table;
}

Data_GF::ScopedRoutes::~ScopedRoutes() {
    routesInUse = previous_;
}

namespace {
const std::array<Data_GF::RewardRoute, Data_GF::kRewardTypeCount>& ShippedRoutes() {
    using RewardRoute = Data_GF::RewardRoute;
    using RewardTarget = Data_GF::RewardTarget;
    // Built on the first call and kept for the rest of the run. The dispatch picks a row by
    // position and does not look at its type field, so a row out of enumeration order would grant
    // the wrong reward. A row left out at the end still compiles: it is zero-filled, has a
    // targetCount of 0 and grants nothing.
    static const std::array<RewardRoute, Data_GF::kRewardTypeCount> routes = {{
        Own(T::Wings, "PlayerInteractionController", "GiveWingsReward", Shape::Level, "Rewarded_Wing_Level_"),
        // The magnet can be held by the common controller and by the sandwich level's: each one
        // present takes the reward and reports it.
        {T::Magnet,
         {RewardTarget{"PlayerInteractionController", "PlayerInteractionController", "GiveMagnetReward"},
          RewardTarget{"SandwichInteraction", "SandwichInteraction", "GiveMagnetReward"}},
         2,
         Shape::Level,
         "Rewarded_Magnet_Level_",
         nullptr},
        Own(T::BabyCar, "BabyRaiseInteraction", "RewardBabyCar", Shape::Level,
            "Rewarded_BabyRaiseCar_Level_"),
        Own(T::BabyBike, "NaughtyBabyInteraction", "GiveBabyBikeReward", Shape::Level,
            "Rewarded_BabyBike_Level_"),
        Own(T::Rocket, "RocketInteractionController", "GiveRocketReward", Shape::Level,
            "Rewarded_Rocket_Level_"),
        Own(T::Escalator, "EscalatorInteractionController", "GiveEscalatorReward", Shape::Level,
            "Rewarded_EscalatorBonus_Level_"),
        Own(T::ChooseActionBoy, "UIController", "GiveChooseActionBoyReward", Shape::Level,
            "Rewarded_OptionsFinal_Level_"),
        Own(T::ChooseActionMom, "UIController", "GiveChooseActionMomReward", Shape::Level,
            "Rewarded_OptionsFinal_Level_"),
        Own(T::ChooseActionPropose, "UIController", "GiveChooseActionProposeReward", Shape::Level,
            "Rewarded_OptionsFinal_Level_"),
        // Only in the sandwich level, although the operation lives on the HUD.
        {T::ChooseActionSandwich,
         {RewardTarget{"SandwichInteraction", "UIController", "GiveChooseActionSandwichReward"}, kNone},
         1,
         Shape::Level,
         "Rewarded_OptionsFinal_Level_",
         nullptr},
        Own(T::FortuneWheelSpins, "FortuneWheel", "AwardSpins", Shape::Fixed, "Rewarded_AwardSpins"),
        Own(T::FortuneWheelRewardDouble, "FortuneWheel", "GiveDoubleReward", Shape::Fixed,
            "Rewarded_SpinnerDouble"),
        Own(T::CompleteRewardMultiplier, "LevelCompleteController", "GiveMultiplierReward", Shape::Fixed,
            "Rewarded_CompleteMultiplier"),
        Own(T::Upgrade, "UpgradesManager", "AwardUpgrade", Shape::Fixed, "Rewarded_AwardUpgrade"),
        Own(T::Revive, "BabyRaiseInteraction", "ReviveAwarded", Shape::Fixed, "Rewarded_ReviveAwarded"),
        Own(T::MetaBuild, "MetaUI", "GiveBuildReward", Shape::Meta, "Rewarded_MetaBuild",
            "Rewarded_MetaBuild_Level_"),
        Own(T::MetaSkateShoes, "MetaRewardedController", "GiveReward", Shape::Meta, "Rewarded_MetaSkateShoes",
            "Rewarded_MetaSkateShoes_Level_"),
        Own(T::MetaSkateBoard, "MetaRewardedController", "GiveReward", Shape::Meta, "Rewarded_MetaSkateBoard",
            "Rewarded_MetaSkateBoard_Level_"),
        Own(T::MetaGyroScooter, "MetaRewardedController", "GiveReward", Shape::Meta,
            "Rewarded_MetaGyroScooter", "Rewarded_MetaGyroScooter_Level_"),
        Own(T::MetaGyroScooterH, "MetaRewardedController", "GiveReward", Shape::Meta,
            "Rewarded_MetaGyroScooterH", "Rewarded_MetaGyroScooterH_Level_"),
        Own(T::MetaCashFall, "MetaRewardedController", "GiveCashReward", Shape::Meta, "Rewarded_MetaCashFall",
            "Rewarded_MetaCashFall_Level_"),
        Own(T::KeyRefill, "KeyManager", "GiveKeysReward", Shape::Fixed, "Rewarded_KeyRefill"),
    }};
    return routes;
}
} // namespace

void Data_GF::Start() {
    // Returning here keeps a duplicate holder from also being marked to survive scene loads.
    if (DestroyIfSurvivorExists(*this)) return;
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) rt->Scenes().DontDestroyOnLoad(GetObject());
}

void Data_GF::RewardedAdWatched() {
    engine::Log::Info("Reward Received");
    const int value = static_cast<int>(RewardAdType);
    // The value indexes a fixed array and the slot can be set from outside as registered data, so
    // anything but 0 to 21 is refused before the lookup.
    if (value < 0 || value >= kRewardTypeCount) {
        engine::Log::Warningf("Data_GF: no reward for RewardAdType {}", value);
        return;
    }
    const RewardRoute& route = Routes()[static_cast<size_t>(value)];
    // Targets are independent: a missing or declining one moves on to the next instead of ending
    // the dispatch. With both magnet controllers present, the reward is granted twice and reported
    // twice.
    for (int i = 0; i < route.targetCount; ++i) {
        const RewardTarget& target = route.targets[static_cast<size_t>(i)];
        // The requester left the scene before the report (or this level has no such controller):
        // the reward is dropped, and nothing is reported.
        engine::Component* guard = FindRegisteredInstance(target.guardType);
        if (!guard) continue;
        engine::Component* receiver = guard;
        // Wrapping one side in a string_view makes this compare the text rather than the pointers.
        // For ChooseActionSandwich the guard is SandwichInteraction and the receiver UIController,
        // so a second search is needed; for rows built by Own the guard is used directly.
        if (std::string_view(target.receiverType) != target.guardType) {
            receiver = FindRegisteredInstance(target.receiverType);
            if (!receiver) {
                engine::Log::Warningf("Data_GF: {} reward has no {} to take it; dropped",
                                      RewardedAdTypeName(RewardAdType), target.receiverType);
                continue;
            }
        }
        // A reward that was not granted is not reported as granted: the operation failed, or it
        // answered false (the receiver declined it, e.g. its scene is being left).
        engine::json granted;
        if (!InvokeRegistered(*receiver, target.operation, nullptr, &granted)) continue;
        // Only an explicit false counts as declined. An operation that leaves no boolean result is
        // taken as having granted the reward.
        if (granted.is_boolean() && !granted.get<bool>()) continue;
        // Runs after the operation on purpose, so that a refused reward leaves no trace in
        // analytics.
        ReportReward(route);
    }
}

void Data_GF::RequestRewardedAd(RewardedAdType type) {
    // Stored first, so that a report arriving as early as during ShowRewardedAd already finds the
    // right purpose. It is stored even when there is no ads manager.
    RewardAdType = type;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowRewardedAd();
}

// Walks the components that the engine lists and keeps the first live one matching the type, so
// each call costs a pass over the scene. Callers must handle nullptr, which covers an unknown
// name, a registered type that is not a component, and no instance.
engine::Component* Data_GF::FindRegisteredInstance(std::string_view typeName) {
    const engine::TypeInfo* type = engine::Registry::Find(typeName);
    if (!type || !type->IsComponent()) return nullptr;
    engine::Component* first = nullptr;
    bool several = false;
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>()) {
        if (c->IsDestroyed() || !type->Is(*c)) continue;
        if (first) {
            several = true;
            // A second match is enough to know there are several, so the walk stops here. The
            // error is only a notice: the first match is still returned.
            break;
        }
        first = c;
    }
    if (several) engine::Log::Error(std::string("There is more than one ") + type->Name() + " in the scene.");
    return first;
}

// Looks up the type from the component itself, not from the name it was found by. Failures are
// logged here, so a caller needs only the returned bool to decide whether to go on.
bool Data_GF::InvokeRegistered(engine::Component& component, std::string_view operation,
                               const engine::json& arg, engine::json* result) {
    const engine::TypeInfo* type = engine::Registry::Of(component);
    if (!type) {
        engine::Log::Errorf("{} is not a registered component; cannot call {}", component.TypeName(),
                            operation);
        return false;
    }
    std::string error;
    if (type->InvokeMethod(component, operation, arg, &error, result)) return true;
    engine::Log::Errorf("{}.{}: {}", type->Name(), operation, error);
    return false;
}

MS_REGISTER(Data_GF) {
    r.MS_STATIC(RewardAdType)
        .MS_STATIC_METHOD(RewardedAdWatched);
}

// The slot is static and outlives any component, so the reset gives it back its initial value,
// Wings.
MS_STATIC_RESET(Data_GF, [] { Data_GF::RewardAdType = RewardedAdType::Wings; });

} // namespace game
