// Binding clip curves to transforms, and writing sampled and blended poses through them.
#include "platform/scene/animation_binding.h"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"

namespace engine {
namespace {

// Bit for bit, so that a write is skipped only when it would change nothing at all (not even
// the sign of a zero).
template <class T>
bool Same(const T& a, const T& b) {
  // Equal bits also settle a NaN, which == would find different from itself and write again on
  // every frame.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// An empty property had no keys, so whatever the transform holds there stays.
void Write(Transform& target, const TransformPose& pose) {
  if (pose.localPosition && !Same(*pose.localPosition, target.localPosition()))
    target.SetLocalPosition(*pose.localPosition);
  if (pose.localRotation && !Same(*pose.localRotation, target.localRotation()))
    target.SetLocalRotation(*pose.localRotation);
  if (pose.localScale && !Same(*pose.localScale, target.localScale()))
    target.SetLocalScale(*pose.localScale);
}

// A curve without keys is skipped because Sample returns 0 for it, which the setter would take for
// a real value. Unlike in Write, nothing is compared first: the setter runs on every call.
void ApplyValues(GameObject& animated, const AnimationClip& clip, float time) {
  for (const auto& value : clip.valueCurves)
    if (value.apply && !value.keys.empty())
      value.apply(animated, AnimationClip::Sample(value.keys, time));
}

}  // namespace

// The three go together: pairs_ and last_ know clips by bare address, and clips_ is what keeps
// those addresses from being reused. A leftover entry could match a new clip.
void AnimationBindings::Clear() {
  clips_.clear();
  pairs_.clear();
  last_ = {};
}

// Only the targets are looked up again; cursors and poses depend on the clip and stay. A path that
// no longer leads anywhere gives a null target, which the writing loops skip.
void AnimationBindings::Retarget(GameObject& animated) {
  for (BoundClip& bound : clips_) {
    if (bound.curves.size() != bound.clip->curves.size()) continue;  // Bind binds it anew
    for (std::size_t i = 0; i < bound.curves.size(); ++i)
      bound.curves[i].target = FindCurveTarget(animated, bound.clip->curves[i].path);
  }
  version_ = Transform::hierarchyVersion();
}

// Returns an index, not a reference, because binding another clip can grow clips_ and move its
// elements. An unchanged number of curves is taken as the sign that the binding still fits.
std::size_t AnimationBindings::Bind(GameObject& animated,
                                    const std::shared_ptr<const AnimationClip>& clip) {
  if (version_ != Transform::hierarchyVersion()) Retarget(animated);
  std::size_t i = 0;
  while (i < clips_.size() && clips_[i].clip.get() != clip.get()) ++i;
  if (i == clips_.size()) {
    clips_.push_back({clip, {}});
  } else if (clips_[i].curves.size() == clip->curves.size()) {
    return i;
  } else {
    // Curves were added to the clip since it was bound: bind it again, in place, and its pairs.
    std::erase_if(pairs_,
                  [&clip](const BoundPair& p) { return p.a == clip.get() || p.b == clip.get(); });
    // The poses are emptied below, so a last_ that still matched would make Apply write nothing
    // from memory.
    last_ = {};
  }
  std::vector<BoundCurve>& curves = clips_[i].curves;
  curves.assign(clip->curves.size(), {});
  for (std::size_t k = 0; k < curves.size(); ++k)
    curves[k].target = FindCurveTarget(animated, clip->curves[k].path);
  return i;
}

// Made once per ordered pair: the fade from a to b and the one back have separate entries. The
// reference holds until a later call adds an entry.
const AnimationBindings::BoundPair& AnimationBindings::Pair(const AnimationClip& a,
                                                            const AnimationClip& b) {
  for (const BoundPair& p : pairs_)
    if (p.a == &a && p.b == &b) return p;
  BoundPair p{&a, &b, std::vector<int>(a.curves.size(), -1),
              std::vector<bool>(b.curves.size(), false)};
  for (std::size_t i = 0; i < a.curves.size(); ++i)
    for (std::size_t j = 0; j < b.curves.size(); ++j)
      if (a.curves[i].path == b.curves[j].path) {
        // If b has "arm" at 0 and 2, the "arm" curve of a gets partner 0, yet both are marked
        // paired, so curve 2 is not written on its own either.
        if (p.partnerInB[i] < 0) p.partnerInB[i] = static_cast<int>(j);
        p.paired[j] = true;
      }
  pairs_.push_back(std::move(p));
  return pairs_.back();
}

void AnimationBindings::Apply(GameObject& animated,
                              const std::shared_ptr<const AnimationClip>& clip, float time,
                              bool transforms) {
  const AnimationClip& c = *clip;
  // Clamped before the request is built, so a pose held past the end compares equal: in a 2 s
  // clip, 2.5 and 2.7 both become 2.
  time = std::clamp(time, 0.0f, c.playableLength());
  if (!transforms) {
    last_ = {};  // the transforms no longer hold the last pose written
    ApplyValues(animated, c, time);
    return;
  }
  BoundClip& bound = clips_[Bind(animated, clip)];
  // Built after Bind, which may have updated version_: a changed hierarchy makes the request
  // differ, and the curves are sampled again.
  const Request request{&c, nullptr, time, 0.0f, 0.0f, version_};
  const bool again = request == last_;
  for (std::size_t i = 0; i < bound.curves.size(); ++i) {
    BoundCurve& curve = bound.curves[i];
    if (!curve.target) continue;
    if (!again) curve.pose = AnimationClip::Sample(c.curves[i], time, curve.cursors);
    // Done for a repeated request too: something else may have moved the transform since, and
    // Write compares with what it holds now.
    Write(*curve.target, curve.pose);
  }
  // Set before the value curves run, so a setter that throws leaves last_ in step with the
  // transforms.
  last_ = request;
  ApplyValues(animated, c, time);
}

void AnimationBindings::ApplyBlended(GameObject& animated,
                                     const std::shared_ptr<const AnimationClip>& a, float timeA,
                                     const std::shared_ptr<const AnimationClip>& b, float timeB,
                                     float weight, bool transforms) {
  const AnimationClip& clipA = *a;
  const AnimationClip& clipB = *b;
  timeA = std::clamp(timeA, 0.0f, clipA.playableLength());
  timeB = std::clamp(timeB, 0.0f, clipB.playableLength());
  if (!transforms) {
    last_ = {};
    ApplyValues(animated, weight < 0.5f ? clipA : clipB, weight < 0.5f ? timeA : timeB);
    return;
  }
  // Both clips are bound before a reference is taken, as the second Bind may move the elements of
  // clips_. Pair follows, since Bind may erase pairs.
  const std::size_t indexA = Bind(animated, a);
  const std::size_t indexB = Bind(animated, b);
  BoundClip& boundA = clips_[indexA];
  BoundClip& boundB = clips_[indexB];
  const BoundPair& pair = Pair(clipA, clipB);
  const Request request{&clipA, &clipB, timeA, timeB, weight, version_};
  const bool again = request == last_;

  // Values 2 and 6 at weight 0.25 give 3; when one is missing, the other counts in full at any
  // weight.
  auto mixVector = [weight](const std::optional<Vector3>& x, const std::optional<Vector3>& y) {
    if (x && y) return std::optional<Vector3>(LerpUnclamped(*x, *y, weight));
    return x ? x : y;
  };
  for (std::size_t i = 0; i < boundA.curves.size(); ++i) {
    BoundCurve& curve = boundA.curves[i];
    if (!curve.target) continue;
    if (!again) {
      TransformPose pose = AnimationClip::Sample(clipA.curves[i], timeA, curve.cursors);
      if (const int j = pair.partnerInB[i]; j >= 0) {
        // If both states play the same clip, other may be curve itself. That works because a
        // cursor is only a starting hint and the pose is stored after both samples.
        BoundCurve& other = boundB.curves[static_cast<std::size_t>(j)];
        const TransformPose second =
            AnimationClip::Sample(clipB.curves[static_cast<std::size_t>(j)], timeB, other.cursors);
        pose.localPosition = mixVector(pose.localPosition, second.localPosition);
        pose.localScale = mixVector(pose.localScale, second.localScale);
        if (pose.localRotation && second.localRotation)
          pose.localRotation = FastSlerp(*pose.localRotation, *second.localRotation, weight);
        else if (second.localRotation)
          pose.localRotation = second.localRotation;
      }
      curve.pose = pose;
    }
    Write(*curve.target, curve.pose);
  }
  for (std::size_t j = 0; j < boundB.curves.size(); ++j) {
    BoundCurve& curve = boundB.curves[j];
    // Curves of b without a partner are written in full from the start of the fade, whatever the
    // weight.
    if (pair.paired[j] || !curve.target) continue;
    if (!again) curve.pose = AnimationClip::Sample(clipB.curves[j], timeB, curve.cursors);
    Write(*curve.target, curve.pose);
  }
  last_ = request;
  // Value curves carry no identity to pair them by: the nearer clip writes its own.
  if (weight < 0.5f)
    ApplyValues(animated, clipA, timeA);
  else
    ApplyValues(animated, clipB, timeB);
}

}  // namespace engine
