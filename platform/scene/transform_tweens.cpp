// Each maker reads and writes its transform through a Ref, so a transform destroyed between the
// liveness check and a write is never touched.
#include "platform/scene/transform_tweens.h"

#include "platform/core/transform.h"
#include "platform/scene/tween_core.h"
#include "platform/scene/tweens.h"

namespace engine {
namespace {

using TransformRef = Ref<Transform>;

// The closures hold a Ref rather than the reference passed in, because the tween runs on long
// after the maker has returned. The transform is also handed on as the tween's target, which is
// what lets DOKill find the tween by its transform.
template <class T, class Get, class Set>
Tween Make(Transform& transform, Get get, Set set, const T& end, float duration) {
  TransformRef ref(transform);
  std::function<T()> getter = [ref, get] {
    Transform* t = ref.get();
    // A getter has to return something even when its transform is gone, so it gives a default
    // value; the setter simply drops the write.
    return t ? get(*t) : T{};
  };
  std::function<void(const T&)> setter = [ref, set](const T& v) {
    if (Transform* t = ref.get()) set(*t, v);
  };
  return detail::MakeValueTween<T>(std::move(getter), std::move(setter), end, duration, &transform);
}

// One axis of a vector property: the other two are read afresh on every write.
template <class Get, class Set>
Tween MakeAxis(Transform& transform, int axis, Get get, Set set, float end, float duration) {
  return Make<float>(
      transform, [get, axis](Transform& t) { return get(t)[axis]; },
      [get, set, axis](Transform& t, const float& v) {
        // This lets tweens on different axes share one transform. From (1, 2, 3), an X tween
        // writing 5 gives (5, 2, 3), and a Y tween then writing 7 gives (5, 7, 3); with a vector
        // kept from the start, the second write would put x back to 1.
        Vector3 p = get(t);
        p[axis] = v;
        set(t, p);
      },
      end, duration);
}

// The getters and setters from here on are plain functions with one shape, so that the same pair
// serves Make for the whole vector and MakeAxis for a single component.
Vector3 WorldPosition(Transform& t) {
  return t.position();
}
void SetWorldPosition(Transform& t, const Vector3& v) {
  t.SetPosition(v);
}
Vector3 LocalPosition(Transform& t) {
  return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vector3& v) {
  t.SetLocalPosition(v);
}
Vector3 LocalScale(Transform& t) {
  return t.localScale();
}
void SetLocalScale(Transform& t, const Vector3& v) {
  t.SetLocalScale(v);
}

}  // namespace

Tween DOMove(Transform& transform, const Vector3& endValue, float duration) {
  return Make<Vector3>(transform, WorldPosition, SetWorldPosition, endValue, duration);
}
Tween DOMoveX(Transform& transform, float endValue, float duration) {
  // Only x is driven; y and z are read in world space at each write, so they keep whatever another
  // mover or the parent has given them.
  return MakeAxis(transform, 0, WorldPosition, SetWorldPosition, endValue, duration);
}
Tween DOMoveY(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 1, WorldPosition, SetWorldPosition, endValue, duration);
}
Tween DOMoveZ(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 2, WorldPosition, SetWorldPosition, endValue, duration);
}

Tween DOLocalMove(Transform& transform, const Vector3& endValue, float duration) {
  return Make<Vector3>(transform, LocalPosition, SetLocalPosition, endValue, duration);
}
Tween DOLocalMoveX(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 0, LocalPosition, SetLocalPosition, endValue, duration);
}
Tween DOLocalMoveY(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 1, LocalPosition, SetLocalPosition, endValue, duration);
}
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 2, LocalPosition, SetLocalPosition, endValue, duration);
}

Tween DORotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
  // Here the three angles are tweened as plain numbers, so whole turns count: from y = 0 to y =
  // 720 the object passes 360 on the way.
  if (mode == RotateMode::FastBeyond360)
    return Make<Vector3>(
        transform, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const Vector3& e) { t.SetEulerAngles(e); }, endEuler, duration);
  // Turning the angles into a quaternion first loses whole turns: an end of 720 degrees on one
  // axis is the same orientation as 0.
  return DORotateQuaternion(transform, Euler(endEuler), duration);
}

Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                    RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return Make<Vector3>(
        transform, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, const Vector3& e) { t.SetLocalEulerAngles(e); }, endEuler, duration);
  // As in DORotate, whole turns are lost here, but the end rotation is relative to the parent.
  return DOLocalRotateQuaternion(transform, Euler(endEuler), duration);
}

Tween DORotateQuaternion(Transform& transform, const Quaternion& endValue, float duration) {
  return Make<Quaternion>(
      transform, [](Transform& t) { return t.rotation(); },
      [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, endValue, duration);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& endValue, float duration) {
  return Make<Quaternion>(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, endValue, duration);
}

Tween DOScale(Transform& transform, const Vector3& endValue, float duration) {
  return Make<Vector3>(transform, LocalScale, SetLocalScale, endValue, duration);
}
Tween DOScale(Transform& transform, float endValue, float duration) {
  // The number is an end scale and not a factor: from (1, 3, 1), an end value of 2 gives (2, 2,
  // 2).
  return DOScale(transform, Vector3(endValue), duration);
}
Tween DOScaleX(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 0, LocalScale, SetLocalScale, endValue, duration);
}
Tween DOScaleY(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 1, LocalScale, SetLocalScale, endValue, duration);
}
Tween DOScaleZ(Transform& transform, float endValue, float duration) {
  return MakeAxis(transform, 2, LocalScale, SetLocalScale, endValue, duration);
}

int DOKill(Transform& transform, bool complete) {
  // The makers here all register the transform itself as target, so moves, turns and scalings end
  // together. To stop just one of them, keep its Tween and call Kill on that.
  return Tweens::Kill(transform, complete);
}

}  // namespace engine
