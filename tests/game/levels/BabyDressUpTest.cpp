// The baby dress-up level as shipped: its scene data meets what the controller indexes, and the
// controller's rules played on the loaded level (items replacing their kind, glasses and masks
// taking each other off, an item id without its item, the alternating cheers and sulks, the giant
// baby's move into the walker, the mom left behind at "Stop" and the climb the meter at "Stop"
// allows, the failure path with the normal buttons only).

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIController.h"
#include "game/interaction/MovetoTargetScaleGen.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/babydressup/BabyDressUpInteraction.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "game/movement/GenericIks.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/runnerController.h"
#include "tests/game/levels/ShippedLevelFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

using K = BabyDressUpPickUpType;
// Both the scene-data test and the play tests use this number, so what is checked on file and what
// is played stay the same scene.
constexpr int kSceneNumber = 10;

/// The good and the bad arrays of a kind (the right shoes for the shoes).
std::pair<const ObjRefs*, const ObjRefs*> ArraysOf(const BabyDressUpInteraction& d, K kind) {
    // Shoes answer with the right-foot arrays only; code that needs both feet handles
    // Baby_Shoes_GoodL and Baby_Shoes_BadL itself. The callers dereference the pair without a null
    // check, so a kind added to kAllKinds needs its case here first, or it ends at the null pair
    // below.
    switch (kind) {
    case K::Suit: return {&d.Baby_Suits_Good, &d.Baby_Suits_Bad};
    case K::Tie: return {&d.Baby_Ties_Good, &d.Baby_Ties_Bad};
    case K::Hats: return {&d.Baby_Hats_Good, &d.Baby_Hats_Bad};
    case K::Shoes: return {&d.Baby_Shoes_GoodR, &d.Baby_Shoes_BadR};
    case K::Glasses: return {&d.Baby_Glasses_Good, &d.Baby_Glasses_Bad};
    case K::Watch: return {&d.Baby_Watches_Good, &d.Baby_Watches_Bad};
    case K::Mask: return {&d.Baby_Masks_Good, &d.Baby_Masks_Bad};
    }
    return {nullptr, nullptr};
}

// A list kept by hand: Worn(), the undressing between cases and the per-variant counts all walk
// it. A kind left out here would simply not be looked at, and no test would fail for it.
const K kAllKinds[] = {K::Suit, K::Tie, K::Hats, K::Shoes, K::Glasses, K::Watch, K::Mask};

// [SECTION] Scene data

