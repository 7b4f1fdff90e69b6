// Sampling of clip curves and the safe running of clip events.
#include "platform/scene/animation_clip.h"

#include <algorithm>
#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr float kMinimumLength = 0.001f;

template <class T, class Mix>
std::optional<T> SampleKeys(const std::vector<Keyframe<T>>& keys, float time, Mix mix) {
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return mix(prev->value, next->value, f);
}

Vector3 MixVector(const Vector3& a, const Vector3& b, float f) {
  return LerpUnclamped(a, b, f);
}

}  // namespace

void AnimationClip::AddEvent(float time, std::function<void()> callback, std::string functionName) {
  const float end = playableLength();
  if (time < 0.0f || time > end) {
    Log("Animation event '" + functionName + "' at " + std::to_string(time) +
        " s lies outside clip '" + name + "' (" + std::to_string(end) +
        " s); moved to the nearest end");
    time = std::clamp(time, 0.0f, end);
  }
  AnimationEvent event{time, std::move(callback), std::move(functionName)};
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

TransformCurve& AnimationClip::CurveFor(const std::string& path) {
  for (auto& c : curves)
    if (c.path == path) return c;
  curves.push_back(TransformCurve{path, {}, {}, {}});
  return curves.back();
}

float AnimationClip::playableLength() const {
  return std::max(length, kMinimumLength);
}

float AnimationClip::LastKeyTime() const {
  float last = 0.0f;
  auto consider = [&last](const auto& keys) {
    if (!keys.empty()) last = std::max(last, keys.back().time);
  };
  for (const auto& c : curves) {
    consider(c.localPosition);
    consider(c.localRotation);
    consider(c.localScale);
  }
  for (const auto& v : valueCurves) consider(v.keys);
  for (const auto& e : events_) last = std::max(last, e.time);
  return last;
}

TransformPose AnimationClip::Sample(const TransformCurve& curve, float time) {
  TransformPose pose;
  pose.localPosition = SampleKeys(curve.localPosition, time, MixVector);
  pose.localRotation =
      SampleKeys(curve.localRotation, time,
                 [](const Quaternion& a, const Quaternion& b, float f) { return Slerp(a, b, f); });
  pose.localScale = SampleKeys(curve.localScale, time, MixVector);
  return pose;
}

float AnimationClip::Sample(const std::vector<Keyframe<float>>& keys, float time) {
  return SampleKeys(keys, time, [](float a, float b, float f) { return a + (b - a) * f; })
      .value_or(0.0f);
}

void AnimationClip::Apply(GameObject& animated, float time) const {
  time = std::clamp(time, 0.0f, playableLength());
  for (const auto& curve : curves) {
    Transform* target = FindCurveTarget(animated, curve.path);
    if (!target) continue;
    const TransformPose pose = Sample(curve, time);
    if (pose.localPosition) target->SetLocalPosition(*pose.localPosition);
    if (pose.localRotation) target->SetLocalRotation(*pose.localRotation);
    if (pose.localScale) target->SetLocalScale(*pose.localScale);
  }
  for (const auto& value : valueCurves)
    if (value.apply && !value.keys.empty()) value.apply(animated, Sample(value.keys, time));
}

void AnimationClip::ApplyBlended(GameObject& animated, const AnimationClip& a, float timeA,
                                 const AnimationClip& b, float timeB, float weight) {
  timeA = std::clamp(timeA, 0.0f, a.playableLength());
  timeB = std::clamp(timeB, 0.0f, b.playableLength());
  auto findIn = [](const AnimationClip& clip, const std::string& path) -> const TransformCurve* {
    for (const auto& c : clip.curves)
      if (c.path == path) return &c;
    return nullptr;
  };
  auto mixVector = [weight](const std::optional<Vector3>& x, const std::optional<Vector3>& y) {
    if (x && y) return std::optional<Vector3>(LerpUnclamped(*x, *y, weight));
    return x ? x : y;
  };
  auto write = [](Transform& target, const TransformPose& pose) {
    if (pose.localPosition) target.SetLocalPosition(*pose.localPosition);
    if (pose.localRotation) target.SetLocalRotation(*pose.localRotation);
    if (pose.localScale) target.SetLocalScale(*pose.localScale);
  };
  for (const auto& curve : a.curves) {
    Transform* target = FindCurveTarget(animated, curve.path);
    if (!target) continue;
    TransformPose pose = Sample(curve, timeA);
    if (const TransformCurve* other = findIn(b, curve.path)) {
      const TransformPose second = Sample(*other, timeB);
      pose.localPosition = mixVector(pose.localPosition, second.localPosition);
      pose.localScale = mixVector(pose.localScale, second.localScale);
      if (pose.localRotation && second.localRotation)
        pose.localRotation = Slerp(*pose.localRotation, *second.localRotation, weight);
      else if (second.localRotation)
        pose.localRotation = second.localRotation;
    }
    write(*target, pose);
  }
  for (const auto& curve : b.curves) {
    if (findIn(a, curve.path)) continue;
    if (Transform* target = FindCurveTarget(animated, curve.path))
      write(*target, Sample(curve, timeB));
  }
  // Value curves carry no identity to pair them by: the nearer clip writes its own.
  const AnimationClip& nearer = weight < 0.5f ? a : b;
  const float nearerTime = weight < 0.5f ? timeA : timeB;
  for (const auto& value : nearer.valueCurves)
    if (value.apply && !value.keys.empty()) value.apply(animated, Sample(value.keys, nearerTime));
}

void InvokeAnimationEvent(const AnimationEvent& event, const std::string& clipName) {
  if (!event.callback) {
    Log("Animation event '" + event.functionName + "' of clip '" + clipName + "' has no receiver");
    return;
  }
  try {
    event.callback();
  } catch (const std::exception& e) {
    Log("Exception in animation event '" + event.functionName + "' of clip '" + clipName +
        "': " + e.what());
  }
}

Transform* FindCurveTarget(GameObject& animated, const std::string& path) {
  if (path.empty()) return &animated.transform();
  return animated.transform().Find(path);
}

}  // namespace engine
