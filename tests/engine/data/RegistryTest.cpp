/*
 * Exercises by-name access to component fields, methods and static members, mostly against a Steer
 * in a live scene. Values go in as json through a TypeInfo and a LoadContext, which collects
 * errors, and are checked as json read back or as the C++ members themselves. Failures are matched
 * by message text, and refused field writes must also leave the old value in place. Tests that
 * need clips or templates set up a ClipLoaderScope or an AssetLibrary of their own.
 */
#include "DataTestSupport.h"
#include "TestComponents.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "tests/support/TestLog.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

/// A live scene with a Steer on "Player" and objects its references can name by path.
class RegistryTest : public ::testing::Test {
  protected:
    // Each object serves a kind of reference: Target has no component, Other has a second Steer,
    // MoverOnly has just the base class, and the Stairs children need a path such as
    // "Stairs/Step1".
    void SetUp() override {
        Scene& s = rt.Scenes().ActiveScene();
        player = s.CreateObject("Player");
        steer = player->AddComponent<Steer>();
        targetObj = s.CreateObject("Target");
        other = s.CreateObject("Other");
        otherSteer = other->AddComponent<Steer>();
        moverOnly = s.CreateObject("MoverOnly");
        mover = moverOnly->AddComponent<Mover>();
        SceneObject* stairs = s.CreateObject("Stairs");
        step0 = s.CreateObject("Step0", stairs);
        step1 = s.CreateObject("Step1", stairs);
        type = Registry::Find("Steer");
        ASSERT_NE(type, nullptr);
        // Static members outlive the fixture. Without this reset, a counter left at 5 by one test
        // would break the one that expects Bump to make it 1, and s_Instance could still refer to
        // an object of an earlier scene.
        Steer::s_Counter = 0;
        Steer::s_Instance = nullptr;
        Steer::s_List.clear();
    }

    // Errors pile up in the shared ctx for the whole test, so tests that count errors either make
    // a single failing call through it or use a context of their own.
    bool Set(const std::string& field, const json& value) {
        return type->SetField(*steer, field, value, ctx);
    }
    // Any read error fails the test here, so this is only for paths that must work. Tests of bad
    // paths call GetField directly.
    json Get(const std::string& field) {
        std::string error;
        json v = type->GetField(*steer, field, &error);
        EXPECT_EQ(error, "") << field;
        return v;
    }

    Runtime rt;
    LoadContext ctx;
    const TypeInfo* type = nullptr;
    SceneObject *player = nullptr, *targetObj = nullptr, *other = nullptr, *moverOnly = nullptr;
    SceneObject *step0 = nullptr, *step1 = nullptr;
    Steer* steer = nullptr;
    Steer* otherSteer = nullptr;
    Mover* mover = nullptr;
};

struct RoundTripCase {
    const char* field;
    json in;
    json out; // null: the same as `in`
};

