#pragma once
// Delay sequences scoped to a level run. A DelaySequence belongs to nobody and cannot be stopped
// from outside; one started with a token checks it after each wait and ends once the scope has
// been cancelled (the level failed, or the level stopped it itself).
//
//   engine::DelaySequence Ending(LevelScope::Token alive) {
//       co_await engine::Delay(500);
//       if (!alive) co_return;   // the run failed meanwhile
//       ...
//   }
//   StartDelaySequence(Ending(levelScope.Take()));

#include <memory>

namespace game {

class LevelScope {
  public:
    /// True while the scope has not been cancelled since the token was taken.
    class Token {
      public:
        Token() = default;
        explicit operator bool() const { return generation_ && *generation_ == taken_; }

      private:
        friend class LevelScope;
        Token(std::shared_ptr<const int> generation, int taken) : generation_(std::move(generation)), taken_(taken) {}
        std::shared_ptr<const int> generation_;
        int taken_ = 0;
    };

    LevelScope() = default;
    // A copy (a cloned component) is a scope of its own: cancelling it leaves the original's run.
    LevelScope(const LevelScope&) : LevelScope() {}
    LevelScope& operator=(const LevelScope&) { return *this; }

    [[nodiscard]] Token Take() const { return Token(generation_, *generation_); }
    /// Every token taken so far reads false from now on.
    void Cancel() { ++*generation_; }

  private:
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace game
