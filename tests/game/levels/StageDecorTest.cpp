// The stage-decor level built in code: what each pickup kind decorates or changes, how rows fill,
// the finish that stores the meter once and hands the ending to the wedding stage, the log lines
// of item ids outside the scene arrays, and the scene-data check.

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderers.h"
#include "game/interaction/PickUp.h"
#include "game/levels/bridestage/BrideMakeOverFinishController.h"
#include "game/levels/stagedecor/StageDecorInteraction.h"
#include "game/movement/PlayerController.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Obj = engine::SceneObject;
using K = StageDecorPickUpType;

// Builds a small stage-decor level in the active scene and gives the tests the means to play it. A
// test places a pickup, lets a frame pass, walks the player to it, then reads the result from the
// meter, the children of the anchors, the render settings or the floor's material. The scene, the
// player and the meter come from the base fixture, and pickups change them one after another, so
// the order of pickups within a test matters.
class StageDecorTest : public LevelSceneFixture {
  protected:
    // The level's arrays, groups and scenery are filled before the two frames at the end, so the
    // level's first frames already find them in place.
    StageDecorTest() {
        engine::Scene& s = Active();
        env = s.CreateObject("Environment")->AddComponent<engine::RenderSettings>();
        level = player->AddComponent<StageDecorInteraction>();
        prototypes = s.CreateObject("Prototypes");
        // The originals hang under a parent that is off, so they don't appear in the scene
        // themselves. Copies are told apart by name: "Chair1" under an anchor means chair item 1
        // was placed there.
        prototypes->SetActive(false);
        level->chairsMain = Group("ChairsMain", 4, level->chairsPos);
        level->tressMain = Group("TreesMain", 2, level->treesPos);
        level->flowerMain = Group("FlowersMain", 2, level->flowersPos);
        level->sparksMain = Group("SparksMain", 2, level->sparksPos);
        for (const char* kind : {"Chair", "Tree", "Flower", "Spark", "Rug"}) {
            // The list is bound by reference so the loop below fills the level's own field. The
            // last branch takes whatever is left, so a kind added to the loop without its own
            // branch would land in rugPrefab.
            ObjRefs& list = std::string(kind) == "Chair"    ? level->chairsPrefab
                            : std::string(kind) == "Tree"   ? level->tressPrefab
                            : std::string(kind) == "Flower" ? level->flowersPrefab
                            : std::string(kind) == "Spark"  ? level->sparksPrefab
                                                            : level->rugPrefab;
            // Two originals per kind make items 0 and 1 valid and 2 the first id out of range,
            // which the error lines further down depend on.
            for (int i = 0; i < 2; ++i) list.push_back(s.CreateObject(kind + std::to_string(i), prototypes));
        }
        track = s.CreateObject("Track");
        // The track is moved off the origin so that local and world z differ; with the track at 0,
        // a rug placed in the wrong frame would still pass.
        track->SetPosition({0, 0, 10});
        Obj* rugAnchor = s.CreateObject("RugAnchor", track);
        rugAnchor->SetActive(false);
        level->rugsPos = {rugAnchor};
        Obj* floor = s.CreateObject("Floor");
        floorMesh = floor->AddComponent<engine::MeshRenderer>();
        level->platform = floor;
        level->platformMats = {Mat(0xFFFFFF), Mat(0x6D4C41)};
        // Three entries each, against two floor materials and two prefabs per kind. Red in the sky
        // and green in the fog rise by 0.1 per item, so comparing colours shows which item was
        // applied.
        for (int i = 0; i < 3; ++i) {
            level->dayTimeObjects.push_back(s.CreateObject("DayTime" + std::to_string(i)));
            level->weathers.push_back(s.CreateObject("Weather" + std::to_string(i)));
            engine::SkyMaterial sky;
            sky.skyColor = engine::Color{0.1f * i, 0.2f, 0.3f, 1};
            level->skyboxes.push_back(sky);
            level->fogColors.push_back(engine::Color{0.3f, 0.1f * i, 0.2f, 1});
        }
        level->fireworks = s.CreateObject("Fireworks");
        level->fireworks->SetActive(false);
        Frames(2);
    }

    static engine::Material Mat(uint32_t hex) {
        engine::Material m;
        m.color = engine::Color::FromHex(hex);
        return m;
    }

