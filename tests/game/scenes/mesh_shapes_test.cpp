// The mesh builders of the procedural art: every surface faces outward (the window culls the
// back of each triangle), an outline's caps cover it exactly even where it is concave, and the
// shadow disc fades to nothing at its rim.
#include "game/scenes/mesh_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/media/mesh.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// For each triangle: its facing (cross product) and its centre.
void EachTriangle(const engine::Mesh& mesh,
                  const std::function<void(const Vector3& facing, const Vector3& centre)>& f) {
  const auto& v = mesh.vertices();
  const std::vector<std::uint32_t> t = mesh.triangles();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    f(glm::cross(b - a, c - a), (a + b + c) / 3.0f);
  }
}

TEST(MeshShapes, LathesAndTubesFaceAwayFromTheirAxis) {
  const std::vector<Vector2> profile{{0.3f, 0.0f}, {0.35f, 0.5f}, {0.2f, 1.0f}};
  int outward = 0, inward = 0, flat = 0;
  const auto count = [&](const Vector3& facing, const Vector3& away) {
    const float d = glm::dot(facing, away);
    if (std::abs(d) < 1e-9f) ++flat;
    (d > 0 ? outward : inward) += std::abs(d) >= 1e-9f;
  };
  EachTriangle(*Shapes::Lathe("shell", profile, {.segments = 16}),
               [&](const Vector3& n, const Vector3& c) {
                 count(n, {c.x, 0, c.z});
               });
  EXPECT_EQ(inward, 0);
  EXPECT_EQ(outward, 2 * 16 * 2);
  // Two-sided: as many faces look in as out. An open arc keeps its edges.
  outward = inward = 0;
  EachTriangle(*Shapes::Lathe("skirt", profile, {.segments = 16, .twoSided = true}),
               [&](const Vector3& n, const Vector3& c) {
                 count(n, {c.x, 0, c.z});
               });
  EXPECT_EQ(inward, outward);
  outward = inward = 0;
  EachTriangle(*Shapes::Lathe("hair", profile, {.segments = 8, .arcFrom = 180, .arcTo = 360}),
               [&](const Vector3& n, const Vector3& c) {
                 count(n, {c.x, 0, c.z});
               });
  EXPECT_EQ(inward, 0);
  EXPECT_EQ(outward, 2 * 8 * 2);

  // A tube along x, with a bend: every face looks away from the path.
  outward = inward = 0;
  const std::vector<Vector3> path{{0, 0, 0}, {1, 0, 0}, {2, 0.5f, 0}};
  EachTriangle(*Shapes::Sweep("strap", path, 0.05f, 6), [&](const Vector3& n, const Vector3& c) {
    // The nearest point of the path, good enough with a short segment each side.
    Vector3 best = path[0];
    for (int i = 0; i + 1 < 3; ++i)
      for (int k = 0; k <= 20; ++k) {
        const Vector3 p = glm::mix(path[i], path[i + 1], k / 20.0f);
        if (glm::distance(p, c) < glm::distance(best, c)) best = p;
      }
    count(n, c - best);
  });
  EXPECT_EQ(inward, 0);
  EXPECT_GT(outward, 0);
}

TEST(MeshShapes, AnExtrudedOutlineIsClosedAndItsCapsCoverItExactly) {
  // An L, wound clockwise: concave, and the wrong way round on purpose.
  const std::vector<Vector2> outline{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const auto mesh = Shapes::Extrude("lapel", outline, 0.2f);
  float front = 0, back = 0;
  int sidesOut = 0, sidesIn = 0;
  EachTriangle(*mesh, [&](const Vector3& n, const Vector3& c) {
    const float area = glm::length(n) * 0.5f;
    if (std::abs(c.z - 0.1f) < 1e-5f && std::abs(n.x) + std::abs(n.y) < 1e-6f) {
      EXPECT_GT(n.z, 0);
      front += area;
    } else if (std::abs(c.z + 0.1f) < 1e-5f && std::abs(n.x) + std::abs(n.y) < 1e-6f) {
      EXPECT_LT(n.z, 0);
      back += area;
    } else {
      // A side: it looks away from the inside of the L (a point just behind it is inside).
      const Vector2 behind = Vector2(c) - 0.01f * glm::normalize(Vector2(n));
      const bool inside = (behind.x > 0 && behind.x < 2 && behind.y > 0 && behind.y < 1) ||
                          (behind.x > 0 && behind.x < 1 && behind.y > 0 && behind.y < 2);
      (inside ? sidesOut : sidesIn)++;
    }
  });
  EXPECT_NEAR(front, 3.0f, 1e-4f);
  EXPECT_NEAR(back, 3.0f, 1e-4f);
  EXPECT_EQ(sidesOut, 2 * 6);
  EXPECT_EQ(sidesIn, 0);
}

TEST(MeshShapes, TheShadowDiscIsDarkInTheMiddleAndClearAtTheRim) {
  const auto disc = Shapes::ShadowDisc(12);
  ASSERT_EQ(disc->colors().size(), disc->vertices().size());
  for (std::size_t i = 0; i < disc->vertices().size(); ++i) {
    const float r = glm::length(Vector2(disc->vertices()[i].x, disc->vertices()[i].z));
    if (r > 0.49f) {
      EXPECT_EQ(disc->colors()[i].a, 0.0f);
    }
    if (r < 0.01f) {
      EXPECT_GT(disc->colors()[i].a, 0.3f);
    }
  }
  EachTriangle(*disc, [](const Vector3& n, const Vector3&) { EXPECT_GT(n.y, 0.0f); });
}

}  // namespace