// Writes each value and reads it back. Rows with a separate out value show where the saved form is
// fuller or more regular than the input: a number becomes an enum name, a component reference
// gains its component, and a struct gains its defaults.
TEST_F(RegistryTest, EveryFieldKindReadsBackAsWritten) {
    ClipLoaderScope clips;
    // The rows share one Steer, so a later row for the same field overwrites an earlier one. Hex
    // colours are bytes over 255: "#336699" is 51, 102 and 153, giving 0.2, 0.4 and 0.6, with
    // alpha 1 when left out.
    const RoundTripCase cases[] = {
        {"flag", true, nullptr},
        {"count", 42, nullptr},
        {"count", 3.0, 3},
        {"m_MaxXPosition", 2.25, nullptr},
        {"precise", 0.1, nullptr},
        {"speed", 4.5, nullptr}, // registered on the base class Mover
        {"label", "hello", nullptr},
        {"lane", "Right", nullptr},
        {"lane", 5, "Right"},
        {"v2", {1.5, -2}, nullptr},
        {"v3", {1, 2, 3}, nullptr},
        {"rot", {0, 90, 0}, nullptr},
        {"rot", {30, 45, 10}, nullptr},
        {"color", {0.25, 0.5, 0.75, 1}, nullptr},
        {"color", {1, 0, 0}, {1, 0, 0, 1}},
        {"color", "#336699", {0.2, 0.4, 0.6, 1}},
        {"color", "#FF000080", {1, 0, 0, 128.0 / 255.0}},
        {"target", {{"ref", "Target"}}, nullptr},
        {"target", {{"ref", "Stairs/Step1"}}, nullptr},
        {"target", nullptr, nullptr},
        {"buddy", {{"ref", "Other"}}, {{"ref", "Other"}, {"component", "Steer"}}},
        {"anyMover", {{"ref", "Other"}, {"component", "Steer"}}, nullptr},
        {"anyMover", {{"ref", "MoverOnly"}}, {{"ref", "MoverOnly"}, {"component", "Mover"}}},
        {"StairGrownUps", json::array({{{"ref", "Stairs/Step0"}}, {{"ref", "Stairs/Step1"}}, nullptr}),
         nullptr},
        {"triple", {1, 2, 3}, nullptr},
        {"weights", json::array(), nullptr},
        {"weights", {0.5, 1.5}, nullptr},
        {"switches", {true, false, true}, nullptr},
        {"level",
         {{"LevelNo", 3},
          {"levelType", "Center"},
          {"spawn", {0, 1, 2}},
          {"rewards", {{{"coins", 5}, {"lane", "Right"}, {"label", "x"}}}}},
         nullptr},
        {"levels",
         {{{"LevelNo", 1}}},
         {{{"LevelNo", 1}, {"levelType", "Left"}, {"spawn", {0, 0, 0}}, {"rewards", json::array()}}}},
        {"clip", "cash", nullptr},
        {"clip", nullptr, nullptr},
        {"enabled", false, nullptr},
        {"enabled", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.in.dump());
        ASSERT_TRUE(Set(c.field, c.in)) << ctx.ErrorText();
        // A null out stands for the input. When the input is null too, both are null and either
        // choice gives the same result.
        const json& expected = c.out.is_null() && !c.in.is_null() ? c.in : c.out;
        // The comparison is tolerant because values such as 0.2 lose digits in float fields, and
        // rotations are turned into quaternions and back to angles.
        EXPECT_TRUE(JsonNear(Get(c.field), expected)) << Get(c.field).dump() << " vs " << expected.dump();
    }
    EXPECT_FALSE(ctx.HasErrors());
}