    /// A decoration group, off, at z 5 (its offset from the pickup), with `n` anchors 1 apart.
    Obj* Group(const std::string& name, int n, ObjRefs& anchors) {
        Obj* g = Active().CreateObject(name);
        g->SetPosition({0, 0, 5});
        g->SetActive(false);
        for (int i = 0; i < n; ++i) {
            Obj* a = Active().CreateObject(name + "Anchor" + std::to_string(i), g);
            // Anchors are placed relative to the group and move with it: after a pickup at z 20
            // takes the group from 5 to 25, anchor 3 stands at 28.
            a->SetLocalPosition({0, 0, static_cast<float>(i)});
            anchors.push_back(a);
        }
        return g;
    }

    /// A choice pickup of `kind` with item `id` at world z, tagged and walked through.
    Obj* Pickup(K kind, int id, float z, float delta = 0.1f) {
        // The sign of the delta picks the pickup's type, and zero counts as positive.
        Obj* o = AddChoice(delta, delta >= 0 ? ObjectType::Positive : ObjectType::Negative, z);
        auto* p = o->GetComponent<PickUp>();
        p->levelType = LevelType::StageDecor;
        p->stageDecorPickUpType = kind;
        // Both variations get the id, so it holds whichever side the pickup uses.
        p->positiveVariations[0].itemID = id;
        p->negativeVariations[0].itemID = id;
        return o;
    }
    // Places a pickup and walks through it. The tests pass rising z values, since the player moves
    // forward along the track. A failed assertion here leaves this helper but not the calling
    // test, which goes on with its next line.
    void Take(K kind, int id, float z, float delta = 0.1f) {
        Obj* o = Pickup(kind, id, z, delta);
        Frames(1); // the pickup's first frame chooses its look and id
        WalkTo(z);
        ASSERT_FALSE(o->ActiveSelf()) << "the pickup at z " << z << " was taken";
    }

    /// Names of what sits under each anchor, in anchor order ("" for an empty one).
    static std::vector<std::string> Contents(const ObjRefs& anchors) {
        std::vector<std::string> out;
        for (const ObjRef& a : anchors) {
            std::string names;
            // Names are joined in child order, so "Rug1,Rug0" shows both how many copies an anchor
            // holds and which came first.
            for (const auto& c : a->Children()) names += (names.empty() ? "" : ",") + c->name;
            out.push_back(names);
        }
        return out;
    }

    // These pointers don't own anything; the scene holds the objects and components.
    engine::RenderSettings* env = nullptr;
    StageDecorInteraction* level = nullptr;
    Obj* prototypes = nullptr;
    Obj* track = nullptr;
    engine::MeshRenderer* floorMesh = nullptr;
};

TEST_F(StageDecorTest, TheRunStartsWithTheStageMeterAtPointFour) {
    EXPECT_NEAR(Meter(), StageDecorInteraction::kStartMeter, 1e-5f);
    EXPECT_FALSE(level->ChairsOncePick || level->TreesOncePick || level->FlowersOncePick);
}

TEST_F(StageDecorTest, ChairsTreesAndFlowersComeOncePerRunFromTheFirstPickupOfTheirKind) {
    // The first pickup of each kind carries item 1.
    const struct {
        // The anchors are copied as references to the same scene objects, so copies placed later
        // are still seen through them.
        K kind;
        ObjRef main;
        ObjRefs anchors;
        std::string copy;
    } cases[] = {{K::Chairs, level->chairsMain, level->chairsPos, "Chair1"},
                 {K::Trees, level->tressMain, level->treesPos, "Tree1"},
                 {K::Flowers, level->flowerMain, level->flowersPos, "Flower1"}};
    float z = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        Take(c.kind, 1, z);
        // Long enough for the longest row: four anchors need two single frames and one 0.1 s
        // pause.
        Seconds(1.0);
        EXPECT_TRUE(c.main->ActiveSelf());
        EXPECT_NEAR(c.main->Position().z, 5 + z, 1e-4f) << "its offset plus the pickup's z";
        for (const std::string& names : Contents(c.anchors)) EXPECT_EQ(names, c.copy);

        // A second pickup of the kind with the other item only moves the meter.
        const float before = Meter();
        // The other item is used on purpose: a second filling would show as "Chair1,Chair0" and a
        // replacement as "Chair0".
        Take(c.kind, 0, z + 10);
        Seconds(1.0);
        EXPECT_NEAR(Meter(), before + 0.1f, 1e-5f);
        EXPECT_NEAR(c.main->Position().z, 5 + z, 1e-4f) << "not moved again";
        for (const std::string& names : Contents(c.anchors)) EXPECT_EQ(names, c.copy) << "the first row stays alone";
        // Kinds start at z 20, 50 and 80, with their second pickups 10 further on, so the groups
        // are expected at 25, 55 and 85.
        z += 30;
    }
    EXPECT_TRUE(level->ChairsOncePick && level->TreesOncePick && level->FlowersOncePick);
}

