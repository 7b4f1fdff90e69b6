// Geometry of the physics world: a collider's shape placed in world space, the overlap tests of
// each pair of shape kinds, and the ray tests. Pure functions on plain values, so the world and
// the tests share exactly the same answers.
#pragma once

#include "platform/core/bounds.h"
#include "platform/core/math.h"
#include "platform/scene/collider.h"

namespace engine {

// A box is oriented (centre, three unit axes, half extents along them); a sphere uses centre and
// radius only.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0, 0, 0};
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 halfExtents{0, 0, 0};
  float radius = 0.0f;

  // A position, rotation or size that is not a finite number shows in the bounds as well.
  Bounds bounds() const;
};

// The collider's shape where its object's transform puts it now (world position, rotation and
// lossy scale of the whole parent chain).
WorldShape ComputeWorldShape(const Collider& collider);
void ComputeWorldShape(const Collider& collider, WorldShape& shape);

// Touching counts as overlapping, so a shape of size zero still enters a volume it lies in.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Where a ray first enters a shape. The direction must be unit length. A ray that starts inside a
// shape does not hit it: it leaves the shape, it never enters it.
struct RayShapeHit {
  float distance = 0.0f;
  Vector3 normal{0, 0, 0};
};
bool IntersectRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                  float maxDistance, RayShapeHit& hit);

}  // namespace engine