TEST(BabyDressUpSceneData, TheShippedSceneMeetsWhatTheLevelsCodeUses) {
    ShippedSceneFile f("level_babydressup.json", "Level_BabyDressUp", kSceneNumber);
    // An ASSERT rather than an EXPECT, because everything below reads the loaded scene and would
    // work on half-loaded objects after an error.
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;

    auto levels = AllIn<BabyDressUpInteraction>(*scene);
    ASSERT_EQ(levels.size(), 1u);
    BabyDressUpInteraction& d = *levels[0];
    auto managers = AllIn<LevelManager>(*scene);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->currentLevelType, LevelType::BabyDressUp);
    const auto& variants = managers[0]->LevelVarients;
    ASSERT_GE(variants.size(), 3u);
    // Each mismatch comes back as a line of text and becomes its own non-fatal failure, so one run
    // lists all of them. The variant count goes in so that the start values can be compared with
    // it.
    for (const std::string& p : d.SceneDataProblems(PickupsIn(*scene), variants.size())) ADD_FAILURE() << p;
    auto stairs = AllIn<StairGrowUpController>(*scene);
    ASSERT_EQ(stairs.size(), 1u);
    for (const std::string& p : stairs[0]->SceneDataProblems()) ADD_FAILURE() << p;
    EXPECT_EQ(&stairs[0]->GetObject(), &d.GetObject()) << "the staircase controller sits on the player";
    // The giant baby is parented to this same object at the finish, so the stairs' first growth
    // stage has to be the walker or the climb would leave the baby behind.
    EXPECT_EQ(stairs[0]->StairGrownUps[0].Get(), d.Baby_WalkerParent.Get()) << "the climb starts from the walker";

    // The baby's animator has what the controller sets; its IK markers and the movers' targets.
    auto controller = engine::AnimationLibrary::Fallback().Controller(d.BabyAnimator->controller);
    ASSERT_NE(controller, nullptr);
    // Parameters are looked up by name, and a missing one gives a negative index. "Idle" is needed
    // twice, as a parameter here and as a state of layer 0 below, since the play tests read both.
    for (const char* b : {"Idle", "Happy", "Clap", "Bossy", "Angry", "NormalWalk"})
        EXPECT_GE(controller->FindParameter(b), 0) << b;
    EXPECT_GE(controller->FindState(0, "Idle"), 0);
    EXPECT_EQ(&d.BabyAnimator->GetObject(), d.Baby_Giant.Get()) << "GenericIks drives the animator beside it";
    EXPECT_NE(engine::AnimationLibrary::Fallback().Controller(d.IdleMom_Animator), nullptr);
    // Either place works: on Mom herself or on one of her children, the animator goes inactive
    // together with her when the idle copy takes over at the stop.
    EXPECT_TRUE(d.Mom_Animator->GetObject().IsChildOf(*d.Mom) || &d.Mom_Animator->GetObject() == d.Mom.Get());
    auto* grow = d.Baby_Giant->GetComponent<MovetoTargetScaleGen>();
    EXPECT_TRUE(grow->AdoptScale);
    EXPECT_TRUE(grow->target->IsChildOf(*d.Baby_WalkerParent)) << "the giant baby's place is in the walker";
    EXPECT_LT(grow->target->LocalScale().x, d.Baby_Giant->LocalScale().x) << "and it shrinks on the way";
    auto* ik = d.Baby_Giant->GetComponent<GenericIks>();
    EXPECT_TRUE(ik->ikActive);
    EXPECT_NE(ik->leftHandIK.Get(), nullptr);
    // Nothing worn at the start.
    for (K kind : kAllKinds) {
        auto [good, bad] = ArraysOf(d, kind);
        for (const ObjRefs* list : {good, bad})
            for (const ObjRef& o : *list) EXPECT_FALSE(o->ActiveSelf()) << o->Path();
    }

    // Every variant: pairs of one kind each, a good and a bad half with one look of their own;
    // every kind in each, the long one with every kind twice; each longer than the one before.
    float previousStart = 1e9f;
    for (size_t v = 0; v < variants.size(); ++v) {
        SCOPED_TRACE(v);
        // The run goes towards growing z, so a smaller start z means a longer track. With
        // previousStart at 1e9 the first variant passes, and each later one must start strictly
        // further back than the one before.
        const float start = variants[v].playerPosition->Position().z;
        EXPECT_LT(start, previousStart);
        previousStart = start;
        std::map<K, int> good, bad;
        for (const PickUp* p : variants[v].levelInteractables->GetComponentsInChildren<PickUp>(true)) {
            EXPECT_EQ(p->levelType, LevelType::BabyDressUp) << p->GetObject().Path();
            EXPECT_EQ(p->GetObject().tag, "ChoicePickup");
            const bool positive = p->objectType == ObjectType::Positive;
            EXPECT_EQ((positive ? p->positiveVariations : p->negativeVariations).size(), 1u) << p->GetObject().Path();
            // Counts halves per kind: a positive suit raises good[Suit], a negative one bad[Suit].
            // The maps are equal only when each kind has as many good as bad halves, so two good
            // suits against one bad suit fail the comparison below.
            ++(positive ? good : bad)[p->babyDressUpPickUpType];
        }
        EXPECT_EQ(good, bad);
        // Checking the good side is enough, as the bad side was just compared with it. Index 2 is
        // the long variant and needs two of each kind; a kind that is absent reads as 0 here and
        // fails.
        for (K kind : kAllKinds) EXPECT_GE(good[kind], v == 2 ? 2 : 1) << static_cast<int>(kind);
    }

    // "Finish", then "Stop", then the staircase's four landings.
    float finishZ = 0, stopZ = 0, firstLanding = 1e9f;
    int landings = 0;
    engine::SceneObject* boy = stairs[0]->FinalAdultBoy.Get();
    for (auto* c : AllIn<engine::Collider>(*scene)) {
        engine::SceneObject& o = c->GetObject();
        if (o.tag == "Finish") finishZ = o.Position().z;
        if (o.tag == "Stop") stopZ = o.Position().z;
        // Triggers with the landing tag also count when they hang below the adult boy's
        // grandparent, unless they are left out here; only the others are landings. The boy must
        // therefore sit at least two levels deep, or the parent chain ends in null.
        if (o.tag == "FinishInteraction" && !o.IsChildOf(*boy->Parent()->Parent())) {
            ++landings;
            firstLanding = std::min(firstLanding, o.Position().z);
        }
    }
    EXPECT_LT(finishZ, stopZ);
    EXPECT_LT(stopZ, firstLanding);
    EXPECT_EQ(landings, 4);
}

