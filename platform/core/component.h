// Components hang off a GameObject, which owns them. Behaviour adds the lifecycle hooks that the
// engine calls at fixed moments of the frame (see engine.h for the order).
#pragma once

#include <cstdint>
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

  // This component as a Behaviour, or null: asked on every lifecycle walk and trigger delivery,
  // where a dynamic_cast would cost more than the rest of the work.
  Behaviour* asBehaviour() const { return behaviour_; }
  // The dense index of this component's own class, given by AddComponent (0: not known); type
  // tests by GetComponent compare it before any cast (see ComponentAs in game_object.h).
  std::uint32_t typeIndex() const { return typeIndex_; }

protected:
  Component() = default;
  explicit Component(Behaviour* self) : behaviour_(self) {}
  // For the UI's own parts (rects, canvases), set in their constructors: changes at and around
  // an object that holds one move GameObject::uiStructureRevision.
  void MarkUiPart() { uiPart_ = true; }

private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  Behaviour* const behaviour_ = nullptr;
  std::uint32_t typeIndex_ = 0;
  bool uiPart_ = false;
};

class Behaviour : public Component {
public:
  Behaviour() : Component(this) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults tell the engine the hook is not overridden, so the engine drops this
  // behaviour from that hook's list after the first call (an override must not call them).
  virtual void Update() { usesHook_[kUpdateHook] = false; }
  virtual void FixedUpdate() { usesHook_[kFixedUpdateHook] = false; }
  virtual void LateUpdate() { usesHook_[kLateUpdateHook] = false; }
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
  // Per frame hook: whether the class overrides it (until its empty default has run once) and
  // whether the engine lists the behaviour for it.
  enum Hook : std::uint8_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };
  bool usesHook_[kHookCount] = {true, true, true};
  bool listedFor_[kHookCount] = {false, false, false};
  std::uint64_t creationOrder_ = 0;  // its place in the update order; 0 while not registered
};

}  // namespace engine

// The member templates of Component are defined in game_object.h, which every user of them
// includes.
