// The bride make-over level built in code: what each pickup kind puts on, the showers and the dirt
// on the floor, the item ids outside their arrays, the start of a run, the finish line and the
// stage trigger, and the scene-data check.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/LevelManager.h"
#include "game/core/SettingsController.h"
#include "game/core/SoundManager.h"
#include "game/levels/bride/BrideMakeOverInteraction.h"
#include "game/levels/bridestage/BrideMakeOverFinishController.h"
#include "game/movement/runnerController.h"
#include "game/services/ABTestController.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/support/TestLog.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Obj = engine::SceneObject;
using K = BrideMakeOverPickUpType;

/// Two good and two bad variants of each worn kind, four rings and the wings.
struct Outfit {
    // Index i in both vectors is the variant for item id i, so good[1] and bad[1] are the two
    // looks of id 1. The scene owns the objects, and the pointers are plain references to them.
    std::vector<Obj*> good, bad;
};

// The constructor builds the whole level, Begin lets it run its first frames, and Take, Dirt and
// Enter then hand contacts straight to the level without a physics step. A check can therefore
// follow a contact at once, and a contact can be forced even on a collider that has been switched
// off.
class BrideMakeOverTest : public LevelSceneFixture {
  protected:
    BrideMakeOverTest() {
        rt.SetService<engine::AudioOutput>(audio);
        SoundManager* sm = AddSoundManager(Active());
        // The clips get short distinct names because Plays counts by clip name. These four names
        // are how the tests tell a bad pickup's sound from a good one's.
        sm->HurdleHitSfx = ShortClip("hurt");
        sm->DressChangeSfx = ShortClip("dress");
        sm->GoodPickUpSfx = ShortClip("good");
        sm->BadPickUpSfx = ShortClip("bad");
        lm = Active().CreateObject("LevelManager")->AddComponent<LevelManager>();
        lm->SetEnabled(false);
        // Variant 1 leaves the meter at 0 and the threshold alone when the level starts, so the
        // tests can add up pickup deltas from zero. Variant 0 would start at 0.5 and shift every
        // expected meter value.
        lm->currentVarientId = 1;
        runner = player->AddComponent<runnerController>();
        pc->runnerController = runner;
        pc->happyEndThreshold = 0.6f;
        // A stored 1 marks the easy first play as already spent, so the threshold of 0.6 set above
        // stays in force. The start test deletes the key where it needs a first play.
        prefs->SetInt(BrideMakeOverInteraction::kEasyOnceKey, 1);
        SettingsController::isVibrationOn = true;

        level = player->AddComponent<BrideMakeOverInteraction>();
        BrideMakeOverInteraction& b = *level;
        b.DressTransVFX = Off("DressTransVFX");
        b.GoodShowerVFX = Off("GoodShowerVFX");
        // Fills one worn kind in two places with the same objects in the same order: the outfit
        // map that Shown reads and the component's own arrays. If the orders differed, the index
        // reported by Shown would no longer be the item id of the pickup.
        auto slot = [&](const std::string& kind, ObjRefs& good, ObjRefs& bad) {
            Outfit& o = outfits[kind];
            for (int i = 0; i < 2; ++i) {
                o.good.push_back(Off(kind + "_Good" + std::to_string(i)));
                o.bad.push_back(Off(kind + "_Bad" + std::to_string(i)));
                good.push_back(o.good.back());
                bad.push_back(o.bad.back());
            }
        };
        slot("Dress", b.Dresses_Good, b.Dresses_Bad);
        slot("Hair", b.Hair_Good, b.Hair_Bad);
        slot("HeadBand", b.FlowerHeadBands_Good, b.FlowerHeadBands_Bad);
        slot("Necklace", b.Necklaces_Good, b.Necklaces_Bad);
        slot("Bouquet", b.Bouquets_Good, b.Bouquets_Bad);
        slot("Perfume", b.Perfumes_Good, b.Perfumes_Bad);
        // With bad[0] on, Shown("Dress") is -1 before any pickup. The out-of-range test relies on
        // this value to prove that the start look was not touched.
        outfits["Dress"].bad[0]->SetActive(true); // the look she starts in
        outfits["Hair"].bad[0]->SetActive(true);
        // Four rings make 0 to 3 the valid ids, so 4 is the first one outside. Rings have a single
        // array, with no good and bad halves.
        for (int i = 0; i < 4; ++i) rings.push_back(Off("Ring" + std::to_string(i)));
        b.Rings = {rings.begin(), rings.end()};
        wings = Off("Wings");
        b.AngelWings = {wings};

        stageObj = Active().CreateObject("Stage");
        // The stage is put to sleep before its controller is added, so the controller does not
        // start with the level. The finish line activates it, and the scene-data check reports a
        // stage that is already active.
        stageObj->SetActive(false);
        stage = stageObj->AddComponent<BrideMakeOverFinishController>();
        b.LevelFinishAnim = stageObj;
    }

