// Components hang off a GameObject, which owns them. Behaviour adds the lifecycle hooks that the
// engine calls at fixed moments of the frame (see engine.h for the order).
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

// Physics (platform/scene) calls the trigger hooks; core only names its collider type for them.
class Collider;

class Component : public Object {
public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

protected:
  Component() = default;

private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults tell the engine the hook is not used, so the frame skips this behaviour
  // for it from then on (an override must not call them).
  virtual void Update() { usesUpdate_ = false; }
  virtual void FixedUpdate() { usesFixedUpdate_ = false; }
  virtual void LateUpdate() { usesLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Runs the routine at once up to its first suspension. Fails (logged, empty handle) when the
  // object is inactive, as a routine could never advance there.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool usesUpdate_ = true;
  bool usesFixedUpdate_ = true;
  bool usesLateUpdate_ = true;
  // Where the engine keeps it in its update list, so removal needs no search.
  std::size_t updateSlot_ = kNoSlot;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
};

}  // namespace engine

// The member templates of Component are defined in game_object.h, which every user of them
// includes.