// A player built in code, with two entries in each array except the good left shoes, so that the
// bounds are known exactly: ids 0 and 1 are sound, 2 and -1 are not. The scene's own data plays no
// part.
TEST(BabyDressUpSceneData, EveryItemIdAPickupCanCarryMustIndexItsArrays) {
    engine::Runtime rt;
    engine::Scene& s = rt.Scenes().ActiveScene();
    engine::SceneObject* root = s.CreateObject("Player");
    auto* d = root->AddComponent<BabyDressUpInteraction>();
    auto items = [&](ObjRefs& list, int n) {
        for (int i = 0; i < n; ++i) list.push_back(s.CreateObject("Item", root));
    };
    for (ObjRefs* list : {&d->Baby_Suits_Good, &d->Baby_Suits_Bad, &d->Baby_Ties_Good, &d->Baby_Ties_Bad,
                          &d->Baby_Hats_Good, &d->Baby_Hats_Bad, &d->Baby_Shoes_GoodR, &d->Baby_Shoes_BadR,
                          &d->Baby_Shoes_BadL, &d->Baby_Glasses_Good, &d->Baby_Glasses_Bad, &d->Baby_Watches_Good,
                          &d->Baby_Watches_Bad, &d->Baby_Masks_Good, &d->Baby_Masks_Bad})
        items(*list, 2);
    items(d->Baby_Shoes_GoodL, 1); // one left shoe short

    // A shoe id has to fit both feet. Good shoes with item 1 pass the right array, which has 2
    // entries, and fail the left one, which has 1, so the expected line names Baby_Shoes_GoodL.
    // Bad shoes with the same id have both halves and are sound.
    struct Case {
        K kind;
        bool positive;
        int item;
        const char* problem; // nullptr: sound
    } cases[] = {
        {K::Suit, true, 1, nullptr},
        {K::Suit, false, 2, "Baby_Suits_Bad has 2 entries; the pickup 'Pickup' carries item 2"},
        {K::Tie, true, -1, "Baby_Ties_Good has 2 entries"},
        {K::Shoes, false, 1, nullptr},
        {K::Shoes, true, 1, "Baby_Shoes_GoodL has 1 entries"},
        {K::Glasses, false, 1, nullptr},
        {K::Mask, true, 5, "Baby_Masks_Good has 2 entries"},
        {K::Watch, false, 2, "Baby_Watches_Bad has 2 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.positive ? " good " : " bad ") +
                     std::to_string(c.item));
        // One pickup per case, destroyed at the end of the loop body. It carries a variation only
        // on the side its objectType names, so only the good or the bad arrays of its kind are
        // asked.
        engine::SceneObject* o = s.CreateObject("Pickup");
        auto* p = o->AddComponent<PickUp>();
        p->levelType = LevelType::BabyDressUp;
        p->babyDressUpPickUpType = c.kind;
        p->objectType = c.positive ? ObjectType::Positive : ObjectType::Negative;
        (c.positive ? p->positiveVariations : p->negativeVariations).push_back(GameobjectsData{c.item, {}, 0.1f});
        std::vector<std::string> itemProblems;
        // This player has none of its object fields set, so the check also reports those; only
        // lines about array sizes are kept. Passing 0 variants keeps the start-value line, which
        // also speaks of entries, out of the result.
        for (std::string& line : d->SceneDataProblems({p}, 0))
            if (line.find("entries") != std::string::npos) itemProblems.push_back(line);
        if (!c.problem) {
            EXPECT_TRUE(itemProblems.empty()) << itemProblems.front();
        } else {
            // Exactly one line for each bad id: a wrong item must not be reported a second time
            // through another array.
            ASSERT_EQ(itemProblems.size(), 1u);
            EXPECT_NE(itemProblems[0].find(c.problem), std::string::npos) << itemProblems[0];
        }
        engine::DestroyImmediate(o);
    }

    // The fields a level cannot do without, and a start value for each variant.
    const auto problems = d->SceneDataProblems({}, 3);
    for (const char* field : {"LevelViseinitialHealths has 0 entries for 3 variants", "Mom is not set",
                              "Mom_Animator is not set", "IdleMom_Animator is not set", "BabyAnimator is not set",
                              "Baby_Giant is not set", "Baby_WalkerParent is not set"}) {
        bool found = false;
        for (const auto& p : problems) found = found || p.find(field) != std::string::npos;
        EXPECT_TRUE(found) << field;
    }
}