// Sparks have no once-per-run flag. The group's z goes from 5 to 25 and then to 85, because the
// pickup's z is added to where the group already stands.
TEST_F(StageDecorTest, TwoSparksPickupsMoveTheGroupTwiceAndFillItsRowTwice) {
    Take(K::Sparks, 0, 20);
    Seconds(0.5);
    EXPECT_NEAR(level->sparksMain->Position().z, 5 + 20, 1e-4f);
    Take(K::Sparks, 1, 60);
    Seconds(0.5);
    EXPECT_NEAR(level->sparksMain->Position().z, 5 + 20 + 60, 1e-4f) << "each pickup adds its z again";
    EXPECT_EQ(Contents(level->sparksPos), (std::vector<std::string>{"Spark0,Spark1", "Spark0,Spark1"}));
}

TEST_F(StageDecorTest, EveryRugPickupLaysARugJustAheadOfItself) {
    // The track sits at z 10: the anchor's local z is the pickup's z in the track's frame, plus 2.
    Take(K::Rugs, 1, 30);
    Obj* anchor = level->rugsPos[0].Get();
    EXPECT_TRUE(anchor->ActiveSelf());
    EXPECT_NEAR(anchor->LocalPosition().z, 30 - 10 + 2, 1e-4f);
    EXPECT_NEAR(anchor->Position().z, 32, 1e-4f);
    EXPECT_EQ(Contents(level->rugsPos), (std::vector<std::string>{"Rug1"}));
    Take(K::Rugs, 0, 50);
    // The same anchor moves on, to local z 50 - 10 + 2 = 42, and the first rug goes with it as its
    // child.
    EXPECT_NEAR(anchor->Position().z, 52, 1e-4f);
    EXPECT_EQ(Contents(level->rugsPos), (std::vector<std::string>{"Rug1,Rug0"}));
}

TEST_F(StageDecorTest, ARowFillsInPairsANextFrameThenATenthOfASecondApart) {
    // Five anchors: copy 1, next frame copy 2, 0.1 s later copy 3, next frame copy 4, 0.1 s later 5.
    ObjRefs five;
    Obj* g = Active().CreateObject("Five");
    for (int i = 0; i < 5; ++i) five.push_back(Active().CreateObject("A" + std::to_string(i), g));
    auto filled = [&] {
        int n = 0;
        for (const ObjRef& a : five) n += a->Children().empty() ? 0 : 1;
        return n;
    };
    // This pickup is far ahead and never walked to. It is made the current one by hand, so the row
    // can be started directly with a list of five anchors.
    Obj* p = Pickup(K::Chairs, 0, 200);
    Frames(1);
    level->currentPickUp = p->GetComponent<PickUp>();
    // The sequence runs up to its first wait inside this call, which is why one copy is there
    // before a frame has passed.
    level->StartSequence(level->OneByOneAnimationChairs(five));
    EXPECT_EQ(filled(), 1) << "the first copy at once";
    // The game time at which each further copy appears.
    std::vector<double> at{engine::Time::GameTime()};
    // The limit of 60 frames turns a stalled row into a failed size check instead of an endless
    // loop.
    for (int frame = 0; frame < 60 && filled() < 5; ++frame) {
        const int before = filled();
        Frames(1);
        if (filled() != before) {
            EXPECT_EQ(filled(), before + 1) << "one copy at a time";
            at.push_back(engine::Time::GameTime());
        }
    }
    ASSERT_EQ(at.size(), 5u);
    const double frame = rt.Config().frameTime;
    const double expected[] = {frame, StageDecorInteraction::kPairWait, frame, StageDecorInteraction::kPairWait};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(at[i + 1] - at[i], expected[i], frame * 1.01) << "between copy " << i + 1 << " and " << i + 2;
    // The tolerance above accepts a one-frame gap that takes two frames, so this check keeps the
    // pause clearly apart from a frame step.
    EXPECT_GT(at[2] - at[1], 3 * frame) << "the pause between pairs is longer than a frame";
}

