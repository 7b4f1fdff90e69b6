// The tween timeline (delay, loops, start on first play, completion) and the handle operations.
// A tween never advances in the frame it was made: like a routine's wait, its time starts with
// the next frame, so a 0.2 s tween made at game time T ends at T + 0.2.
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/tween_core.h"
#include "platform/scene/tween_system.h"

namespace engine {
namespace detail {

// ---- TweenCore
// ------------------------------------------------------------------------------------

double TweenCore::LoopsDuration() const {
  // -1 marks an endless tween and is not a time, so Advance tests loops before using the result as
  // a limit. Three loops of 0.5 s give 1.5.
  if (loops < 0) return -1.0;
  return double(duration) * loops;
}

TweenCore& TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

// A nested tween lives as long as its outermost sequence, so both the active flag and the targets
// are asked of the root.
bool TweenCore::Alive() {
  TweenCore& root = Root();
  return root.active && root.TargetsAlive();
}

// The null test matters: a destroyed target also reads as null and would otherwise match a null
// object.
bool TweenCore::Targets(const Object* object) const {
  return hasTarget && object && target.get() == object;
}

// Frees whatever the callbacks captured. Calling it before Finish has fired onComplete would lose
// that callback.
void TweenCore::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  curve = nullptr;
}

// A tween without duration counts as being at its end. A custom curve sees only 0..1 and takes
// precedence over the ease.
float TweenCore::Eased(double t) const {
  const float f = duration > 0.0f ? float(t / duration) : 1.0f;
  if (curve) return curve(std::clamp(f, 0.0f, 1.0f));
  return EvaluateEase(ease, f, overshoot);
}

// Any callback may kill the tween or destroy its target, so the result tells the caller whether it
// may go on. An exception is logged and does not by itself stop the tween.
bool TweenCore::Fire(const std::function<void()>& f) {
  if (f) {
    try {
      f();
    } catch (const std::exception& e) {
      Log(std::string("Exception in tween callback: ") + e.what());
    } catch (...) {
      Log("Exception in tween callback: unknown exception");
    }
  }
  return Alive();
}

void TweenCore::Begin() {
  started = true;
  // Loops of nothing mean nothing, and endless ones would never end a frame.
  if (duration <= 0.0f) loops = 1;
  Startup();
}

// Deactivating comes first, so an onComplete handler finds the tween already ended and a Kill from
// inside it does nothing.
void TweenCore::Finish() {
  Deactivate();
  Fire(onComplete);
}

// Walks loop by loop, so that no loop end is skipped in a long frame. With a duration of 0.5 and
// three loops, going from 0.25 to 1.25 renders the ends of loops 0 and 1, fires onStepComplete
// twice, then renders loop 2 at 0.25.
TweenCore::Step TweenCore::GotoForward(double pos) {
  const double d = duration;
  for (;;) {
    if (loopBeginPending_) {
      // Deferred from the boundary so that a frame ending exactly there shows the loop's end.
      loopBeginPending_ = false;
      BeginLoop(completedLoops);
      if (!Alive()) return Step::Stopped;
    }
    const int loop = completedLoops;
    const double loopStart = double(loop) * d;
    const double loopEnd = loopStart + d;
    if (pos < loopEnd) {
      position = pos;
      RenderLoop(loop, pos - loopStart);
      return Alive() ? Step::Running : Step::Stopped;
    }
    position = loopEnd;
    RenderLoop(loop, d);
    ++completedLoops;
    if (!Alive()) return Step::Stopped;
    const bool last = loops >= 0 && completedLoops >= loops;
    // Set before the callback, so an onStepComplete handler on the last loop already sees
    // IsComplete.
    if (last) complete = true;
    if (!Fire(onStepComplete)) return Step::Stopped;
    if (last) return Step::Finished;
    loopBeginPending_ = true;
    if (pos <= loopEnd) return Step::Running;
  }
}

// Jumps straight to pos without firing callbacks. With a duration of 0.5 and three loops, 1.25 is
// loop 2 at 0.25; 1.5 would be loop 3, so it is capped to loop 2 at its full 0.5.
void TweenCore::GotoBackward(double pos) {
  complete = false;
  loopBeginPending_ = false;
  const double d = duration;
  int loop = 0;
  if (d > 0.0) {
    loop = int(std::floor(pos / d));
    if (loops >= 0) loop = std::min(loop, loops - 1);
    loop = std::max(loop, 0);
  }
  completedLoops = loop;
  position = pos;
  RenderLoop(loop, pos - double(loop) * d);
}

void TweenCore::Advance(double dt) {
  if (!active || paused) return;
  if (!TargetsAlive()) {
    Deactivate();
    return;
  }
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // The part of the frame beyond the delay goes into the tween: with a delay of 0.5, 0.25
    // already waited and a frame of 0.375, the tween starts 0.125 in.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  if (!started) {
    Begin();
    if (!Fire(onStart)) {
      // If the handler killed the tween, it is inactive already; only a lost target leaves it to
      // be ended here.
      if (active) Deactivate();
      return;
    }
  }
  double to = position + dt;
  if (loops >= 0) to = std::min(to, LoopsDuration());
  const Step step = GotoForward(to);
  if (step == Step::Stopped) {
    if (active) Deactivate();  // a target went away: silently
    return;
  }
  // On the last frame the order is onStepComplete, onUpdate, onComplete.
  if (!Fire(onUpdate)) {
    if (active) Deactivate();
    return;
  }
  if (step == Step::Finished) Finish();
}

