// Tween makers for a transform: move, rotate and scale, in world or local space, whole or one
// axis at a time. The transform is the tween's target: Tweens::Kill(transform) ends its tweens,
// and destroying its object ends them silently.
//
//   DOLocalMoveX(coinRoot, -9.0f, 0.1f).SetEase(Ease::Linear).OnComplete([] { ... });
#pragma once

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/scene/tween.h"

namespace engine {

// Fast: the shortest way to the end rotation (through quaternions). FastBeyond360: the Euler
// angles run straight from their current values to the given ones, so 720 spins twice.
enum class RotateMode { Fast, FastBeyond360 };

Tween DOMove(Transform& transform, const Vector3& endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);

Tween DOLocalMove(Transform& transform, const Vector3& endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration);

// End rotation as Euler angles in degrees.
Tween DORotate(Transform& transform, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, const Quaternion& endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& endValue, float duration);

// Local scale.
Tween DOScale(Transform& transform, const Vector3& endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);  // all three axes
Tween DOScaleX(Transform& transform, float endValue, float duration);
Tween DOScaleY(Transform& transform, float endValue, float duration);
Tween DOScaleZ(Transform& transform, float endValue, float duration);

// Ends the running tweens of this transform; see Tweens::Kill.
int DOKill(Transform& transform, bool complete = false);

}  // namespace engine
