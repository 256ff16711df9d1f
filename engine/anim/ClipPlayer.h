#pragma once
// ClipPlayer: the legacy single-clip player for effects and props. It plays one clip of its
// list at a time on the objects under its object (only the channels that clip animates) and
// fires the clip's events on the components of its object. With playAutomatically it starts
// its default clip each time it is enabled, so an effect plays whenever it is activated.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBinder.h"
#include "engine/core/Component.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ClipPlayer : public Component {
    MS_COMPONENT(ClipPlayer)
  public:
    ClipPlayer() = default;
    /// Copies the settings, not the playing state.
    ClipPlayer(const ClipPlayer& other);

    // [SECTION] Fields
    /// Clip asset names this player may play; the first is the default unless `clip` is set.
    std::vector<std::string> clips;
    std::string clip;
    bool playAutomatically = true;
    float speed = 1;
    /// Real time instead of game time.
    bool unscaledTime = false;

    /// Adds an in-memory clip to the list (tests, generated content).
    void AddClip(std::shared_ptr<const AnimationClip> c);

    /// Plays the default clip from its start; false (logged) when there is none.
    bool Play();
    /// Plays `clip` or a clip of the list from its start; false (one warning per name) otherwise.
    bool Play(const std::string& clipName);
    /// Stops where it is (the pose stays).
    void Stop();
    /// A clip is playing: looping, or not yet at its end.
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] bool IsPlaying(const std::string& clipName) const;
    [[nodiscard]] const std::string& CurrentClipName() const;
    /// Seconds played of the current clip.
    [[nodiscard]] double Time() const { return time_; }

    // [SECTION] Engine side
    void Evaluate(float deltaSeconds);
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const AnimationClip> Resolve(const std::string& clipName);
    void Apply();

    std::vector<std::shared_ptr<const AnimationClip>> memoryClips_;
    std::shared_ptr<const AnimationClip> current_;
    PoseBinder binder_;
    bool bound_ = false;
    int slot_ = -1;
    double time_ = 0;
    bool fresh_ = false;
    bool playing_ = false;
    std::set<std::string> warned_;
    // Reused from frame to frame, so a steady frame allocates nothing.
    PoseBinder::Pose pose_;
    PoseBinder::Mask mask_;
    std::vector<const AnimationEvent*> crossed_;
};

} // namespace engine
