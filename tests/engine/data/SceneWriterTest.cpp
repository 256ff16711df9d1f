#include "DataTestSupport.h"
#include "TestComponents.h"

#include "engine/core/Runtime.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneWriter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include <unistd.h>

using ::testing::HasSubstr;

namespace engine::test {
namespace {

// Refs to children, to another component, into a template instance, to a template root, a
// struct value, an event binding, a disabled component and two siblings with the same name.
constexpr const char* kScene = R"({
  "scene": "RoundTrip",
  "objects": [
    {"id": "player", "name": "Player", "tag": "Player", "layer": 3,
     "position": [1, 2, 3], "rotation": [10, 90, 0], "scale": [2, 2, 2],
     "components": [
       {"type": "Steer", "m_MaxXPosition": 2.5, "lane": "Right", "label": "hero", "v3": [1, 2, 3],
        "color": "#FF8000", "rot": [0, 45, 0], "triple": [1, 2, 3], "weights": [0.5, 0.25],
        "target": {"ref": "camera"}, "buddy": {"ref": "rival", "component": "Steer"},
        "anyMover": {"ref": "rival"}, "prefab": {"template": "cash_bill"},
        "StairGrownUps": [{"ref": "camera"}, {"ref": "cash/Model/Body"}, {"ref": "hand2"}, null],
        "level": {"LevelNo": 4, "levelType": "Center", "spawn": [0, 1, 0],
                  "rewards": [{"coins": 3, "lane": "Right", "label": "x"}]},
        "onClick": [{"target": {"ref": "rival"}, "component": "Steer", "method": "SetCount", "arg": 9}]},
       {"type": "HookCounter"}
     ],
     "children": [
       {"id": "camera", "name": "Camera", "position": [0, 3, -5]},
       {"id": "hand1", "name": "Hand"},
       {"id": "hand2", "name": "Hand", "active": false, "position": [0.5, 0, 0]}
     ]},
    {"id": "rival", "name": "Rival",
     "components": [{"type": "Steer", "buddy": {"ref": "player"}, "enabled": false},
                    {"type": "Counter", "hits": 2}]},
    {"id": "button", "name": "Button",
     "components": [{"type": "Clicker", "onClick": [
       {"target": {"ref": "rival"}, "component": "Counter", "method": "HitWith", "arg": 3}]}]},
    {"template": "cash_bill", "id": "cash", "position": [0, 0, 12],
     "overrides": {
       "name": "Cash 1",
       "components": {"Pickup": {"value": 5, "target": {"ref": "player"}}},
       "children": {"Model/Body": {"scale": [1, 2, 1], "components": {"Counter": {"hits": 7}}}}}}
  ]
})";

/// Pairs every object of `a` with the object at the same place in `b`; false when the trees
/// differ in shape.
bool Pair(const SceneObject& a, const SceneObject& b, std::map<const SceneObject*, const SceneObject*>& out) {
    if (a.ChildCount() != b.ChildCount()) return false;
    out[&a] = &b;
    for (int i = 0; i < a.ChildCount(); ++i)
        if (!Pair(*a.Child(i), *b.Child(i), out)) return false;
    return true;
}

/// The entry written for `o`, found by sibling indices (names may repeat).
const json& WrittenEntry(const json& doc, const Scene& scene, const SceneObject& o) {
    if (!o.Parent()) {
        for (size_t i = 0; i < scene.Roots().size(); ++i)
            if (scene.Roots()[i].get() == &o) return doc["objects"].at(i);
        throw std::logic_error("not a root of the scene");
    }
    return WrittenEntry(doc, scene, *o.Parent())["children"].at(static_cast<size_t>(o.SiblingIndex()));
}