// [SECTION] Playing the shipped level

class BabyDressUpPlayTest : public ShippedLevelFixture {
  protected:
    void OpenLevel(int variant = 0) {
        PlayShippedLevel(kSceneNumber, variant);
        // An ASSERT that fails inside PlayShippedLevel returns from that function only, so without
        // this check the lines below would go on with a level that did not load.
        if (HasFatalFailure()) return;
        // Fetched anew on each call: tests open the level several times, and the objects of the
        // previous load are gone by then. Pointers a test took from an earlier load must not be
        // used after this.
        d = BabyDressUpInteraction::Instance();
        stairs = StairGrowUpController::Instance();
        meter = ProgressSliderController::Instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(stairs, nullptr);
        ASSERT_NE(meter, nullptr);
    }

    /// The player takes a pickup of `kind` carrying item `id` (made here, as the track's are);
    /// the runner stays where it is, off the track's own pickups.
    void Take(K kind, bool positive, int id, float delta = 0.1f, bool taken = true) {
        // The contact skips physics: the pickup is built with the tag, level type and collider the
        // handler reads, then handed straight to OnTriggerEnter. The result is therefore there at
        // once, before a frame has run.
        engine::SceneObject* o = rt.Scenes().ActiveScene().CreateObject("Pickup");
        o->tag = "ChoicePickup";
        o->AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* p = o->AddComponent<PickUp>();
        p->levelType = LevelType::BabyDressUp;
        p->babyDressUpPickUpType = kind;
        p->objectType = positive ? ObjectType::Positive : ObjectType::Negative;
        p->currentItemID = id;
        // `delta` is an amount, and the sign comes from `positive`: Take(K::Watch, false, 0) with
        // the default 0.1 lowers the meter by 0.1.
        p->currentProgressValue = positive ? delta : -delta;
        d->OnTriggerEnter(*o->GetComponent<engine::Collider>());
        // Stops the runner after each pickup. Tests run frames afterwards, and a walking player
        // would reach the track's own pickups and change the outfit and the meter.
        pc->SetWalktoIdle();
        // A pickup the controller accepts is switched off by it; one it ignores, as after the
        // level is decided, stays active. Tests pass `taken` as false for that case.
        EXPECT_EQ(!o->ActiveSelf(), taken);
        // An ignored pickup would otherwise stay in the scene as a live trigger for the frames
        // that follow.
        o->SetActive(false);
    }
    void Touch(const char* tag) {
        // Hands the first matching trigger to the controller as if the player had walked into it.
        // Triggers below an inactive parent are passed over, and a tag with no active trigger
        // fails the test instead of quietly testing nothing.
        for (auto* c : AllIn<engine::Collider>(rt.Scenes().ActiveScene()))
            if (c->GetObject().tag == tag && c->GetObject().ActiveInHierarchy()) {
                d->OnTriggerEnter(*c);
                return;
            }
        ADD_FAILURE() << "no active trigger tagged " << tag;
    }
    /// The names of the items the baby wears now.
    std::set<std::string> Worn() const {
        std::set<std::string> on;
        for (K kind : kAllKinds) {
            auto [good, bad] = ArraysOf(*d, kind);
            for (const ObjRefs* list : {good, bad})
                for (const ObjRef& o : *list)
                    if (o->ActiveSelf()) on.insert(o->name);
        }
        // ArraysOf gives only the right shoes, so the left ones are added here. That is how a shoe
        // missing on one foot shows up: the set then holds one name instead of two.
        for (const ObjRefs* list : {&d->Baby_Shoes_GoodL, &d->Baby_Shoes_BadL})
            for (const ObjRef& o : *list)
                if (o->ActiveSelf()) on.insert(o->name);
        return on;
    }
    std::string FailEvent() const { return "Failed_Level_" + std::to_string(levelNumber); }
    // An unset reference counts as not active, and the whole chain of parents is asked, because a
    // panel switched on below a hidden parent is still not on screen.
    bool Active(const ObjRef& o) const { return o.Get() && o->ActiveInHierarchy(); }

