/*
 * Exercises scene loading from JSON along two routes. Tests of good data go through the scene
 * manager: LoadLevel registers a builder, requests the scene and steps the Runtime once, after
 * which objects are looked up by id. Tests of bad data mostly load straight into a scratch Scene,
 * with a LoadContext collecting the errors so that their number, path and wording can be checked.
 * Templates come from an AssetLibrary, either the fixture's own or one over the "broken" folder
 * made by the test that needs it.
 */
#include "DataTestSupport.h"
#include "TestComponents.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/BuildList.h"
#include "engine/data/ObjectTreeReader.h"
#include "engine/data/SceneLoader.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <string>

using ::testing::HasSubstr;

namespace engine::test {
namespace {

// Each test gets a fresh Runtime and AssetLibrary. The builder registered by LoadLevel keeps the
// address of library, so a registered scene can be built only while the fixture lives.
class SceneLoaderTest : public ::testing::Test {
  protected:
    // The count is a static that outlives a test, so without this reset the exact Awake totals
    // below would depend on which tests ran before.
    void SetUp() override { HookCounter::awakes = 0; }

    /// Registers and loads the fixture level through the scene manager.
    Scene& LoadLevel() {
        // Index 2 and the name "Level_Test" match what the build list test expects for this scene,
        // but here the scene is registered alone, without the build list.
        rt.Scenes().Register(2, "Level_Test",
                             MakeJsonSceneBuilder(Fixture("assets/scenes/level.json"), &library));
        // True means only that the request was accepted:
        // AFailingSceneLeavesTheCurrentSceneUntouched gets true for a scene that then fails to
        // build. The switch happens in the Step that follows, so ActiveScene must not be read
        // before it.
        EXPECT_TRUE(rt.Scenes().LoadScene("Level_Test"));
        rt.Step();
        return rt.Scenes().ActiveScene();
    }
    SceneObject* Id(const char* id) {
        // EXPECT_NE does not end the test, so a null result still reaches the caller. The id is
        // streamed to show which lookup failed.
        SceneObject* o = SceneLoader::FindById(rt.Scenes().ActiveScene(), id);
        EXPECT_NE(o, nullptr) << id;
        return o;
    }

