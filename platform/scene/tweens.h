// Making tweens of any value, sequences, and acting on every tween of a target.
//
//   Tweens::To(source, [&s] { return s.pitch; }, [&s](float p) { s.pitch = p; }, 0.5f, 1.0f);
//
// A module that wants its own shortcut (a fade on an image, a colour on a material) builds it on
// To or ToAlpha with its component as the target, so the tween dies quietly with the component.
// Default ease: OutQuad. Game time: scaled by the time scale unless SetUpdate(true).
#pragma once

#include <functional>

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/scene/tween.h"
#include "platform/scene/tween_sequence.h"

namespace engine {

namespace Tweens {

// From the getter's value when the tween starts to endValue. Without a target the caller keeps
// whatever the accessors touch alive for the tween's life (or kills it first).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
         const Vector2& endValue, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
         const Vector3& endValue, float duration);
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter,
         const Color& endValue, float duration);
Tween To(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
         const Quaternion& endValue, float duration);

// The same, bound to a target: the accessors are not called once it is destroyed, and the tween
// then ends without its completion callback.
Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration);
Tween To(Object& target, std::function<Vector3()> getter,
         std::function<void(const Vector3&)> setter, const Vector3& endValue, float duration);
Tween To(Object& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
         const Color& endValue, float duration);

// Changes only the alpha of a colour; the other channels are read afresh each frame, so a colour
// tween of the same value may run alongside.
Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter,
              float endAlpha, float duration);
Tween ToAlpha(Object& target, std::function<Color()> getter,
              std::function<void(const Color&)> setter, float endAlpha, float duration);

// Calls back after the delay (game time unless SetUpdate(true)).
Tween DelayedCall(float delay, std::function<void()> callback);

// A new, empty sequence, playing from the next frame.
engine::Sequence Sequence();

// Ends every running tween of the target (its own tweens and the sequences holding one); with
// complete, they jump to their ends and call their completion callbacks. Returns how many.
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target);
bool IsTweening(const Object& target);
int KillAll(bool complete = false);

}  // namespace Tweens

}  // namespace engine
