#pragma once
// The rewarded-advertisement reward holder. Every rewarded request goes the same way:
//
//   Data_GF::RewardAdType = RewardedAdType::Wings;                          // 1. the purpose
//   if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowRewardedAd(); // 2. ask for an ad
//                                                                           // 3. nothing else now
//
// (Data_GF::RequestRewardedAd does both steps.) When a network reports the reward earned, the ads
// manager calls RewardedAdWatched() on the main thread: it finds the requesting component in the
// loaded scenes, calls its reward operation and reports the reward to analytics. A requester that
// has gone (the player left the scene) gets nothing and nothing is reported; so does one whose
// operation returns false (it declined the reward). The slot is never
// cleared, so a repeated report grants the same purpose again; requesters that must not grant
// twice guard their own state.
//
// The routing table is data: each row names the guard component type, the component type and
// registered operation that take the reward, and the analytics shape. Types are found through the
// registry by their registered names, so a row whose component is not part of the build yet simply
// finds no guard, like a scene without that component.

#include "engine/core/Component.h"
#include "engine/data/Codec.h"
#include "game/services/RewardedAdType.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

class Data_GF : public engine::Component {
    MS_COMPONENT(Data_GF)
  public:
    /// The pending reward purpose. Written by every request, kept after a dispatch.
    static inline RewardedAdType RewardAdType = RewardedAdType::Wings;

    /// Marks the holder's object to survive scene loads.
    void Start() override;

    /// Grants the pending reward (see the table below). Main thread.
    static void RewardedAdWatched();

    /// The request contract in one call: stores `type` in the slot, then asks the ads manager for
    /// a rewarded advertisement when there is one.
    static void RequestRewardedAd(RewardedAdType type);

    // [SECTION] Routing table
    /// How a granted reward is reported:
    ///   Level: N = prefix + n; named event N, ad event (reward received / rewarded video /
    ///          "Applovin_Max" / N), design event N.
    ///   Fixed: the same three with the fixed name.
    ///   Meta:  the three with the fixed name, then the ad event and the design event with
    ///          levelPrefix + n (no named event for that one).
    /// n is the saved current level + 1.
    enum class EventShape { Level, Fixed, Meta };

    struct RewardTarget {
        /// Registered component type that must be present for the reward to count.
        const char* guardType;
        /// Registered component type whose operation takes the reward (often the guard itself).
        const char* receiverType;
        /// Registered no-argument operation of the receiver.
        const char* operation;
    };

    struct RewardRoute {
        RewardedAdType type;
        /// One or two targets, granted in order; each one present grants and reports once.
        std::array<RewardTarget, 2> targets;
        int targetCount;
        EventShape shape;
        /// Level shape: the prefix. Fixed and Meta: the fixed name.
        const char* name;
        /// Meta shape: the level prefix; otherwise nullptr.
        const char* levelPrefix;
    };

    static constexpr int kRewardTypeCount = 22;
    /// One row per RewardedAdType, in enumeration order.
    static const std::array<RewardRoute, kRewardTypeCount>& Routes();

    /// Routes rewards through `table` while it lives, so the dispatch can be tested with
    /// receivers of its own; the shipped table is back when it goes.
    class ScopedRoutes {
      public:
        explicit ScopedRoutes(const std::array<RewardRoute, kRewardTypeCount>& table);
        ~ScopedRoutes();
        ScopedRoutes(const ScopedRoutes&) = delete;
        ScopedRoutes& operator=(const ScopedRoutes&) = delete;

      private:
        const std::array<RewardRoute, kRewardTypeCount>* previous_;
    };

    static constexpr const char* kAdNetwork = "Applovin_Max";

    // [SECTION] Reaching components by their registered names
    /// The live component of the type registered as `typeName` (or of a type derived from it) on
    /// an active object of the loaded scenes, as a scene singleton would find it (the first in
    /// scene order, with the usual line when there are several); nullptr when the type is not
    /// registered or has no instance.
    static engine::Component* FindRegisteredInstance(std::string_view typeName);
    /// Calls the registered operation `operation` of `component` with `arg` (null: none), its
    /// return value into `result` when given. A missing operation or one that throws is logged as
    /// an error and gives false.
    static bool InvokeRegistered(engine::Component& component, std::string_view operation,
                                 const engine::json& arg = nullptr, engine::json* result = nullptr);
};

} // namespace game
