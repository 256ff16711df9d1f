// The career level as shipped: its scene data meets what the controller and the career pickups
// index, and the rules played on the loaded level: the first choice fixes the career and its prop
// without moving the meter, later career pickups turn good or bad, the props follow the threshold,
// the finish climbs or fails once, and the first play of variant 0 lowers the threshold once.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/career/CareerChoicePickUp.h"
#include "game/services/ABTestController.h"
#include "game/levels/career/CareerInteraction.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "tests/game/levels/BabyRaiseFixture.h"
#include "tests/game/levels/ShippedLevelFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"
#include "tests/support/TestLog.h"

#include <algorithm>
#include <set>

namespace game::test {
namespace {

// Both halves of these tests use this number, the data check to open the scene file and the play
// fixture to load the level, so they look at the same scene.
constexpr int kSceneNumber = 6;

// [SECTION] Scene data

TEST(CareerSceneData, TheShippedLevelMeetsWhatItsCodeIndexes) {
    // A load error has to end the test at once, since the checks below dereference whatever the
    // loader built. Problems found later are mostly reported with ADD_FAILURE or EXPECT, which
    // carry on, so one run lists as many of them as it can.
    ShippedSceneFile f("level_career.json", "Level_Career", kSceneNumber);
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;

    auto levels = AllIn<CareerInteraction>(*scene);
    ASSERT_EQ(levels.size(), 1u);
    const CareerInteraction& career = *levels[0];
    for (const std::string& p : career.SceneDataProblems(PickupsIn(*scene))) ADD_FAILURE() << p;
    for (const CareerChoicePickUp* c : AllIn<CareerChoicePickUp>(*scene))
        for (const std::string& p : c->SceneDataProblems()) ADD_FAILURE() << p;
    auto stairs = AllIn<StairGrowUpController>(*scene);
    ASSERT_EQ(stairs.size(), 1u);
    for (const std::string& p : stairs[0]->SceneDataProblems()) ADD_FAILURE() << p;
    EXPECT_TRUE(stairs[0]->RunnerWalksOnAtStart) << "the runner walks on as the climb begins";
    // The size is asserted before the list is indexed. Two is also what the gates further down
    // need, because their item ids 0 and 1 index this list and the grown-up one.
    ASSERT_EQ(career.playerProps.size(), 2u);
    // The running child's props are on the first stage of the climb, the grown-up's on the last.
    EXPECT_TRUE(career.playerProps[0]->IsChildOf(*stairs[0]->StairGrownUps[0].Get()));
    EXPECT_TRUE(career.playerPropsGrowUpKid[1]->IsChildOf(*stairs[0]->StairGrownUps[3].Get()));

    auto pcs = AllIn<PlayerController>(*scene);
    ASSERT_EQ(pcs.size(), 1u);
    const float threshold = pcs[0]->happyEndThreshold;
    // Under level flow 2 the first play swaps the scene's threshold for this constant. The play
    // tests expect 0.5 in the scene and 0.4 after the swap; with equal values the swap could not
    // be told from doing nothing.
    EXPECT_NE(threshold, CareerInteraction::kEasyThresholdFlow2) << "the harder first play would show no change";
    engine::Animator* anim = pcs[0]->playerAnimator.Get();
    ASSERT_NE(anim, nullptr);
    // The animator names its controller by a string, so a misspelt name or parameter would show up
    // only while playing. FindParameter gives an index, hence the check for 0 or more. The failed
    // finish sets exactly this bool.
    auto controller = engine::AnimationLibrary::Fallback().Controller(anim->controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(controller->FindParameter("BabyFail"), 0);

    // Every variant opens with one gate per career (the nearest choice pickups, each choosing its
    // own career with its prop as item id); its later career pickups can reach the threshold and
    // every later choice pickup belongs to a career; each variant is longer than the one before.
    auto managers = AllIn<LevelManager>(*scene);
    ASSERT_EQ(managers.size(), 1u);
    ASSERT_GE(managers[0]->LevelVarients.size(), 3u);
    int previousRows = 0;
    // Larger than any start position in the level, so the first variant passes the comparison and
    // each later one must start at a strictly smaller z, which means farther back on the track.
    float previousStart = 1e9f;
    for (size_t v = 0; v < managers[0]->LevelVarients.size(); ++v) {
        SCOPED_TRACE(v);
        const LevelVarient& variant = managers[0]->LevelVarients[v];
        ASSERT_NE(variant.levelInteractables.Get(), nullptr);
        const float start = variant.playerPosition->Position().z;
        EXPECT_LT(start, previousStart);
        previousStart = start;
        std::vector<const PickUp*> choices;
        for (const PickUp* p : variant.levelInteractables->GetComponentsInChildren<PickUp>(true)) {
            EXPECT_EQ(p->GetObject().tag, "ChoicePickup");
            EXPECT_EQ(p->levelType, LevelType::Career);
            choices.push_back(p);
        }
        // Hierarchy order says nothing about track order. After sorting by z, indices 0 and 1 are
        // the pickups the runner reaches first, and the checks below treat exactly those two as
        // the gates.
        std::sort(choices.begin(), choices.end(),
                  [](const PickUp* a, const PickUp* b) { return a->GetObject().Position().z < b->GetObject().Position().z; });
        ASSERT_GE(choices.size(), 2u);
        std::set<CareerPickUps> gates;
        for (int i : {0, 1}) {
            const PickUp& gate = *choices[static_cast<size_t>(i)];
            EXPECT_EQ(gate.GetComponent<CareerChoicePickUp>(), nullptr) << gate.GetObject().Path();
            ASSERT_EQ(gate.positiveVariations.size(), 1u);
            // The item id of a gate becomes the index of the career's prop, so Option1 must carry
            // 0 and Option2 must carry 1. Swapped ids would still load and would show the wrong
            // prop.
            EXPECT_EQ(gate.positiveVariations[0].itemID, gate.careerPickUpType == CareerPickUps::Option1 ? 0 : 1);
            EXPECT_EQ(gate.positiveVariations[0].progressValue, 0) << "a second gate taken moves nothing";
            gates.insert(gate.careerPickUpType);
        }
        // A set drops duplicates, so two gates for the same career would leave one entry and fail
        // here, while the order of the two gates along the track does not matter.
        EXPECT_EQ(gates, (std::set<CareerPickUps>{CareerPickUps::Option1, CareerPickUps::Option2}));
        // Later pickups are counted by distinct z, so two standing side by side make one row. The
        // comparison is exact: pickups meant as one row must share the very same z, or they count
        // as two.
        std::set<float> rows;
        for (size_t i = 2; i < choices.size(); ++i) {
            const auto* pick = choices[i]->GetComponent<CareerChoicePickUp>();
            ASSERT_NE(pick, nullptr) << choices[i]->GetObject().Path();
            // The two enums are offset by one: value 0 of thisCareerPick belongs with value 1 of
            // careerPickUpType. Adding an enumerator to one of them without the other breaks this
            // pairing.
            EXPECT_EQ(static_cast<int>(pick->thisCareerPick) + 1, static_cast<int>(choices[i]->careerPickUpType));
            rows.insert(choices[i]->GetObject().Position().z);
        }
        // Taking one matching pickup from each row must be enough to win. With a match worth 0.1
        // and a threshold of 0.5, for example, five rows are the least that passes.
        EXPECT_GE(static_cast<float>(rows.size()) * CareerInteraction::kMatchValue, threshold);
        EXPECT_GT(static_cast<int>(rows.size()), previousRows);
        previousRows = static_cast<int>(rows.size());
    }
}

// Builds a small broken scene by hand, one defect per expected message: two props against one
// grown-up prop, a ball left active, a grown-up ball left unset, and a choice pickup with one look
// active and the other missing.
TEST(CareerSceneData, AShortPropArrayAndLooksSavedActiveAreReported) {
    engine::Runtime rt;
    engine::Scene& s = rt.Scenes().ActiveScene();
    engine::SceneObject* root = s.CreateObject("Player");
    auto* career = root->AddComponent<CareerInteraction>();
    for (const char* name : {"Kit0", "Kit1", "GrownKit0"}) {
        engine::SceneObject* kit = s.CreateObject(name, root);
        kit->SetActive(false);
        (std::string(name).starts_with("Grown") ? career->playerPropsGrowUpKid : career->playerProps).push_back(kit);
    }
    career->football = s.CreateObject("Ball", root); // saved active
    engine::SceneObject* choice = s.CreateObject("Choice");
    auto* pickup = choice->AddComponent<PickUp>();
    pickup->levelType = LevelType::Career;
    pickup->careerPickUpType = CareerPickUps::Option2;
    // Item 1 is a valid index into the two playerProps but lies past the end of
    // playerPropsGrowUpKid, whose single entry is index 0.
    pickup->positiveVariations = {GameobjectsData{1, {}, 0}};
    auto* pick = choice->AddComponent<CareerChoicePickUp>();
    pick->positive = s.CreateObject("Good", choice); // saved active
    const auto problems = career->SceneDataProblems({pickup});
    // Matches on a part of the text, so a message may say more around the quoted words and may
    // stand anywhere in the list.
    auto has = [&](const std::vector<std::string>& list, const std::string& text) {
        return std::any_of(list.begin(), list.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has(problems, "playerPropsGrowUpKid has 1 entries, playerProps 2"));
    EXPECT_TRUE(has(problems, "football must be saved inactive"));
    EXPECT_TRUE(has(problems, "footballGrowUpKid is not set"));
    EXPECT_TRUE(has(problems, "carries item 1")) << "item 1 has no grown-up prop";
    const auto pickProblems = pick->SceneDataProblems();
    EXPECT_TRUE(has(pickProblems, "positive must be saved inactive"));
    EXPECT_TRUE(has(pickProblems, "negative is not set"));
}

// [SECTION] Playing the shipped level

class CareerPlayTest : public ShippedLevelFixture {
  protected:
    /// Variant `variant` where the catalogue of the saved level flow puts it.
    void OpenLevel(int variant = 0) {
        PlayShippedLevel(kSceneNumber, variant);
        // An ASSERT inside a called function leaves that function alone, not its caller. Without
        // this check a failed load would run on into the lines below and use a level that is not
        // there.
        if (HasFatalFailure()) return;
        entry = catalogueEntry;
        career = CareerInteraction::Instance();
        stairs = StairGrowUpController::Instance();
        ASSERT_NE(career, nullptr);
        ASSERT_EQ(CareerInteraction::instance.Get(), career);
        ASSERT_NE(stairs, nullptr);
    }

    // Looks under the interactables of the opened variant. A missing name is reported with EXPECT
    // because ASSERT needs a function returning void; Touch then stops on the null, whereas
    // PickUpOf needs a name that exists.
    engine::SceneObject* Named(const std::string& name) const {
        engine::SceneObject* o = interactables->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    PickUp& PickUpOf(const std::string& name) const { return *Named(name)->GetComponent<PickUp>(); }
    void Touch(const std::string& name) const { Touch(Named(name)); }
    // Hands the contact straight to the level component with no physics step. The result is there
    // as soon as the call returns, and an object can be touched wherever it stands, even after it
    // was taken and hidden.
    void Touch(engine::SceneObject* o) const {
        ASSERT_NE(o, nullptr);
        career->OnTriggerEnter(*o->GetComponent<engine::Collider>());
    }
    // An unset reference counts as inactive. ActiveSelf reads the object's own flag, so a grown-up
    // prop counts as shown even if the stage of the stairs that holds it is off.
    bool Active(const engine::Ref<engine::SceneObject>& o) const { return o.Get() && o->ActiveSelf(); }
    // The entry counts from 0 and the event name from 1, so entry 5 reports as Failed_Level_6.
    std::string FailedEvent() const { return "Failed_Level_" + std::to_string(entry + 1); }

    int entry = 0;
    CareerInteraction* career = nullptr;
    StairGrowUpController* stairs = nullptr;
};

TEST_F(CareerPlayTest, TheFirstChoiceFixesTheCareerAndItsPropWithoutMovingTheMeter) {
    struct Case {
        const char* first;
        game::career chosen;
        int prop;
        const char* good; // a later pickup of the chosen career, and one of the other
        const char* bad;
    };
    const Case cases[] = {
        {"Choice_Footballer", game::career::Option1, 0, "Row1_Football", "Row1_Doctor"},
        {"Choice_Doctor", game::career::Option2, 1, "Row2_Doctor", "Row2_Football"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The choice can be made once per run, so each case loads the level again.
        OpenLevel();
        int raised = 0;
        engine::Connection counted = CareerInteraction::OnCareerPicked.Connect([&] { ++raised; });
        // The shipped gates carry 0, which would leave the meter at 0 whatever the code did. With
        // 0.3 in place, a meter still at 0 proves that the first choice's value is ignored.
        PickUpOf(c.first).currentProgressValue = 0.3f; // even a first choice with a value
        Touch(c.first);
        EXPECT_TRUE(career->_once);
        EXPECT_EQ(career->careerChoosed, c.chosen);
        EXPECT_EQ(career->propID, c.prop);
        EXPECT_EQ(raised, 1);
        EXPECT_FLOAT_EQ(CareerInteraction::MeterValue(), 0);
        EXPECT_FALSE(Named(c.first)->ActiveSelf());

        // Every enabled career pickup took its side: good for the chosen career, bad for the other.
        for (auto* pick : interactables->GetComponentsInChildren<CareerChoicePickUp>(true)) {
            SCOPED_TRACE(pick->GetObject().Path());
            // Matches is the yardstick for both careers: a matching pickup must end at 0.1 with
            // its positive look, any other at -0.1 with its negative look, and MeaningOf must
            // agree with that sign.
            const bool match = pick->Matches(c.chosen);
            EXPECT_FLOAT_EQ(pick->GetComponent<PickUp>()->currentProgressValue, match ? 0.1f : -0.1f);
            EXPECT_EQ(pick->positive->ActiveSelf(), match);
            EXPECT_EQ(pick->negative->ActiveSelf(), !match);
            EXPECT_EQ(career->MeaningOf(pick->GetObject()), match ? PickupMeaning::Good : PickupMeaning::Bad);
        }
        Touch(c.good);
        // Had this contact counted, the meter would stand at 0.2. The bad pickup afterwards takes
        // 0.1 away, which brings the meter back to 0.
        Touch(c.good); // taken already: the second contact of the same step changes nothing
        EXPECT_NEAR(CareerInteraction::MeterValue(), 0.1f, 1e-4f);
        Touch(c.bad);
        EXPECT_NEAR(CareerInteraction::MeterValue(), 0.0f, 1e-4f);
        EXPECT_EQ(raised, 1) << "chosen once";
    }
}

TEST_F(CareerPlayTest, BeforeTheChoiceAnyCareerIsGoodToTakeAndAPickupOffAtTheChoiceKeepsItsLook) {
    OpenLevel();
    EXPECT_EQ(career->MeaningOf(*Named("Choice_Doctor")), PickupMeaning::Good);
    EXPECT_EQ(career->MeaningOf(*Named("Row3_Football")), PickupMeaning::Good);
    engine::SceneObject* off = Named("Row3_Doctor");
    // Off during the choice and on again after it. As a doctor pickup in a footballer's run it
    // would have turned to -0.1 with its negative look, so the 0.1 and the two hidden looks show
    // that switching it on does not make up for the missed choice.
    off->SetActive(false);
    Touch("Choice_Footballer");
    off->SetActive(true);
    auto* pick = off->GetComponent<CareerChoicePickUp>();
    EXPECT_FLOAT_EQ(off->GetComponent<PickUp>()->currentProgressValue, 0.1f) << "its spawned value";
    EXPECT_FALSE(pick->positive->ActiveSelf());
    EXPECT_FALSE(pick->negative->ActiveSelf());
}

TEST_F(CareerPlayTest, AnAngelWingsFirstPickupUsesTheChoiceUpAndChoosesNothing) {
    OpenLevel();
    int raised = 0;
    engine::Connection counted = CareerInteraction::OnCareerPicked.Connect([&] { ++raised; });
    PickUp& wings = PickUpOf("Choice_Doctor");
    // Turns a gate into wings before anything is touched, so the wings are the first pickup of the
    // run. The 0.2 set next must not reach the meter either.
    wings.careerPickUpType = CareerPickUps::AngelWings;
    wings.currentProgressValue = 0.2f;
    Touch("Choice_Doctor");
    EXPECT_TRUE(career->_once);
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(CareerInteraction::MeterValue(), 0);
    // The career gate taken next is an ordinary pickup now; the career pickups keep their values.
    Touch("Choice_Footballer");
    EXPECT_EQ(raised, 0);
    // With no career chosen, both kinds still hold their spawned 0.1 and add up to 0.2. Had the
    // second gate chosen the footballer, the doctor pickup would count -0.1 and the sum would be
    // 0.
    for (const char* name : {"Row1_Football", "Row1_Doctor"}) {
        auto* pick = Named(name)->GetComponent<CareerChoicePickUp>();
        EXPECT_FALSE(pick->positive->ActiveSelf()) << name;
        EXPECT_FALSE(pick->negative->ActiveSelf()) << name;
        Touch(name);
    }
    EXPECT_NEAR(CareerInteraction::MeterValue(), 0.2f, 1e-4f) << "two spawned +0.1";
}

TEST_F(CareerPlayTest, PropsAndTheHappyRunFollowTheThresholdFromExactlyOnIt) {
    OpenLevel(1); // the scene's threshold: no easy first play on variant 1
    const float t = pc->happyEndThreshold;
    // The row counts below rest on this value: four pickups make 0.4 and stay under it, and the
    // fifth lands on it. If the scene's threshold changes, the loop has to change with it.
    ASSERT_NEAR(t, 0.5f, 1e-6f);
    struct Case {
        const char* gate;
        int prop;
        bool football;
    };
    for (const Case& c : {Case{"Choice_Footballer", 0, true}, Case{"Choice_Doctor", 1, false}}) {
        SCOPED_TRACE(c.gate);
        OpenLevel(1);
        Touch(c.gate);
        const std::string mine = c.prop == 0 ? "_Football" : "_Doctor";
        // Five matching pickups of 0.1 sum to the threshold, give or take the float's rounding.
        for (int row = 1; row <= 4; ++row) Touch("Row" + std::to_string(row) + mine);
        EXPECT_FALSE(Active(career->playerProps[static_cast<size_t>(c.prop)])) << "0.4 is below";
        EXPECT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
        Touch("Row5" + mine);
        EXPECT_TRUE(Active(career->playerProps[static_cast<size_t>(c.prop)]));
        EXPECT_TRUE(Active(career->playerPropsGrowUpKid[static_cast<size_t>(c.prop)]));
        // 1 - c.prop is the index of the other career's prop, 1 for 0 and 0 for 1. The balls
        // belong to prop 0 alone.
        EXPECT_FALSE(Active(career->playerProps[static_cast<size_t>(1 - c.prop)]));
        EXPECT_EQ(Active(career->football), c.football);
        EXPECT_EQ(Active(career->footballGrowUpKid), c.football);
        EXPECT_EQ(PlayerController::runnerForwardValue, PlayerController::kHappyWalk);
        // One of the other career takes them all off again.
        Touch(std::string("Row1") + (c.prop == 0 ? "_Doctor" : "_Football"));
        for (const auto* list : {&career->playerProps, &career->playerPropsGrowUpKid})
            for (const ObjRef& p : *list) EXPECT_FALSE(Active(p));
        EXPECT_FALSE(Active(career->football));
        EXPECT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    }
}

TEST_F(CareerPlayTest, APropIdOutsideThePropArraysLogsTheFieldAndShowsNothing) {
    OpenLevel();
    // The choice takes this id without checking it. The range matters later, when
    // ChangeAnimationState looks the prop up in the two lists of two.
    PickUpOf("Choice_Doctor").currentItemID = 5;
    Touch("Choice_Doctor");
    engine::test::ExpectErrorLine("CareerInteraction.playerProps: no prop 5 (it has 2)");
    engine::test::ExpectErrorLine("CareerInteraction.playerPropsGrowUpKid: no prop 5 (it has 2)");
    engine::LogCapture log;
    // Called directly with a full meter, which is above the threshold, so no rows need to be
    // taken. The capture starts just before it and therefore counts the lines of this one call:
    // one for each list.
    career->ChangeAnimationState(1.0f);
    EXPECT_EQ(log.Count("no prop 5"), 2) << "one line each";
    for (const ObjRef& p : career->playerProps) EXPECT_FALSE(Active(p));
    // A missing prop does not hold back the rest of the change; the runner still speeds up.
    EXPECT_EQ(PlayerController::runnerForwardValue, PlayerController::kHappyWalk);
}

TEST_F(CareerPlayTest, TheFinishClimbsFromTheThresholdAndFailsBelowItOnce) {
    // growth is the expected TotalGrowth of the stairs and is compared for successes alone; the 0
    // in the failing cases is a filler. The pair 0.5 and 0.49 sits on either side of the scene's
    // threshold.
    struct Case {
        float meter;
        bool success;
        int growth;
    };
    for (const Case c : {Case{0.5f, true, 2}, Case{0.49f, false, 0}, Case{0.8f, true, 4}, Case{0.0f, false, 0}}) {
        SCOPED_TRACE(c.meter);
        OpenLevel(1);
        SetMeter(c.meter);
        // Taken anew in each pass, since all cases share one test and an earlier failure may still
        // be counted. The checks compare against this number and not against 0 or 1.
        const int fails = Count(FailedEvent());
        engine::SceneObject* line = nullptr;
        // A scene can hold a finish for more than one variant. Asking for ActiveInHierarchy skips
        // those under a switched-off parent and leaves the line of the variant being played.
        for (auto* col : AllIn<engine::Collider>(rt.Scenes().ActiveScene()))
            if (col->GetObject().tag == "Finish" && col->GetObject().ActiveInHierarchy()) line = &col->GetObject();
        ASSERT_NE(line, nullptr);
        Touch(line);
        EXPECT_FALSE(line->ActiveSelf());
        EXPECT_EQ(career->hasSucceeded, c.success);
        EXPECT_EQ(career->hasFailed, !c.success);
        EXPECT_EQ(stairs->TakeTrigger, c.success);
        if (c.success) {
            EXPECT_EQ(stairs->TotalGrowth, c.growth);
            EXPECT_FLOAT_EQ(PlayerController::playerProgressValue, c.meter);
            EXPECT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk) << "walks on to the stairs";
        } else {
            EXPECT_TRUE(pc->playerAnimator->GetBool("BabyFail"));
            EXPECT_EQ(PlayerController::runnerForwardValue, 0);
        }
        EXPECT_EQ(Count(FailedEvent()), fails + (c.success ? 0 : 1));
        // Once decided, a second check and a later pickup change nothing.
        career->CheckLevelCompleteFail();
        Touch("Row1_Football");
        // Still active means the pickup was not taken: once the run is decided, the level ignores
        // the contact altogether.
        EXPECT_TRUE(Named("Row1_Football")->ActiveSelf());
        EXPECT_EQ(Count(FailedEvent()), fails + (c.success ? 0 : 1));
        // The two waits bracket the delay: the fail panel must still be closed after 1.4 s and
        // open after 1.7 s. A successful run must keep it closed through both.
        rt.RunSeconds(1.4);
        EXPECT_FALSE(Active(ui->FailPanel));
        rt.RunSeconds(0.3);
        EXPECT_EQ(Active(ui->FailPanel), !c.success);
        if (!c.success) {
            EXPECT_FALSE(Active(ui->ReviveBtns)) << "no revive: its reward would reach nobody";
            EXPECT_TRUE(Active(ui->NormalBtns));
        }
    }
}

// Each case its own process-like run: the level flow is read once per start-up.
struct FirstPlayCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits,
    // as GoogleTest demands.
    const char* name;
    int flow;
    int variant;
    bool usedBefore;
    float threshold;
    // Whether the key exists once the level has started, no matter if this run wrote it or an
    // earlier one did.
    bool marked;
};

// As a parameterised suite, each case gets its own fixture object, unlike the loops above, which
// reload the level inside one test.
class CareerFirstPlayTest : public CareerPlayTest, public ::testing::WithParamInterface<FirstPlayCase> {};

TEST_P(CareerFirstPlayTest, TheFirstPlayOfVariantZeroLowersTheThresholdOnceByTheLevelFlow) {
    const FirstPlayCase& c = GetParam();
    // Both preferences have to be in place before OpenLevel, because starting the level is what
    // reads them and settles the threshold.
    prefs->SetInt("LevelFlow", c.flow);
    if (c.usedBefore) prefs->SetInt("Career_EasyOnce", 1);
    OpenLevel(c.variant);
    EXPECT_EQ(ABTestController::LevelFlowID, c.flow);
    EXPECT_NEAR(pc->happyEndThreshold, c.threshold, 1e-6f);
    EXPECT_EQ(prefs->HasKey("Career_EasyOnce"), c.marked);
}

// Flows 0 and 1 lower the threshold to 0.2 and flow 2 to 0.4. An unlisted flow keeps the scene's
// 0.5 yet still uses up the one easy play. A key already present keeps 0.5, and variant 1 neither
// changes the threshold nor writes the key.
INSTANTIATE_TEST_SUITE_P(Flows, CareerFirstPlayTest,
                         ::testing::Values(FirstPlayCase{"flow0", 0, 0, false, 0.2f, true},
                                           FirstPlayCase{"flow1", 1, 0, false, 0.2f, true},
                                           FirstPlayCase{"flow2", 2, 0, false, 0.4f, true},
                                           FirstPlayCase{"flowOutsideTheList", 3, 0, false, 0.5f, true},
                                           FirstPlayCase{"replayed", 0, 0, true, 0.5f, true},
                                           FirstPlayCase{"anotherVariant", 0, 1, false, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
