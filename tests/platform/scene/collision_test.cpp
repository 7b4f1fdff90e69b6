// Shape geometry: placement through the parent chain, the overlap tests of each pair of shape
// kinds (two boxes against an independent separating-axis reference), and ray entry points.
#include "platform/scene/collision.h"

#include <glm/gtc/epsilon.hpp>
#include <random>

#include "platform/scene/collider.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing::ExpectNear;

// The columns of the rotation matrix are the box's own unit axes in world space. half holds half
// the edge lengths, and the default quaternion, written w first, is no rotation.
WorldShape MakeBox(const Vector3& center, const Vector3& half, const Quaternion& q = {1, 0, 0, 0}) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  const glm::mat3 m = glm::mat3_cast(q);
  s.axes[0] = m[0];
  s.axes[1] = m[1];
  s.axes[2] = m[2];
  s.halfExtents = half;
  return s;
}

// Only kind, center and radius are filled in; the box fields keep their defaults.
WorldShape MakeSphere(const Vector3& center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

// The reference: project all eight corners of both boxes on each of the fifteen candidate axes
// built in world space. Returns the largest gap found (positive: separated).
float ReferenceGap(const WorldShape& a, const WorldShape& b) {
  // The three low bits of i choose the side on each axis: i = 5 is binary 101 and gives +x, -y,
  // +z.
  auto corners = [](const WorldShape& s) {
    std::vector<Vector3> out;
    for (int i = 0; i < 8; ++i) {
      const Vector3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
      out.push_back(s.center + s.axes[0] * (sign.x * s.halfExtents.x) +
                    s.axes[1] * (sign.y * s.halfExtents.y) +
                    s.axes[2] * (sign.z * s.halfExtents.z));
    }
    return out;
  };
  const auto ca = corners(a);
  const auto cb = corners(b);
  std::vector<Vector3> axes;
  for (int i = 0; i < 3; ++i) {
    axes.push_back(a.axes[i]);
    axes.push_back(b.axes[i]);
    for (int j = 0; j < 3; ++j) {
      const Vector3 c = glm::cross(a.axes[i], b.axes[j]);
      // Parallel edges have a cross product near zero, which can't be normalized to a meaningful
      // direction. Nothing is lost by skipping it, as the face axes already decide such pairs.
      if (glm::length(c) > 1e-3f) axes.push_back(glm::normalize(c));
    }
  }
  float gap = -1e30f;
  for (const Vector3& axis : axes) {
    float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
    for (const Vector3& p : ca) {
      minA = std::min(minA, glm::dot(p, axis));
      maxA = std::max(maxA, glm::dot(p, axis));
    }
    for (const Vector3& p : cb) {
      minB = std::min(minB, glm::dot(p, axis));
      maxB = std::max(maxB, glm::dot(p, axis));
    }
    // At most one of the two differences is positive. For A on 0..1 and B on 3..5 they are 2 and
    // -5, a gap of 2. One axis with a gap proves the boxes apart, so the largest value decides; if
    // it is negative, the intervals overlap on every axis tried.
    gap = std::max(gap, std::max(minB - maxA, minA - maxB));
  }
  return gap;
}

TEST(CollisionTest, BoxesAgreeWithTheSeparatingAxisReference) {
  // The fixed seed repeats the same pairs on each run of a build, so a pair number in a failure
  // message can be found again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-3.f, 3.f);
  std::uniform_real_distribution<float> half(0.05f, 2.f);
  std::uniform_real_distribution<float> angle(0.f, 360.f);
  int overlapping = 0;
  int separated = 0;
  for (int n = 0; n < 4000; ++n) {
    // Every fourth pair shares an orientation, the case where edge cross products vanish.
    const Quaternion qa = Euler(angle(rng), angle(rng), angle(rng));
    const Quaternion qb = n % 4 == 0 ? qa : Euler(angle(rng), angle(rng), angle(rng));
    const WorldShape a =
        MakeBox({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)}, qa);
    const WorldShape b =
        MakeBox({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)}, qb);
    const float gap = ReferenceGap(a, b);
    // Near zero, rounding in either method could tip the answer, and a disagreement would say
    // nothing about the logic.
    if (std::fabs(gap) < 1e-3f) continue;  // too close to call in single precision
    const bool expected = gap < 0;
    EXPECT_EQ(Overlaps(a, b), expected) << "pair " << n << " gap " << gap;
    // Overlap must not depend on the order of the arguments, though the code may treat its two
    // shapes differently.
    EXPECT_EQ(Overlaps(b, a), expected) << "pair " << n << " swapped";
    (expected ? overlapping : separated)++;
  }
  // Both outcomes must be well represented for the comparison to mean anything.
  EXPECT_GT(overlapping, 500);
  EXPECT_GT(separated, 500);
}

