// Tween handles. A tween changes one value (a position, a scale, a colour, any float through a
// getter and setter) from where it is when it starts to an end value over a duration; the
// TweenSystem advances it each frame. A handle is a small shared reference to the running tween:
// copying is cheap, and every operation stays safe after the tween has completed or been killed
// (it then does nothing and the queries read "inactive").
//
//   DOScale(item, 1.2f, 0.2f).OnComplete([&item] { DOScale(item, 1.1f, 0.2f); });
//
// Start values are taken when the tween starts (after its delay, or when a sequence reaches it),
// not when it is created, so tweens chained one after another each start where the last ended.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/fwd.h"
#include "platform/scene/ease.h"
#include "platform/scene/fwd.h"

namespace engine {

class Tween;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// How a tween with more than one loop plays its later loops: from the start again, back and forth,
// or each loop continuing from where the last ended (by the same change).
enum class LoopType { Restart, Yoyo, Incremental };

// What every handle offers. Queries and Kill/Complete live here; the fluent setters that return
// the handle's own type are in TweenOps below.
class TweenHandle {
public:
  // Ends the tween where it stands; no completion callback. Kill(true) completes it instead.
  void Kill(bool complete = false);
  // Jumps to the end values (the end of the current loop for endless loops) and completes:
  // the completion callback runs once. A completed or killed tween ignores it.
  void Complete();

  bool IsActive() const;   // neither completed nor killed
  bool IsPlaying() const;  // active and not paused (the delay counts as playing)
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;  // without the delay; -1 for endless loops
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;  // 0..1
  int CompletedLoops() const;
  float Delay() const;

  bool empty() const { return core_ == nullptr; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core_ == b.core_; }

protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  void DoSetEase(Ease ease, float overshoot);
  void DoSetEaseCurve(std::function<float(float)> curve);
  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetRelative(bool relative);
  void DoSetUpdate(bool independent);
  void DoSetTarget(Object* target);
  void DoOnStart(std::function<void()> f);
  void DoOnUpdate(std::function<void()> f);
  void DoOnStepComplete(std::function<void()> f);
  void DoOnComplete(std::function<void()> f);
  void DoPause();
  void DoPlay();
  void DoTogglePause();
  void DoRestart();

  std::shared_ptr<detail::TweenCore> core_;
};

namespace detail {
// Each setter returns a copy of the handle (one shared pointer), so settings chain after a maker.
// Timing settings (delay, loops) belong before the tween starts or is put into a sequence.
template <class Self>
class TweenOps : public TweenHandle {
public:
  Self SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
    DoSetEase(ease, overshoot);
    return self();
  }
  // A custom curve: played fraction 0..1 in, fraction of the way out.
  Self SetEase(std::function<float(float)> curve) {
    DoSetEaseCurve(std::move(curve));
    return self();
  }
  Self SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  // loops = -1 plays forever (never completes on its own).
  Self SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  // The end value is taken as a change from the start value.
  Self SetRelative(bool relative = true) {
    DoSetRelative(relative);
    return self();
  }
  // true: advances with unscaled real time, so it runs while the time scale is 0.
  Self SetUpdate(bool independentOfTimeScale) {
    DoSetUpdate(independentOfTimeScale);
    return self();
  }
  // Tweens::Kill(target) finds it by this object, and the tween is killed silently (no callback)
  // once the object is destroyed. The transform makers set their transform as target.
  Self SetTarget(Object& target) {
    DoSetTarget(&target);
    return self();
  }
  Self OnStart(std::function<void()> f) {
    DoOnStart(std::move(f));
    return self();
  }
  Self OnUpdate(std::function<void()> f) {
    DoOnUpdate(std::move(f));
    return self();
  }
  Self OnStepComplete(std::function<void()> f) {
    DoOnStepComplete(std::move(f));
    return self();
  }
  Self OnComplete(std::function<void()> f) {
    DoOnComplete(std::move(f));
    return self();
  }
  Self Pause() {
    DoPause();
    return self();
  }
  Self Play() {
    DoPlay();
    return self();
  }
  Self TogglePause() {
    DoTogglePause();
    return self();
  }
  // Back to the start values and playing again, delay included; only while active.
  Self Restart() {
    DoRestart();
    return self();
  }

protected:
  using TweenHandle::TweenHandle;

private:
  Self self() const { return static_cast<const Self&>(*this); }
};
}  // namespace detail

// The handle the tween makers return. Empty when made by default.
class Tween final : public detail::TweenOps<Tween> {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenOps(std::move(core)) {}
  // Any handle, a Sequence included, can be kept as a Tween.
  Tween(const TweenHandle& other) : TweenOps(other.core()) {}
};

}  // namespace engine
