// An animation clip: a length, a wrap mode, keyframed transform and value curves, and events at
// times. Clips are plain data built by scene builders; the Animation component and animator states
// play them. Curves address objects by a path below the animated object ("" is the object itself),
// so one clip can serve every copy of a prefab.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace engine {

enum class WrapMode {
  Once,          // plays to the end, holds the last pose and stops
  Loop,          // starts again from the beginning
  ClampForever,  // holds the last pose and keeps counting as playing
};

template <class T>
struct Keyframe {
  float time = 0.0f;
  T value{};
};

// Keys must be in ascending time; values between keys are interpolated linearly (rotations
// spherically), and before the first or after the last key the end value holds.
struct TransformCurve {
  std::string path;  // below the animated object, "a/b"; empty for the object itself
  std::vector<Keyframe<Vector3>> localPosition;
  std::vector<Keyframe<Quaternion>> localRotation;
  std::vector<Keyframe<Vector3>> localScale;
};

// Any other animated value (an image's alpha, a material colour): the setter receives the
// animated object, so the clip stays shareable between objects.
struct ValueCurve {
  std::vector<Keyframe<float>> keys;
  std::function<void(GameObject& animated, float value)> apply;
};

struct AnimationEvent {
  float time = 0.0f;
  std::function<void()> callback;
  std::string functionName;  // for the log when the callback is missing or throws
};

// The sampled pose of one transform curve; a property without keys stays empty.
struct TransformPose {
  std::optional<Vector3> localPosition;
  std::optional<Quaternion> localRotation;
  std::optional<Vector3> localScale;
};

// Where the last sample of each property of one curve fell among its keys. Play moves forward,
// so the next sample finds its keys in a step or two from here instead of a search.
struct KeyCursors {
  std::uint32_t position = 0;
  std::uint32_t rotation = 0;
  std::uint32_t scale = 0;
};

class AnimationClip {
public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, float seconds = 1.0f, WrapMode mode = WrapMode::Once)
      : name(std::move(clipName)), length(seconds), wrapMode(mode) {}

  std::string name;
  float length = 1.0f;  // seconds; a clip shorter than a millisecond plays as one millisecond
  WrapMode wrapMode = WrapMode::Once;
  std::vector<TransformCurve> curves;
  std::vector<ValueCurve> valueCurves;

  // Events are kept in time order (equal times in the order added). A time outside the clip is
  // logged and moved to the nearest end.
  void AddEvent(float time, std::function<void()> callback, std::string functionName = {});
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Curve of the given path, created empty when missing.
  TransformCurve& CurveFor(const std::string& path);

  float playableLength() const;  // length, at least a millisecond
  // The last key time over all curves and events; builders use it to size a clip.
  float LastKeyTime() const;

  // Clips are written onto objects through AnimationBindings, which keep each curve's target.
  static TransformPose Sample(const TransformCurve& curve, float time);
  static TransformPose Sample(const TransformCurve& curve, float time, KeyCursors& cursors);
  static float Sample(const std::vector<Keyframe<float>>& keys, float time);

private:
  std::vector<AnimationEvent> events_;
};

// Runs one event callback, logging (never throwing) when it is empty or throws.
void InvokeAnimationEvent(const AnimationEvent& event, const std::string& clipName);

// The transform a curve path names below the animated object, or null.
Transform* FindCurveTarget(GameObject& animated, const std::string& path);

// Spherical interpolation the short way round, as Slerp, without acos and sin for rotations up
// to 120 degrees apart (a few 1e-7 from the exact result); wider apart it is Slerp itself.
Quaternion FastSlerp(const Quaternion& a, const Quaternion& b, float t);

}  // namespace engine
