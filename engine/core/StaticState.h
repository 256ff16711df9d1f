#pragma once
// Static state that game classes keep on themselves registers a reset here, so every runtime
// (and so every test) starts from the initial values.
//
//   MS_STATIC_RESET(SteerController, [] { SteerController::s_Instance = {}; });

#include <functional>

namespace engine {

class StaticState {
  public:
    static void Register(const char* owner, std::function<void()> reset);
    static void ResetAll();
};

} // namespace engine

#define MS_STATIC_RESET_CONCAT2(a, b) a##b
#define MS_STATIC_RESET_CONCAT(a, b) MS_STATIC_RESET_CONCAT2(a, b)
#define MS_STATIC_RESET(owner, fn)                                                                           \
    static const bool MS_STATIC_RESET_CONCAT(ms_static_reset_, __LINE__) =                                   \
        (::engine::StaticState::Register(#owner, fn), true)
