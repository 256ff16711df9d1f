// The runtime's lists of enabled components follow enable, disable, destroy, deactivation and
// reparenting; the cached active-in-hierarchy follows own flags and parent changes; type tests
// by cached type ids answer like dynamic_cast.

#include "CoreFixture.h"

#include "engine/core/ComponentList.h"

#include <functional>

namespace engine::test {
namespace {

class Marker : public Component {
    MS_COMPONENT(Marker)
};
// Derives from Marker, so lists and lookups of Marker must include it while those of SubMarker
// must leave plain Markers out.
class SubMarker : public Marker {
    MS_COMPONENT(SubMarker)
};
// Shares object B with a Marker, to show that a list is chosen by component type and not by
// object.
class Other : public Component {
    MS_COMPONENT(Other)
};

// The members are public because the lambdas in the case tables reach them through a
// ComponentListTest reference from inside a derived test class, where protected access would not
// compile.
class ComponentListTest : public CoreTest {
  public:
    // A(Marker) > B(Marker, Other) > C(SubMarker); D(Marker) inactive root; E(Marker) root.
    void SetUp() override {
        CoreTest::SetUp();
        a = Make("A");
        b = Make("B", a);
        c = Make("C", b);
        d = Make("D");
        e = Make("E");
        // D is switched off before its Marker is added, so that Marker starts out unlisted.
        d->SetActive(false);
        ma = a->AddComponent<Marker>();
        mb = b->AddComponent<Marker>();
        b->AddComponent<Other>();
        mc = c->AddComponent<SubMarker>();
        md = d->AddComponent<Marker>();
        me = e->AddComponent<Marker>();
    }
    // Joins the object names in list order, so that contents and order are compared together as
    // one short string such as "ABCE".
    std::string Names(const std::vector<Component*>& items) {
        std::string s;
        for (Component* k : items) s += k->GetObject().name;
        return s;
    }
    std::string Listed() { return Names(ComponentList<Marker>::Of(rt).InSceneOrder()); }

