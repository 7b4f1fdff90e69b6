// Advances every enabled Animator and Animation once per frame, after the frame's routines, with
// scaled game time (or real time for those that ask). Components join when enabled and leave when
// disabled; an animation event may switch objects on or off in the middle of the walk.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/live_list.h"
#include "platform/scene/fwd.h"

namespace engine {

class AnimationSystem final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Animation;
  void Advance(float deltaTime, float unscaledDeltaTime) override;

  void Add(Animator& a) { animators_.Add(a); }
  void Remove(Animator& a) { animators_.Remove(a); }
  void Add(Animation& a) { animations_.Add(a); }
  void Remove(Animation& a) { animations_.Remove(a); }
  std::size_t animatorCount() const { return animators_.size(); }
  std::size_t animationCount() const { return animations_.size(); }

private:
  LiveList<Animator> animators_;
  LiveList<Animation> animations_;
};

}  // namespace engine
