// Inside the tween library (not for game code): the state behind a handle. A TweenCore plays a
// timeline of loops after an optional delay; ValueTween<T> writes one value through a setter,
// SequenceCore plays other cores on a shared timeline. Only the engine's own tween sources include
// this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/tween.h"

namespace engine::detail {

class SequenceCore;

class TweenCore {
public:
  virtual ~TweenCore() = default;

  // Settings.
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  std::function<float(float)> curve;  // replaces ease when set
  bool independentUpdate = false;
  bool relative = false;
  Ref<Object> target;
  bool hasTarget = false;  // a target was given: its destruction kills the tween silently
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  // State.
  bool active = true;
  bool paused = false;
  bool started = false;  // start values taken
  bool complete = false;
  bool nested = false;  // owned by a sequence, which drives it
  SequenceCore* parent = nullptr;
  std::uint64_t createdFrame = 0;
  double delayElapsed = 0.0;
  double position = 0.0;  // time played, loops included, delay excluded
  int completedLoops = 0;
  double localTime = -1.0;  // in a sequence: the time last rendered (delay included)

  double LoopsDuration() const;  // negative when endless
  double Span() const { return delay + LoopsDuration(); }
  TweenCore& Root();
  // The tween (or the sequence holding it) is still running and none of its targets is gone.
  bool Alive();
  virtual bool TargetsAlive() const { return !hasTarget || target.get() != nullptr; }
  virtual bool Targets(const Object* object) const;
  virtual void Deactivate() { active = false; }
  // Drops every callback and accessor, so captures (handles to itself included) are freed.
  virtual void Release();

  // Driving a top-level tween.
  void Advance(double dt);
  void CompleteNow();
  void RestartNow();

  // Driving a tween inside a sequence: render it at a local time (delay included).
  // False when the whole sequence stopped meanwhile.
  bool RenderLocal(double time);
  void RewindNested();

protected:
  enum class Step { Running, Finished, Stopped };

  virtual void Startup() {}                         // take the start values
  virtual void RenderLoop(int loop, double t) = 0;  // t in 0..duration within that loop
  virtual void BeginLoop(int /*loop*/) {}           // a new loop begins (not the first)
  virtual void Rewound() {}                         // restarted from the beginning

  void Begin();
  Step GotoForward(double pos);
  void GotoBackward(double pos);
  float Eased(double t) const;  // fraction of the way for time t of one loop
  // Runs a callback (an exception is logged, not passed on); false when the tween stopped.
  bool Fire(const std::function<void()>& f);
  void Finish();

private:
  bool loopBeginPending_ = false;  // a loop ended exactly at the last render; the next begins
};

// Interpolation of the value types a tween can carry.
template <class T>
struct TweenMath {
  static T Lerp(const T& a, const T& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;  // exact, whatever rounding a + (b - a) would give
    return a + (b - a) * e;
  }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Offset(const T& start, const T& end, int loops) {
    return start + (end - start) * static_cast<float>(loops);
  }
};

template <>
struct TweenMath<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, e));  // takes the shorter arc
  }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
  static Quaternion Offset(const Quaternion& start, const Quaternion& end, int loops) {
    const Quaternion step = end * glm::inverse(start);
    Quaternion q = start;
    for (int i = 0; i < loops; ++i) q = glm::normalize(step * q);
    return q;
  }
};

template <class T>
class ValueTween final : public TweenCore {
public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T start{};
  T end{};

  void Release() override {
    TweenCore::Release();
    getter = nullptr;
    setter = nullptr;
  }

protected:
  void Startup() override {
    if ((hasTarget && !target) || !getter) return;
    start = getter();
    if (relative) end = TweenMath<T>::Add(start, end);
  }
  void RenderLoop(int loop, double t) override {
    if ((hasTarget && !target) || !setter) return;
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float e = duration > 0.0f ? Eased(back ? duration - t : t) : (back ? 0.0f : 1.0f);
    if (loopType == LoopType::Incremental && loop > 0)
      setter(TweenMath<T>::Lerp(TweenMath<T>::Offset(start, end, loop),
                                TweenMath<T>::Offset(start, end, loop + 1), e));
    else
      setter(TweenMath<T>::Lerp(start, end, e));
  }
};

class SequenceCore final : public TweenCore {
public:
  struct Item {
    double at = 0.0;
    double span = 0.0;
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    std::function<void()> callback;
    bool fired = false;
  };

  SequenceCore() { ease = Ease::Linear; }  // a sequence keeps its children's timing by default
  ~SequenceCore() override;

  bool TargetsAlive() const override;
  bool Targets(const Object* object) const override;
  void Deactivate() override;
  void Release() override;

  // Adding is refused (logged) once the sequence has started or sits in another sequence, and
  // for tweens that have started, are killed or already belong to a sequence.
  bool CanAdd(const char* operation) const;
  bool Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const;
  void Insert(double at, std::shared_ptr<TweenCore> tween);
  void InsertCallback(double at, std::function<void()> callback);
  void ShiftAll(double by);

  double lastAt = 0.0;  // where the last added item starts (Join starts there)

protected:
  void RenderLoop(int loop, double t) override;
  void BeginLoop(int loop) override;
  void Rewound() override;

private:
  void InsertItem(Item item);
  void RenderChildren(double to);
  void RewindChildren();

  std::vector<Item> items_;  // ordered by start time, then by order of adding
  double childTime_ = 0.0;   // the sequence time the children were last rendered at
};

// Hands a new core to the current engine's TweenSystem; the returned handle is empty (and the
// failure logged) when no engine runs.
Tween Register(std::shared_ptr<TweenCore> core, float duration);

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                     float duration, Object* target) {
  auto core = std::make_shared<ValueTween<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  if (target) {
    core->target = Ref<Object>(target);
    core->hasTarget = true;
  }
  return Register(std::move(core), duration);
}

}  // namespace engine::detail