TEST_F(StageDecorTest, SceneChangesTakeTheLatestPickup) {
    // Item 2 comes first and item 1 second, so the later checks fail if the first choice stays or
    // if the highest item wins.
    Take(K::Skybox, 2, 20);
    EXPECT_EQ(env->skyColor, level->skyboxes[2].skyColor);
    EXPECT_EQ(env->fogColor, level->fogColors[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level->dayTimeObjects[static_cast<size_t>(i)]->ActiveSelf(), i == 2);
    Take(K::Skybox, 1, 30);
    EXPECT_EQ(env->skyColor, level->skyboxes[1].skyColor);
    EXPECT_EQ(env->fogColor, level->fogColors[1]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level->dayTimeObjects[static_cast<size_t>(i)]->ActiveSelf(), i == 1);

    Take(K::Weather, 2, 40);
    // Going back to item 0 shows that the weather of item 2 is switched off again.
    Take(K::Weather, 0, 50);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level->weathers[static_cast<size_t>(i)]->ActiveSelf(), i == 0);

    Take(K::Trees, 1, 60);
    EXPECT_EQ(floorMesh->GetMaterial(0).color, level->platformMats[1].color) << "the stage floor follows the trees";

    EXPECT_FALSE(level->fireworks->ActiveSelf());
    Take(K::Fireworks, 0, 70);
    EXPECT_TRUE(level->fireworks->ActiveSelf());
}

TEST_F(StageDecorTest, AnItemIdOutsideAnArrayLogsTheFieldAndSkipsOnlyThatStep) {
    // A sky pickup whose id has a sky and a fog colour but no day-time scenery: the sky and fog
    // change, the scenery stays, one line names the short field.
    level->dayTimeObjects.pop_back();
    // Switched on explicitly, so that finding it on after the pickup shows the scenery step was
    // skipped as a whole and didn't turn the other objects off.
    level->dayTimeObjects[0]->SetActive(true);
    // The expected line is registered before the pickup that logs it.
    engine::test::ExpectErrorLine("StageDecorInteraction.dayTimeObjects: no item 2 (it has 2)");
    Take(K::Skybox, 2, 20, 0.05f);
    EXPECT_EQ(env->skyColor, level->skyboxes[2].skyColor);
    EXPECT_EQ(env->fogColor, level->fogColors[2]);
    EXPECT_TRUE(level->dayTimeObjects[0]->ActiveSelf()) << "the scenery was left alone";

    // The ids cover the first index past the end (3 of 3, 2 of 2), ids further out (5, 9) and one
    // below zero (-1).
    struct Case {
        K kind;
        int id;
        const char* line;
    } cases[] = {{K::Weather, 3, "StageDecorInteraction.weathers: no item 3 (it has 3)"},
                 {K::Rugs, 2, "StageDecorInteraction.rugPrefab: no item 2 (it has 2)"},
                 {K::Chairs, 5, "StageDecorInteraction.chairsPrefab: no item 5 (it has 2)"},
                 {K::Trees, 2, "StageDecorInteraction.tressPrefab: no item 2 (it has 2)"},
                 {K::Flowers, -1, "StageDecorInteraction.flowersPrefab: no item -1 (it has 2)"},
                 {K::Sparks, 9, "StageDecorInteraction.sparksPrefab: no item 9 (it has 2)"}};
    float z = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::test::ExpectErrorLine(c.line);
        // A trees pickup indexes two arrays, the trees and the floor materials, and each logs its
        // own line.
        if (c.kind == K::Trees) engine::test::ExpectErrorLine("StageDecorInteraction.platformMats: no item 2 (it has 2)");
        const float before = Meter();
        Take(c.kind, c.id, z, 0.05f);
        // Gives a row time to fill, so that copies placed late would be caught by the checks after
        // the loop.
        Seconds(0.3);
        EXPECT_NEAR(Meter(), before + 0.05f, 1e-5f) << "the meter still moves";
        z += 10;
    }
    for (const ObjRefs* row : {&level->chairsPos, &level->treesPos, &level->flowersPos, &level->sparksPos})
        for (const std::string& names : Contents(*row)) EXPECT_EQ(names, "");
    EXPECT_TRUE(level->rugsPos[0]->Children().empty());
    // A trees id beyond the floor materials too: the floor keeps its colour.
    EXPECT_EQ(floorMesh->GetMaterial(0).color, engine::Color::White());
}

// Adds the ending stage to the level. The stage starts off, so finding it on shows that the finish
// line switched it on. The threshold of 0.6 lies between the two results the tests play for: 0.4 +
// 0.3 = 0.7 is happy, 0.4 - 0.3 = 0.1 is not.
class StageDecorFinishTest : public StageDecorTest {
  protected:
    StageDecorFinishTest() {
        stage = Active().CreateObject("Stage");
        stage->SetActive(false);
        finishController = stage->AddComponent<BrideMakeOverFinishController>();
        level->LevelFinishAnim = stage;
        pc->happyEndThreshold = 0.6f;
    }
    Obj* stage = nullptr;
    BrideMakeOverFinishController* finishController = nullptr;
};

