/*
 * Converts between local and world placement and moves objects about in the tree. The local
 * position, rotation and scale are what is stored; world values are worked out through the parents
 * and kept with the value of the shared write counter at that time. A world setter turns its
 * argument into the parent's space, writes the local field and then calls Changed, which outdates
 * what was kept here and below. Tree edits move the owning pointer from one list to another and
 * then advance the hierarchy and structure counters, so that lookups and layouts built on the old
 * shape are redone.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/check.h"
#include "platform/core/engine.h"

namespace engine {

namespace {
// Enough for the UI that moves in a frame (a burst of flying coins); more is taken as "much".
constexpr std::size_t kWatchedListCap = 256;
}  // namespace

// The count rises on each watched write, listed or not. Only immediate repeats are merged: writes
// to A, A, B, A leave A, B, A in the list. Once the cap is hit nothing more is listed until
// TakeWatchedWritten resets the flag.
void Transform::NoteWatchedWrite() {
  ++watchedWrites_;
  if (watchedOverflowed_ || (!watchedWritten_.empty() && watchedWritten_.back() == this)) return;
  if (watchedWritten_.size() == kWatchedListCap) {
    watchedOverflowed_ = true;
    return;
  }
  watchedWritten_.push_back(this);
}

bool Transform::TakeWatchedWritten(std::vector<const Transform*>& out) {
  out.clear();
  // The swap hands the caller's cleared buffer back to the list, so its memory is used again.
  // After an overflow out still holds the first 256 entries, but the result is false.
  out.swap(watchedWritten_);
  const bool complete = !watchedOverflowed_;
  watchedOverflowed_ = false;
  return complete;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  // Cheapest test first: nothing was written anywhere since the matrix was kept. The counter
  // starts at 1, so a stamp of 0, meaning nothing kept, cannot match.
  if (cachedGeneration_ == generation_) return cachedWorld_;
  // Writes elsewhere leave this chain as it was: the cached matrix still holds, and checking the
  // chain's own change counts is far cheaper than multiplying it out again.
  if (cachedGeneration_ != 0 && !ChangedSince(cachedGeneration_)) {
    cachedGeneration_ = generation_;
    return cachedWorld_;
  }
  // Read from right to left: scale, then rotate, then translate, then the parent's matrix. With
  // scale 2 and position 3 on an axis, a local 1 becomes 1 * 2 + 3 = 5.
  Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1.0f), localScale_);
  if (const Transform* p = parent()) local = p->localToWorldMatrix() * local;
  cachedWorld_ = local;
  cachedGeneration_ = generation_;
  return local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

// Read far more often than the chain above them changes: the kept values are the very ones a
// fresh computation would give, since nothing they come from has changed.
Vector3 Transform::RecomputePosition() const {
  // Uses parent_ unchecked: position() answers for a transform without a parent before it gets
  // here, and rotation() does the same for RecomputeRotation.
  cachedPosition_ = parent_->TransformPoint(localPosition_);
  positionStamp_ = generation_;
  return cachedPosition_;
}

Quaternion Transform::RecomputeRotation() const {
  cachedRotation_ = parent_->rotation() * localRotation_;
  rotationStamp_ = generation_;
  return cachedRotation_;
}

// A plain product per axis, 2 above 3 giving 6. Rotations between the levels are not taken into
// account, so it is exact only while they don't turn unevenly scaled axes.
Vector3 Transform::lossyScale() const {
  if (const Transform* p = parent()) return p->lossyScale() * localScale_;
  return localScale_;
}

void Transform::SetPosition(const Vector3& world) {
  if (const Transform* p = parent())
    localPosition_ = p->InverseTransformPoint(world);
  else
    localPosition_ = world;
  Changed(kWatchPosition);
}

void Transform::SetRotation(const Quaternion& world) {
  // Takes the parent's turn off the world one: 90 degrees in the world under a parent turned 30
  // about the same axis leaves 60. Normalising stops rounding errors from building up over
  // repeated calls.
  if (const Transform* p = parent())
    localRotation_ = glm::normalize(glm::inverse(p->rotation()) * world);
  else
    localRotation_ = world;
  Changed(kWatchRotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

// Undone one level at a time rather than through a matrix inverse, so that an axis scaled to 0
// (a pop-up zooming in from nothing) gives 0 on that axis instead of NaN everywhere.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Climbs to the root first, then undoes one level on each return. With position 3 and scale 2, a
  // 5 in the parent's space gives (5 - 3) / 2 = 1.
  const Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
  const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

// The local variant turns delta by the world rotation but does not scale it, so a step of 1 stays
// 1 world unit under a scaled parent.
void Transform::Translate(const Vector3& delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion q = Euler(eulerDegrees);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(glm::normalize(localRotation_ * q));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 dir = worldTarget - position();
  // A target practically at this position gives no direction to look in, so the rotation is left
  // alone.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == go.parent_) return;
  // Climbs from the new parent to its root. Meeting this object on the way means the move would
  // close a loop, and starting at the target itself also catches an object parented to itself.
  for (GameObject* p = target; p; p = p->parent_)
    HL_CHECK_OR_RETURN(
        p != &go, "SetParent refused: '" + go.name + "' cannot become a child of " +
                      (target == &go ? "itself" : "its own descendant '" + target->name + "'"));

  HL_CHECK_OR_RETURN(go.parent_ || go.scene(),
                     "SetParent refused: '" + go.name + "' is a template, in no scene");

  // Read before anything moves, since these values come from the old parent chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  // Leaving the UI's tree changes it as much as joining one.
  const bool leavesUi = go.TouchesUi();
  // Take ownership out of the current sibling list.
  auto& from = go.parent_ ? go.parent_->children_ : go.scene()->roots_;
  Scene* scene = go.scene();
  auto it = std::find_if(from.begin(), from.end(), [&go](const auto& p) { return p.get() == &go; });
  HL_CHECK_OR_RETURN(it != from.end(), "SetParent refused: '" + go.name + "' is not in its parent");
  // Held here while the emptied slot is erased; otherwise erasing would destroy the object
  // together with its children.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  if (target) {
    go.parent_ = target;
    parent_ = &target->transform_;
    go.scene_ = nullptr;
    target->children_.push_back(std::move(owned));
  } else {
    go.parent_ = nullptr;
    parent_ = nullptr;
    // An object leaving its parent stays in the scene it was in. One from a tree without a scene
    // goes to the scene being built, or else to the active one.
    go.scene_ = scene ? scene : &Engine::Current().TargetScene();
    go.scene_->roots_.push_back(std::move(owned));
  }
  if (go.uiBelow_ && target) target->MarkUiBelow();
  if (leavesUi)
    GameObject::ChangedStructure();
  else
    GameObject::ChangedStructure(go);
  // The local values are the same but now mean another place in the world, so this has to count as
  // a write for kept world values to be recomputed.
  Changed(kWatchAll);
  HierarchyChanged();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Chooses the local scale that gives back the old world scale: 6 under a parent of 2 becomes
    // 3. On an axis where the parent's scale is 0 no factor can do that, and the world scale is
    // stored as it is.
    const Vector3 parentScale = target ? target->transform_.lossyScale() : Vector3(1.0f);
    localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    Changed(kWatchAll);
  }
  Engine::Current().RefreshHierarchy(go);
}

int Transform::childCount() const {
  return static_cast<int>(gameObject().children_.size());
}

Transform& Transform::GetChild(int index) const {
  return gameObject().children_.at(static_cast<std::size_t>(index))->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& child : gameObject().children_) {
    if (!child->IsAlive() || child->name != first) continue;
    if (slash == std::string_view::npos) return &child->transform_;
    // When this child lacks the rest of the path the search goes on, so for "a/b" a second child
    // named "a" still gets its turn.
    if (Transform* t = child->transform_.Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const GameObject& go = gameObject();
  const auto& list = go.parent_ ? go.parent_->children_ : go.scene()->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &go) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  auto& list = go.parent_ ? go.parent_->children_ : go.scene()->roots_;
  const int current = GetSiblingIndex();
  if (current < 0) return;
  std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(current)]);
  list.erase(list.begin() + current);
  // Clamped after the removal, so index is the final place: of four siblings three remain and 0 to
  // 3 are valid. This is how SetAsLastSibling can pass the largest int.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(owned));
  GameObject::ChangedStructure(go);  // layout groups place children in this order
  HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

}  // namespace engine
