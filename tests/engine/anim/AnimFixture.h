#pragma once
// A runtime with the animation system installed, stepping 1/16 s frames (exact in binary, so
// times and curve values compare exactly), and a primitive character to animate.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine::test {

inline constexpr float kFrame = 0.0625f;

inline RuntimeConfig SixteenthFrames() {
    RuntimeConfig c;
    c.frameTime = kFrame;
    return c;
}

class AnimTest : public ::testing::Test {
  protected:
    Scene& Active() { return rt.Scenes().ActiveScene(); }
    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return Active().CreateObject(name, parent);
    }
    /// Root with Body (at y 1), Head, ArmL, ArmR, LegL, LegR as direct children.
    SceneObject* MakeCharacter(const std::string& name = "Character") {
        SceneObject* root = Make(name);
        for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
            Make(part, root);
        root->Find("Body")->SetLocalPosition({0, 1, 0});
        root->Find("Head")->SetLocalPosition({0, 1.8f, 0});
        root->Find("ArmL")->SetLocalPosition({-0.4f, 1.4f, 0});
        root->Find("ArmR")->SetLocalPosition({0.4f, 1.4f, 0});
        return root;
    }
    /// Parses a clip from JSON text and adds it to the library under `name`.
    std::shared_ptr<AnimationClip> AddClip(const std::string& name, const std::string& text) {
        auto clip = AnimationClip::FromJson(nlohmann::json::parse(text), name, name + ".json");
        sys.Library().AddClip(clip);
        return clip;
    }
    /// Parses a controller (clips resolved through the library) and adds it under `name`.
    std::shared_ptr<AnimatorController> AddController(const std::string& name, const std::string& text) {
        auto c = AnimatorController::FromJson(
            nlohmann::json::parse(text), name, name + ".json",
            [this](const std::string& clip) { return sys.Library().Clip(clip); });
        sys.Library().AddController(c);
        return c;
    }
    Animator* AddAnimator(SceneObject* o, const std::string& controller) {
        auto* a = o->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }

    Runtime rt{SixteenthFrames()};
    AnimationSystem& sys = AnimationSystem::Install(rt);
};

} // namespace engine::test
