// Advances every running tween once per frame, after the routines and before LateUpdate, with
// scaled game time (or real time for tweens set to update independently). Made on first use by
// the tween makers; game code reaches it through the Tweens functions.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/fwd.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenSystem final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Tweens;
  TweenSystem() = default;
  ~TweenSystem() override;

  void Advance(float deltaTime, float unscaledDeltaTime) override;

  void Add(std::shared_ptr<detail::TweenCore> tween);
  // The running tweens (sequences included) whose target is this object, or that hold a tween
  // whose target it is. Returns how many were ended.
  int Kill(const Object& target, bool complete);
  int Complete(const Object& target);
  bool IsTweening(const Object& target) const;
  int KillAll(bool complete);
  std::size_t activeCount() const;  // top-level tweens and sequences still running

private:
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // in order of making
};

}  // namespace engine
