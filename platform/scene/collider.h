// Colliders: the shapes the physics world knows. A collider takes part in triggers and ray casts
// exactly while it is enabled and its object is active in the hierarchy; it joins the world in
// OnEnable and leaves it in OnDisable (which deactivation and destruction also run).
#pragma once

#include "platform/core/bounds.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/fwd.h"

namespace engine {

enum class ShapeKind : unsigned char { Box, Sphere };

class Collider : public Behaviour {
public:
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // in the object's local space

  // The world box around the shape as the transform places it at this moment.
  Bounds bounds() const;
  ShapeKind kind() const { return kind_; }

  void OnEnable() final;
  void OnDisable() final;

protected:
  explicit Collider(ShapeKind kind) : kind_(kind) {}

private:
  friend class PhysicsWorld;
  const ShapeKind kind_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int proxy_ = -1;                 // slot in the world while registered
};

class BoxCollider final : public Collider {
public:
  BoxCollider();
  Vector3 size{1, 1, 1};  // local size; negative components count as their magnitude
};

class SphereCollider final : public Collider {
public:
  SphereCollider();
  float radius = 0.5f;  // local radius, scaled by the largest axis of the object's scale
};

}  // namespace engine
