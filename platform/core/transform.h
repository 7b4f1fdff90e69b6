// Position, rotation and scale of a GameObject relative to its parent, and the parent-child tree.
// World matrices are cached and checked against the change counts up the chain, so a read is
// always consistent with the latest write up the chain, and reads between its writes cost little.
// A second counter moves only when the tree's shape or a name in it changes: what was found by a
// path (animation curves) stays found until it moves.
// Writes to transforms someone watches (the UI's) also advance a third counter, watchedWrites.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Transform final : public Component {
public:
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed(kWatchPosition);
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Changed(kWatchRotation);
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed(kWatchScale);
  }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  // Inline for the common case, a kept value whose chain has not changed.
  Vector3 position() const {
    if (!parent_) return localPosition_;
    if (positionStamp_ != 0 && !ChangedSince(positionStamp_)) {
      // Still the value now: the next read needs no walk while nothing anywhere is written.
      positionStamp_ = generation_;
      return cachedPosition_;
    }
    return RecomputePosition();
  }
  Quaternion rotation() const {
    if (!parent_) return localRotation_;
    if (rotationStamp_ != 0 && !ChangedSince(rotationStamp_)) {
      rotationStamp_ = generation_;
      return cachedRotation_;
    }
    return RecomputeRotation();
  }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& world);
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  // A stamp of every transform's state now. ChangedSince(stamp) tells whether this transform's
  // world placement may have moved since (a write to it or to an ancestor, or a reparenting),
  // for whoever keeps something derived from it; it walks the parent chain.
  static std::uint64_t ChangeStamp() { return generation_; }
  bool ChangedSince(std::uint64_t stamp) const {
    if (generation_ == stamp) return false;  // nothing anywhere changed
    for (const Transform* t = this; t; t = t->parent_)
      if (t->version_ > stamp) return true;
    return false;
  }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);

  // Tree. The GameObject owns its children; these only walk and rearrange that ownership.
  Transform* parent() const { return parent_; }
  Transform& root();
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view childName) const;  // direct children, or a "a/b" path
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // The UI's layout reads only some transforms, and only some of their fields: it watches those,
  // and skips its pass while watchedWrites() stays where it last saw it. Reparenting is a change
  // of the hierarchy (GameObject::structureRevision), not a watched write.
  enum WatchKind : std::uint8_t {
    kWatchPosition = 1,
    kWatchRotation = 2,
    kWatchScale = 4,
    kWatchAll = 7
  };
  void WatchWrites(std::uint8_t kinds) { watch_ |= kinds; }
  bool watched() const { return watch_ != 0; }
  static std::uint64_t watchedWrites() { return watchedWrites_; }
  // Hands over the watched transforms written since the last call (each once per run of writes)
  // and empties the list; false when there were too many to list, and only the count tells. An
  // entry may have been destroyed since: trust the list only while
  // GameObject::uiStructureRevision (which a watched transform's destruction moves) stayed
  // where it was at the last call.
  static bool TakeWatchedWritten(std::vector<const Transform*>& out);

  // Bumped whenever an object is created, destroyed, reparented, reordered among its siblings or
  // renamed, anywhere: a lookup by path made at one value holds as long as the value does.
  static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
  friend class GameObject;
  friend class Engine;
  friend class ObjectName;
  Transform() = default;
  static void HierarchyChanged() { ++hierarchyVersion_; }
  static inline std::uint64_t hierarchyVersion_ = 1;
  // Every write or reparenting counts on one counter, and each transform keeps the count of its
  // own last change: a cached matrix holds while no transform up its chain changed since it was
  // computed, which a read checks by walking up, never the children on each write.
  void Changed(std::uint8_t kinds) {
    version_ = ++generation_;
    if (watch_ & kinds) NoteWatchedWrite();
  }
  void NoteWatchedWrite();
  Vector3 RecomputePosition() const;
  Quaternion RecomputeRotation() const;
  static inline std::uint64_t generation_ = 1;
  static inline std::uint64_t watchedWrites_ = 1;
  static inline std::vector<const Transform*> watchedWritten_;
  static inline bool watchedOverflowed_ = false;
  // The parent's transform, kept beside the change count: the chain walk of every cached read
  // steps through these two alone. Follows GameObject::parent_, set wherever that is.
  Transform* parent_ = nullptr;
  std::uint64_t version_ = 0;
  std::uint8_t watch_ = 0;
  mutable std::uint64_t cachedGeneration_ = 0;
  mutable Matrix4x4 cachedWorld_{1.0f};
  // World position and rotation below a parent, kept like the matrix: valid while nothing up the
  // chain changed since the stamp (0: none kept).
  mutable std::uint64_t positionStamp_ = 0;
  mutable std::uint64_t rotationStamp_ = 0;
  mutable Vector3 cachedPosition_{0, 0, 0};
  mutable Quaternion cachedRotation_{1, 0, 0, 0};

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
