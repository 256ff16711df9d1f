/*
 * Gives the physics tests a small scene kit: helpers create objects with colliders and bodies, the
 * test steps the runtime, and then it compares the journal with the lines it expects. All
 * EventLogs write to one shared journal, so its order is the order in which handlers ran across
 * all objects. The journal outlives a single test, which is why it is cleared at set-up and
 * emptied each time it is taken. Details that do not fit in a line, such as contacts and frame
 * numbers, stay on the EventLog that received them.
 */
#pragma once
// A runtime with an installed PhysicsWorld stepping one physics step per frame, and a component
// that writes every physics event it receives into a journal ("<label> <event> <other object>").

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

// A static inside an inline function is one object for the whole program, so every test file that
// includes this header shares the same journal.
inline std::vector<std::string>& PhysicsJournal() {
    static std::vector<std::string> j;
    return j;
}

class EventLog : public Component {
    MS_COMPONENT(EventLog)
  public:
    std::string label = "log";
    /// Runs after the enter is written down (a handler that changes the scene).
    std::function<void(Collider&)> onTriggerEnter;
    // These are copies, so a test can examine a contact after the step that reported it.
    std::vector<Collision> collisions;
    std::vector<Collision2D> collisions2D;
    /// Every event arrived inside a physics step.
    bool allInFixedStep = true;
    // The frame number of each line this log wrote, in the same order.
    std::vector<int64_t> frames;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other.GetObject().name);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other.GetObject().name); }
    void OnCollisionEnter(Collision& c) override {
        Note("collide", c.object->name);
        collisions.push_back(c);
    }
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter2d", other.GetObject().name); }
    void OnCollisionEnter2D(Collision2D& c) override {
        Note("collide2d", c.object->name);
        collisions2D.push_back(c);
    }

  private:
    void Note(const std::string& what, const std::string& other) {
        PhysicsJournal().push_back(label + " " + what + " " + other);
        // Once false it stays false, so one event outside a step is enough to show at the end.
        allInFixedStep = allInFixedStep && Time::State().inFixedStep;
        frames.push_back(Time::FrameCount());
    }
};

inline RuntimeConfig OneStepPerFrame() {
    RuntimeConfig c;
    c.frameTime = 0.02; // the default fixed step: every frame runs exactly one physics step
    return c;
}

class PhysicsTest : public ::testing::Test {
  protected:
    // A fixture that overrides SetUp must call this one, or it starts with lines left by an
    // earlier test.
    void SetUp() override { PhysicsJournal().clear(); }

    Scene& Active() { return rt.Scenes().ActiveScene(); }
    // position is in world space even when a parent is given, since it is set after the object has
    // been placed under the parent.
    SceneObject* Make(const std::string& name, Vec3 position = {}, SceneObject* parent = nullptr) {
        SceneObject* o = Active().CreateObject(name, parent);
        o->SetPosition(position);
        return o;
    }
    EventLog* Log(SceneObject* o, const std::string& label) {
        auto log = std::make_unique<EventLog>();
        log->label = label;
        // The object owns the log from here on; the returned pointer is valid only as long as the
        // component lives.
        return static_cast<EventLog*>(o->AttachComponent(std::move(log)));
    }
    BoxCollider* Box(SceneObject* o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    SphereCollider* Sphere(SceneObject* o, float radius = 0.5f, bool trigger = false) {
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    CapsuleCollider* Capsule(SceneObject* o, float radius = 0.5f, float height = 2.0f, bool trigger = false) {
        auto* c = o->AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody* Body(SceneObject* o, bool kinematic, bool gravity = true) {
        auto* b = o->AddComponent<Rigidbody>();
        b->isKinematic = kinematic;
        b->useGravity = gravity;
        return b;
    }
    /// A 20 x 1 x 20 floor whose top is at y = 0.
    SceneObject* Floor(const std::string& name = "Floor") {
        SceneObject* f = Make(name, {0, -0.5f, 0});
        Box(f, {20, 1, 20});
        return f;
    }
    std::vector<std::string> TakeJournal() {
        // auto drops the reference and makes a copy, so clearing the journal does not empty the
        // result.
        auto j = PhysicsJournal();
        PhysicsJournal().clear();
        return j;
    }

    // Must be declared before world: members are built in order, and Install needs a finished
    // runtime.
    Runtime rt{OneStepPerFrame()};
    PhysicsWorld& world = PhysicsWorld::Install(rt);
};

} // namespace engine::test