    BabyDressUpInteraction* d = nullptr;
    StairGrowUpController* stairs = nullptr;
    ProgressSliderController* meter = nullptr;
};

TEST_F(BabyDressUpPlayTest, EachVariantStartsAtItsOwnMeterWithNothingOnAndTheBabyStanding) {
    for (int v : {0, 1, 2}) {
        SCOPED_TRACE(v);
        OpenLevel(v);
        // The meter is compared with a small tolerance because its value passes through the
        // slider, while initialMomVal has to equal the scene's number.
        EXPECT_NEAR(meter->GetProgressValue(), d->LevelViseinitialHealths[static_cast<size_t>(v)], 1e-5f);
        EXPECT_FLOAT_EQ(d->initialMomVal, d->LevelViseinitialHealths[static_cast<size_t>(v)]);
        EXPECT_EQ(meter->FillTitleTxt->text, "Dress Up");
        EXPECT_TRUE(Worn().empty());
        EXPECT_TRUE(d->BabyAnimator->IsInState("Idle"));
    }
}

// The last item of a kind wins, whether good or bad. Glasses and masks also exclude each other:
// good mask 0 followed by bad glasses 1 leaves only Glasses_Googly, while a suit, tie, hat, watch
// and glasses all stay on together.
TEST_F(BabyDressUpPlayTest, EachPickupPutsOnItsItemAndTakesOffTheOneOfItsKind) {
    struct Pick {
        K kind;
        bool positive;
        int id;
    };
    struct Case {
        const char* name;
        std::vector<Pick> picks;
        std::set<std::string> worn;
    };
    const Case cases[] = {
        {"a good suit, then a bad one", {{K::Suit, true, 0}, {K::Suit, false, 1}}, {"Suit_Rags"}},
        {"a bad tie, then a good one", {{K::Tie, false, 0}, {K::Tie, true, 1}}, {"Tie_SilkTie"}},
        {"hats", {{K::Hats, true, 1}, {K::Hats, true, 0}}, {"Hats_TopHat"}},
        {"both shoes of one index", {{K::Shoes, true, 1}}, {"Shoes_SneakersR", "Shoes_SneakersL"}},
        {"bad shoes replace good ones", {{K::Shoes, true, 0}, {K::Shoes, false, 0}}, {"Shoes_BootsR", "Shoes_BootsL"}},
        {"glasses after a mask", {{K::Mask, true, 0}, {K::Glasses, false, 1}}, {"Glasses_Googly"}},
        {"a mask after glasses", {{K::Glasses, true, 0}, {K::Mask, false, 1}}, {"Mask_PaperBag"}},
        {"watches", {{K::Watch, false, 1}, {K::Watch, true, 0}}, {"Watch_GoldWatch"}},
        {"different kinds stay together",
         {{K::Suit, true, 0}, {K::Tie, true, 0}, {K::Hats, false, 0}, {K::Watch, true, 1}, {K::Glasses, true, 1}},
         {"Suit_Tuxedo", "Tie_BowTie", "Hats_Bucket", "Watch_SmartWatch", "Glasses_GoldRims"}},
    };
    OpenLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is opened once for all cases, so the baby is undressed by hand between them.
        // The left shoes need their own calls, as ArraysOf does not return them.
        for (K kind : kAllKinds) {
            auto [good, bad] = ArraysOf(*d, kind);
            SetAllActive(*good, false);
            SetAllActive(*bad, false);
        }
        SetAllActive(d->Baby_Shoes_GoodL, false);
        SetAllActive(d->Baby_Shoes_BadL, false);
        for (const Pick& p : c.picks) Take(p.kind, p.positive, p.id);
        EXPECT_EQ(Worn(), c.worn);
        // The controller keeps the last pickup's id and sign even when earlier picks were of other
        // kinds.
        EXPECT_EQ(d->currentItemId, c.picks.back().id);
        EXPECT_EQ(d->isItemPositive, c.picks.back().positive);
    }
}