// Skips what is left of the delay and plays all remaining loops at once. onStart, if still due,
// onStepComplete for each loop and onComplete fire, but onUpdate does not.
void TweenCore::CompleteNow() {
  if (!active) return;
  if (!TargetsAlive()) {
    Deactivate();
    return;
  }
  delayElapsed = delay;
  if (!started) {
    Begin();
    if (!Fire(onStart)) {
      if (active) Deactivate();
      return;
    }
  }
  // Must precede LoopsDuration, which would still give -1: with four loops done, loops becomes 5.
  if (loops < 0) loops = completedLoops + 1;  // endless: the current loop is the last
  const Step step = GotoForward(LoopsDuration());
  if (step != Step::Finished) {
    if (active) Deactivate();
    return;
  }
  Finish();
}

// Works only while the tween is active, so a finished one cannot be replayed. The delay runs again
// too.
void TweenCore::RestartNow() {
  if (!active) return;
  paused = false;
  delayElapsed = 0.0;
  if (started) {
    GotoBackward(0.0);
    Rewound();
  }
  position = 0.0;
  completedLoops = 0;
  complete = false;
}

// Driven by an absolute time that may also go back. It never deactivates the tween, so a later
// call can play it again. With a delay of 0.5, time 0.75 is position 0.25.
bool TweenCore::RenderLocal(double time) {
  localTime = time;
  if (time < delay) {
    if (started) GotoBackward(0.0);
    return Alive();
  }
  if (!started) {
    Begin();
    if (!Fire(onStart)) return false;
  }
  const double p = std::min(time - delay, LoopsDuration());
  if (p >= position) {
    // Already at the end: returning here keeps onComplete from firing again on later calls.
    if (complete) return true;
    const Step step = GotoForward(p);
    if (step == Step::Stopped) return false;
    if (!Fire(onUpdate)) return false;
    if (step == Step::Finished) return Fire(onComplete);
    return true;
  }
  GotoBackward(p);
  return Fire(onUpdate);
}

void TweenCore::RewindNested() {
  if (!started) return;
  GotoBackward(0.0);
  Rewound();
  localTime = 0.0;
}

Tween Register(std::shared_ptr<TweenCore> core, float duration) {
  if (!Engine::Exists()) {
    Log("Tween: no engine is running; the tween was not started");
    return {};
  }
  // Written as a negation so that NaN is caught as well.
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    Log("Tween: duration " + std::to_string(duration) + " is not 0 or more; using 0");
    duration = 0.0f;
  }
  core->duration = duration;
  Engine::Current().Get<TweenSystem>().Add(core);
  return Tween(std::move(core));
}

}  // namespace detail

// ---- handle operations
// ----------------------------------------------------------------------------

namespace {
// Timing of a tween is fixed once it plays or once a sequence has taken it over.
bool TimingOpen(const detail::TweenCore& c, const char* setting) {
  if (c.nested) {
    Log(std::string("Tween: ") + setting +
        " of a tween in a sequence is fixed when it is added; set it before");
    return false;
  }
  // Both tests are needed, since started stays false while the delay is running.
  return !c.started && c.delayElapsed == 0.0;
}

bool TopLevel(const detail::TweenCore& c, const char* operation) {
  if (!c.nested) return true;
  Log(std::string("Tween: ") + operation + " acts on the sequence holding this tween, not on it");
  return false;
}
}  // namespace