// Checks the members directly, since a round trip alone would also pass if reading and writing
// shared the same mistake.
TEST_F(RegistryTest, ReadingSetsTheCppValues) {
    ClipLoaderScope clips;
    ASSERT_TRUE(Set("v3", {1, 2, 3}));
    ASSERT_TRUE(Set("rot", {0, 90, 0}));
    ASSERT_TRUE(Set("color", "#336699"));
    ASSERT_TRUE(Set("target", {{"ref", "Stairs/Step1"}}));
    ASSERT_TRUE(Set("buddy", {{"ref", "Other"}}));
    ASSERT_TRUE(Set("anyMover", {{"ref", "MoverOnly"}}));
    // The number is the enum's own value, not its position among the names: Right is 5 although it
    // is the third of three.
    ASSERT_TRUE(Set("lane", 5));
    ASSERT_TRUE(Set("levels", {{{"LevelNo", 7}, {"rewards", {{{"coins", 2}, {"lane", "Right"}}}}}}));
    ASSERT_TRUE(Set("clip", "whoosh"));
    ASSERT_TRUE(Set("speed", 3));
    ASSERT_TRUE(Set("enabled", false));
    EXPECT_EQ(steer->v3, Vec3(1, 2, 3));
    EXPECT_TRUE(ApproxEqual(steer->rot, Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(ApproxEqual(steer->color.g, 0.4f));
    EXPECT_EQ(steer->target.Get(), step1);
    EXPECT_EQ(steer->buddy.Get(), otherSteer);
    // The reference gives no component, so the field's own type, Mover, decides which component of
    // the object is taken.
    EXPECT_EQ(steer->anyMover.Get(), mover);
    EXPECT_EQ(steer->lane, Lane::Right);
    ASSERT_EQ(steer->levels.size(), 1u);
    EXPECT_EQ(steer->levels[0].LevelNo, 7);
    ASSERT_EQ(steer->levels[0].rewards.size(), 1u);
    EXPECT_EQ(steer->levels[0].rewards[0].lane, Lane::Right);
    ASSERT_NE(steer->clip.Get(), nullptr);
    EXPECT_FLOAT_EQ(steer->clip->length, 1.25f);
    EXPECT_FLOAT_EQ(steer->speed, 3.0f);
    EXPECT_FALSE(steer->IsEnabled());
}

// The second write gives only LevelNo and rewards. levelType keeps Right from the first write,
// while the two old rewards give way to the single new one.
TEST_F(RegistryTest, AStructValueMergesIntoTheFieldWhileAListIsReplaced) {
    ASSERT_TRUE(Set("level",
                    {{"LevelNo", 3}, {"levelType", "Right"}, {"rewards", {{{"coins", 1}}, {{"coins", 2}}}}}));
    ASSERT_TRUE(Set("level", {{"LevelNo", 4}, {"rewards", {{{"coins", 9}}}}}));
    EXPECT_EQ(steer->level.LevelNo, 4);
    EXPECT_EQ(steer->level.levelType, Lane::Right); // kept
    ASSERT_EQ(steer->level.rewards.size(), 1u);     // replaced, not merged
    EXPECT_EQ(steer->level.rewards[0].coins, 9);
}

TEST_F(RegistryTest, TemplateReferencesNameTheTemplateAndOptionallyAComponent) {
    AssetLibrary library(Fixture("assets"));
    // ctx holds only a pointer, so the library must stay alive for as long as references are read
    // through ctx.
    ctx.templates = &library;
    ASSERT_TRUE(Set("prefab", {{"template", "cash_bill"}})) << ctx.ErrorText();
    EXPECT_EQ(steer->prefab.Get(), library.Template("cash_bill"));
    EXPECT_EQ(Get("prefab"), json({{"template", "cash_bill"}}));

    Stack* stack = player->AddComponent<Stack>();
    const TypeInfo* stackType = Registry::Find("Stack");
    // An element of bills refers to a component, so naming the template alone is enough: the
    // Pickup on the template's object is found from the element type, and its name is added when
    // the field is written out.
    ASSERT_TRUE(stackType->SetField(*stack, "bills", {{{"template", "cash_bill"}}}, ctx)) << ctx.ErrorText();
    ASSERT_EQ(stack->bills.size(), 1u);
    EXPECT_EQ(stack->bills[0].Get(), library.Template("cash_bill")->GetComponent<Pickup>());
    EXPECT_EQ(stackType->GetField(*stack, "bills"),
              json::array({{{"template", "cash_bill"}, {"component", "Pickup"}}}));
}

// With no loader present the name is kept and the write succeeds. The null from the first Get must
// not stick, because the same reference has to find the clip once a loader exists.
TEST_F(RegistryTest, AssetNamesResolveWhenALoaderArrivesLater) {
    ASSERT_TRUE(Set("clip", "cash"));
    EXPECT_EQ(steer->clip.Name(), "cash");
    EXPECT_EQ(steer->clip.Get(), nullptr);
    ClipLoaderScope clips;
    ASSERT_NE(steer->clip.Get(), nullptr);
    EXPECT_FLOAT_EQ(steer->clip->length, 0.5f);
}

struct ErrorCase {
    const char* field;
    json value;
    const char* expected;
};

// Every row must give exactly one error, starting at the innermost bad spot, such as
// levels[0].rewards[1].coinz, and must leave the field unchanged.
TEST_F(RegistryTest, BadValuesAreRefusedNamingThePathAndLeaveTheFieldAlone) {
    ClipLoaderScope clips;
    AssetLibrary library(Fixture("assets"));
    ctx.templates = &library;
    // Some rows sit right at a limit: 3000000000 is a whole number but exceeds the 2147483647 a
    // 32-bit int can hold, and 3 is refused for Lane because it is not the value of any name. In
    // the list rows the first element is valid, so they also show that a list is not replaced
    // halfway.
    const ErrorCase cases[] = {
        {"m_MaxXPosition", "fast", "m_MaxXPosition: expected a number, got a string"},
        {"count", 2.5, "count: expected an integer, got a number (2.5)"},
        {"count", 3000000000u, "count: expected an integer"},
        {"flag", 1, "flag: expected a boolean, got a number (1)"},
        {"label", 5, "label: expected a string, got a number"},
        {"lane", "Up", "lane: unknown Lane 'Up' (expected one of Left, Center, Right)"},
        {"lane", 3, "lane: Lane has no value 3"},
        {"lane", true, "lane: expected a Lane name or number"},
        {"v3", {1, 2}, "v3: expected an array of 3 numbers"},
        {"v3", {1, "a", 3}, "v3[1]: expected a number, got a string"},
        {"rot", {{"x", 1}}, "rot: expected an array of 3 numbers, got an object"},
        {"color", "#GG0000", "color: expected a colour"},
        {"color", {1, 1}, "color: expected a colour"},
        {"target", {{"ref", "Nobody"}}, "target: no object with id 'Nobody'"},
        {"target", "Target", "target: expected a reference"},
        {"target", {{"ref", "Target"}, {"extra", 1}}, "target.extra: unknown key 'extra' in a reference"},
        {"target", {{"ref", "Target"}, {"template", "cash_bill"}}, "target: a reference names exactly one"},
        {"target",
         {{"ref", "Target"}, {"component", "Steer"}},
         "target.component: an object reference names no component"},
        {"prefab", {{"template", "missing_one"}}, "prefab: no template 'missing_one'"},
        {"buddy", {{"ref", "Target"}}, "buddy: object 'Target' has no Steer component"},
        {"buddy", {{"ref", "MoverOnly"}, {"component", "Mover"}}, "buddy: Mover is not a Steer"},
        {"anyMover",
         {{"ref", "Other"}, {"component", "Nope"}},
         "anyMover.component: unknown component type 'Nope'"},
        {"triple", {1, 2}, "triple: expected an array of 3, got an array of 2"},
        {"StairGrownUps",
         {{{"ref", "Target"}}, {{"ref", "Gone"}}},
         "StairGrownUps[1]: no object with id 'Gone'"},
        {"levels",
         {{{"LevelNo", 1}, {"rewards", {{{"coins", 1}}, {{"coinz", 2}}}}}},
         "levels[0].rewards[1].coinz: unknown field 'coinz' of Reward"},
        {"level", 5, "level: expected an object (Level), got a number"},
        {"clip", "nope", "clip: no TestClip named 'nope'"},
        {"clip", 3, "clip: expected an asset name"},
        {"nosuch", 1, "nosuch: unknown field 'nosuch' of Steer"},
        {"enabled", "yes", "enabled: expected a boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // A new context for each row lets the count be checked as exactly one. It needs the
        // library as well, or the template rows could not look up their names.
        LoadContext one;
        one.templates = &library;
        // The row with the unknown field makes GetField fail too. Passing a string takes that
        // message, which would otherwise go to the log as an error.
        std::string ignored;
        const json before = type->GetField(*steer, c.field, &ignored);
        EXPECT_FALSE(type->SetField(*steer, c.field, c.value, one));
        ASSERT_EQ(one.ErrorCount(), 1u) << one.ErrorText();
        EXPECT_THAT(one.Errors()[0], ::testing::HasSubstr(c.expected));
        // Exact equality is enough here, unlike in the round trip: both values come from the same
        // stored field by the same conversion. For the unknown field both are null.
        EXPECT_EQ(type->GetField(*steer, c.field, &ignored), before);
    }
}

// Reading goes on after a bad element, so the author of a file sees all its mistakes at once.
// Elements 0 and 2 are wrong and the valid one between them adds nothing, hence two errors.
TEST_F(RegistryTest, OneReadReportsEveryBadElement) {
    EXPECT_FALSE(Set("levels", {{{"LevelNo", "one"}}, {{"LevelNo", 2}}, {{"levelType", "Up"}}}));
    ASSERT_EQ(ctx.ErrorCount(), 2u) << ctx.ErrorText();
    EXPECT_TRUE(HasError(ctx, "levels[0].LevelNo: expected an integer"));
    EXPECT_TRUE(HasError(ctx, "levels[2].levelType: unknown Lane 'Up'"));
}

TEST_F(RegistryTest, IndexedPathsReadOneElementAndTheObjectItNames) {
    // The third element is deliberately null: it gives an index that is in range but points at no
    // object, which must be told apart from index 3, past the end.
    ASSERT_TRUE(Set("StairGrownUps", {{{"ref", "Stairs/Step0"}}, {{"ref", "Stairs/Step1"}}, nullptr}));
    ASSERT_TRUE(Set("weights", {0.5, 1.5}));
    ASSERT_TRUE(Set("buddy", {{"ref", "Other"}}));
    EXPECT_EQ(Get("StairGrownUps[1]"), json({{"ref", "Stairs/Step1"}}));
    EXPECT_EQ(Get("weights[1]"), json(1.5));
    std::string error;
    // GetField returns the json of the reference, while GetFieldObject follows it to the scene
    // object.
    EXPECT_EQ(type->GetFieldObject(*steer, "StairGrownUps[1]", &error), step1);
    EXPECT_EQ(type->GetFieldObject(*steer, "buddy", &error), other); // a component ref names its object
    EXPECT_EQ(error, "");

    const std::pair<const char*, const char*> bad[] = {
        {"StairGrownUps[7]", "index 7 is out of range (3 elements)"},
        {"count[0]", "Steer.count is not a list"},
        {"StairGrownUps[x]", "bad field path 'StairGrownUps[x]'"},
        {"nosuch[1]", "unknown field 'nosuch' of Steer"},
    };
    for (auto [path, expected] : bad) {
        // Cleared each time, so a message left by the previous path cannot satisfy the check.
        error.clear();
        EXPECT_TRUE(type->GetField(*steer, path, &error).is_null()) << path;
        EXPECT_THAT(error, ::testing::HasSubstr(expected)) << path;
    }
    // Three different reasons for a null object: an empty reference, a field that is not a
    // reference, and an index beyond the list. The text is what tells them apart.
    const std::pair<const char*, const char*> noObject[] = {
        {"StairGrownUps[2]", "Steer.StairGrownUps[2] points at no object"},
        {"count", "Steer.count points at no object"},
        {"StairGrownUps[3]", "index out of range (3 elements)"},
    };
    for (auto [path, expected] : noObject) {
        error.clear();
        EXPECT_EQ(type->GetFieldObject(*steer, path, &error), nullptr) << path;
        EXPECT_THAT(error, ::testing::HasSubstr(expected)) << path;
    }
}

TEST_F(RegistryTest, AccessWithoutAnErrorOutputLogsTheProblem) {
    // The expectation comes before the read, so the error line is announced by the time it is
    // logged.
    ExpectErrorLine("unknown field 'nosuch' of Steer");
    EXPECT_TRUE(type->GetField(*steer, "nosuch").is_null());
}

// The TypeInfo compares itself with the component's real type before touching it. Going ahead
// would treat a Steer's memory as a Counter.
TEST_F(RegistryTest, AccessThroughTheWrongTypeIsRefused) {
    const TypeInfo* counter = Registry::Find("Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->SetField(*steer, "hits", 3, ctx));
    EXPECT_TRUE(HasError(ctx, "the component is a Steer, not a Counter"));
    std::string error;
    // The same refusal as for the field, but method calls report through the error string instead
    // of a LoadContext.
    EXPECT_FALSE(counter->InvokeMethod(*steer, "Hit", nullptr, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("not a Counter"));
}

// speed belongs to Mover, so its place at the front shows that inherited fields precede those
// Steer adds.
TEST_F(RegistryTest, DerivedTypesListTheirBaseFieldsFirstWithTypeNames) {
    const std::vector<const FieldInfo*> fields = type->Fields();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front()->name, "speed");
    // The type names spell out containers and references with their element type, so a reader of
    // the list can tell a Ref<Steer> from a Ref<SceneObject>.
    const std::pair<const char*, const char*> names[] = {
        {"speed", "float"},
        {"lane", "Lane"},
        {"buddy", "Ref<Steer>"},
        {"target", "Ref<SceneObject>"},
        {"triple", "array<int,3>"},
        {"levels", "vector<Level>"},
        {"clip", "AssetRef<TestClip>"},
        {"onClick", "EventList"},
        {"switches", "vector<bool>"},
    };
    for (auto [field, typeName] : names) {
        const FieldInfo* f = type->FindField(field);
        ASSERT_NE(f, nullptr) << field;
        EXPECT_EQ(f->typeName(), typeName) << field;
    }
    EXPECT_NE(type->FindMethod("Stop"), nullptr); // inherited
    // Inheritance works one way: Steer finds what Mover registered, but Mover must not see fields
    // added by Steer, nor count as one.
    EXPECT_EQ(Registry::Find("Mover")->FindField("m_MaxXPosition"), nullptr);
    EXPECT_TRUE(type->IsA(*Registry::Find("Mover")));
    EXPECT_FALSE(Registry::Find("Mover")->IsA(*type));
}

TEST_F(RegistryTest, RunTimeStateIsRefusedFromSceneDataOnly) {
    EXPECT_TRUE(type->FindField("laps")->runtimeState);
    EXPECT_FALSE(type->FindField("count")->runtimeState);

    // Scenarios and tools set and read it as any other field.
    ASSERT_TRUE(Set("laps", 4)) << ctx.ErrorText();
    EXPECT_EQ(Get("laps"), 4);

    // The name given to the context becomes the prefix of its errors, and sceneData is what turns
    // the refusal on. The field and the setter are the same as in the successful write above.
    LoadContext scene("level.json");
    scene.sceneData = true;
    EXPECT_FALSE(type->SetField(*steer, "laps", 9, scene));
    // 4 is the value from the allowed write, so the refused 9 never reached the field.
    EXPECT_EQ(steer->laps, 4);
    ASSERT_EQ(scene.ErrorCount(), 1u) << scene.ErrorText();
    EXPECT_THAT(scene.Errors()[0], ::testing::StartsWith("level.json: laps: 'laps' of Steer is run-time state"));
    // Ordinary fields still load from scene data.
    EXPECT_TRUE(type->SetField(*steer, "count", 3, scene));
    // The earlier refusal does not block the context: a later ordinary field still loads through
    // it.
    EXPECT_EQ(steer->count, 3);
}

TEST_F(RegistryTest, MethodsTakeEachArgumentKind) {
    struct Case {
        const char* method;
        json arg;
        std::function<bool()> happened;
    };
    // The rows run in order on one Steer. SetSpeed leaves 2.5 before Stop runs, so the final 0 is
    // a real change. Both 2.5 and 0.125 are exact in binary, which makes == valid for them.
    const Case cases[] = {
        {"TakeMeToCenter", nullptr, [&] { return steer->m_MaxXPosition == 0.0f; }},
        {"SetCount", 7, [&] { return steer->count == 7; }},
        {"SetSpeed", 2.5, [&] { return steer->speed == 2.5f; }},
        {"SetPrecise", 0.125, [&] { return steer->precise == 0.125; }},
        {"SetFlag", true, [&] { return steer->flag; }},
        {"SetLabel", "hi", [&] { return steer->label == "hi"; }},
        {"Stop", nullptr, [&] { return steer->speed == 0.0f; }}, // inherited from Mover
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(type->InvokeMethod(*steer, c.method, c.arg, &error)) << c.method << ": " << error;
        EXPECT_TRUE(c.happened()) << c.method;
    }
    json result;
    // The return value comes back through the last parameter. The null before it is the error
    // output, which is optional.
    ASSERT_TRUE(type->InvokeMethod(*steer, "Twice", 21, nullptr, &result));
    EXPECT_EQ(result, json(42));
}

// An exception thrown by the component's method must not escape InvokeMethod: it turns into a
// false result and a message holding its text, "boom".
TEST_F(RegistryTest, BadMethodCallsAreReportedNotThrown) {
    // Entries pair up by index with the expected texts below, so both lists must change together.
    // Null means no argument for a method that takes none, but is a wrong type for SetLabel, which
    // needs a string.
    const std::pair<const char*, json> calls[] = {
        {"SetCount", "x"},     {"SetFlag", 1},    {"TakeMeToCenter", 5},
        {"SetLabel", nullptr}, {"Nope", nullptr}, {"Explode", nullptr},
    };
    const char* expected[] = {
        "Steer.SetCount: argument: expected an integer, got a string",
        "Steer.SetFlag: argument: expected a boolean",
        "Steer.TakeMeToCenter: takes no argument, got a number (5)",
        "Steer.SetLabel: argument: expected a string, got null",
        "unknown method 'Nope' of Steer",
        "Steer.Explode: threw: boom",
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        std::string error;
        EXPECT_FALSE(type->InvokeMethod(*steer, calls[i].first, calls[i].second, &error));
        EXPECT_THAT(error, ::testing::HasSubstr(expected[i]));
    }
    // The argument is checked before the method runs, so SetCount("x") has not altered the count.
    EXPECT_EQ(steer->count, 0);
}

// Static members use the same conversions as fields, including references and indexed paths, but
// need no component: the type is given by name.
TEST_F(RegistryTest, StaticFieldsReadAndWriteByName) {
    ASSERT_TRUE(Registry::SetStatic("Steer", "s_Counter", 5, ctx));
    EXPECT_EQ(Steer::s_Counter, 5);
    EXPECT_EQ(Registry::GetStatic("Steer", "s_Counter"), json(5));
    // The short form is enough to write a component reference, and reading it back adds the
    // component name, just as for an ordinary field.
    ASSERT_TRUE(Registry::SetStatic("Steer", "s_Instance", {{"ref", "Other"}}, ctx));
    EXPECT_EQ(Steer::s_Instance.Get(), otherSteer);
    EXPECT_EQ(Registry::GetStatic("Steer", "s_Instance"), json({{"ref", "Other"}, {"component", "Steer"}}));
    ASSERT_TRUE(Registry::SetStatic("Steer", "s_List", {4, 5, 6}, ctx));
    // Indexes start at 0, so [1] of 4, 5, 6 is 5.
    EXPECT_EQ(Registry::GetStatic("Steer", "s_List[1]"), json(5));
    // This must stay ahead of the failing writes below, because they add their errors to the same
    // ctx.
    EXPECT_FALSE(ctx.HasErrors());

    EXPECT_FALSE(Registry::SetStatic("Steer", "s_Counter", "x", ctx));
    EXPECT_TRUE(HasError(ctx, "Steer.s_Counter: expected an integer, got a string"));
    // Still the 5 from the first write: a refused value leaves the static member as it was.
    EXPECT_EQ(Steer::s_Counter, 5);
    EXPECT_FALSE(Registry::SetStatic("Steer", "s_Nope", 1, ctx));
    EXPECT_TRUE(HasError(ctx, "unknown static field 's_Nope' of Steer"));
    std::string error;
    // An unknown type gives a null value and its own message, before any member name is
    // considered.
    EXPECT_TRUE(Registry::GetStatic("Nope", "s_Counter", &error).is_null());
    EXPECT_EQ(error, "unknown type 'Nope'");
}

// Arguments travel as one json array, one element for each parameter, and null stands for an empty
// list.
TEST_F(RegistryTest, StaticMethodsTakeUpToThreeArguments) {
    json result;
    ASSERT_TRUE(Registry::InvokeStatic("Steer", "Add3", {1, 2, 3}, nullptr, &result));
    EXPECT_EQ(result, json(6));
    // Mixes a string, a number and a boolean, so each position must be converted by its own
    // parameter type.
    ASSERT_TRUE(Registry::InvokeStatic("Steer", "Join", {"ab", 2.0, true}, nullptr, &result));
    EXPECT_EQ(result, json("AB:2"));
    // result still holds the text from Join here, so finding it null shows that a call without a
    // return value clears it. The counter goes from the 0 set in SetUp to 1.
    ASSERT_TRUE(Registry::InvokeStatic("Steer", "Bump", nullptr, nullptr, &result));
    EXPECT_EQ(Steer::s_Counter, 1);
    EXPECT_TRUE(result.is_null());

    // The number of arguments is checked as well as each type. Messages count arguments from 1,
    // unlike field paths, which count from 0, so the bad "b" is argument 2.
    const std::pair<json, const char*> bad[] = {
        {{1, 2}, "Steer.Add3 takes 3 argument(s), got 2"},
        {{1, "b", 3}, "Steer.Add3: argument 2: expected an integer, got a string"},
    };
    for (const auto& [args, expected] : bad) {
        std::string error;
        EXPECT_FALSE(Registry::InvokeStatic("Steer", "Add3", args, &error));
        EXPECT_THAT(error, ::testing::HasSubstr(expected));
    }
    std::string error;
    EXPECT_FALSE(Registry::InvokeStatic("Steer", "Nope", nullptr, &error));
    EXPECT_EQ(error, "unknown static method 'Nope' of Steer");
}

TEST_F(RegistryTest, ComponentsAreCreatedByTypeName) {
    // The component is created on its own, without an object to hold it, and the returned pointer
    // owns it. The cast confirms the real type behind the base pointer.
    auto c = Registry::Create("Counter");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<Counter*>(c.get()), nullptr);
    // Reward is a registered struct, yet gets the same message as a name nobody knows.
    // AbstractPart is a known component, so its message gives the true reason instead.
    const std::pair<const char*, const char*> bad[] = {
        {"Nope", "unknown component type 'Nope'"},
        {"Reward", "unknown component type 'Reward'"}, // a struct
        {"AbstractPart", "component type 'AbstractPart' cannot be created (abstract)"},
    };
    for (auto [name, expected] : bad) {
        std::string error;
        EXPECT_EQ(Registry::Create(name, &error), nullptr);
        EXPECT_EQ(error, expected);
    }
    ASSERT_NE(Registry::FindEnum("Lane"), nullptr);
    // Enums are looked up separately, so Lane is found by FindEnum and not by Find.
    EXPECT_EQ(Registry::Find("Lane"), nullptr);
    // Registration mistakes are collected rather than thrown, so this is where a faulty
    // registration among the test types would show.
    EXPECT_THAT(Registry::Problems(), ::testing::IsEmpty());
}

// Counter is unrelated to the Steer used elsewhere, which shows that "enabled" does not depend on
// one class registering it. The check before the write makes sure the later false comes from that
// write and not from an inactive object.
TEST_F(RegistryTest, EnabledIsAFieldOfEveryComponent) {
    const TypeInfo* counterType = Registry::Find("Counter");
    Counter* counter = player->AddComponent<Counter>();
    ASSERT_TRUE(counter->IsActiveAndEnabled());
    ASSERT_TRUE(counterType->SetField(*counter, "enabled", false, ctx));
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_FALSE(counter->IsActiveAndEnabled()); // through SetEnabled: OnDisable ran
    EXPECT_EQ(counterType->GetField(*counter, "enabled"), json(false));
}

} // namespace
} // namespace engine::test
