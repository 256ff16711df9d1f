#pragma once
// Component and data types registered for the data-layer tests, covering every field kind.

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {

enum class Lane { Left = 0, Center = 1, Right = 5 };

struct Reward {
    int coins = 0;
    Lane lane = Lane::Center;
    std::string label;
};

struct Level {
    int LevelNo = 0;
    Lane levelType = Lane::Left;
    Vec3 spawn;
    std::vector<Reward> rewards;
};

/// A named asset type with a loader installed by the tests.
struct TestClip {
    std::string name;
    float length = 0;
};

class Counter : public Component {
    MS_COMPONENT(Counter)
  public:
    int hits = 0;
    std::vector<std::string> said;
    void Hit() { ++hits; }
    void HitWith(int n) { hits += n; }
    void Say(const std::string& s) { said.push_back(s); }
    void Scale(float f) { hits = static_cast<int>(static_cast<float>(hits) * f); }
    void Toggle(bool on) { hits = on ? 1 : 0; }
};

/// A registered base: Steer inherits its fields and methods.
class Mover : public Component {
    MS_COMPONENT(Mover)
  public:
    float speed = 1;
    void Stop() { speed = 0; }
};

class Steer : public Mover {
    MS_COMPONENT(Steer)
  public:
    bool flag = false;
    int count = 0;
    float m_MaxXPosition = 1;
    double precise = 0;
    std::string label;
    Lane lane = Lane::Left;
    Vec2 v2;
    Vec3 v3;
    Quat rot;
    Color color;
    Ref<SceneObject> target;
    Ref<SceneObject> prefab;
    Ref<Steer> buddy;
    Ref<Mover> anyMover;
    std::vector<Ref<SceneObject>> StairGrownUps;
    std::array<int, 3> triple{};
    std::vector<float> weights;
    std::vector<bool> switches;
    Level level;
    std::vector<Level> levels;
    AssetRef<TestClip> clip;
    EventList onClick;
    int laps = 0; ///< run-time state

    void TakeMeToCenter() { m_MaxXPosition = 0; }
    void SetCount(int n) { count = n; }
    void SetSpeed(float s) { speed = s; }
    void SetPrecise(double d) { precise = d; }
    void SetFlag(bool b) { flag = b; }
    void SetLabel(const std::string& s) { label = s; }
    [[nodiscard]] int Twice(int n) const { return 2 * n; }
    void Explode() { throw std::runtime_error("boom"); }

    static inline int s_Counter = 0;
    static inline Ref<Steer> s_Instance;
    static inline std::vector<int> s_List;
    static int Add3(int a, int b, int c) { return a + b + c; }
    static std::string Join(const std::string& a, float b, bool upper) {
        std::string s = a + ":" + std::to_string(static_cast<int>(b));
        if (upper)
            for (char& ch : s)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    }
    static void Bump() { ++s_Counter; }
};

/// Counts hooks, to show which objects ran them.
class HookCounter : public Component {
    MS_COMPONENT(HookCounter)
  public:
    static inline int awakes = 0;
    int own = 0;
    void Awake() override {
        ++awakes;
        ++own;
    }
};

/// What a pickup template carries: refs into its own tree and out to the scene.
class Pickup : public Component {
    MS_COMPONENT(Pickup)
  public:
    int value = 1;
    Ref<SceneObject> model;
    Ref<Counter> modelCounter;
    Ref<SceneObject> target;
    bool picked = false; ///< run-time state
};

class Stack : public Component {
    MS_COMPONENT(Stack)
  public:
    std::vector<Ref<Pickup>> bills;
};

class Clicker : public Component {
    MS_COMPONENT(Clicker)
  public:
    EventList onClick;
};

/// Registered but abstract: scenes cannot create it.
class AbstractPart : public Component {
  public:
    virtual void Use() = 0;
    int uses = 0;
};

/// Installs a TestClip loader knowing "cash" and "whoosh"; removes it when it goes.
class ClipLoaderScope {
  public:
    ClipLoaderScope();
    ~ClipLoaderScope();
    ClipLoaderScope(const ClipLoaderScope&) = delete;
    ClipLoaderScope& operator=(const ClipLoaderScope&) = delete;
};

} // namespace engine::test