TEST_F(StageDecorFinishTest, TheFinishStoresTheMeterOnceAndTheStageJudgesThatValue) {
    engine::test::AllowErrorLine("BrideMakeOverFinishController"); // a bare stage: no camera, no actions
    Take(K::Chairs, 0, 20, 0.3f); // 0.7
    Obj* line = AddTrigger("Finish", 40);
    WalkTo(40);
    EXPECT_FALSE(line->ActiveSelf());
    EXPECT_NEAR(PlayerController::playerProgressValue, 0.7f, 1e-5f);
    EXPECT_TRUE(level->finishReached);
    EXPECT_TRUE(stage->ActiveSelf());
    Frames(2);
    // Asserted first, because happyEnd says nothing until the stage has judged the stored value.
    ASSERT_TRUE(finishController->IsJudged());
    EXPECT_TRUE(finishController->happyEnd);

    // Past the finish the meter may still move (a stray pickup, a second finish trigger): the
    // stored value and the judged ending stay.
    Obj* stray = Pickup(K::Flowers, 0, 50, -0.5f);
    Frames(1);
    WalkTo(50);
    EXPECT_TRUE(stray->ActiveSelf()) << "pickups past the finish are not taken";
    EXPECT_NEAR(Meter(), 0.7f, 1e-5f);
    Obj* again = AddTrigger("Finish", 60);
    WalkTo(60);
    EXPECT_TRUE(again->ActiveSelf()) << "a second finish line is not taken";
    EXPECT_NEAR(PlayerController::playerProgressValue, 0.7f, 1e-5f);
    EXPECT_TRUE(finishController->happyEnd);
    EXPECT_FALSE(level->FlowersOncePick) << "no decoration after the finish";
}

TEST_F(StageDecorFinishTest, StageStopStopsTheRunnerAndStartsTheEndingOnce) {
    engine::test::AllowErrorLine("BrideMakeOverFinishController");
    Obj* early = AddTrigger("StageStop", 10);
    WalkTo(10);
    EXPECT_TRUE(early->ActiveSelf()) << "a stage stop before the finish line is no stage";

    Take(K::Chairs, 0, 20, -0.3f); // 0.1: the unhappy ending
    AddTrigger("Finish", 30);
    WalkTo(30);
    Obj* stop = AddTrigger("StageStop", 40);
    Obj* stop2 = AddTrigger("StageStop", 45);
    WalkTo(40);
    EXPECT_FALSE(stop->ActiveSelf());
    EXPECT_FALSE(finishController->happyEnd);
    // The first stop after the finish starts the ending's sequence; the second, at z 45, is
    // switched off as well.
    EXPECT_TRUE(finishController->IsSequenceRunning("FinishInteraction"));
    WalkTo(45);
    EXPECT_FALSE(stop2->ActiveSelf());
    EXPECT_TRUE(level->HasFailed());
}

// The pickups are handed straight to the check: nobody walks to them and no frame runs, so it
// works on the pickups as placed.
TEST_F(StageDecorTest, TheSceneCheckNamesEveryFieldAPlacedPickupCannotIndex) {
    std::vector<const PickUp*> pickups;
    auto add = [&](K kind, int id) {
        Obj* o = Pickup(kind, id, 500);
        pickups.push_back(o->GetComponent<PickUp>());
    };
    add(K::Chairs, 1);
    add(K::Skybox, 2);
    add(K::Fireworks, 7); // fireworks index nothing
    // The arrays still suffice for the items listed, so the missing finish controller must be the
    // single problem reported.
    level->LevelFinishAnim = Active().CreateObject("NotAStage");
    level->LevelFinishAnim->SetActive(false);
    EXPECT_EQ(level->SceneDataProblems(pickups),
              std::vector<std::string>{"StageDecorInteraction.LevelFinishAnim has no BrideMakeOverFinishController"});

    // Three more faults: one chair left for item 1, two fog colours for item 2, and no rug anchor.
    // The last is reported although the list holds no rug pickup.
    level->chairsPrefab.pop_back();
    level->fogColors.resize(2);
    level->rugsPos.clear();
    const auto problems = level->SceneDataProblems(pickups);
    auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("chairsPrefab has 1 entries; the pickup 'ChoicePickup' carries item 1"));
    EXPECT_TRUE(has("fogColors has 2 entries; the pickup 'ChoicePickup' carries item 2"));
    EXPECT_TRUE(has("rugsPos is empty"));
    EXPECT_FALSE(has("skyboxes")) << "three skies for item 2 are enough";
    // The three new problems plus the finish stage, which is still wrong from above; the exact
    // count rules out extra reports, such as one for the fireworks id 7.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
}

} // namespace
} // namespace game::test
