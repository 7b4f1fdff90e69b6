// Sampling of clip curves and the safe running of clip events.
#include "platform/scene/animation_clip.h"

#include <algorithm>
#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr float kMinimumLength = 0.001f;

// A short jump forward is walked; anything else (a loop back to the start, a seek) is searched.
constexpr std::uint32_t kMaxCursorSteps = 4;

// The keys around time, as the last key at or before it (keys in ascending time, time strictly
// inside them). The cursor is where the last sample fell.
template <class T>
std::size_t KeyBefore(const std::vector<Keyframe<T>>& keys, float time, std::uint32_t& cursor) {
  std::size_t i = cursor;
  if (i + 1 < keys.size() && keys[i].time <= time) {
    for (std::uint32_t step = 0; step < kMaxCursorSteps; ++step) {
      if (time < keys[i + 1].time) {
        cursor = static_cast<std::uint32_t>(i);
        return i;
      }
      ++i;
    }
  }
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<T>& k) { return t < k.time; });
  i = static_cast<std::size_t>(next - keys.begin()) - 1;
  cursor = static_cast<std::uint32_t>(i);
  return i;
}

// False when there are no keys. Writes into out rather than returning an optional: this is the
// inner loop of every animated frame.
template <class T, class Mix>
bool SampleKeys(const std::vector<Keyframe<T>>& keys, float time, Mix mix, std::uint32_t& cursor,
                T& out) {
  if (keys.empty()) return false;
  if (time <= keys.front().time) {
    out = keys.front().value;
  } else if (time >= keys.back().time) {
    out = keys.back().value;
  } else {
    const std::size_t i = KeyBefore(keys, time, cursor);
    const Keyframe<T>& prev = keys[i];
    const Keyframe<T>& next = keys[i + 1];
    const float span = next.time - prev.time;
    out = mix(prev.value, next.value, span > 0.0f ? (time - prev.time) / span : 1.0f);
  }
  return true;
}

// As LerpUnclamped, inline: sampling is the inner loop of every animated frame.
constexpr auto kMixVector = [](const Vector3& a, const Vector3& b, float f) {
  return a + (b - a) * f;
};
constexpr auto kMixRotation = [](const Quaternion& a, const Quaternion& b, float f) {
  return FastSlerp(a, b, f);
};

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
  KeyCursors cursors;
  return Sample(curve, time, cursors);
}

TransformPose AnimationClip::Sample(const TransformCurve& curve, float time, KeyCursors& cursors) {
  TransformPose pose;
  Vector3 position, scale;
  Quaternion rotation;
  if (SampleKeys(curve.localPosition, time, kMixVector, cursors.position, position))
    pose.localPosition = position;
  if (SampleKeys(curve.localRotation, time, kMixRotation, cursors.rotation, rotation))
    pose.localRotation = rotation;
  if (SampleKeys(curve.localScale, time, kMixVector, cursors.scale, scale)) pose.localScale = scale;
  return pose;
}

float AnimationClip::Sample(const std::vector<Keyframe<float>>& keys, float time) {
  std::uint32_t cursor = 0;
  float value = 0.0f;
  SampleKeys(
      keys, time, [](float a, float b, float f) { return a + (b - a) * f; }, cursor, value);
  return value;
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

// sin(t * angle) / sin(angle), the weight slerp gives b, is t times a product of factors
// 1 + (t^2 / (i (2i + 1)) - i / (2i + 1)) (cos(angle) - 1), i = 1, 2, ...; eight of them are
// within 5e-7 of it for angles up to 60 degrees (rotations up to 120 degrees apart), which covers
// neighbouring keys. Wider apart, the series converges slowly: the exact slerp takes over.
Quaternion FastSlerp(const Quaternion& a, const Quaternion& b, float t) {
  float cosine = glm::dot(a, b);
  const float sign = cosine < 0.0f ? -1.0f : 1.0f;  // the short way: b's other sign
  cosine *= sign;
  if (cosine < 0.5f) return Slerp(a, b, t);
  t = Mathf::Clamp01(t);
  const float c = cosine - 1.0f;
  const float s = 1.0f - t;
  auto weight = [c](float square) {
    float w = 1.0f + (square * (1.0f / (8 * 17)) - 8.0f / 17) * c;
    w = 1.0f + (square * (1.0f / (7 * 15)) - 7.0f / 15) * c * w;
    w = 1.0f + (square * (1.0f / (6 * 13)) - 6.0f / 13) * c * w;
    w = 1.0f + (square * (1.0f / (5 * 11)) - 5.0f / 11) * c * w;
    w = 1.0f + (square * (1.0f / (4 * 9)) - 4.0f / 9) * c * w;
    w = 1.0f + (square * (1.0f / (3 * 7)) - 3.0f / 7) * c * w;
    w = 1.0f + (square * (1.0f / (2 * 5)) - 2.0f / 5) * c * w;
    return 1.0f + (square * (1.0f / (1 * 3)) - 1.0f / 3) * c * w;
  };
  const float towardB = sign * t * weight(t * t);
  const float towardA = s * weight(s * s);
  return Quaternion(towardA * a.w + towardB * b.w, towardA * a.x + towardB * b.x,
                    towardA * a.y + towardB * b.y, towardA * a.z + towardB * b.z);
}

}  // namespace engine