    Runtime rt;
    AssetLibrary library{Fixture("assets")};
};

// The expected values mirror level.json, so the two must be changed together.
TEST_F(SceneLoaderTest, ObjectsAndReferencesBetweenThemLoadInAnyOrder) {
    Scene& scene = LoadLevel();
    ASSERT_EQ(scene.Name(), "Level_Test");
    SceneObject* player = Id("player");
    EXPECT_EQ(player->name, "Player");
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 3);
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_EQ(player->LocalPosition(), Vec3(0, 0, 1));
    // Compared with a tolerance, because the rotation is given as Euler angles and goes through
    // floating-point trigonometry; the position and scale above are compared exactly.
    EXPECT_TRUE(ApproxEqual(player->LocalRotation(), Quat::Euler(0, 180, 0)));
    EXPECT_EQ(player->LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(Id("camera")->Parent(), player);

    Steer* steer = player->GetComponent<Steer>();
    // Fatal on purpose: the lines below dereference steer.
    ASSERT_NE(steer, nullptr);
    EXPECT_FLOAT_EQ(steer->m_MaxXPosition, 2.2f);
    // Enums are matched by name. Right has the value 5, not its position 2 in the list, so a
    // loader that stored positions would fail here.
    EXPECT_EQ(steer->lane, Lane::Right);
    EXPECT_EQ(steer->target.Get(), Id("input"));
    // A reference to an object declared later, to a component, and back.
    Steer* rival = Id("rival")->GetComponent<Steer>();
    // The two Steers refer to each other, so whichever order the objects are built in, one
    // reference names an object that does not exist yet. References can therefore be resolved only
    // once the objects are there.
    EXPECT_EQ(steer->buddy.Get(), rival);
    EXPECT_EQ(rival->buddy.Get(), steer);
    EXPECT_FALSE(rival->IsEnabled());
    // The size is asserted first, since indexing a shorter vector would be undefined behaviour.
    ASSERT_EQ(steer->StairGrownUps.size(), 3u);
    EXPECT_EQ(steer->StairGrownUps[0].Get(), Id("cash1")->FindChild("Model")); // a path inside an instance
    EXPECT_EQ(steer->StairGrownUps[1].Get(), Id("stack"));
    EXPECT_EQ(steer->StairGrownUps[2].Get(), Id("camera"));
    // An id may be followed by a child path: "cash1" is the id and "Model/Body" is looked up below
    // it. This is why an id itself may not contain a slash, which the "a/b" case further down
    // checks.
    EXPECT_EQ(SceneLoader::FindById(scene, "cash1/Model/Body"), Id("cash1")->Find("Model/Body"));
    // An unknown id gives null here, whereas a reference to one inside scene data is a load error.
    EXPECT_EQ(SceneLoader::FindById(scene, "nobody"), nullptr);

    // The scene went live: hooks ran for the active objects only.
    EXPECT_EQ(Id("input")->GetComponent<Counter>()->GetObjectPtr(), Id("input"));
    EXPECT_FALSE(steer->IsActiveAndEnabled()); // its object is inactive
}

// Checks overrides at three depths of one instance: the root object, its Pickup component and a
// grandchild reached by path. Values that are not overridden, such as the tag, must still come
// from the template.
TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesOfObjectsComponentsAndChildren) {
    LoadLevel();
    SceneObject* cash = Id("cash1");
    EXPECT_EQ(cash->name, "Cash 1");
    EXPECT_EQ(cash->tag, "Cash"); // from the template
    EXPECT_EQ(cash->LocalPosition(), Vec3(0, 0, 12));
    Pickup* pickup = cash->GetComponent<Pickup>();
    ASSERT_NE(pickup, nullptr);
    // The template holds 1, as checked below, so 5 can come only from the override.
    EXPECT_EQ(pickup->value, 5);
    EXPECT_EQ(pickup->target.Get(), Id("player")); // an override pointing into the scene
    // The template's own references point inside this instance.
    SceneObject* model = cash->FindChild("Model");
    // A reference that still pointed into the template would fail here, because model was looked
    // up under this instance.
    EXPECT_EQ(pickup->model.Get(), model);
    EXPECT_EQ(pickup->modelCounter.Get(), model->GetComponent<Counter>());
    EXPECT_EQ(model->LocalPosition(), Vec3(0, 0.5f, 0));
    SceneObject* body = cash->Find("Model/Body");
    EXPECT_EQ(body->LocalScale(), Vec3(1, 2, 1));
    EXPECT_EQ(body->GetComponent<Counter>()->hits, 7);
    // The template itself is untouched.
    SceneObject* tmpl = library.Template("cash_bill");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetComponent<Pickup>()->value, 1);
    EXPECT_EQ(tmpl->Find("Model/Body")->GetComponent<Counter>()->hits, 1);

    // A template variant with an added component.
    SceneObject* gold = Id("gold");
    EXPECT_EQ(gold->name, "GoldBill");
    EXPECT_EQ(gold->GetComponent<Pickup>()->value, 10);
    ASSERT_EQ(gold->GetComponents<Counter>().size(), 1u);
    EXPECT_EQ(gold->GetComponent<Counter>()->hits, 4);
}

TEST_F(SceneLoaderTest, NestedTemplatesKeepTheirInnerReferencesAndOverrides) {
    LoadLevel();
    SceneObject* stack = Id("stack");
    ASSERT_EQ(stack->ChildCount(), 2);
    Stack* s = stack->GetComponent<Stack>();
    ASSERT_EQ(s->bills.size(), 2u);
    // The outer template refers to components inside its nested instances, so these references
    // must be mapped to the children built for this particular stack.
    EXPECT_EQ(s->bills[0].Get(), stack->Child(0)->GetComponent<Pickup>());
    EXPECT_EQ(s->bills[1].Get(), stack->Child(1)->GetComponent<Pickup>());
    EXPECT_EQ(stack->Child(1)->name, "TopBill");
    // The values 1 and 2 differ between the bills, which shows that an override on one nested
    // instance does not leak into its sibling.
    EXPECT_EQ(s->bills[0]->value, 1);
    EXPECT_EQ(s->bills[1]->value, 2);
    // Each inner bill's refs point into that bill.
    EXPECT_EQ(s->bills[1]->model.Get(), stack->Child(1)->FindChild("Model"));
    EXPECT_EQ(stack->Child(1)->LocalPosition(), Vec3(0, 0.1f, 0));
}