    Obj* Off(const std::string& name) {
        Obj* o = Active().CreateObject(name, player);
        o->SetActive(false);
        return o;
    }
    // Two frames let the components start before the first contact. A test that calls Start
    // itself, or that sets up its own state for the finish line, does without this.
    void Begin() { Frames(2); }
    /// A choice pickup of `kind` and item `id` taken by the bride.
    Obj* Take(K kind, int id, ObjectType type, float delta = 0.1f) {
        Obj* o = AddChoice(delta, type, 50);
        auto* p = o->GetComponent<PickUp>();
        p->levelType = LevelType::BrideMakeOver;
        p->brideMakeOverPickUpType = kind;
        // The id goes into the pickup and, below, into every look on both sides, so that the
        // pickup and its looks agree on one id whichever side is taken.
        p->currentItemID = id;
        for (auto* list : {&p->positiveVariations, &p->negativeVariations})
            for (GameobjectsData& look : *list) look.itemID = id;
        Enter(o);
        return o;
    }
    // Calls the level's handler directly. The object must carry a collider because the result of
    // GetComponent is dereferenced unchecked. The handler is reached even when that collider is
    // disabled, which is what the repeated-contact checks depend on.
    void Enter(Obj* o) { level->OnTriggerEnter(*o->GetComponent<engine::Collider>()); }
    Obj* Dirt() {
        Obj* o = AddTrigger("DirtOnFloor", 50);
        Enter(o);
        return o;
    }
    /// The shown variant of a slot: +i for good[i], -(i+1) for bad[i]; 99 for none, 100 for several.
    int Shown(const std::string& kind) {
        const Outfit& o = outfits[kind];
        int shown = 99, count = 0;
        for (int i = 0; i < 2; ++i) {
            // Bad variants count from -1 because 0 already means good[0]. Both lines add to the
            // count, so a good[1] left on beside bad[0] gives a count of 2 and is reported as 100
            // instead of passing as one of them.
            if (o.good[static_cast<size_t>(i)]->ActiveSelf()) shown = i, ++count;
            if (o.bad[static_cast<size_t>(i)]->ActiveSelf()) shown = -(i + 1), ++count;
        }
        return count > 1 ? 100 : shown;
    }
    // Returns the index of the shown ring, -1 for none and 100 for several. Once the result is 100
    // it differs from -1, so a third active ring leaves it at 100.
    int ShownRing() const {
        int shown = -1;
        for (size_t i = 0; i < rings.size(); ++i)
            if (rings[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : 100;
        return shown;
    }
    // Counts all plays since the scene was built. Tests that care about one contact take the count
    // before it and compare the difference.
    int Plays(const std::string& clip) const { return static_cast<int>(audio->PlaysOf(clip).size()); }

    // The test and the runtime share this recorder. Its initializer runs before the constructor
    // body, so it exists by the time the body registers it as the audio service.
    std::shared_ptr<engine::RecordingAudioOutput> audio = std::make_shared<engine::RecordingAudioOutput>();
    LevelManager* lm = nullptr;
    runnerController* runner = nullptr;
    BrideMakeOverInteraction* level = nullptr;
    std::map<std::string, Outfit> outfits;
    std::vector<Obj*> rings;
    Obj *wings = nullptr, *stageObj = nullptr;
    BrideMakeOverFinishController* stage = nullptr;
};

// [SECTION] Looks

TEST_F(BrideMakeOverTest, EachWornKindPutsOnTheGoodOrBadVariantOfItsId) {
    // The cases run in order on one bride with no reset between them. The second one therefore
    // also proves a swap: good dress 1 is on from the first case, and Shown would give 100 instead
    // of -1 if it had stayed on beside bad dress 0.
    Begin();
    struct Case {
        K kind;
        const char* slot;
        int id;
        ObjectType type;
        int shown;
        // Whether the change sets off DressTransVFX. The two bouquet cases expect none, whichever
        // type they are.
        bool puff;
    } cases[] = {
        {K::Dress, "Dress", 1, ObjectType::Positive, 1, true},
        {K::Dress, "Dress", 0, ObjectType::Negative, -1, true},
        {K::Hair, "Hair", 0, ObjectType::Positive, 0, true},
        {K::FlowerHeadBand, "HeadBand", 1, ObjectType::Negative, -2, true},
        {K::Necklace, "Necklace", 1, ObjectType::Positive, 1, true},
        {K::Bouquet, "Bouquet", 0, ObjectType::Negative, -1, false},
        {K::Bouquet, "Bouquet", 1, ObjectType::Positive, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " " + std::to_string(c.id));
        // Cleared for every case, since an effect left on by the previous pickup would make a
        // missing one look right, and would fail the bouquet cases.
        level->DressTransVFX->SetActive(false);
        const int hurt = Plays("hurt"), dress = Plays("dress");
        Obj* pickup = Take(c.kind, c.id, c.type);
        EXPECT_EQ(Shown(c.slot), c.shown);
        EXPECT_FALSE(pickup->ActiveSelf());
        EXPECT_EQ(level->DressTransVFX->ActiveSelf(), c.puff);
        EXPECT_EQ(level->currentObjectType, c.type);
        EXPECT_EQ(Plays("hurt") - hurt, c.type == ObjectType::Negative ? 1 : 0);
        EXPECT_EQ(Plays("dress") - dress, c.type == ObjectType::Positive ? 1 : 0);
    }
    // The ids are those of the last pickup of each kind, good or bad: the dress went from 1 to 0
    // and the bouquet from 0 to 1.
    EXPECT_EQ(level->currentDress_Id, 0);
    EXPECT_EQ(level->currentHair_Id, 0);
    EXPECT_EQ(level->currentHeadBand_Id, 1);
    EXPECT_EQ(level->currentNecklace_Id, 1);
    EXPECT_EQ(level->currentBouquet_Id, 1);
    EXPECT_TRUE(level->isWearing_HeadBand && level->isWearing_Necklace && level->isWearing_Bouquet);
}

TEST_F(BrideMakeOverTest, APerfumeLeavesItsBottleAndARingShowsItsIdWhateverItsKind) {
    Begin();
    // The pickup is Negative but carries the default delta of +0.1, so the bad perfume appears
    // while the meter rises from 0 to 0.1.
    Obj* bottle = Take(K::Perfume, 1, ObjectType::Negative);
    EXPECT_TRUE(bottle->ActiveSelf()) << "the bottle stays on the track";
    EXPECT_FALSE(bottle->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(Shown("Perfume"), -2);
    Enter(bottle); // its collider is off: a second contact changes nothing
    EXPECT_NEAR(Meter(), 0.1f, 1e-4);
    Take(K::Perfume, 0, ObjectType::Positive);
    EXPECT_EQ(Shown("Perfume"), 0);

    // A Negative ring still shows ring 3, because the type plays no part in choosing a ring. The
    // next pickup must hide it, or ShownRing would give 100.
    Take(K::Ring, 3, ObjectType::Negative);
    EXPECT_EQ(ShownRing(), 3);
    Take(K::Ring, 1, ObjectType::Positive);
    EXPECT_EQ(ShownRing(), 1);
    Take(K::AngelWings, 0, ObjectType::Positive, 0.2f);
    // Four pickups at 0.1, two perfumes and two rings, plus 0.2 for the wings make 0.6. The second
    // contact with the bottle must have added nothing for this sum to hold.
    EXPECT_NEAR(Meter(), 0.6f, 1e-4) << "wings move only the meter";
    EXPECT_EQ(Shown("Perfume"), 0);
    EXPECT_EQ(ShownRing(), 1);
}

TEST_F(BrideMakeOverTest, ShowersAndDirtRestoreOrSpoilWhatSheWearsByEachSlotsOwnId) {
    Begin();
    // The slots get mixed types and differing ids, with necklace 0 among dress, hair and bouquet
    // 1. Code that applied the dress id to every slot would then show the wrong necklace both
    // after the shower and after the dirt.
    Take(K::Dress, 1, ObjectType::Negative, -0.1f);
    Take(K::Hair, 1, ObjectType::Positive, 0.2f);
    Take(K::Necklace, 0, ObjectType::Positive, 0.2f);
    Take(K::Bouquet, 1, ObjectType::Negative, -0.1f);
    Take(K::Perfume, 1, ObjectType::Negative, -0.1f);
    Take(K::Ring, 2, ObjectType::Positive, 0.1f);
    // Switched on by hand, because the wings pickup moves nothing but the meter, and the dirt
    // needs something to take away.
    wings->SetActive(true);

    Obj* good = Take(K::Shower, 0, ObjectType::Positive, 0.2f);
    EXPECT_TRUE(good->ActiveSelf());
    EXPECT_FALSE(good->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_TRUE(level->GoodShowerVFX->ActiveSelf());
    // The shower turns bad[1] into good[1], so Shown goes from -2 to 1. Slots that were already
    // good, such as the hair, keep their variant.
    EXPECT_EQ(Shown("Dress"), 1) << "the good dress of the same id";
    EXPECT_EQ(Shown("Hair"), 1);
    EXPECT_EQ(Shown("Necklace"), 0);
    EXPECT_EQ(Shown("Bouquet"), 1);
    EXPECT_EQ(Shown("HeadBand"), 99) << "a head band never worn stays off";
    EXPECT_EQ(Shown("Perfume"), 99) << "the bad perfume goes";
    EXPECT_EQ(ShownRing(), 2);

    const float before = Meter();
    const int hurt = Plays("hurt");
    Obj* mud = Dirt();
    // The dirt costs 0.65 and the meter stops at 0. The pickups above leave it at 0.5 at most, so
    // the floor is what is reached here.
    EXPECT_NEAR(Meter(), std::max(0.0f, before - 0.65f), 1e-4);
    EXPECT_FALSE(mud->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(Plays("hurt") - hurt, 1);
    EXPECT_EQ(Shown("Dress"), -2);
    EXPECT_EQ(Shown("Hair"), -2);
    EXPECT_EQ(Shown("Necklace"), -1) << "the bad necklace of the necklace's own id";
    EXPECT_EQ(Shown("Bouquet"), -2);
    EXPECT_EQ(ShownRing(), -1);
    EXPECT_FALSE(wings->ActiveSelf());
    // The collider is already off, but Enter bypasses physics, so the level itself has to ignore
    // the second contact.
    Enter(mud);
    EXPECT_EQ(Plays("hurt") - hurt, 1) << "one patch spoils once";

    // The good shower left this effect on. It is cleared so that the check below shows the bad
    // shower does not start it.
    level->GoodShowerVFX->SetActive(false);
    Obj* bad = Take(K::Shower, 0, ObjectType::Negative, -0.2f);
    EXPECT_TRUE(bad->ActiveSelf());
    EXPECT_FALSE(bad->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_FALSE(level->GoodShowerVFX->ActiveSelf());
    EXPECT_EQ(Shown("Dress"), -2);
}

TEST_F(BrideMakeOverTest, AnItemIdOutsideItsArrayNamesTheFieldAndChangesNoItem) {
    Begin();
    // The ids sit just past the end (2 of two dresses, 4 of four rings), below zero, and far
    // outside. Each must be reported under the array its type selects, and rings under their
    // single array.
    struct Case {
        K kind;
        int id;
        ObjectType type;
        const char* field;
    } cases[] = {{K::Dress, 2, ObjectType::Positive, "Dresses_Good"},
                 {K::Necklace, -1, ObjectType::Negative, "Necklaces_Bad"},
                 {K::Perfume, 5, ObjectType::Positive, "Perfumes_Good"},
                 {K::Ring, 4, ObjectType::Negative, "Rings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The expected error has to be announced before the pickup that causes it.
        engine::test::ExpectErrorLine(std::string("BrideMakeOverInteraction.") + c.field + ": no item " +
                                      std::to_string(c.id));
        const float before = Meter();
        Take(c.kind, c.id, c.type, 0.1f);
        EXPECT_NEAR(Meter(), before + 0.1f, 1e-4) << "the meter still follows the pickup";
    }
    EXPECT_EQ(Shown("Dress"), -1) << "the start look stays";
    EXPECT_EQ(Shown("Necklace"), 99);
    EXPECT_FALSE(level->isWearing_Necklace);
    EXPECT_EQ(ShownRing(), -1);
    // A later good shower restores the slot's own id, untouched by the bad pickup.
    level->GoodShowerApply();
    // The rejected dress pickup carried id 2, but the slot still holds id 0 of the start look, so
    // the shower swaps bad[0] for good[0].
    EXPECT_EQ(Shown("Dress"), 0);
}

// [SECTION] The run's start

TEST_F(BrideMakeOverTest, TheFirstVariantStartsHalfFullAndItsFirstPlayEasesTheThreshold) {
    // For variant 0 on its first play, flows 0 and 1 lower the threshold to 0.3, flow 2 to 0.4,
    // and flow 7 leaves it at 0.6. A repeat play keeps 0.6 but still starts half full. Variant 1
    // changes neither value.
    struct Case {
        int variant;
        bool firstPlay;
        int levelFlow;
        float meter;
        float threshold;
    } cases[] = {{0, true, 0, 0.5f, 0.3f}, {0, true, 1, 0.5f, 0.3f}, {0, true, 2, 0.5f, 0.4f},
                 {0, true, 7, 0.5f, 0.6f}, {0, false, 0, 0.5f, 0.6f}, {1, true, 0, 0.0f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " flow " + std::to_string(c.levelFlow));
        // Each case from a fresh start: the meter, the threshold and the once-key.
        meter->Meter().Set(0);
        pc->happyEndThreshold = 0.6f;
        if (c.firstPlay) prefs->DeleteKey(BrideMakeOverInteraction::kEasyOnceKey);
        else prefs->SetInt(BrideMakeOverInteraction::kEasyOnceKey, 1);
        ABTestController::LevelFlowID = c.levelFlow;
        lm->currentVarientId = c.variant;
        // Called directly so that one level object can go through its start again for every case.
        level->Start();
        EXPECT_NEAR(Meter(), c.meter, 1e-4);
        EXPECT_NEAR(pc->happyEndThreshold, c.threshold, 1e-4);
        // Variant 0 spends the first play even in flow 7, where the threshold does not move.
        // Variant 1 leaves the deleted key absent, so the default of 0 comes back.
        EXPECT_EQ(prefs->GetInt(BrideMakeOverInteraction::kEasyOnceKey, 0), c.variant == 0 || !c.firstPlay ? 1 : 0);
    }
    EXPECT_TRUE(level->StartsRunUnhappy());
}

// [SECTION] Finish line and stage

TEST_F(BrideMakeOverTest, AtTheFinishABrideAtTheThresholdIsRestoredAndTheStageOpens) {
    // The threshold is 0.6 and reaching it exactly is enough, while 0.59 is not. The bride enters
    // both cases in bad dress 1, so she ends as 1 when restored and as -2 when not.
    struct Case {
        float meter;
        bool restored;
    } cases[] = {{0.6f, true}, {0.59f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        level->currentDress_Id = 1;
        for (Obj* o : outfits["Dress"].good) o->SetActive(false);
        outfits["Dress"].bad[0]->SetActive(false);
        outfits["Dress"].bad[1]->SetActive(true);
        rings[2]->SetActive(true);
        // The previous case opened the stage, so it is closed again to make its activation
        // visible.
        stageObj->SetActive(false);
        meter->Meter().Set(c.meter);
        Obj* line = AddTrigger("Finish", 60);
        Enter(line);
        EXPECT_FALSE(line->ActiveSelf());
        // The finish stores the meter in a static value, which the stage later judges in place of
        // the live meter.
        EXPECT_NEAR(PlayerController::playerProgressValue, c.meter, 1e-5);
        EXPECT_EQ(Shown("Dress"), c.restored ? 1 : -2);
        EXPECT_TRUE(stageObj->ActiveSelf());
        EXPECT_EQ(ShownRing(), -1) << "the rings go at the finish";
        EXPECT_FLOAT_EQ(runner->freeSpeed.walkSpeed, BrideMakeOverInteraction::kStageWalkSpeed);
        EXPECT_GT(haptics->Count(engine::HapticKind::Success), 0);
    }
}

TEST_F(BrideMakeOverTest, TheStageTriggerHandsTheEndingToTheStageOnce) {
    Begin();
    Take(K::Perfume, 0, ObjectType::Positive);
    meter->Meter().Set(0.9f);
    Enter(AddTrigger("Finish", 60));
    Frames(1);
    // The finish contact activated the stage, and the one frame after it let the stage judge the
    // stored 0.9. The trigger below is meant to meet a stage that has already decided.
    ASSERT_TRUE(stage->IsJudged());
    Obj* trigger = AddTrigger("FinishInteraction", 70);
    Enter(trigger);
    EXPECT_FALSE(trigger->ActiveSelf());
    EXPECT_EQ(Shown("Perfume"), 99) << "the good perfume's sparkles end at the stage";
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kIdle);
    EXPECT_TRUE(stage->IsSequenceRunning("FinishInteraction"));
    EXPECT_TRUE(level->HasSucceeded()) << "the stage decided the run";
    // Decided: pickups and dirt change nothing any more.
    const float v = Meter();
    // The outcome is settled, so neither the 0.65 of the dirt nor the -0.2 of the dress may reach
    // the meter.
    Dirt();
    Take(K::Dress, 0, ObjectType::Negative, -0.2f);
    EXPECT_FLOAT_EQ(Meter(), v);
    EXPECT_TRUE(level->OnCommonHit(CommonHit::Weed));
}

TEST_F(BrideMakeOverTest, TheBotAvoidsDirtAndBadChoices) {
    Begin();
    Obj* dirt = AddTrigger("DirtOnFloor", 40);
    Obj* good = AddChoice(0.1f, ObjectType::Positive, 41);
    Obj* bad = AddChoice(-0.1f, ObjectType::Negative, 42);
    Obj* other = AddTrigger("Cash", 43);
    // The answers are asked for without any contact, so the bot can judge an object ahead of it. A
    // trigger the level has no rule for is Unknown and not Good or Bad.
    EXPECT_EQ(level->MeaningOf(*dirt), PickupMeaning::Bad);
    EXPECT_EQ(level->MeaningOf(*good), PickupMeaning::Good);
    EXPECT_EQ(level->MeaningOf(*bad), PickupMeaning::Bad);
    EXPECT_EQ(level->MeaningOf(*other), PickupMeaning::Unknown);
}

// [SECTION] Scene data

TEST_F(BrideMakeOverTest, TheSceneDataCheckNamesShortArraysAndIdsBeyondThem) {
    Begin();
    EXPECT_TRUE(level->SceneDataProblems({}).empty());
    // One bad necklace remains, so 0 is its last valid id. This causes two separate reports: the
    // unequal lengths of the pair, and the Negative pickup below that carries item 1.
    level->Necklaces_Bad.pop_back();
    Obj* pair = AddChoice(0.1f, ObjectType::Negative, 80);
    auto* p = pair->GetComponent<PickUp>();
    p->levelType = LevelType::BrideMakeOver;
    p->brideMakeOverPickUpType = K::Necklace;
    p->currentItemID = 1;
    p->negativeVariations[0].itemID = 1;
    Obj* ring = AddChoice(0.1f, ObjectType::Positive, 81);
    auto* r = ring->GetComponent<PickUp>();
    r->levelType = LevelType::BrideMakeOver;
    r->brideMakeOverPickUpType = K::Ring;
    r->currentItemID = 4;
    Obj* shower = AddChoice(0.1f, ObjectType::Positive, 82);
    shower->GetComponent<PickUp>()->levelType = LevelType::BrideMakeOver;
    shower->GetComponent<PickUp>()->brideMakeOverPickUpType = K::Shower;
    shower->GetComponent<PickUp>()->currentItemID = 9; // a shower indexes nothing
    stageObj->SetActive(true);
    const std::vector<std::string> problems = level->SceneDataProblems({p, r, shower->GetComponent<PickUp>()});
    const char* expected[] = {"Necklaces_Good has 2 entries and Necklaces_Bad 1",
                              "Necklaces_Bad has 1 entries; the pickup 'ChoicePickup' carries item 1",
                              "Rings has 4 entries; the pickup 'ChoicePickup' carries item 4",
                              "LevelFinishAnim must be saved inactive"};
    for (const char* e : expected) {
        SCOPED_TRACE(e);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& line) { return line.find(e) != std::string::npos; }));
    }
    // The search above accepts any order and extra text around the phrases. The exact count is
    // what rules out further reports, such as one for the shower's item 9.
    EXPECT_EQ(problems.size(), std::size(expected));
}

} // namespace
} // namespace game::test
