// The per-frame pass over the tweens. Callbacks may make, kill or complete tweens while the pass
// runs: new tweens wait for the next frame, ended ones are dropped after the pass.
#include "platform/scene/tween_system.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/tween_core.h"

namespace engine {

TweenSystem::~TweenSystem() {
  // Handles may outlive the engine; they must read inactive and hold no captures any more.
  for (auto& t : tweens_) {
    t->Deactivate();
    t->Release();
  }
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
  tween->createdFrame = Time::frameCount();
  tweens_.push_back(std::move(tween));
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  const std::uint64_t frame = Time::frameCount();
  const std::size_t count = tweens_.size();  // those made during the pass start next frame
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> t = tweens_[i];  // a callback may grow the list
    if (!t->active || t->nested || t->createdFrame == frame) continue;
    try {
      t->Advance(t->independentUpdate ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      // A getter or setter threw: that tween cannot go on, the others can.
      Log(std::string("Exception in tween: ") + e.what());
      t->Deactivate();
    } catch (...) {
      Log("Exception in tween: unknown exception");
      t->Deactivate();
    }
  }
  Compact();
}

void TweenSystem::Compact() {
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
    if (t->nested) return true;  // its sequence owns it now
    if (t->active) return false;
    t->Release();
    return true;
  });
}

int TweenSystem::Kill(const Object& target, bool complete) {
  // A copy: completing runs callbacks, which may make or kill tweens.
  const std::vector<std::shared_ptr<detail::TweenCore>> snapshot = tweens_;
  int n = 0;
  for (const auto& t : snapshot) {
    if (!t->active || t->nested || !t->Targets(&target)) continue;
    ++n;
    if (complete)
      t->CompleteNow();
    else
      t->Deactivate();
  }
  return n;
}

int TweenSystem::Complete(const Object& target) {
  return Kill(target, true);
}

bool TweenSystem::IsTweening(const Object& target) const {
  for (const auto& t : tweens_)
    if (t->active && !t->nested && t->Targets(&target)) return true;
  return false;
}

int TweenSystem::KillAll(bool complete) {
  const std::vector<std::shared_ptr<detail::TweenCore>> snapshot = tweens_;
  int n = 0;
  for (const auto& t : snapshot) {
    if (!t->active || t->nested) continue;
    ++n;
    if (complete)
      t->CompleteNow();
    else
      t->Deactivate();
  }
  return n;
}

std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (const auto& t : tweens_)
    if (t->active && !t->nested) ++n;
  return n;
}

}  // namespace engine