void TweenHandle::Kill(bool complete) {
  if (!core_ || !core_->active || !TopLevel(*core_, "Kill")) return;
  if (complete)
    core_->CompleteNow();
  else
    core_->Deactivate();
}

void TweenHandle::Complete() {
  if (!core_ || !core_->active || !TopLevel(*core_, "Complete")) return;
  core_->CompleteNow();
}

bool TweenHandle::IsActive() const {
  return core_ && core_->active;
}

bool TweenHandle::IsPlaying() const {
  if (!core_ || !core_->active) return false;
  return !core_->Root().paused;
}

bool TweenHandle::IsComplete() const {
  return core_ && core_->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
  if (!core_) return 0.0f;
  return includeLoops ? float(core_->LoopsDuration()) : core_->duration;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  if (!core_) return 0.0f;
  if (includeLoops) return float(core_->position);
  // position runs across all loops, so the finished ones are taken off: 1.25 with two loops of 0.5
  // done gives 0.25. After the last loop this would give 0, hence the full duration when complete.
  const double inLoop = core_->position - double(core_->completedLoops) * core_->duration;
  return core_->complete ? core_->duration : float(std::max(0.0, inLoop));
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
  if (!core_) return 0.0f;
  const float total = Duration(includeLoops);
  if (total < 0.0f) return 0.0f;
  if (total == 0.0f) return core_->complete ? 1.0f : 0.0f;
  return std::clamp(Elapsed(includeLoops) / total, 0.0f, 1.0f);
}

int TweenHandle::CompletedLoops() const {
  return core_ ? core_->completedLoops : 0;
}

float TweenHandle::Delay() const {
  return core_ ? core_->delay : 0.0f;
}

void TweenHandle::DoSetEase(Ease ease, float overshoot) {
  if (!core_) return;
  core_->ease = ease;
  core_->overshoot = overshoot;
  // Eased prefers a curve, so one left in place would hide the new ease.
  core_->curve = nullptr;
}

void TweenHandle::DoSetEaseCurve(std::function<float(float)> curve) {
  if (core_) core_->curve = std::move(curve);
}

void TweenHandle::DoSetDelay(float seconds) {
  if (!core_ || !TimingOpen(*core_, "the delay")) return;
  core_->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
  if (!core_ || !core_->active || !TimingOpen(*core_, "the loop count")) return;
  // Any negative count means endless, and 0 becomes 1.
  core_->loops = loops < 0 ? -1 : std::max(1, loops);
  core_->loopType = type;
}

void TweenHandle::DoSetRelative(bool relative) {
  if (core_ && !core_->started) core_->relative = relative;
}

void TweenHandle::DoSetUpdate(bool independent) {
  if (core_) core_->independentUpdate = independent;
}

void TweenHandle::DoSetTarget(Object* target) {
  if (!core_) return;
  core_->target = Ref<Object>(target);
  core_->hasTarget = target != nullptr;
}

void TweenHandle::DoOnStart(std::function<void()> f) {
  if (core_ && core_->active) core_->onStart = std::move(f);
}
void TweenHandle::DoOnUpdate(std::function<void()> f) {
  if (core_ && core_->active) core_->onUpdate = std::move(f);
}
void TweenHandle::DoOnStepComplete(std::function<void()> f) {
  if (core_ && core_->active) core_->onStepComplete = std::move(f);
}
void TweenHandle::DoOnComplete(std::function<void()> f) {
  if (core_ && core_->active) core_->onComplete = std::move(f);
}

void TweenHandle::DoPause() {
  if (core_ && core_->active && TopLevel(*core_, "Pause")) core_->paused = true;
}
void TweenHandle::DoPlay() {
  if (core_ && core_->active && TopLevel(*core_, "Play")) core_->paused = false;
}
void TweenHandle::DoTogglePause() {
  // TopLevel comes last so that its message is logged only for an active tween.
  if (core_ && core_->active && TopLevel(*core_, "TogglePause")) core_->paused = !core_->paused;
}
void TweenHandle::DoRestart() {
  if (core_ && core_->active && TopLevel(*core_, "Restart")) core_->RestartNow();
}

}  // namespace engine
