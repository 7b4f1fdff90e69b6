// Colliders join the physics world while enabled and active, and always leave it before their
// memory goes, whichever way they go (disable, deactivation, destruction, engine shutdown).
#include "platform/scene/collider.h"

#include "platform/core/engine.h"
#include "platform/scene/collision.h"
#include "platform/scene/physics.h"

namespace engine {

Collider::~Collider() {
  // Normally OnDisable has already left the world; this covers objects freed without it.
  if (world_) world_->Discard(*this);
}

Bounds Collider::bounds() const {
  return ComputeWorldShape(*this).bounds();
}

void Collider::OnEnable() {
  if (!world_) Engine::Current().Get<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

BoxCollider::BoxCollider() : Collider(ShapeKind::Box) {}
SphereCollider::SphereCollider() : Collider(ShapeKind::Sphere) {}

}  // namespace engine