TEST_F(SceneLoaderTest, TemplatesAreDetachedAndHooklessUntilInstantiated) {
    Scene& scene = LoadLevel();
    Steer* steer = Id("player")->GetComponent<Steer>();
    SceneObject* tmpl = steer->prefab.Get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl, library.Template("cash_bill"));
    EXPECT_EQ(tmpl->GetScene(), nullptr);
    EXPECT_EQ(tmpl->Parent(), nullptr);
    // Reading the field back gives the same JSON form that a scene file uses for a template
    // reference, not an object id.
    EXPECT_EQ(Registry::Find("Steer")->GetField(*steer, "prefab"), json({{"template", "cash_bill"}}));
    // Instances in the scene ran Awake; the templates never did.
    const int sceneAwakes = HookCounter::awakes;
    EXPECT_EQ(sceneAwakes, 1 + 2 + 1); // cash1, the stack's two bills, gold
    // The static total cannot tell who woke, so the per-object count is what shows that this
    // template's Awake did not run.
    EXPECT_EQ(tmpl->GetComponent<HookCounter>()->own, 0);
    const auto found = FindObjectsOfType<Pickup>(true);
    for (Pickup* p : found)
        EXPECT_NE(&p->GetObject(), tmpl);

    // The copy joins the active scene although no parent is given. Its Awake runs inside the call,
    // as the count is checked without a Step in between.
    SceneObject* copy = Instantiate(*steer->prefab, nullptr, Vec3(4, 0, 0), Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetScene(), &scene);
    EXPECT_EQ(HookCounter::awakes, sceneAwakes + 1);
    Pickup* p = copy->GetComponent<Pickup>();
    EXPECT_EQ(p->model.Get(), copy->FindChild("Model")); // remapped to the copy
    EXPECT_EQ(p->modelCounter.Get(), copy->FindChild("Model")->GetComponent<Counter>());
    EXPECT_NE(p->model.Get(), tmpl->FindChild("Model"));
    EXPECT_EQ(copy->Position(), Vec3(4, 0, 0));
}

// The listeners run inside Invoke, so the hits are read at once, with no Step. The button and the
// counter sit on different objects, so the binding must have been resolved across the scene.
TEST_F(SceneLoaderTest, EventListsInSceneDataCallIntoTheScene) {
    LoadLevel();
    Id("button")->GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(Id("input")->GetComponent<Counter>()->hits, 3);
}

TEST_F(SceneLoaderTest, AFailingSceneLeavesTheCurrentSceneUntouched) {
    Scene& good = LoadLevel();
    // Instance id, root count and Awake total are recorded before the bad load. The same id
    // afterwards proves that the old scene was kept rather than rebuilt.
    const int goodId = good.InstanceId();
    const size_t roots = good.Roots().size();
    const int awakes = HookCounter::awakes;
    AssetLibrary broken(Fixture("broken"));
    rt.Scenes().Register(5, "Level",
                         MakeJsonSceneBuilder(Fixture("broken/scenes/broken_level.json"), &broken));
    // One load must report all of these instead of stopping at the first. The bad template gives
    // two lines: one naming the field in its own file, and one at the object that uses it. The
    // last line is the summary saying which scene stays active.
    const char* expected[] = {
        "broken_level.json: objects[0].components[0].m_MaxXPosition: expected a number, got a string",
        "broken_level.json: objects[1].components[0].type: unknown component type 'Nope'",
        "broken_level.json: objects[2].components[0].target: no object with id 'ghost'",
        "bad_field.json: components[0].hitz: unknown field 'hitz' of Counter",
        "broken_level.json: objects[3].template: template 'bad_field' has errors",
        "broken_level.json: objects[4].id: duplicate id 'player' (first declared at objects[0])",
        "broken_level.json: objects[4].components[0].lane: unknown Lane 'Up'",
        "scene 'Level' was not loaded; staying in 'Level_Test'",
    };
    // The lines are announced before the load that logs them. The capture below also starts before
    // it, so its error count covers the whole load.
    for (const char* line : expected)
        ExpectErrorLine(line);
    LogCapture log;
    // The request itself succeeds because "Level" is registered; the build fails later, during
    // Step.
    EXPECT_TRUE(rt.Scenes().LoadScene("Level"));
    rt.Step();
    int errorLines = 0;
    for (const auto& l : log.Lines())
        errorLines += l.level == LogLevel::Error;
    // An exact count also catches extra errors, such as follow-on messages caused by one of the
    // faults listed above.
    EXPECT_EQ(errorLines, static_cast<int>(std::size(expected)));
    Scene& after = rt.Scenes().ActiveScene();
    EXPECT_EQ(after.InstanceId(), goodId);
    EXPECT_EQ(after.Roots().size(), roots);
    EXPECT_NE(Id("player")->GetComponent<Steer>(), nullptr);
    EXPECT_EQ(HookCounter::awakes, awakes); // the broken scene's HookCounter never woke
}