TEST(CollisionTest, OverlapCasesOfEachShapePair) {
  const Quaternion yaw45 = Euler(0, 45, 0);
  struct Case {
    const char* what;
    WorldShape a;
    WorldShape b;
    bool overlap;
  };
  // Touching counts as overlapping. Off the corner, the box's nearest point is (1, 1, 0), about
  // 1.13 from the sphere's centre and so beyond its radius of 1. The turned box has a face towards
  // the diagonal at distance 1; the sphere's centre is 1.84 out, leaving 0.84 against a radius of
  // 0.5. The parallel bars lie 0.71 apart across their width, where their half widths add up to
  // just 0.2.
  const Case cases[] = {
      {"spheres apart", MakeSphere({0, 0, 0}, 1), MakeSphere({2.5f, 0, 0}, 1), false},
      {"spheres touching", MakeSphere({0, 0, 0}, 1), MakeSphere({2, 0, 0}, 1), true},
      {"zero sphere inside box", MakeBox({0, 0, 0}, {1, 1, 1}), MakeSphere({0.5f, 0, 0}, 0), true},
      {"sphere by a face", MakeBox({0, 0, 0}, {1, 1, 1}), MakeSphere({1.9f, 0, 0}, 1), true},
      // Near the corner the box's bounds overlap the sphere but the box itself does not.
      {"sphere off a corner", MakeBox({0, 0, 0}, {1, 1, 1}), MakeSphere({1.8f, 1.8f, 0}, 1), false},
      {"sphere off a turned box", MakeBox({0, 0, 0}, {1, 1, 1}, yaw45),
       MakeSphere({1.3f, 0, 1.3f}, 0.5f), false},
      {"boxes touching faces", MakeBox({0, 0, 0}, {1, 1, 1}), MakeBox({2, 0, 0}, {1, 1, 1}), true},
      // Two long thin bars crossing in an X overlap, parallel ones side by side do not.
      {"bars crossing", MakeBox({0, 0, 0}, {3, 0.1f, 0.1f}, yaw45),
       MakeBox({0, 0, 0}, {3, 0.1f, 0.1f}, Euler(0, -45, 0)), true},
      {"bars side by side turned", MakeBox({0, 0, 0}, {3, 0.1f, 0.1f}, yaw45),
       MakeBox({0.5f, 0, 0.5f}, {3, 0.1f, 0.1f}, yaw45), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(CollisionTest, RaysEnterThroughTheFaceTheyMeet) {
  // The half extents differ on each axis, so a mix-up of axes changes the distance: from 5 units
  // out the faces are met after 4, 3 and 2.
  const WorldShape box = MakeBox({0, 0, 0}, {1, 2, 3});
  struct Case {
    Vector3 origin;
    Vector3 direction;
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}}, {{5, 0, 0}, {-1, 0, 0}, 4, {1, 0, 0}},
      {{0, -5, 0}, {0, 1, 0}, 3, {0, -1, 0}}, {{0, 5, 0}, {0, -1, 0}, 3, {0, 1, 0}},
      {{0, 0, -5}, {0, 0, 1}, 2, {0, 0, -1}}, {{0.5f, 1, 5}, {0, 0, -1}, 2, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    RayShapeHit hit;
    ASSERT_TRUE(IntersectRay(box, c.origin, c.direction, 100, hit));
    // The normal points out of the face that was met, against the ray's direction.
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    ExpectNear(hit.normal, c.normal);
  }
  RayShapeHit hit;
  // The near face is 4 units away, just past the allowed 3.9.
  EXPECT_FALSE(IntersectRay(box, {-5, 0, 0}, {1, 0, 0}, 3.9f, hit)) << "beyond the length";
  EXPECT_FALSE(IntersectRay(box, {-5, 2.5f, 0}, {1, 0, 0}, 100, hit)) << "passes above";
  // A ray that starts inside a shape reports no hit, not even where it leaves; the sphere below
  // follows the same rule.
  EXPECT_FALSE(IntersectRay(box, {0, 0, 0}, {1, 0, 0}, 100, hit)) << "starts inside";
  EXPECT_FALSE(IntersectRay(box, {5, 0, 0}, {1, 0, 0}, 100, hit)) << "points away";

  const WorldShape sphere = MakeSphere({0, 0, 10}, 2);
  ASSERT_TRUE(IntersectRay(sphere, {0, 0, 0}, {0, 0, 1}, 100, hit));
  // The centre is 10 away and the radius is 2, so the surface is met at 8.
  EXPECT_NEAR(hit.distance, 8, 1e-5f);
  ExpectNear(hit.normal, {0, 0, -1});
  // At x = 2 the ray just touches the sphere, which still counts as a hit, level with the centre
  // at distance 10. The tolerance is looser because a square root near zero magnifies rounding
  // error.
  ASSERT_TRUE(IntersectRay(sphere, {2, 0, 0}, {0, 0, 1}, 100, hit)) << "grazing the side";
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  EXPECT_FALSE(IntersectRay(sphere, {2.01f, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_FALSE(IntersectRay(sphere, {0, 0, 10}, {0, 0, 1}, 100, hit)) << "starts inside";
  EXPECT_FALSE(IntersectRay(sphere, {0, 0, 0}, {0, 0, -1}, 100, hit)) << "points away";
}

using CollisionShapeTest = testing::TestWorld;

TEST_F(CollisionShapeTest, ShapesFollowTheWholeParentChain) {
  Transform& root = GameObject::Create("Root").transform();
  root.SetPosition({10, 0, 0});
  root.SetRotation(Euler(0, 90, 0));
  // Scales that differ by axis show whether each extent gets its own factor.
  root.SetLocalScale({2, 1, 3});
  Transform& mid = GameObject::Create("Mid", &root).transform();
  mid.SetLocalPosition({1, 2, 3});
  mid.SetLocalRotation(Euler(30, 0, 10));
  mid.SetLocalScale({1, -2, 1});  // a mirrored axis must not turn extents negative
  GameObject& leaf = GameObject::Create("Leaf", &mid);
  auto& box = leaf.AddComponent<BoxCollider>();
  box.center = {0.5f, 0, -1};
  box.size = {1, 2, 3};
  auto& ball = leaf.AddComponent<SphereCollider>();
  ball.radius = 0.5f;

  const WorldShape b = ComputeWorldShape(box);
  // The collider's own offset goes through the full transform, so scale and the mirrored axis move
  // the centre even though they leave the axes below untouched.
  ExpectNear(b.center, leaf.transform().TransformPoint(box.center));
  // The axes come from rotation alone and keep length 1; scale is accounted for in the half
  // extents.
  const Quaternion q = leaf.transform().rotation();
  ExpectNear(b.axes[0], q * Vec3::right);
  ExpectNear(b.axes[1], q * Vec3::up);
  ExpectNear(b.axes[2], q * Vec3::forward);
  // With a lossy scale of (2, -2, 3) and a size of (1, 2, 3) this gives (1, 2, 4.5). Without the
  // absolute value the second would be -2, and an overlap test would work with a negative width.
  ExpectNear(b.halfExtents, glm::abs(leaf.transform().lossyScale()) * box.size * 0.5f);

  const WorldShape s = ComputeWorldShape(ball);
  // The sphere's center field was left alone, so it sits at the leaf's own position.
  ExpectNear(s.center, leaf.transform().position());
  EXPECT_NEAR(s.radius, 0.5f * 3.0f, 1e-5f);  // the largest axis of the lossy scale (2, -2, 3)
}

}  // namespace
}  // namespace engine
