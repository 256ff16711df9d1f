#include "TestComponents.h"

namespace engine::test {

MS_REGISTER_ENUM(Lane, {{"Left", 0}, {"Center", 1}, {"Right", 5}});

MS_REGISTER_STRUCT(Reward) {
    r.Field("coins", &Reward::coins).Field("lane", &Reward::lane).Field("label", &Reward::label);
}

MS_REGISTER_STRUCT(Level) {
    r.Field("LevelNo", &Level::LevelNo)
        .Field("levelType", &Level::levelType)
        .Field("spawn", &Level::spawn)
        .Field("rewards", &Level::rewards);
}

MS_REGISTER(Counter) {
    r.Field("hits", &Counter::hits)
        .Field("said", &Counter::said)
        .Method("Hit", &Counter::Hit)
        .Method("HitWith", &Counter::HitWith)
        .Method("Say", &Counter::Say)
        .Method("Scale", &Counter::Scale)
        .Method("Toggle", &Counter::Toggle);
}

MS_REGISTER(Mover) {
    r.Field("speed", &Mover::speed).Method("Stop", &Mover::Stop);
}

MS_REGISTER(Steer) {
    r.Base<Mover>()
        .Field("flag", &Steer::flag)
        .Field("count", &Steer::count)
        .Field("m_MaxXPosition", &Steer::m_MaxXPosition)
        .Field("precise", &Steer::precise)
        .Field("label", &Steer::label)
        .Field("lane", &Steer::lane)
        .Field("v2", &Steer::v2)
        .Field("v3", &Steer::v3)
        .Field("rot", &Steer::rot)
        .Field("color", &Steer::color)
        .Field("target", &Steer::target)
        .Field("prefab", &Steer::prefab)
        .Field("buddy", &Steer::buddy)
        .Field("anyMover", &Steer::anyMover)
        .Field("StairGrownUps", &Steer::StairGrownUps)
        .Field("triple", &Steer::triple)
        .Field("weights", &Steer::weights)
        .Field("switches", &Steer::switches)
        .Field("level", &Steer::level)
        .Field("levels", &Steer::levels)
        .Field("clip", &Steer::clip)
        .Field("onClick", &Steer::onClick)
        .Method("TakeMeToCenter", &Steer::TakeMeToCenter)
        .Method("SetCount", &Steer::SetCount)
        .Method("SetSpeed", &Steer::SetSpeed)
        .Method("SetPrecise", &Steer::SetPrecise)
        .Method("SetFlag", &Steer::SetFlag)
        .Method("SetLabel", &Steer::SetLabel)
        .Method("Twice", &Steer::Twice)
        .Method("Explode", &Steer::Explode)
        .Static("s_Counter", &Steer::s_Counter)
        .Static("s_Instance", &Steer::s_Instance)
        .Static("s_List", &Steer::s_List)
        .StaticMethod("Add3", &Steer::Add3)
        .StaticMethod("Join", &Steer::Join)
        .StaticMethod("Bump", &Steer::Bump);
}

MS_REGISTER(HookCounter) {
    r.Field("own", &HookCounter::own);
}

MS_REGISTER(Pickup) {
    r.Field("value", &Pickup::value)
        .Field("model", &Pickup::model)
        .Field("modelCounter", &Pickup::modelCounter)
        .Field("target", &Pickup::target);
}

MS_REGISTER(Stack) {
    r.Field("bills", &Stack::bills);
}

MS_REGISTER(Clicker) {
    r.Field("onClick", &Clicker::onClick);
}

MS_REGISTER(AbstractPart) {
    r.Field("uses", &AbstractPart::uses);
}

ClipLoaderScope::ClipLoaderScope() {
    Assets::RegisterLoader<TestClip>([](const std::string& name) -> std::shared_ptr<const TestClip> {
        if (name == "cash") return std::make_shared<TestClip>(TestClip{"cash", 0.5f});
        if (name == "whoosh") return std::make_shared<TestClip>(TestClip{"whoosh", 1.25f});
        return nullptr;
    });
}

ClipLoaderScope::~ClipLoaderScope() {
    Assets::RemoveLoader<TestClip>();
}

} // namespace engine::test