TEST_F(BabyDressUpPlayTest, AnItemIdOutsideItsArrayLogsTheFieldAndTheBabyKeepsWhatItWears) {
    OpenLevel();
    // The baby wears a hat, shoes and glasses so that each bad id has something to lose. The mask
    // case matters most: a mask takes glasses off, so its id must be checked before that happens.
    Take(K::Hats, true, 1);
    Take(K::Shoes, false, 1);
    Take(K::Glasses, true, 0);
    const std::set<std::string> before = Worn();
    struct Case {
        K kind;
        bool positive;
        int id;
        const char* line;
    } cases[] = {
        {K::Hats, false, 2, "BabyDressUpInteraction.Baby_Hats_Bad: no item 2 (it has 2)"},
        {K::Shoes, true, 7, "BabyDressUpInteraction.Baby_Shoes_GoodR: no item 7 (it has 2)"},
        {K::Mask, true, -1, "BabyDressUpInteraction.Baby_Masks_Good: no item -1 (it has 2)"},
        {K::Suit, false, 3, "BabyDressUpInteraction.Baby_Suits_Bad: no item 3 (it has 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        engine::test::ExpectErrorLine(c.line);
        const float m = meter->GetProgressValue();
        Take(c.kind, c.positive, c.id, 0.1f);
        EXPECT_EQ(Worn(), before) << "nothing taken off, nothing put on";
        // Good shoes with id 7 miss on both feet, yet only one line may appear, the one for the
        // right shoe.
        EXPECT_EQ(log.Count("BabyDressUpInteraction."), 1) << "one line";
        // The missing item does not cancel the meter's change: it moves by 0.1 in the pickup's
        // direction and stops at 0 or 1.
        EXPECT_NEAR(meter->GetProgressValue(), std::clamp(m + (c.positive ? 0.1f : -0.1f), 0.0f, 1.0f), 1e-5f);
    }
}

TEST_F(BabyDressUpPlayTest, GoodItemsAlternateHappyAndClapAndBadOnesAngryAndBossyEachOnItsOwn) {
    OpenLevel();
    engine::Animator* anim = d->BabyAnimator.Get();
    struct Step {
        // Good and bad pickups each keep their own turn. After Happy, Clap and Angry the next good
        // one is Happy again, and the next bad one is Bossy, because the good pickup in between
        // did not move the bad turn.
        bool positive;
        const char* reaction;
        const char* face;
    } steps[] = {{true, "Happy", "Smile"}, {true, "Clap", "Smile"},  {false, "Angry", "Frown"},
                 {true, "Happy", "Smile"}, {false, "Bossy", "Frown"}, {false, "Angry", "Frown"},
                 {true, "Clap", "Smile"}};
    engine::SceneObject* smile = d->Baby_Giant->Find("Head/Smile");
    engine::SceneObject* frown = d->Baby_Giant->Find("Head/Frown");
    ASSERT_NE(smile, nullptr);
    ASSERT_NE(frown, nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.reaction);
        // The same kind and id each time, so that only the sign and the number of pickups so far
        // can choose the reaction.
        Take(K::Watch, s.positive, 0);
        // Read before any frame runs: the pickup itself must set the one bool and leave the other
        // three off. The three frames after it give the animator time to enter the state.
        for (const char* b : {"Happy", "Clap", "Bossy", "Angry"}) EXPECT_EQ(anim->GetBool(b), std::string(b) == s.reaction) << b;
        rt.RunFrames(3);
        EXPECT_TRUE(anim->IsInState(s.reaction)) << anim->GetCurrentStateName();
        EXPECT_EQ(smile->ActiveSelf(), std::string(s.face) == "Smile");
        EXPECT_EQ(frown->ActiveSelf(), std::string(s.face) == "Frown");
        // The bool is only a pulse. If it were still set when the clip ends, the state could start
        // over and the baby would not come back to Idle.
        rt.RunSeconds(0.25);
        for (const char* b : {"Happy", "Clap", "Bossy", "Angry", "Idle", "NormalWalk"}) EXPECT_FALSE(anim->GetBool(b)) << b;
        rt.RunSeconds(1.2);
        EXPECT_TRUE(anim->IsInState("Idle")) << "the reaction plays once, then the baby stands again";
    }
}