    // Non-owning pointers. After a Destroy followed by rt.Step() the matching ones dangle and must
    // not be used.
    SceneObject *a, *b, *c, *d, *e;
    Marker *ma, *mb, *mc, *md, *me;
};

TEST_F(ComponentListTest, FollowsEnableDisableDestroyAndReparent) {
    struct Case {
        const char* what;
        std::function<void(ComponentListTest&)> change;
        const char* listed; // objects whose Marker is listed, in scene order
    };
    // The rows are cumulative: each change acts on the state the previous row left, so adding,
    // removing or moving a row alters what the later ones expect.
    const std::vector<Case> cases = {
        {"as built (the list made after they were enabled)", [](ComponentListTest&) {}, "ABCE"},
        {"a component disabled", [](ComponentListTest& t) { t.mb->SetEnabled(false); }, "ACE"},
        {"enabled again", [](ComponentListTest& t) { t.mb->SetEnabled(true); }, "ABCE"},
        {"a parent deactivated", [](ComponentListTest& t) { t.b->SetActive(false); }, "AE"},
        {"activated again", [](ComponentListTest& t) { t.b->SetActive(true); }, "ABCE"},
        {"the inactive root activated", [](ComponentListTest& t) { t.d->SetActive(true); }, "ABCDE"},
        {"reparented under an inactive object", [](ComponentListTest& t) {
             // D goes inactive first, which drops its own Marker. Moving B under it then takes B
             // and its child C out as well, leaving A and E.
             t.d->SetActive(false);
             t.b->SetParent(t.d);
         }, "AE"},
        {"reparented back", [](ComponentListTest& t) { t.b->SetParent(t.a); }, "ABCE"},
        {"reordered", [](ComponentListTest& t) { t.e->SetSiblingIndex(0); }, "EABC"},
        {"an object destroyed (gone before it is freed)", [](ComponentListTest& t) { Destroy(t.c); }, "EAB"},
        {"a component destroyed", [](ComponentListTest& t) { Destroy(t.ma); }, "EB"},
        {"a component added to a live object", [](ComponentListTest& t) { t.a->AddComponent<SubMarker>(); }, "EAB"},
    };
    // No Step runs between rows, so a destroyed component has to leave the list during Destroy
    // itself, while its memory still exists.
    for (const Case& k : cases) {
        k.change(*this);
        EXPECT_EQ(Listed(), k.listed) << k.what;
    }
    rt.Step(); // the destroyed ones are freed; the lists hold none of them
    EXPECT_EQ(Listed(), "EAB");
}

TEST_F(ComponentListTest, ListsOnlyTheirTypeAndKeepEnableOrder) {
    (void)ComponentList<Marker>::Of(rt); // made now: later enables append
    EXPECT_EQ(Names(ComponentList<Other>::Of(rt).Items()), "B");
    EXPECT_EQ(Names(ComponentList<SubMarker>::Of(rt).Items()), "C");
    SceneObject* f = Make("F");
    f->AddComponent<Marker>();
    // Turning A's Marker off and on again moves it to the end of the enable order: A B C E, then F
    // is added, then A leaves and rejoins, giving "BCEFA". Scene order is unaffected by this and
    // still begins with A.
    ma->SetEnabled(false);
    ma->SetEnabled(true);
    EXPECT_EQ(Names(ComponentList<Marker>::Of(rt).Items()), "BCEFA");
    EXPECT_EQ(Listed(), "ABCEF");
}

TEST_F(ComponentListTest, CachedActiveFollowsOwnFlagsAndParents) {
    struct Case {
        const char* what;
        std::function<void(ComponentListTest&)> change;
        const char* active; // objects active in the hierarchy, of A B C D E
    };
    // These rows are cumulative too. C's own flag stays off when it moves under the active E, so
    // it counts as active only once that flag is set again. By the last row B is a root of its own
    // and outlives A, while D and E are off and C sits under E, which leaves just "B".
    const std::vector<Case> cases = {
        {"as built", [](ComponentListTest&) {}, "ABCE"},
        {"the grandparent off", [](ComponentListTest& t) { t.a->SetActive(false); }, "E"},
        {"the grandparent on", [](ComponentListTest& t) { t.a->SetActive(true); }, "ABCE"},
        {"the middle one under the inactive root", [](ComponentListTest& t) { t.b->SetParent(t.d); }, "AE"},
        {"that root on", [](ComponentListTest& t) { t.d->SetActive(true); }, "ABCDE"},
        {"that root off again", [](ComponentListTest& t) { t.d->SetActive(false); }, "AE"},
        {"moved to the root of the scene", [](ComponentListTest& t) { t.b->SetParent(nullptr); }, "ABCE"},
        {"the leaf's own flag off", [](ComponentListTest& t) { t.c->SetActive(false); }, "ABE"},
        {"the leaf under an active parent, still off", [](ComponentListTest& t) { t.c->SetParent(t.e); }, "ABE"},
        {"the leaf on", [](ComponentListTest& t) { t.c->SetActive(true); }, "ABCE"},
        {"its new parent off", [](ComponentListTest& t) { t.e->SetActive(false); }, "AB"},
        {"destroyed", [](ComponentListTest& t) { Destroy(t.a); }, "B"},
    };
    for (const Case& k : cases) {
        k.change(*this);
        std::string active;
        // A can still be asked after its Destroy because no Step has freed it yet; it must simply
        // report itself inactive.
        for (SceneObject* o : {a, b, c, d, e})
            if (o->ActiveInHierarchy()) active += o->name;
        EXPECT_EQ(active, k.active) << k.what;
    }
}

TEST_F(ComponentListTest, TypeTestsByIdAnswerLikeDynamicCast) {
    // Asked repeatedly and in a mixed order, so answers come from the learned ids too.
    for (int round = 0; round < 2; ++round) {
        // Asking for the base type finds the derived component, and both queries must return the
        // same object.
        EXPECT_EQ(c->GetComponent<Marker>(), mc) << round;
        EXPECT_EQ(c->GetComponent<SubMarker>(), mc) << round;
        // The reverse must fail: A carries a plain Marker, which is not a SubMarker.
        EXPECT_EQ(a->GetComponent<SubMarker>(), nullptr) << round;
        EXPECT_EQ(b->GetComponent<Marker>(), mb) << round;
        EXPECT_NE(b->GetComponent<Other>(), nullptr) << round;
        EXPECT_EQ(c->GetComponent<Other>(), nullptr) << round;
        // The search includes A itself and counts C's SubMarker as a Marker, so A, B and C give
        // three.
        EXPECT_EQ(a->GetComponentsInChildren<Marker>().size(), 3u) << round;
        EXPECT_EQ(a->GetComponentsInChildren<SubMarker>().size(), 1u) << round;
        // Goes through a const object and a const component type, which must find the same
        // component as the plain query.
        const SceneObject& cc = *c;
        EXPECT_EQ(cc.GetComponent<const Marker>(), mc) << round;
    }
}

} // namespace
} // namespace engine::test