// One row of the table below: a scene text, and the part of the error that must follow "mem.json:
// ".
struct BadScene {
    const char* json;
    const char* expected;
};

TEST_F(SceneLoaderTest, BadSceneDataIsReportedWithItsPath) {
    // Each row has exactly one mistake, so exactly one error is expected. Paths are built from
    // keys and zero-based indices: a bad component in the second object gives
    // objects[1].components[0]. The texts must be well-formed JSON, since json::parse throws
    // otherwise, and must not contain a parenthesis followed by a quote, which would end the raw
    // string.
    const BadScene cases[] = {
        {R"({"scene": "S", "objects": [{"components": [{"type": "Steer", "m_MaxXPosition": "x"}]}]})",
         "objects[0].components[0].m_MaxXPosition: expected a number, got a string"},
        {R"({"scene": "S", "objects": [{}, {"components": [{"type": "Nope"}]}]})",
         "objects[1].components[0].type: unknown component type 'Nope'"},
        {R"({"scene": "S", "objects": [{"components": [{"type": "Steer", "speeed": 1}]}]})",
         "objects[0].components[0].speeed: unknown field 'speeed' of Steer"},
        {R"({"scene": "S", "objects": [{"components": [{"type": "Steer", "lane": "Up"}]}]})",
         "objects[0].components[0].lane: unknown Lane 'Up'"},
        {R"({"scene": "S", "objects": [{"children": [{"components": [{"type": "Steer", "target": {"ref": "x"}}]}]}]})",
         "objects[0].children[0].components[0].target: no object with id 'x'"},
        {R"({"scene": "S", "objects": [{"id": "a"}, {"id": "a"}]})",
         "objects[1].id: duplicate id 'a' (first declared at objects[0])"},
        {R"({"scene": "S", "objects": [{"id": "a/b"}]})", "objects[0].id: expected an id"},
        {R"({"scene": "S", "objects": [{"nmae": "A"}]})",
         "objects[0].nmae: unknown key 'nmae' in an object entry"},
        {R"({"scene": "S", "objects": [{"layer": 40}]})", "objects[0].layer: expected an integer in [0, 31]"},
        {R"({"scene": "S", "objects": [{"position": [1, 2]}]})",
         "objects[0].position: expected an array of 3 numbers"},
        {R"({"scene": "S", "objects": [{"components": [{"type": "AbstractPart"}]}]})",
         "objects[0].components[0].type: component type 'AbstractPart' cannot be created"},
        {R"({"scene": "S", "objects": [{"components": [{"value": 1}]}]})",
         "objects[0].components[0].type: expected a component type name, got nothing"},
        {R"({"scene": "S", "objects": [{"template": "no_such"}]})",
         "objects[0].template: no template 'no_such'"},
        {R"({"scene": "S", "objects": [{"template": "cash_bill", "overrides": {"components": {"Steer": {"count": 1}}}}]})",
         "objects[0].overrides.components.Steer: object 'CashBill' has no Steer component to override"},
        {R"({"scene": "S", "objects": [{"template": "cash_bill", "overrides": {"components": {"Pickup": {"valu": 1}}}}]})",
         "objects[0].overrides.components.Pickup.valu: unknown field 'valu' of Pickup"},
        {R"({"scene": "S", "objects": [{"template": "cash_bill", "overrides": {"children": {"Model/Head": {}}}}]})",
         "objects[0].overrides.children.Model/Head: the template has no child 'Model/Head'"},
        {R"({"scene": "S", "objects": [{"template": "cash_bill", "overrides": {"colour": 1}}]})",
         "objects[0].overrides.colour: unknown key 'colour' in overrides"},
        {R"({"scene": "S", "objects": [{"overrides": {}}]})",
         "objects[0].overrides: unknown key 'overrides'"},
        {R"({"scene": "S", "objects": [{"components": [{"type": "Steer", "laps": 2}]}]})",
         "objects[0].components[0].laps: 'laps' of Steer is run-time state (set by the game while it "
         "runs); scene files cannot set it"},
        {R"({"scene": "S", "objects": [{"template": "cash_bill", "overrides": {"components": {"Pickup": {"picked": 1}}}}]})",
         "objects[0].overrides.components.Pickup.picked: 'picked' of Pickup is run-time state"},
        {R"({"scene": "S", "objects": {}})", "objects: expected an array of object entries"},
        {R"({"scene": "S"})", "(root): a scene needs \"objects\""},
        {R"({"scene": "S", "objects": [], "extra": 1})", "extra: unknown key 'extra' in a scene"},
        {R"({"scene": "Other", "objects": []})", "scene: the file names scene 'Other' but is loaded as 'S'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh scene per row keeps ids from colliding between rows. Its name must be "S" to
        // agree with the texts; only the "Other" row is meant to disagree.
        Scene scratch("S", -1, 0);
        LoadContext ctx("mem.json");
        SceneLoader loader(&library);
        EXPECT_FALSE(loader.Load(json::parse(c.json), scratch, ctx));
        // Guards the index below. As a fatal check it leaves the whole test, so rows after a wrong
        // count are not run.
        ASSERT_EQ(ctx.ErrorCount(), 1u) << ctx.ErrorText();
        // Matches a substring because some rows give only the start of the message, such as the
        // one for "picked".
        EXPECT_THAT(ctx.Errors()[0], HasSubstr(std::string("mem.json: ") + c.expected));
    }
}

TEST_F(SceneLoaderTest, MalformedJsonNamesTheFileAndPosition) {
    Scene scratch("Malformed", -1, 0);
    const std::string path = Fixture("broken/scenes/malformed.json");
    LoadContext ctx(path);
    // Goes through LoadFile because that turns a parse failure into a reported error with the file
    // and position.
    EXPECT_FALSE(SceneLoader(&library).LoadFile(path, scratch, ctx));
    ASSERT_EQ(ctx.ErrorCount(), 1u);
    EXPECT_THAT(ctx.Errors()[0], HasSubstr(path + ": malformed JSON: parse error at line 2, column"));
}

// {"scene": "S", "objects": [{"name": "n", "children": [{... `depth` entries deep.
std::string NestedScene(int depth) {
    // Depth 1 gives one entry with an empty children list. Each further level opens an object and
    // an array, which the second loop closes in equal number.
    std::string text = R"({"scene": "S", "objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Path of the innermost entry of NestedScene(depth). The loop starts at 1 because "objects[0]" is
// already the first level: depth 3 gives objects[0].children[0].children[0].
std::string ChildrenPath(int depth) {
    std::string path = "objects[0]";
    for (int i = 1; i < depth; ++i) path += ".children[0]";
    return path;
}

TEST_F(SceneLoaderTest, ObjectsNestedPastTheLimitAreAnErrorWithTheirPath) {
    // Taken from the reader, so the test follows a change of the limit.
    const int limit = ObjectTreeReader::kMaxObjectDepth;
    {
        // The limit itself must still load; only one level more is an error. The inner block lets
        // the same variable names be used for both halves.
        Scene scratch("S", -1, 0);
        LoadContext ctx("mem.json");
        EXPECT_TRUE(SceneLoader(&library).Load(json::parse(NestedScene(limit)), scratch, ctx)) << ctx.ErrorText();
    }
    Scene scratch("S", -1, 0);
    LoadContext ctx("mem.json");
    EXPECT_FALSE(SceneLoader(&library).Load(json::parse(NestedScene(limit + 1)), scratch, ctx));
    ASSERT_EQ(ctx.ErrorCount(), 1u) << ctx.ErrorText();
    EXPECT_EQ(ctx.Errors()[0], "mem.json: " + ChildrenPath(limit + 1) + ": objects nested deeper than " +
                                   std::to_string(limit) + " levels; the entry and its children are not built");
}

TEST_F(SceneLoaderTest, AFileNested50000DeepIsRefusedByTheReaderWithItsPath) {
    const std::string path = ::testing::TempDir() + "scene_nested_deep.json";
    {
        // The block closes the stream, so the whole text is on disk before LoadFile opens it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << NestedScene(50000);
    }
    Scene scratch("S", -1, 0);
    LoadContext ctx(path);
    // Each entry adds two JSON levels, an object and an array, so 50000 entries go far beyond the
    // 512 in the message. That limit is separate from kMaxObjectDepth and has its own wording.
    EXPECT_FALSE(SceneLoader(&library).LoadFile(path, scratch, ctx));
    ASSERT_EQ(ctx.ErrorCount(), 1u);
    EXPECT_THAT(ctx.Errors()[0], HasSubstr(path + ": nested deeper than 512 levels at objects[0].children[0]"));
    std::remove(path.c_str());
}

TEST_F(SceneLoaderTest, ATemplateThatIncludesItselfIsAnError) {
    AssetLibrary broken(Fixture("broken"));
    LoadContext ctx;
    // The JsonPath says where the request comes from and prefixes the errors reported for it.
    EXPECT_EQ(broken.Template("loop_a", ctx, JsonPath("x")), nullptr);
    EXPECT_TRUE(HasError(ctx, "template 'loop_a' includes itself (loop_a -> loop_b -> loop_a)"))
        << ctx.ErrorText();
    // A second request does not repeat the template's own errors.
    LoadContext again;
    // The new context holds just one line, placed at the new request's path "y". Without a file
    // name in the context, the message starts with that path.
    EXPECT_EQ(broken.Template("loop_a", again, JsonPath("y")), nullptr);
    ASSERT_EQ(again.ErrorCount(), 1u);
    EXPECT_EQ(again.Errors()[0], "y: template 'loop_a' has errors");
}

TEST_F(SceneLoaderTest, TheBuildListRegistersEveryScene) {
    ASSERT_TRUE(BuildList::RegisterAll(rt.Scenes(), Fixture("assets"), &library));
    EXPECT_EQ(rt.Scenes().SceneCountInBuild(), 3);
    EXPECT_EQ(rt.Scenes().IndexOf("MetaGame"), 1);
    EXPECT_EQ(rt.Scenes().NameOf(2), "Level_Test");
    // One scene is loaded by name and the next by index, so both forms of LoadScene are covered.
    ASSERT_TRUE(rt.Scenes().LoadScene("MetaGame"));
    rt.Step();
    EXPECT_EQ(rt.Scenes().ActiveScene().Name(), "MetaGame");
    EXPECT_NE(rt.Scenes().FindObject("Shop/Panel"), nullptr);
    ASSERT_TRUE(rt.Scenes().LoadScene(0));
    rt.Step();
    // The count runs over both loaded scenes, as nothing resets it between them.
    EXPECT_EQ(HookCounter::awakes, 1);
}

TEST_F(SceneLoaderTest, ABrokenBuildListRegistersOnlyItsGoodEntries) {
    for (const char* line : {"build.json: [1].index: index 0 is used twice (also at [0])",
                             "build.json: [2].file: no scene file"})
        ExpectErrorLine(line);
    // False means that some entry was bad, not that nothing was registered. "Renamed" keeps index
    // 4 although entries before it were dropped, so indices are not closed up. IndexOf gives -1
    // for a name that is not registered.
    EXPECT_FALSE(BuildList::RegisterAll(rt.Scenes(), Fixture("broken")));
    EXPECT_EQ(rt.Scenes().IndexOf("Level"), 0);
    EXPECT_EQ(rt.Scenes().IndexOf("Other"), -1);
    EXPECT_EQ(rt.Scenes().IndexOf("Ghost"), -1);
    EXPECT_EQ(rt.Scenes().IndexOf("Renamed"), 4);
}

} // namespace
} // namespace engine::test