TEST_F(BabyDressUpPlayTest, AtTheFinishTheGiantBabyShrinksIntoTheWalkerAndWalksThere) {
    OpenLevel();
    engine::SceneObject* giant = d->Baby_Giant.Get();
    auto* grow = giant->GetComponent<MovetoTargetScaleGen>();
    engine::SceneObject* seat = grow->target.Get();
    Touch("Finish");
    EXPECT_TRUE(grow->IsEnabled());
    EXPECT_FALSE(giant->GetComponent<GenericIks>()->ikActive);
    EXPECT_TRUE(d->IsSequenceRunning("BringGiantBabyToMom"));
    // The finish starts the move into the walker but leaves the result open; the stop decides it,
    // which is why the meter may still change in between.
    EXPECT_FALSE(d->HasSucceeded()) << "the run is decided at the stop";
    // Half the move, then the other half with 0.1 s to spare: the baby must still be outside the
    // walker at the midpoint and parented to it only once it has arrived.
    rt.RunSeconds(grow->timeToLerp * 0.5);
    EXPECT_NE(giant->Parent(), d->Baby_WalkerParent.Get());
    rt.RunSeconds(grow->timeToLerp * 0.5 + 0.1);
    EXPECT_EQ(giant->Parent(), d->Baby_WalkerParent.Get());
    const engine::Vec3 gap = giant->Position() - seat->Position();
    EXPECT_LT(gap.Length(), 0.3f) << "in its seat";
    // The mover takes over the seat's scale while the baby is outside the walker, and parenting
    // then keeps its size in the world. The product with the walker's scale is therefore compared:
    // a walker of 2 and a seat of 0.5 would need a local 0.25.
    EXPECT_NEAR(giant->LocalScale().x * d->Baby_WalkerParent->LocalScale().x, seat->LocalScale().x, 0.02f);
    EXPECT_TRUE(d->BabyAnimator->GetBool("NormalWalk"));
    rt.RunFrames(20);
    EXPECT_TRUE(d->BabyAnimator->IsInState("Walk"));
}

