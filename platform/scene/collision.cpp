// Shape placement, overlap tests (separating axes for two boxes) and ray tests.
#include "platform/scene/collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/transform.h"

namespace engine {
namespace {

bool BoxSphere(const WorldShape& box, const WorldShape& sphere) {
  const Vector3 d = sphere.center - box.center;
  Vector3 closest = box.center;
  for (int i = 0; i < 3; ++i) {
    const float along =
        std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
    closest += along * box.axes[i];
  }
  const Vector3 gap = sphere.center - closest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

// Separating axis test of two oriented boxes: the three face axes of each and the nine edge
// cross products. Works in the frame of a, with the rotation from b to a as a matrix.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Near-parallel edges make their cross product almost zero; the small term keeps such an
  // axis from separating boxes that in fact touch.
  constexpr float kParallel = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  const Vector3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(dist) > ra + eb[j]) return false;
  }
  // Axis a_i x b_j, for each pair of edges.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  return true;
}

bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction,
            float maxDistance, RayShapeHit& hit) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Vector3 p = origin - box.center;
  float tNear = -kInf;
  float tFar = kInf;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float e = glm::dot(box.axes[i], p);
    const float f = glm::dot(box.axes[i], direction);
    const float h = box.halfExtents[i];
    if (std::fabs(f) < 1e-12f) {
      if (e < -h || e > h) return false;  // parallel to this slab and outside it
      continue;
    }
    // Moving along +axis the ray enters through the -axis face, and the other way round.
    const float t1 = (-h - e) / f;
    const float t2 = (h - e) / f;
    const float near = f > 0 ? t1 : t2;
    const float far = f > 0 ? t2 : t1;
    if (near > tNear) {
      tNear = near;
      enterAxis = i;
      enterSign = f > 0 ? -1.0f : 1.0f;
    }
    tFar = std::min(tFar, far);
    if (tNear > tFar) return false;
  }
  if (enterAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
  hit.distance = tNear;
  hit.normal = enterSign * box.axes[enterAxis];
  return true;
}

bool RaySphere(const WorldShape& sphere, const Vector3& origin, const Vector3& direction,
               float maxDistance, RayShapeHit& hit) {
  const Vector3 oc = origin - sphere.center;
  const float b = glm::dot(oc, direction);
  const float c = glm::dot(oc, oc) - sphere.radius * sphere.radius;
  if (c < 0.0f) return false;  // starts inside
  if (b > 0.0f) return false;  // outside and moving away
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return false;
  hit.distance = t;
  const Vector3 out = origin + direction * t - sphere.center;
  const float len = glm::length(out);
  hit.normal = len > 0.0f ? out / len : -direction;
  return true;
}

}  // namespace

Bounds WorldShape::bounds() const {
  // Set field by field: the Bounds constructor takes a full size, not half extents.
  Bounds b;
  b.center = center;
  b.extents = kind == ShapeKind::Sphere
                  ? Vector3(radius)
                  : glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                        glm::abs(axes[2]) * halfExtents.z;
  return b;
}

WorldShape ComputeWorldShape(const Collider& collider) {
  WorldShape shape;
  ComputeWorldShape(collider, shape);
  return shape;
}

void ComputeWorldShape(const Collider& collider, WorldShape& shape) {
  // Walk the parent chain once, composing position, rotation and scale the way Transform does,
  // without building a matrix per level: this runs for every collider every step.
  const Transform& own = collider.transform();
  const Vector3& c = collider.center;
  Vector3 p = own.localPosition();
  if (c.x != 0.0f || c.y != 0.0f || c.z != 0.0f) p += own.localRotation() * (own.localScale() * c);
  Quaternion q = own.localRotation();
  Vector3 s = own.localScale();
  for (const Transform* t = own.parent(); t; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
    s = t->localScale() * s;
  }
  shape.kind = collider.kind();
  shape.center = p;
  s = glm::abs(s);
  if (shape.kind == ShapeKind::Sphere) {
    const float r = std::fabs(static_cast<const SphereCollider&>(collider).radius);
    shape.radius = r * std::max({s.x, s.y, s.z});
    return;
  }
  // Products of unit quaternions drift only slightly; renormalise when it shows.
  const float n2 = glm::dot(q, q);
  if (std::fabs(n2 - 1.0f) > 1e-5f) q /= std::sqrt(n2);
  const glm::mat3 m = glm::mat3_cast(q);
  shape.axes[0] = m[0];
  shape.axes[1] = m[1];
  shape.axes[2] = m[2];
  shape.halfExtents = glm::abs(static_cast<const BoxCollider&>(collider).size) * s * 0.5f;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
    const Vector3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b);
  return a.kind == ShapeKind::Box ? BoxSphere(a, b) : BoxSphere(b, a);
}

bool IntersectRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                  float maxDistance, RayShapeHit& hit) {
  return shape.kind == ShapeKind::Sphere ? RaySphere(shape, origin, direction, maxDistance, hit)
                                         : RayBox(shape, origin, direction, maxDistance, hit);
}

}  // namespace engine
