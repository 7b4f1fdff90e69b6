// The Animation component: a set of named clips with a default one, played one at a time. Each
// frame the playing clip's curves are written onto the object and the events it passed fire, each
// exactly once per pass, also when one long frame jumps over several of them.
//
// When enabled with playAutomatically it plays the default clip from the start (a pooled object
// replays its clip each time it is reused); when disabled it stops.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/animation_binding.h"
#include "platform/scene/animation_clip.h"

namespace engine {

// The playback of one clip in an Animation; time and speed may be set by the game.
class AnimationState {
public:
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float time = 0.0f;  // seconds into the clip
  float speed = 1.0f;
  WrapMode wrapMode = WrapMode::Once;  // taken from the clip when added

  bool playing() const { return playing_; }
  float length() const { return clip ? clip->playableLength() : 0.0f; }
  float normalizedTime() const { return clip ? time / clip->playableLength() : 0.0f; }
  void SetNormalizedTime(float t) { time = t * length(); }

private:
  friend class Animation;
  bool playing_ = false;
  bool endReached_ = false;  // a clamped clip fired its end events already
};

class Animation final : public Behaviour {
public:
  std::shared_ptr<AnimationClip> clip;  // the default clip; added under its name on first use
  bool playAutomatically = true;
  bool useUnscaledTime = false;

  // Adds (or replaces) a clip under a name, by default the clip's own.
  void AddClip(std::shared_ptr<AnimationClip> newClip, std::string name = {});
  void RemoveClip(std::string_view name);
  AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Plays the default clip, or the named one, stopping every other. A clip already playing carries
  // on from where it is; a stopped one starts from its beginning (its end for a negative speed).
  // An unknown name, or no default clip, is logged and returns false.
  bool Play();
  bool Play(std::string_view name);
  void Stop();  // every clip; their times go back to the beginning, the pose stays
  void Stop(std::string_view name);
  void Rewind();  // every clip back to its beginning, playing or not
  void Rewind(std::string_view name);
  // Writes the pose of the playing clip at its current time.
  void Sample();

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  AnimationState* GetState(std::string_view name);

  // One step of playback; the AnimationSystem calls it every frame while enabled.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

private:
  std::shared_ptr<AnimationState> Find(std::string_view name) const;
  std::shared_ptr<AnimationState> DefaultState();
  void Begin(AnimationState& state);
  void Halt(AnimationState& state);
  // Fires the events whose times lie in [from, to), or [from, to] when closed; false when playback
  // was changed by an event, so the caller must not go on.
  bool FireEvents(AnimationState& state, const AnimationClip& clip, float from, float to,
                  bool closed);
  void AdvanceState(AnimationState& state, float deltaTime);

  // Shared so that a state survives RemoveClip called from one of its own events.
  std::vector<std::shared_ptr<AnimationState>> states_;
  unsigned generation_ = 0;  // changes on every Play, Stop and Rewind
  AnimationBindings bindings_;
};

}  // namespace engine