class SceneWriterTest : public ::testing::Test {
  protected:
    /// Loads kScene through the scene manager, as the game does, and plays a few frames.
    Scene& PlayScene() {
        rt.Scenes().Register(1, "RoundTrip", [this](Scene& s) {
            LoadContext ctx("roundtrip.json");
            const bool ok = SceneLoader(&library).Load(json::parse(kScene), s, ctx);
            ctx.LogErrors();
            return ok;
        });
        EXPECT_TRUE(rt.Scenes().LoadScene("RoundTrip"));
        rt.RunFrames(3);
        return rt.Scenes().ActiveScene();
    }
    SceneObject& Id(const Scene& scene, const char* id) {
        SceneObject* o = SceneLoader::FindById(scene, id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }

    Runtime rt;
    AssetLibrary library{Fixture("assets")};
};

TEST_F(SceneWriterTest, AWrittenScenePlayedAndChangedLoadsBackEquivalent) {
    Scene& scene = PlayScene();
    // Run-time state, which the written file must carry.
    Id(scene, "button").GetComponent<Clicker>()->onClick.Invoke();
    Id(scene, "player").SetLocalPosition({4, 5, 6});
    Id(scene, "cash").GetComponent<Pickup>()->value = 8;
    ASSERT_EQ(Id(scene, "rival").GetComponent<Counter>()->hits, 5);

    SceneWriter writer;
    const json doc = writer.Write(scene);
    EXPECT_THAT(writer.Problems(), ::testing::IsEmpty());
    EXPECT_EQ(writer.Write(scene).dump(), doc.dump()) << "writing twice differs";
    ASSERT_EQ(doc["scene"], "RoundTrip");
    ASSERT_EQ(doc["objects"].size(), 4u);
    // Fields registered as run-time state stay out: a scene file may not set them.
    EXPECT_EQ(doc.dump().find("\"laps\""), std::string::npos);
    EXPECT_NE(doc.dump().find("\"m_MaxXPosition\""), std::string::npos);
    // The instance is written expanded: an object entry, not a template entry.
    EXPECT_FALSE(doc["objects"][3].contains("template"));

    // Through a file, as a tool would save it.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("scene_writer_test_" + std::to_string(::getpid()) + ".json"))
                                 .string();
    ASSERT_TRUE(writer.SaveFile(scene, path)) << ::testing::PrintToString(writer.Problems());
    Scene copy("RoundTrip", -1, 9001);
    LoadContext ctx(path);
    const bool loaded = SceneLoader(&library).LoadFile(path, copy, ctx);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << ctx.ErrorText();

    // Same objects, transforms, field values and references (as ids of the same places).
    const json again = SceneWriter().Write(copy);
    EXPECT_TRUE(JsonNear(again, doc)) << again.dump(1) << "\n---\n" << doc.dump(1);

    // References resolve to the corresponding objects of the copy, never into the original.
    std::map<const SceneObject*, const SceneObject*> peer;
    ASSERT_EQ(copy.Roots().size(), scene.Roots().size());
    for (size_t i = 0; i < scene.Roots().size(); ++i)
        ASSERT_TRUE(Pair(*scene.Roots()[i], *copy.Roots()[i], peer)) << scene.Roots()[i]->name;
    int refsChecked = 0;
    for (const auto& [original, twin] : peer) {
        SCOPED_TRACE(original->Path());
        ASSERT_EQ(original->Components().size(), twin->Components().size());
        for (size_t k = 0; k < original->Components().size(); ++k) {
            const Component& a = *original->Components()[k];
            const Component& b = *twin->Components()[k];
            ASSERT_STREQ(a.TypeName(), b.TypeName());
            const TypeInfo* type = Registry::Of(a);
            ASSERT_NE(type, nullptr);
            for (const FieldInfo* f : type->Fields()) {
                std::vector<std::string> paths{f->name};
                const json value = type->GetField(a, f->name);
                for (size_t i = 0; value.is_array() && i < value.size(); ++i)
                    paths.push_back(f->name + "[" + std::to_string(i) + "]");
                for (const std::string& p : paths) {
                    std::string none;
                    SceneObject* ta = type->GetFieldObject(a, p, &none);
                    SceneObject* tb = type->GetFieldObject(b, p, &none);
                    if (!ta) {
                        EXPECT_EQ(tb, nullptr) << p;
                        continue;
                    }
                    ++refsChecked;
                    if (AssetLibrary::TemplateNameOf(*ta))
                        EXPECT_EQ(tb, ta) << p; // the template root itself
                    else
                        EXPECT_EQ(tb, peer[ta]) << p;
                }
            }
        }
    }
    // Every ref of kScene was seen (player's Steer 7, rival's Steer 1, the Pickup 3), none skipped.
    EXPECT_EQ(refsChecked, 11);

    // Spot checks of what the generic walk cannot see: event targets, enabled flags, state.
    SceneObject& rival = *copy.Roots()[1];
    const Steer* steer = copy.Roots()[0]->GetComponent<Steer>();
    ASSERT_EQ(steer->onClick.Calls().size(), 1u);
    EXPECT_EQ(steer->onClick.Calls()[0].target.Get(), &rival);
    EXPECT_EQ(steer->StairGrownUps[2].Get(), copy.Roots()[0]->Child(2)); // the second "Hand"
    EXPECT_FALSE(rival.GetComponent<Steer>()->IsEnabled());
    EXPECT_EQ(rival.GetComponent<Counter>()->hits, 5);
    EXPECT_EQ(copy.Roots()[0]->LocalPosition(), Vec3(4, 5, 6));
    EXPECT_TRUE(ApproxEqual(copy.Roots()[0]->LocalRotation(), Quat::Euler(10, 90, 0)));
    const Pickup* pickup = copy.Roots()[3]->GetComponent<Pickup>();
    EXPECT_EQ(pickup->value, 8);
    EXPECT_EQ(pickup->modelCounter.Get(), copy.Roots()[3]->FindChild("Model")->GetComponent<Counter>());
    EXPECT_EQ(copy.Roots()[3]->Find("Model/Body")->GetComponent<Counter>()->hits, 7);
}

TEST_F(SceneWriterTest, IdsAreLoadedOnesOrUniquePathsWithoutSlashes) {
    Scene scene("Ids", -1, 9002);
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b1 = scene.CreateObject("B", a);
    SceneObject* b2 = scene.CreateObject("B", a);
    SceneObject* slash = scene.CreateObject("x/y", a);
    SceneObject* named = scene.CreateObject("Named");
    SceneObject* clash = scene.CreateObject("A.B"); // its path id is taken by a's first child
    SceneObject* bad = scene.CreateObject("Bad");
    const std::map<const SceneObject*, std::string> loaded{{named, "hero"}, {bad, "has/slash"}};
    SceneWriter writer([&](const SceneObject& o) {
        auto it = loaded.find(&o);
        return it == loaded.end() ? std::string() : it->second;
    });
    const json doc = writer.Write(scene);
    const struct {
        const SceneObject* object;
        const char* id;
    } cases[] = {{a, "A"},        {b1, "A.B"},      {b2, "A.B#2"}, {slash, "A.x_y"},
                 {named, "hero"}, {clash, "A.B#3"}, {bad, "Bad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->Path());
        EXPECT_EQ(WrittenEntry(doc, scene, *c.object)["id"], c.id);
    }
    // The written ids load, every one distinct.
    Scene copy("Ids", -1, 9003);
    LoadContext ctx("ids.json");
    EXPECT_TRUE(SceneLoader(&library).Load(doc, copy, ctx)) << ctx.ErrorText();
}

TEST_F(SceneWriterTest, ReferencesOutsideTheWrittenObjectsAreReported) {
    Scene& scene = PlayScene();
    SceneWriter writer;
    // Only the cash instance: its Pickup's target (the player) is not part of it.
    const json entry = writer.WriteObject(Id(scene, "cash"));
    ASSERT_EQ(writer.Problems().size(), 1u) << ::testing::PrintToString(writer.Problems());
    EXPECT_THAT(writer.Problems()[0], HasSubstr("Cash 1: Pickup.target: refers to 'Player', which is not written"));
    const json& pickup = entry["components"][0];
    EXPECT_EQ(pickup["type"], "Pickup");
    EXPECT_EQ(pickup["target"], json({{"ref", "Player"}}));
    EXPECT_EQ(pickup["model"], json({{"ref", "Cash 1.Model"}})); // inside: remapped
    // A new write starts with no problems.
    (void)writer.Write(scene);
    EXPECT_THAT(writer.Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace engine::test
