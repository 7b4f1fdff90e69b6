// How the clips an Animator or Animation plays are written onto its object. Each curve's target
// is found by its path once and found again only when the hierarchy has changed since
// (Transform::hierarchyVersion), each curve remembers where among its keys it last sampled, and
// a property is written only when its value differs from what the transform holds, so a still
// pose leaves the transform tree (and every cached world matrix) untouched. Curves added to a
// clip after it has played are bound when next played; a curve's path is read when it is bound.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/scene/animation_clip.h"

namespace engine {

class AnimationBindings {
public:
  // Writes every curve of the clip at the given time (clamped to the clip). Without transforms
  // only the value curves are applied.
  void Apply(GameObject& animated, const std::shared_ptr<const AnimationClip>& clip, float time,
             bool transforms = true);
  // Writes the blend of clip a at timeA and clip b at timeB, weight 0 being all a. Curves pair
  // by path; a property animated by one clip only takes that clip's value.
  void ApplyBlended(GameObject& animated, const std::shared_ptr<const AnimationClip>& a,
                    float timeA, const std::shared_ptr<const AnimationClip>& b, float timeB,
                    float weight, bool transforms = true);
  // Drops every clip bound so far; for when the set of clips played changes.
  void Clear();
  // What Apply without transforms does for clips that have no value curves: nothing is written,
  // and the transforms are no longer known to hold the last pose.
  void SkipTransforms() { last_ = {}; }

private:
  struct BoundCurve {
    Transform* target = nullptr;
    KeyCursors cursors;
    TransformPose pose;  // as last written
  };
  struct BoundClip {
    std::shared_ptr<const AnimationClip> clip;  // held, so that its address is never reused
    std::vector<BoundCurve> curves;             // in the clip's order
  };
  // For a fade from a to b: the curve of b on the path of each curve of a (-1: none), and
  // whether each curve of b has a partner in a.
  struct BoundPair {
    const AnimationClip* a = nullptr;
    const AnimationClip* b = nullptr;
    std::vector<int> partnerInB;
    std::vector<bool> paired;
  };
  // What was written last; the same again (a held or paused pose) is written from memory.
  struct Request {
    const AnimationClip* a = nullptr;
    const AnimationClip* b = nullptr;
    float timeA = 0.0f;
    float timeB = 0.0f;
    float weight = 0.0f;
    std::uint64_t version = 0;
    bool operator==(const Request&) const = default;
  };

  std::size_t Bind(GameObject& animated, const std::shared_ptr<const AnimationClip>& clip);
  const BoundPair& Pair(const AnimationClip& a, const AnimationClip& b);
  void Retarget(GameObject& animated);

  std::vector<BoundClip> clips_;
  std::vector<BoundPair> pairs_;
  std::uint64_t version_ = 0;  // the hierarchy version the targets were found at
  Request last_;
};

}  // namespace engine
