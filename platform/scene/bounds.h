// An axis-aligned box in world space: what a collider (or, later, a renderer) covers. Kept as
// centre and half extents because that is what the callers combine and compare.
#pragma once

#include "platform/core/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size on each axis

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  // Points on the surface count as inside, so a flat box still contains its own points.
  bool Contains(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& other) const {
    const Vector3 d = glm::abs(center - other.center);
    const Vector3 r = extents + other.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
};

}  // namespace engine
