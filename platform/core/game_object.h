// The GameObject: a named node of the scene tree that owns its components and children.
// Liveness, activation and destruction follow the engine's lifecycle rules (engine.h).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/object_lists.h"
#include "platform/core/transform.h"

namespace engine {

// A GameObject's name: reads as the std::string it is. A new name, assigned or appended, is seen
// by the transform tree, as the paths below an object are made of names; the string's in-place
// editors are kept out of reach so that no rename goes unseen.
class ObjectName final : public std::string {
public:
  ObjectName() = default;
  ObjectName(std::string name) : std::string(std::move(name)) {}
  ObjectName(const char* name) : std::string(name) {}
  ObjectName(const ObjectName&) = default;
  ObjectName& operator=(const ObjectName& name) { return Rename(name); }
  ObjectName& operator=(std::string name) { return Rename(std::move(name)); }
  ObjectName& operator=(const char* name) { return Rename(name); }
  ObjectName& operator+=(std::string_view more) { return Rename(std::string(*this).append(more)); }
  char operator[](size_type i) const { return std::string::operator[](i); }

private:
  ObjectName& Rename(std::string name) {
    std::string::operator=(std::move(name));
    Transform::HierarchyChanged();
    return *this;
  }
  using std::string::append;
  using std::string::assign;
  using std::string::clear;
  using std::string::erase;
  using std::string::insert;
  using std::string::operator[];
  using std::string::pop_back;
  using std::string::push_back;
  using std::string::replace;
  using std::string::resize;
  using std::string::swap;
};

namespace detail {

// Each class AddComponent makes gets a dense index, from 1, the first time it is made.
std::uint32_t NextComponentTypeIndex();
template <class T>
std::uint32_t ComponentTypeIndex() {
  static const std::uint32_t index = NextComponentTypeIndex();
  return index;
}

// What dynamic_cast<T*> gives for a component of each class, by the class's index: the offset
// from the component to its T part, or one of the two marks. A class's layout is the same for
// every object of it, so the answer of the first cast holds for all of them.
inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;
template <class T>
struct CastVerdicts {
  static inline std::vector<std::int32_t> byType;
};

// Out of line, so that the lookup itself stays small enough to inline.
template <class T>
[[gnu::noinline]] T* LearnCast(Component* c) {
  T* t = dynamic_cast<T*>(c);
  const std::uint32_t type = c->typeIndex();
  if (type == 0) return t;
  std::vector<std::int32_t>& verdicts = CastVerdicts<T>::byType;
  if (verdicts.size() <= type) verdicts.resize(type + 1, kCastUnknown);
  const std::ptrdiff_t offset =
      t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
  verdicts[type] = t ? static_cast<std::int32_t>(offset) : kCastNone;
  return t;
}

}  // namespace detail

// dynamic_cast<T*>(c), answered from the table above after the first cast for c's class: the
// component lookups run on every frame, and a failing dynamic_cast compares type names.
template <class T>
inline T* ComponentAs(Component* c) {
  if (!c) return nullptr;
  const std::vector<std::int32_t>& verdicts = detail::CastVerdicts<T>::byType;
  if (const std::uint32_t type = c->typeIndex(); type != 0 && type < verdicts.size()) {
    const std::int32_t v = verdicts[type];
    if (v == detail::kCastNone) return nullptr;
    if (v != detail::kCastUnknown)
      return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(c) + v));
  }
  return detail::LearnCast<T>(c);
}

class GameObject final : public Object {
public:
  // A new object, a root of the scene being built (else the active scene), or a child of parent.
  // Created active, it wakes its behaviours inside this call unless a build is in progress.
  static GameObject& Create(std::string name, Transform* parent = nullptr, bool active = true);
  ~GameObject() override;

  ObjectName name;
  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->Component::typeIndex_ = detail::ComponentTypeIndex<T>();
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const ComponentList& components() const { return components_; }
  const ChildList& children() const { return children_; }
  bool destroying() const { return destroying_; }

  // Advances whenever any object is created, activated, deactivated, reparented, reordered or
  // destroyed, or gains, loses, enables or disables a component: per-frame walks that depend
  // only on the shape of the tree keep their results while it stays put.
  static std::uint64_t structureRevision() { return structureRevision_; }
  // The same for the UI's trees only: it moves for a change at an object that holds a UI part
  // or has one above or below it, so that pooled effects and sounds switching on and off in the
  // world leave the canvases' layout and their cached parts alone.
  static std::uint64_t uiStructureRevision() { return uiStructureRevision_; }
  // A change that may be anywhere: both revisions move.
  static void ChangedStructure() {
    ++structureRevision_;
    ++uiStructureRevision_;
  }
  // A change at `where` (its components, its activation, its place or its removal).
  static void ChangedStructure(const GameObject& where) {
    ++structureRevision_;
    if (where.TouchesUi()) ++uiStructureRevision_;
  }
  // Whether a UI part sits on this object, above it or below it (below: as far as known; a mark
  // left by a part that went away only costs an extra UI pass).
  bool TouchesUi() const;

  // The last frame (Time::frameCount) in which a renderer on this object or below it was put on
  // the window's draw list; 0 if never (a headless run draws nothing). Renderers stamp it
  // through MarkDrawn, which stamps the object's ancestors too.
  std::uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }
  void MarkDrawn(std::uint64_t frame);

private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  explicit GameObject(std::string objectName);

  void Attach(std::unique_ptr<Component> component);
  // Marks this object and its ancestors as having a UI part at or below them.
  void MarkUiBelow();
  template <class T, class Out>
  void CollectInChildren(bool includeInactive, Out&& out) const;

  Transform transform_;
  ComponentList components_;
  ChildList children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children read it from their root
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool holdsUiPart_ = false;  // a component marked as a UI part was attached here
  bool uiBelow_ = false;      // holdsUiPart_ here or on an object below
  static inline std::uint64_t structureRevision_ = 1;
  static inline std::uint64_t uiStructureRevision_ = 1;
  std::uint64_t lastDrawnFrame_ = 0;
};

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return const_cast<Transform*>(&transform_);
  } else {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) out.push_back(t);
  return out;
}

template <class T, class Out>
void GameObject::CollectInChildren(bool includeInactive, Out&& out) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!IsAlive()) return;
  for (const auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive())
      if (!out(t)) return;
  for (const auto& child : children_) child->CollectInChildren<T>(includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  // Depth-first in hierarchy order; the first match wins.
  struct Finder {
    static T* Find(const GameObject& go, bool includeInactive) {
      if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy_)) return nullptr;
      for (const auto& c : go.components_)
        if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) return t;
      for (const auto& child : go.children_)
        if (T* t = Find(*child, includeInactive)) return t;
      return nullptr;
    }
  };
  found = Finder::Find(*this, includeInactive);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(includeInactive, [&out](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parent_)
    if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Deferred to the end of the frame; the object deactivates at once and every Ref to it reads empty.
void Destroy(GameObject* object);
void Destroy(GameObject& object);
void Destroy(Component* component);
// Keeps a root object (and its children) across single scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
