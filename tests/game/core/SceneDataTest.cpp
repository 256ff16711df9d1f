// The game's own scenes in assets/scenes: they check clean, the catalogue names real variants,
// and a run goes from the start-up scene straight into the first level, placed on its variant.

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Services.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <map>
#include <set>

namespace game::test {
namespace {

// Adds the headless services and the sound folder to the game fixture in its constructor, so both
// are in place before a test body builds or opens a scene. The returned services object is kept as
// a member and lives as long as the fixture.
class SceneDataTest : public GameTest {
  protected:
    SceneDataTest() {
        // The device and SDK stand-ins a headless run has, so the start-up services find theirs.
        services = engine::Services::Install(rt, engine::ServicesConfig::Headless());
        engine::AudioSystem::Install(rt, audio, engine::AssetsDir() + "/sounds");
    }
    engine::Services services;

    /// Builds a scene file of the build list into a scratch scene (no hooks run).
    std::unique_ptr<engine::Scene> Build(const engine::BuildListEntry& e, engine::LoadContext& ctx) {
        // The last argument differs for each build index, so index 3 gives 1003. Load errors
        // collect in the caller's ctx, which the caller has to check before using the scene.
        auto scene = std::make_unique<engine::Scene>(e.name, e.index, 1000 + e.index);
        engine::SceneLoader().LoadFile(engine::AssetsDir() + "/scenes/" + e.file, *scene, ctx);
        return scene;
    }
    std::vector<engine::BuildListEntry> Entries() {
        std::vector<engine::BuildListEntry> entries;
        engine::LoadContext ctx;
        // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function
        // that returns a value. After a failed read the caller still gets whatever entries there
        // are.
        EXPECT_TRUE(engine::BuildList::Read(engine::BuildList::PathIn(engine::AssetsDir()), entries, ctx))
            << ctx.ErrorText();
        return entries;
    }
};

// Searches the roots in order and returns the first match, or null when no root holds a T, so
// callers assert on the result before using it.
template <class T>
T* FindIn(const engine::Scene& s) {
    for (const auto& root : s.Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

TEST_F(SceneDataTest, EverySceneChecksCleanWithTheSoundsKnown) {
    // The whole folder is checked; the lines about scenes (and the templates they place) are ours.
    std::vector<std::string> problems;
    // The check covers the whole folder, so its error count is ignored here and only the reported
    // lines that pass the filter count. Each one becomes a failure of its own, which shows all
    // problems in a single run.
    engine::CheckAllAssets(engine::AssetsDir(), [&](const std::string& l) {
        if (l.find("/scenes/") != std::string::npos || l.find("core_") != std::string::npos)
            problems.push_back(l);
    });
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

TEST_F(SceneDataTest, AStaircaseArrayShorterThanTheLevelIndexesFailsTheAssetCheck) {
    // A copy of the assets whose baby-raise scene gives the player two stair partners, not three.
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's copy. Clearing
    // the folder first removes leftovers of an earlier run that had the same id.
    const fs::path dir = fs::temp_directory_path() / ("ms_short_array_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(engine::AssetsDir(), dir, fs::copy_options::recursive);
    const fs::path scene = dir / "scenes" / "level_babyraise.json";
    engine::json doc = engine::json::parse(std::ifstream(scene));
    bool cut = false;
    for (auto& o : doc["objects"])
        if (o.value("id", "") == "player") {
            auto& partners = o["overrides"]["children"]["Character"]["components"]["BabyRaiseInteraction"]["StairPartners"];
            // Proves the shipped scene has the full three partners, so that erasing index 2 leaves
            // exactly the two entries the expected message names.
            ASSERT_EQ(partners.size(), 3u);
            partners.erase(partners.size() - 1);
            cut = true;
        }
    // Stops here if no object has the id "player"; otherwise an unchanged copy would be checked
    // and the failure would show up far from its cause.
    ASSERT_TRUE(cut);
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before the check reads it.
    std::ofstream(scene) << doc.dump(1);

    std::vector<std::string> lines;
    const int errors = engine::CheckAllAssets(dir.string(), [&](const std::string& l) { lines.push_back(l); });
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // copy behind.
    fs::remove_all(dir);
    ASSERT_EQ(errors, 1) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0], scene.string() + ": Player/Character: BabyRaiseInteraction.StairPartners has 2 entries, needs at least 3");
}

TEST_F(SceneDataTest, TheBuildListHoldsStartupTheLevelScenesAndTheMetaSceneByName) {
    std::map<int, std::string> byIndex;
    for (const auto& e : Entries())
        byIndex[e.index] = e.name;
    // Asked with count before the lookup below, because operator[] on a map would insert an empty
    // name for a missing index.
    ASSERT_TRUE(byIndex.count(0));
    EXPECT_EQ(byIndex[0], "Startup");
    EXPECT_TRUE(byIndex.count(static_cast<int>(SceneType::BabyRaise)));
    int metaCount = 0;
    for (const auto& [index, name] : byIndex) {
        // Counted over the whole list instead of stopping at the first hit, so a meta scene listed
        // under two indexes fails the check for exactly one.
        if (name == GameController::MetaSceneName) {
            ++metaCount;
            EXPECT_GT(index, 10) << "the meta scene does not take a level type's number";
        }
    }
    EXPECT_EQ(metaCount, 1);
}

TEST_F(SceneDataTest, EveryCatalogueEntryNamesALevelSceneAndOneOfItsVariants) {
    std::map<int, engine::BuildListEntry> byIndex;
    for (const auto& e : Entries())
        byIndex[e.index] = e;
    engine::LoadContext ctx;
    auto startup = Build(byIndex.at(0), ctx);
    ASSERT_FALSE(ctx.HasErrors()) << ctx.ErrorText();
    // Every level flow of the A/B test carries a catalogue of its own; all of them must play.
    std::vector<GameController*> controllers;
    for (const auto& root : startup->Roots())
        for (GameController* gc : root->GetComponentsInChildren<GameController>(true))
            controllers.push_back(gc);
    ASSERT_FALSE(controllers.empty());
    // Caches the variant count by scene index. Catalogues name the same level scene many times
    // over, and each scene needs to be built and inspected only at its first mention.
    std::map<int, int> variantsOfScene;
    for (GameController* gc : controllers) {
        SCOPED_TRACE(gc->GetObject().Path());
        ASSERT_GE(gc->AllLevelsData.size(), 3u);
        std::set<int> variantsUsed;
        for (size_t i = 0; i < gc->AllLevelsData.size(); ++i) {
            const Level& level = gc->AllLevelsData[i];
            const int index = static_cast<int>(level.levelType);
            SCOPED_TRACE(testing::Message()
                         << "entry " << i << ": scene " << index << ", variant " << level.LevelNo);
            // Has to be fatal: byIndex.at(index) below would throw for a scene that is not listed.
            ASSERT_TRUE(byIndex.count(index)) << "the scene is not in the build list";
            if (!variantsOfScene.count(index)) {
                auto scene = Build(byIndex.at(index), ctx);
                ASSERT_FALSE(ctx.HasErrors()) << ctx.ErrorText();
                auto* lm = FindIn<LevelManager>(*scene);
                ASSERT_NE(lm, nullptr);
                // Each variant needs both references set before the active flag can be read
                // through the second. The interactables are expected to be inactive in the file;
                // the run test further down sees the chosen variant's set active.
                for (const LevelVarient& v : lm->LevelVarients) {
                    ASSERT_NE(v.playerPosition.Get(), nullptr);
                    ASSERT_NE(v.levelInteractables.Get(), nullptr);
                    EXPECT_FALSE(v.levelInteractables->ActiveSelf()) << "saved inactive";
                }
                variantsOfScene[index] = static_cast<int>(lm->LevelVarients.size());
            }
            EXPECT_GE(level.LevelNo, 0);
            // LevelNo is a zero-based index into the scene's variants, so a scene with three
            // variants accepts 0, 1 and 2.
            EXPECT_LT(level.LevelNo, variantsOfScene[index]);
            // Collects bare numbers without their scene: variant 0 of two different scenes counts
            // once. Each controller starts with an empty set, so every catalogue must reach two
            // numbers by itself.
            variantsUsed.insert(level.LevelNo);
        }
        EXPECT_GE(variantsUsed.size(), 2u) << "the catalogue plays different variants";
    }
}

TEST_F(SceneDataTest, AnEmptyCatalogueIsAnErrorOfTheScene) {
    // A scene with one object and one component, where the empty array is the only thing under
    // test. The name and path given to the scene and context need no file, as the document is
    // passed to Load directly.
    const engine::json doc = {
        {"scene", "Startup"},
        {"objects",
         {{{"name", "GameController"},
           {"components", {{{"type", "GameController"}, {"AllLevelsData", engine::json::array()}}}}}}}};
    engine::Scene scratch("Startup", 0, 999);
    engine::LoadContext ctx("startup.json");
    EXPECT_FALSE(engine::SceneLoader().Load(doc, scratch, ctx));
    EXPECT_NE(ctx.ErrorText().find("the level catalogue is empty"), std::string::npos) << ctx.ErrorText();
}

TEST_F(SceneDataTest, ALevelSceneWithoutVariantsIsAnErrorOfTheScene) {
    const engine::json doc = {
        {"scene", "Level_BabyRaise"},
        {"objects",
         {{{"name", "LevelManager"},
           {"components", {{{"type", "LevelManager"}, {"LevelVarients", engine::json::array()}}}}}}}};
    engine::Scene scratch("Level_BabyRaise", 3, 999);
    engine::LoadContext ctx("level.json");
    EXPECT_FALSE(engine::SceneLoader().Load(doc, scratch, ctx));
    // The expected path follows the document above: the first object, its first component, then
    // the field. The test thus holds the loader to saying where the error is as well as what it
    // is.
    EXPECT_NE(ctx.ErrorText().find("objects[0].components[0].LevelVarients: the scene has no level variants"),
              std::string::npos)
        << ctx.ErrorText();
}

TEST_F(SceneDataTest, AFreshRunGoesFromStartupStraightIntoTheFirstEntrysVariant) {
    // Registration comes before Open(0), and it also covers the level scene that the loading
    // screen moves on to later in the run.
    ASSERT_TRUE(engine::BuildList::RegisterAll(rt.Scenes(), engine::AssetsDir()));
    prefs->SetInt("PolicyShown", 1); // the splash goes straight to loading
    Open(0);
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(SoundManager::GetInstance(), nullptr);
    EXPECT_EQ(audio->PlaysOf("music_level").size(), 1u);

    // The loading screen's wait, its bar and the background load: well under 20 s.
    ASSERT_TRUE(StepUntilScene(static_cast<int>(gc->AllLevelsData[0].levelType), 1200));
    // One more step after the level scene is reached, before the level's state is read.
    rt.Step();
    LevelManager* lm = LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    // The variant comes from the catalogue's first entry, as a fresh store has the current level
    // at 0. The player's position and the active interactables are then compared with that same
    // variant.
    EXPECT_EQ(lm->currentVarientId, gc->AllLevelsData[0].LevelNo);
    engine::SceneObject* player = lm->Player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->ActiveInHierarchy());
    EXPECT_TRUE(
        engine::ApproxEqual(player->Position(), lm->currentVarient.playerPosition->Position(), 1e-4f));
    EXPECT_TRUE(lm->currentVarient.levelInteractables->ActiveSelf());
    // The pointer was taken in the start-up scene, so equality shows that the same controller is
    // still the instance after the scene change.
    EXPECT_EQ(GameController::Instance(), gc);
    EXPECT_EQ(SoundManager::GetInstance()->bgMusicAudioSource->clip.Name(), "music_level");
    // Entering a level must not advance the saved progress.
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
}

TEST_F(SceneDataTest, EverySoundManagerClipIsAShortDistinctEffectFreeOfClicks) {
    engine::LoadContext ctx;
    std::map<int, engine::BuildListEntry> byIndex;
    for (const auto& e : Entries())
        byIndex[e.index] = e;
    auto startup = Build(byIndex.at(0), ctx);
    ASSERT_FALSE(ctx.HasErrors()) << ctx.ErrorText();
    auto* sm = FindIn<SoundManager>(*startup);
    ASSERT_NE(sm, nullptr);
    // These point into fields of the built scene, so startup has to stay alive for the whole loop.
    const SoundManager::Clip* clips[] = {
        &sm->WinSfx,        &sm->FailSfx,       &sm->CashPickSfx,   &sm->DressChangeSfx, &sm->HurdleHitSfx,
        &sm->GoodPickUpSfx, &sm->BadPickUpSfx,  &sm->MetaBuildDone, &sm->SandwichSfx1,   &sm->SandwichSfx2,
        &sm->click,         &sm->coinsCounting, &sm->Duck,          &sm->crowdWinSound,  &sm->crowdLossSound,
        &sm->Spin,          &sm->FrypanImapct,  &sm->Jackpot,       &sm->coinPickClip};
    std::set<std::string> names;
    for (const SoundManager::Clip* c : clips) {
        SCOPED_TRACE(c->Name());
        names.insert(c->Name());
        const engine::AudioClip* clip = c->Get();
        ASSERT_NE(clip, nullptr);
        // Fatal because front() and back() below need at least one sample.
        ASSERT_FALSE(clip->Empty());
        EXPECT_LT(clip->LengthSeconds(), 2.0f);
        EXPECT_FALSE(clip->Loops());
        // The lower bound on the average level rejects a silent clip, while the peak limit of 1.0
        // keeps samples within full scale.
        EXPECT_GT(engine::test::Rms(clip->Samples()), 0.02f);
        EXPECT_LE(engine::test::Peak(clip->Samples()), 1.0f);
        // A clip that starts or ends far from zero makes the output jump, which is heard as a
        // click; both end samples must therefore stay below 0.02.
        EXPECT_LT(std::fabs(clip->Samples().front()), 0.02f);
        EXPECT_LT(std::fabs(clip->Samples().back()), 0.02f);
    }
    // The set drops repeated names. With 19 fields listed, two sharing one sound would leave 18
    // names and fail.
    EXPECT_EQ(names.size(), std::size(clips)) << "each field has a sound of its own";
}

} // namespace
} // namespace game::test
