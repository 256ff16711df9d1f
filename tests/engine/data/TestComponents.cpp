/*
 * Describes the test types to the registry, so that scene data can name them and their fields,
 * methods and enum values as text. It also installs and removes the loader that turns clip names
 * into TestClip assets.
 */
#include "TestComponents.h"

namespace engine::test {

// Values are spelled out because they are not consecutive: "Right" is 5.
MS_REGISTER_ENUM(Lane, {{"Left", 0}, {"Center", 1}, {"Right", 5}});

MS_REGISTER_STRUCT(Reward) {
    r.MS_FIELD(coins).MS_FIELD(lane).MS_FIELD(label);
}

MS_REGISTER_STRUCT(Level) {
    r.MS_FIELD(LevelNo)
        .MS_FIELD(levelType)
        .MS_FIELD(spawn)
        .MS_FIELD(rewards);
}

MS_REGISTER(Counter) {
    r.MS_FIELD(hits)
        .MS_FIELD(said)
        .MS_METHOD(Hit)
        .MS_METHOD(HitWith)
        .MS_METHOD(Say)
        .MS_METHOD(Scale)
        .MS_METHOD(Toggle);
}

MS_REGISTER(Mover) {
    r.MS_FIELD(speed).MS_METHOD(Stop);
}

MS_REGISTER(Steer) {
    // Base brings in Mover's speed and Stop. A member listed with MS_STATE, such as laps, is known
    // by name but refused when a scene file sets it.
    r.Base<Mover>()
        .MS_FIELD(flag)
        .MS_FIELD(count)
        .MS_FIELD(m_MaxXPosition)
        .MS_FIELD(precise)
        .MS_FIELD(label)
        .MS_FIELD(lane)
        .MS_FIELD(v2)
        .MS_FIELD(v3)
        .MS_FIELD(rot)
        .MS_FIELD(color)
        .MS_FIELD(target)
        .MS_FIELD(prefab)
        .MS_FIELD(buddy)
        .MS_FIELD(anyMover)
        .MS_FIELD(StairGrownUps)
        .MS_FIELD(triple)
        .MS_FIELD(weights)
        .MS_FIELD(switches)
        .MS_FIELD(level)
        .MS_FIELD(levels)
        .MS_FIELD(clip)
        .MS_FIELD(onClick)
        .MS_STATE(laps)
        .MS_METHOD(TakeMeToCenter)
        .MS_METHOD(SetCount)
        .MS_METHOD(SetSpeed)
        .MS_METHOD(SetPrecise)
        .MS_METHOD(SetFlag)
        .MS_METHOD(SetLabel)
        .MS_METHOD(Twice)
        .MS_METHOD(Explode)
        .MS_STATIC(s_Counter)
        .MS_STATIC(s_Instance)
        .MS_STATIC(s_List)
        .MS_STATIC_METHOD(Add3)
        .MS_STATIC_METHOD(Join)
        .MS_STATIC_METHOD(Bump);
}

MS_REGISTER(HookCounter) {
    r.MS_FIELD(own);
}

MS_REGISTER(Pickup) {
    r.MS_FIELD(value)
        .MS_FIELD(model)
        .MS_FIELD(modelCounter)
        .MS_FIELD(target)
        .MS_STATE(picked);
}

MS_REGISTER(Stack) {
    r.MS_FIELD(bills).MinLength("bills", 2);
}

MS_REGISTER(Clicker) {
    r.MS_FIELD(onClick);
}

// Registered although its pure virtual Use prevents creation, so the loader can report "cannot be
// created" instead of an unknown type.
MS_REGISTER(AbstractPart) {
    r.MS_FIELD(uses);
}

ClipLoaderScope::ClipLoaderScope() {
    // Any name other than the two below yields null, which stands for a missing clip.
    Assets::RegisterLoader<TestClip>([](const std::string& name) -> std::shared_ptr<const TestClip> {
        if (name == "cash") return std::make_shared<TestClip>(TestClip{"cash", 0.5f});
        if (name == "whoosh") return std::make_shared<TestClip>(TestClip{"whoosh", 1.25f});
        return nullptr;
    });
}

ClipLoaderScope::~ClipLoaderScope() {
    // Removal goes by asset type, not by scope object, so scopes should not overlap.
    Assets::RemoveLoader<TestClip>();
}

} // namespace engine::test
