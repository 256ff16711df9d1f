/*
 * Plays one clip at a time on the object's hierarchy. Play picks and binds a clip and shows its
 * first pose; after that each Evaluate advances the time, writes the pose and delivers the events
 * that were crossed. Enabling registers the player with the current AnimationSystem, and disabling
 * removes it and ends playback. Event receivers can call back into the player or destroy it, which
 * dictates the order of steps in Evaluate.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

#include <algorithm>

namespace engine {

// Play and IsPlaying are overloaded, so the casts select one signature each, and the Play that
// takes a name is registered as PlayClip.
MS_REGISTER(ClipPlayer) {
    r.MS_FIELD(clips)
        .MS_FIELD(clip)
        .MS_FIELD(playAutomatically)
        .MS_FIELD(speed)
        .MS_FIELD(unscaledTime)
        .Method("Play", static_cast<bool (ClipPlayer::*)()>(&ClipPlayer::Play))
        .Method("PlayClip", static_cast<bool (ClipPlayer::*)(const std::string&)>(&ClipPlayer::Play))
        .MS_METHOD(Stop)
        .Method("IsPlaying", static_cast<bool (ClipPlayer::*)() const>(&ClipPlayer::IsPlaying));
}

// In-memory clips are shared with the original. The binder and bound_ start fresh, so the copy
// binds to its own object on its first Play.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other), clips(other.clips), clip(other.clip), playAutomatically(other.playAutomatically),
      speed(other.speed), unscaledTime(other.unscaledTime), memoryClips_(other.memoryClips_) {}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    if (std::find(clips.begin(), clips.end(), c->name) == clips.end()) clips.push_back(c->name);
    memoryClips_.push_back(std::move(c));
}

// In-memory clips come first and hide a library clip of the same name.
std::shared_ptr<const AnimationClip> ClipPlayer::Resolve(const std::string& clipName) {
    for (const auto& c : memoryClips_)
        if (c->name == clipName) return c;
    return AnimationSystem::LibraryOrFallback().Clip(clipName);
}

bool ClipPlayer::Play() {
    // `clip` wins, then the front of the list; with neither, name is empty and nothing plays.
    const std::string& name = clip.empty() ? (clips.empty() ? clip : clips.front()) : clip;
    if (name.empty()) {
        if (warned_.insert("").second) Log::Warningf("ClipPlayer on '{}': no clip to play", GetObject().name);
        return false;
    }
    return Play(name);
}

bool ClipPlayer::Play(const std::string& clipName) {
    // Both failure exits come before any playing state changes, so a refused request leaves the
    // current clip running.
    if (clipName != clip && std::find(clips.begin(), clips.end(), clipName) == clips.end()) {
        if (warned_.insert(clipName).second)
            Log::Warningf("ClipPlayer on '{}': clip '{}' is not in its list", GetObject().name, clipName);
        return false;
    }
    std::shared_ptr<const AnimationClip> c = Resolve(clipName);
    if (!c) return false; // the library logged why
    if (!bound_) {
        binder_.Reset(GetObjectPtr());
        bound_ = true;
    }
    current_ = c;
    slot_ = binder_.Bind(c);
    time_ = 0;
    fresh_ = true;
    playing_ = true;
    Apply(); // the first pose shows at once, not a frame late
    return true;
}

// The clip and its time are kept, so CurrentClipName and Time still answer afterwards.
void ClipPlayer::Stop() {
    playing_ = false;
}

bool ClipPlayer::IsPlaying(const std::string& clipName) const {
    return playing_ && current_ && current_->name == clipName;
}

const std::string& ClipPlayer::CurrentClipName() const {
    static const std::string empty;
    return current_ ? current_->name : empty;
}

// Needs a current clip and its bound slot. The mask restarts at zero, so channels marked for an
// earlier clip are not carried over into this write.
void ClipPlayer::Apply() {
    pose_.clear();
    mask_.assign(binder_.ChannelCount(), 0);
    binder_.Capture(pose_);
    binder_.MarkChannels(slot_, mask_);
    binder_.Sample(slot_, current_->LocalTime(time_), pose_);
    binder_.Write(pose_, mask_, nullptr);
}

void ClipPlayer::Evaluate(float deltaSeconds) {
    if (!playing_ || !current_) return;
    // Keeps the clip alive through the event loop even if a receiver starts another one.
    const std::shared_ptr<const AnimationClip> keep = current_;
    const double prev = time_;
    time_ += static_cast<double>(deltaSeconds) * speed;
    // Taken from the member while events are delivered: a receiver may evaluate us again.
    std::vector<const AnimationEvent*> crossed;
    crossed.swap(crossed_);
    crossed.clear();
    keep->EventsBetween(prev, time_, fresh_, crossed);
    fresh_ = false;
    // Events were gathered with the unclamped time: at length 1, a step from 0.95 to 1.05 covers
    // the end before time_ becomes 1. Playback ends before delivery, so a receiver that calls Play
    // here is not stopped again.
    if (!keep->loop && time_ >= keep->length) {
        time_ = keep->length;
        playing_ = false;
    }
    Apply();
    Ref<ClipPlayer> self(this);
    for (const AnimationEvent* e : crossed) {
        // A receiver may destroy or disable this player; the remaining events are then dropped.
        if (!self || !IsActiveAndEnabled()) break;
        AnimationSystem::DeliverEvent(*this, *keep, *e, warned_);
    }
    // Members may be touched only while the object exists. The larger buffer is kept, as a nested
    // Evaluate may have left its own.
    if (self) {
        crossed.clear();
        if (crossed_.capacity() < crossed.capacity()) crossed_.swap(crossed);
    }
}

void ClipPlayer::OnEnable() {
    if (AnimationSystem* s = AnimationSystem::Current())
        s->Add(*this);
    else if (warned_.insert("nosystem").second)
        Log::Warningf("ClipPlayer on '{}': no AnimationSystem installed; it will not play", GetObject().name);
    if (playAutomatically) Play();
}

void ClipPlayer::OnDisable() {
    // Enabling again does not resume the clip; without playAutomatically it waits for a Play call.
    playing_ = false;
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(*this);
}

} // namespace engine
