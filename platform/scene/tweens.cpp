// The generic tween makers and the target-wide operations of the current engine's TweenSystem.
#include "platform/scene/tweens.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/tween_core.h"
#include "platform/scene/tween_system.h"

namespace engine::Tweens {
namespace {

// Turns accessor functions into tweens and passes target-wide requests to the current engine's
// TweenSystem. The To overloads meet in Make, which wraps the setter in one common function type
// before MakeValueTween builds the tween; the ToAlpha pair goes through MakeAlpha, which first
// reduces colour accessors to float ones. Overloads without a target pass a null target pointer.
// DelayedCall and Sequence build their own cores and register them directly. Kill, Complete,
// IsTweening and KillAll look the system up afresh through System on each call.
template <class T, class Setter>
Tween Make(std::function<T()> getter, Setter setter, const T& end, float duration, Object* target) {
  return detail::MakeValueTween<T>(
      std::move(getter), std::function<void(const T&)>(std::move(setter)), end, duration, target);
}

// Both lambdas hold their own copy of getter, because writing an alpha also has to read the colour
// it belongs to.
Tween MakeAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter,
                float endAlpha, float duration, Object* target) {
  // An empty getter reads as alpha 0, as calling an empty std::function would throw.
  auto get = [getter] { return getter ? getter().a : 0.0f; };
  auto set = [getter, setter](const float& a) {
    if (!getter || !setter) return;
    // With a current colour of (0.2, 0.4, 0.6, 1) and a = 0.5, the setter receives (0.2, 0.4, 0.6,
    // 0.5).
    Color c = getter();
    c.a = a;
    setter(c);
  };
  return detail::MakeValueTween<float>(get, set, endAlpha, duration, target);
}

// Null when no engine exists, which the callers below turn into 0 or false instead of reaching for
// Engine::Current().
TweenSystem* System() {
  if (!Engine::Exists()) return nullptr;
  return &Engine::Current().Get<TweenSystem>();
}

}  // namespace

// The setter must hold a function: the lambda around it is never empty itself and calls s without
// checking.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
  return Make<float>(
      std::move(getter), [s = std::move(setter)](const float& v) { s(v); }, endValue, duration,
      nullptr);
}
Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
         const Vector2& endValue, float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
         const Vector3& endValue, float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter,
         const Color& endValue, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}
Tween To(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
         const Quaternion& endValue, float duration) {
  return Make<Quaternion>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration) {
  // The target travels as an address, and this is the only difference from the overload without
  // one.
  return Make<float>(
      std::move(getter), [s = std::move(setter)](const float& v) { s(v); }, endValue, duration,
      &target);
}
Tween To(Object& target, std::function<Vector3()> getter,
         std::function<void(const Vector3&)> setter, const Vector3& endValue, float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration, &target);
}
Tween To(Object& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
         const Color& endValue, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), endValue, duration, &target);
}

Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter,
              float endAlpha, float duration) {
  return MakeAlpha(std::move(getter), std::move(setter), endAlpha, duration, nullptr);
}
Tween ToAlpha(Object& target, std::function<Color()> getter,
              std::function<void(const Color&)> setter, float endAlpha, float duration) {
  return MakeAlpha(std::move(getter), std::move(setter), endAlpha, duration, &target);
}

Tween DelayedCall(float delay, std::function<void()> callback) {
  // A tween of nothing: it starts after the delay and completes at once.
  auto core = std::make_shared<detail::ValueTween<float>>();
  Tween t = detail::Register(std::move(core), 0.0f);
  // Both calls act on the tween just registered, and the caller gets the handle back, so it can
  // still adjust or kill the pending call.
  return t.SetDelay(delay).OnComplete(std::move(callback));
}

// The class is written engine::Sequence because this function's own name hides it inside the
// namespace.
engine::Sequence Sequence() {
  Tween t = detail::Register(std::make_shared<detail::SequenceCore>(), 0.0f);
  // Register gives back a plain Tween, so the Sequence handle is made from that tween's core
  // rather than from a second one.
  return engine::Sequence(t.core());
}

int Kill(const Object& target, bool complete) {
  TweenSystem* s = System();
  return s ? s->Kill(target, complete) : 0;
}

int Complete(const Object& target) {
  TweenSystem* s = System();
  return s ? s->Complete(target) : 0;
}

bool IsTweening(const Object& target) {
  TweenSystem* s = System();
  return s && s->IsTweening(target);
}

int KillAll(bool complete) {
  TweenSystem* s = System();
  return s ? s->KillAll(complete) : 0;
}

}  // namespace engine::Tweens
