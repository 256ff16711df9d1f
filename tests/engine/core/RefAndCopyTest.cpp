/*
 * Checks what a Ref points to after its target is copied, destroyed or unloaded. Copying a
 * hierarchy must redirect references that point into it towards the matching parts of the copy and
 * leave the others alone. A Ref to something that has gone must read as empty, even after many new
 * objects have been created.
 */
#include "CoreFixture.h"

#include "tests/support/TestLog.h"

namespace engine::test {
namespace {

// Puts a Ref inside a struct inside a vector, so that remapping has to reach nested fields and not
// just direct members.
struct Slot {
    Ref<SceneObject> object;
    int weight = 0;
};

class Linker : public Component {
    MS_COMPONENT(Linker)
  public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Linker> peer;
    std::vector<Slot> slots;
    int value = 0;
    int awakeCount = 0;
    // The count is itself a copied field, which lets a test tell a copied value from an Awake that
    // really ran on the copy.
    void Awake() override { ++awakeCount; }
};

class RefAndCopyTest : public CoreTest {};

TEST_F(RefAndCopyTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    SceneObject* outside = Make("World");
    SceneObject* root = Make("Template");
    SceneObject* childA = Make("A", root);
    SceneObject* childB = Make("B", root);
    auto* la = childA->AddComponent<Linker>();
    auto* lb = childB->AddComponent<Linker>();
    la->inside = childB;
    la->outside = outside;
    la->peer = lb;
    // One slot for each case: a child of the template, an object outside it, and the template root
    // itself, which must become the root of the copy.
    la->slots = {{childB, 1}, {outside, 2}, {root, 3}};
    la->value = 7;

    SceneObject* copy = Instantiate(*root, nullptr, {5, 0, 0}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    auto* ca = copy->Find("A")->GetComponent<Linker>();
    auto* cb = copy->Find("B")->GetComponent<Linker>();
    ASSERT_NE(ca, la);
    EXPECT_EQ(ca->inside.Get(), copy->Find("B"));
    EXPECT_EQ(ca->outside.Get(), outside);
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(ca->slots[0].object.Get(), copy->Find("B"));
    EXPECT_EQ(ca->slots[1].object.Get(), outside);
    EXPECT_EQ(ca->slots[2].object.Get(), copy);
    EXPECT_EQ(ca->value, 7);
    // The original was awoken when its component was added, so its count is 1. The copy takes over
    // that 1 and its own Awake makes it 2.
    EXPECT_EQ(ca->awakeCount, la->awakeCount + 1) << "fields are copied, then the copy is awoken once";
    EXPECT_EQ(la->inside.Get(), childB) << "the original is untouched";
    EXPECT_TRUE(ApproxEqual(copy->Position(), {5, 0, 0}));
}

TEST_F(RefAndCopyTest, CopyOfInactiveTemplateRunsNoHooksUntilShown) {
    SceneObject* tmpl = Make("T");
    // Hidden before the component is added, so the template's own count is 0 and a count of 0 in
    // the copy means that no Awake ran on either.
    tmpl->SetActive(false);
    tmpl->AddComponent<Linker>();
    SceneObject* copy = Instantiate(*tmpl, nullptr);
    EXPECT_EQ(copy->GetComponent<Linker>()->awakeCount, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Linker>()->awakeCount, 1);
}

TEST_F(RefAndCopyTest, RefsEmptyAfterSceneSwitch) {
    rt.Scenes().Register(1, "One", [](Scene& s) {
        s.CreateObject("Thing")->AddComponent<Linker>();
        return true;
    });
    rt.Scenes().Register(2, "Two", [](Scene&) { return true; });
    rt.Scenes().LoadScene(1);
    rt.Step();
    Ref<Linker> ref(FindObjectOfType<Linker>());
    ASSERT_TRUE(ref);
    rt.Scenes().LoadScene(2);
    EXPECT_TRUE(ref) << "the switch happens at the end of the frame";
    rt.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(RefAndCopyTest, StaleHandleNeverResolvesToANewerObjectInTheSameSlot) {
    SceneObject* a = Make("A");
    Ref<SceneObject> stale(a);
    Destroy(a);
    rt.Step();
    // Creating many objects gives the freed slot a chance to be used again. A handle that
    // remembered only the slot would then resolve to one of these.
    for (int i = 0; i < 50; ++i)
        Make("N" + std::to_string(i));
    EXPECT_EQ(stale.Get(), nullptr);
}

} // namespace
} // namespace engine::test