TEST_F(BabyDressUpPlayTest, AtTheStopTheMomStaysAsAnIdleCopyAndTheMeterThenFixesTheClimb) {
    struct Case {
        // `atFinish` is there to differ from `atStop`: 0.9 at the finish and 0.3 at the stop gives
        // growth 1, so the finish value has no say. An empty meter still climbs one step, and a
        // full one climbs all 4.
        float atFinish, atStop;
        int growth;
    };
    for (const Case c : {Case{0.9f, 0.3f, 1}, Case{0.2f, 0.4f, 2}, Case{0.5f, 1.0f, 4}, Case{0.6f, 0.0f, 1},
                         Case{0.7f, 0.79f, 3}}) {
        SCOPED_TRACE(c.atStop);
        OpenLevel();
        SetMeter(c.atFinish);
        Touch("Finish");
        rt.RunSeconds(1.2);
        SetMeter(c.atStop);
        engine::SceneObject* mom = d->Mom.Get();
        // Taken before the stop, because the mom is switched off there and only her idle copy
        // remains to compare.
        const engine::Vec3 momAt = mom->Position();
        Touch("Stop");
        EXPECT_TRUE(d->HasSucceeded());
        ASSERT_NE(d->FinalIdleMom.Get(), nullptr);
        engine::SceneObject* idle = d->FinalIdleMom.Get();
        EXPECT_EQ(idle->Parent(), nullptr) << "left on the road";
        EXPECT_LT(engine::Distance(idle->Position(), momAt), 0.3f);
        EXPECT_EQ(idle->GetComponent<engine::Animator>()->controller, d->IdleMom_Animator);
        EXPECT_FALSE(mom->ActiveSelf());
        auto* walkOn = d->Baby_WalkerParent->GetComponent<MovetoTargetGeneric>();
        EXPECT_FALSE(walkOn->IsEnabled()) << "the walker starts after the end of the frame";
        // The walker's start is put off past the end of the frame, so it is checked as still off
        // just above and as running after these two frames.
        rt.RunFrames(2);
        EXPECT_TRUE(walkOn->IsEnabled());
        EXPECT_TRUE(stairs->TakeTrigger);
        EXPECT_EQ(stairs->TotalGrowth, c.growth);
        EXPECT_FLOAT_EQ(PlayerController::playerProgressValue, c.atStop);
        EXPECT_FLOAT_EQ(pc->runnerController->freeSpeed.walkSpeed, StairGrowUpController::kStairWalkSpeed);
        EXPECT_GT(PlayerController::runnerForwardValue, 0) << "the runner walks on to the stairs";
        EXPECT_EQ(Count(FailEvent()), 0);
        // A second stop, a failure check at an empty meter or a late pickup changes nothing now.
        d->StartTriggerFinishStairs();
        rt.RunFrames(2);
        // An empty meter would fail a level that is still open; here the success is already
        // settled, so the check must do nothing and the growth keeps its value from the stop.
        SetMeter(0);
        d->CheckForAndFailLevel();
        EXPECT_FALSE(d->HasFailed());
        EXPECT_EQ(stairs->TotalGrowth, c.growth);
        const std::set<std::string> worn = Worn();
        Take(K::Hats, true, 0, 0.1f, false);
        EXPECT_EQ(Worn(), worn);
    }
}

TEST_F(BabyDressUpPlayTest, AnEmptyMeterFailsOnceWithTheNormalButtonsAndNoRevive) {
    OpenLevel();
    // 0.1 is low but not empty, so the first check must let the level go on; the same call then
    // fails it at 0.
    SetMeter(0.1f);
    d->CheckForAndFailLevel();
    EXPECT_FALSE(d->HasFailed()) << "only an empty meter fails";
    SetMeter(0);
    d->CheckForAndFailLevel();
    EXPECT_TRUE(d->HasFailed());
    // A direct second call after the level has failed. The single failure event counted below
    // shows that it reported nothing again.
    d->LevelFail();
    // 0.4 s and then 0.2 s more put the two looks at the panel on either side of the 0.5 s delay.
    rt.RunSeconds(0.4);
    EXPECT_FALSE(Active(ui->FailPanel)) << "the panel waits 0.5 s";
    rt.RunSeconds(0.2);
    EXPECT_TRUE(Active(ui->FailPanel));
    EXPECT_TRUE(Active(ui->NormalBtns));
    EXPECT_FALSE(Active(ui->ReviveBtns)) << "no revive: its reward would reach no controller here";
    EXPECT_FALSE(d->Mom_Animator->GetBool(BabyDressUpInteraction::Carrybaby));
    EXPECT_EQ(PlayerController::runnerForwardValue, 0);
    EXPECT_EQ(Count(FailEvent()), 1) << "reported once";
    // After the failure neither a pickup nor the stop plays anything.
    const std::set<std::string> worn = Worn();
    Take(K::Suit, true, 0, 0.1f, false);
    EXPECT_EQ(Worn(), worn);
    // Both contacts go straight to the controller although the runner stands still, so only the
    // controller's own failed state can keep the success and the stairs from starting.
    Touch("Finish");
    Touch("Stop");
    EXPECT_FALSE(d->HasSucceeded());
    EXPECT_FALSE(stairs->TakeTrigger);
}

} // namespace
} // namespace game::test
