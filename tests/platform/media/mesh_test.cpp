// Meshes: every primitive is closed (where it should be), faces outward, fits the unit box and
// has the volume of its shape; edits keep the data consistent; combining applies the matrices.
#include "platform/media/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/media/primitive_mesh.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Signed volume by the divergence theorem: positive when every triangle faces outward.
float Volume(const Mesh& m) {
  // Summed in double because tetrahedra of opposite sign cancel, and that would cost a float sum
  // some of its precision.
  double v = 0;
  const auto tris = m.triangles();
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    const Vector3 &a = m.vertices()[tris[t]], &b = m.vertices()[tris[t + 1]],
                  &c = m.vertices()[tris[t + 2]];
    // One sixth of a · (b × c) is the signed volume of the tetrahedron from the origin to the
    // triangle. Over a closed mesh the parts outside the shape cancel, so its position does not
    // matter; an open surface gives no meaningful result.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// One row of the table: the name the mesh must carry, how to make it, the full edge lengths of its
// box and the exact volume of the ideal shape.
struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;
  float volume;  // 0: an open surface
};

const float kPi = Mathf::PI;
// Volumes come from the textbook formulas with the radii worked in. The capsule of radius 0.25 and
// height 1 is a cylinder of length 0.5 (r² = 0.0625) plus one whole sphere (r³ = 0.015625). The
// torus is 2π²Rr² with r² = 0.0225, and its width is 2 * (0.35 + 0.15) = 1.
const PrimitiveCase kPrimitives[] = {
    {"Cube", [] { return PrimitiveMesh::Cube(); }, {1, 1, 1}, 1.0f},
    {"Sphere", [] { return PrimitiveMesh::Sphere(48, 32); }, {1, 1, 1}, 4.0f / 3 * kPi * 0.125f},
    {"Cylinder", [] { return PrimitiveMesh::Cylinder(64); }, {1, 1, 1}, kPi * 0.25f},
    {"Capsule",
     [] { return PrimitiveMesh::Capsule(0.25f, 48, 12); },
     {0.5f, 1, 0.5f},
     kPi * 0.0625f * 0.5f + 4.0f / 3 * kPi * 0.015625f},
    {"Cone", [] { return PrimitiveMesh::Cone(64); }, {1, 1, 1}, kPi * 0.25f / 3},
    {"Torus",
     [] { return PrimitiveMesh::Torus(0.35f, 0.15f, 64, 48); },
     {1, 0.3f, 1},
     2 * kPi* kPi * 0.35f * 0.0225f},
    {"Plane", [] { return PrimitiveMesh::Plane(4); }, {1, 0, 1}, 0.0f},
    {"Quad", [] { return PrimitiveMesh::Quad(); }, {1, 1, 0}, 0.0f},
};

TEST(MeshTest, PrimitivesAreConsistentAndFaceOutward) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const auto mesh = c.make();
    const Mesh& m = *mesh;
    // An ASSERT leaves the whole test, so the primitives after a failing one are not checked. This
    // one also guards the read of vertex 0 below.
    ASSERT_GT(m.triangleCount(), 0);
    EXPECT_EQ(m.name, c.name);
    EXPECT_EQ(m.normals().size(), m.vertices().size());
    EXPECT_EQ(m.uv().size(), m.vertices().size());

    const auto tris = m.triangles();
    // The triangle loop below reads t + 1 and t + 2, and indexes vertices and normals unchecked,
    // so whole triples and valid indices have to be established first.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (std::uint32_t i : tris) ASSERT_LT(i, static_cast<std::uint32_t>(m.vertexCount()));
    for (const Vector3& n : m.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const Vector2& t : m.uv()) ASSERT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1);

    // No sliver triangles, and each one's face agrees with its vertex normals.
    for (std::size_t t = 0; t < tris.size(); t += 3) {
      const Vector3 &a = m.vertices()[tris[t]], &b = m.vertices()[tris[t + 1]],
                    &cc = m.vertices()[tris[t + 2]];
      const Vector3 face = glm::cross(b - a, cc - a);
      // The cross product's length is twice the triangle's area.
      ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t / 3;
      // The sum is left unnormalised, since only the sign of the dot product is used.
      const Vector3 n = m.normals()[tris[t]] + m.normals()[tris[t + 1]] + m.normals()[tris[t + 2]];
      ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " faces inward";
    }

    // Bounds are the vertices' box, centred, within the unit box.
    Bounds expected(m.vertices()[0], Vector3(0));
    // The box grows from the first vertex rather than from the origin, so an off-centre mesh
    // cannot pass by having the origin included.
    for (const Vector3& v : m.vertices()) expected.Encapsulate(v);
    EXPECT_NEAR(glm::length(m.bounds().center - expected.center), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(m.bounds().center), 0.0f, 1e-5f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.bounds().size()[k], c.size[k], 1e-4f) << k;

    if (c.volume > 0) {
      // Flat facets cut inside the curve, hence the 2 % allowance: a 64-sided cylinder holds about
      // 0.16 % less than the round one.
      EXPECT_NEAR(Volume(m), c.volume, c.volume * 0.02f);
    }
  }
}

TEST(MeshTest, FlatPrimitivesFaceTheirSide) {
  const auto quad = PrimitiveMesh::Quad();
  for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vec3::back);  // towards a camera at -Z
  const auto plane = PrimitiveMesh::Plane();
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vec3::up);
  // Texture (0, 0) at the quad's bottom-left as seen by that camera.
  const auto& v = quad->vertices();
  const auto& uv = quad->uv();
  // The corners lie at ±0.5, so adding 0.5 maps (-0.5, -0.5) to (0, 0) and (0.5, 0.5) to (1, 1).
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(uv[i], Vector2(v[i].x, v[i].y) + 0.5f);
}

TEST(MeshTest, RecalculateNormalsAndBounds) {
  Mesh m("tri");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}});  // the last one is unused
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
  m.RecalculateNormals();
  // (0,1,0) × (1,0,0) = (0,0,-1): the winding order alone decides which side the normal is on.
  EXPECT_EQ(m.normals()[0], Vec3::back);
  // No face contributes to vertex 3, so there is nothing to normalise; it gets up as a fallback
  // instead of NaN.
  EXPECT_EQ(m.normals()[3], Vec3::up);
  m.RecalculateBounds();
  EXPECT_EQ(m.bounds().min(), (Vector3{0, 0, 0}));
  // Bounds cover every vertex, including the one no triangle uses.
  EXPECT_EQ(m.bounds().max(), (Vector3{5, 5, 5}));

  // A shared vertex between two faces at right angles averages them.
  Mesh corner;
  corner.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  // The first face points along +Y and the second along +Z. Their areas are equal, so weighting by
  // area would give the same average.
  corner.SetTriangles({0, 2, 1, 0, 1, 3});
  corner.RecalculateNormals();
  EXPECT_NEAR(glm::length(corner.normals()[0] - glm::normalize(Vector3(0, 1, 1))), 0, 1e-5f);
}

class MeshEditTest : public testing::TestWorld {};

TEST_F(MeshEditTest, EditsNeverLeaveBrokenData) {
  Mesh m("edit");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Valid indices are 0 to 2 here, and the next call has two indices, which is not a whole
  // triangle. Both must be refused without storing part of the list.
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_TRUE(log().ContainsSubstring("index 3 past 3 vertices"));
  EXPECT_EQ(m.triangleCount(), 0);

  ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
  m.SetNormals({Vec3::up});  // wrong count: refused
  EXPECT_TRUE(m.normals().empty());
  m.SetUVs({{0, 0}, {1, 0}, {0, 1}});
  const std::uint64_t v = m.version();

  // Shrinking the vertices drops the triangles and UVs that no longer match them, and raises the
  // version so the change can be noticed.
  m.SetVertices({{0, 0, 0}, {1, 0, 0}});  // fewer vertices than the triangle uses
  EXPECT_GT(m.version(), v);
  EXPECT_EQ(m.triangleCount(), 0);
  EXPECT_TRUE(m.uv().empty());

  // Setting sub-mesh 2 makes the count 3, and an empty list is valid. Reading a sub-mesh that does
  // not exist gives an empty list.
  ASSERT_TRUE(m.SetTriangles({}, 2));  // a later sub-mesh grows the count
  EXPECT_EQ(m.subMeshCount(), 3);
  EXPECT_TRUE(m.GetTriangles(7).empty());
}

TEST_F(MeshEditTest, CombineAppliesEachMatrix) {
  const auto cube = PrimitiveMesh::Cube();
  const Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3(2, 0, 0));
  // Matrices apply from right to left: stretch along X, turn about Y, then move. Another order
  // would give a different box.
  const Matrix4x4 turned = glm::translate(Matrix4x4(1.0f), Vector3(-3, 1, 0)) *
                           glm::rotate(Matrix4x4(1.0f), Mathf::PI / 2, Vector3(0, 1, 0)) *
                           glm::scale(Matrix4x4(1.0f), Vector3(2, 1, 1));
  const std::vector<CombineInstance> pieces = {{cube, moved}, {cube, turned}, {nullptr, moved}};

  Mesh combined("combined");
  combined.CombineMeshes(pieces);
  EXPECT_EQ(combined.vertexCount(), 2 * cube->vertexCount());
  EXPECT_EQ(combined.triangleCount(), 2 * cube->triangleCount());
  EXPECT_EQ(combined.subMeshCount(), 1);
  EXPECT_TRUE(log().ContainsSubstring("1 empty piece(s) skipped"));
  for (int i = 0; i < cube->vertexCount(); ++i) {
    const Vector3 p = cube->vertices()[static_cast<std::size_t>(i)];
    // Exact comparison works because ±0.5 + 2 has no rounding in float.
    EXPECT_EQ(combined.vertices()[static_cast<std::size_t>(i)], p + Vector3(2, 0, 0));
    // Pieces are appended in list order, so the second cube's vertices start at vertexCount().
    const Vector3 q = combined.vertices()[static_cast<std::size_t>(i + cube->vertexCount())];
    EXPECT_NEAR(glm::length(q - Vector3(turned * Vector4(p, 1))), 0, 1e-5f);
  }
  // The stretched, turned cube spans x -3.5..-2.5 and z -1..1.
  EXPECT_NEAR(combined.bounds().min().x, -3.5f, 1e-5f);
  // The largest x comes from the moved cube (2 + 0.5), the largest y from the turned one (1 +
  // 0.5).
  EXPECT_NEAR(combined.bounds().max().x, 2.5f, 1e-5f);
  EXPECT_NEAR(combined.bounds().min().z, -1.0f, 1e-5f);
  EXPECT_NEAR(combined.bounds().max().y, 1.5f, 1e-5f);
  // The stretch would leave some normals longer than 1 unless they were normalised again.
  for (const Vector3& n : combined.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f);
  // The cube's front face (-Z) now faces -X after a quarter turn about Y.
  EXPECT_NEAR(
      glm::length(combined.normals()[static_cast<std::size_t>(cube->vertexCount())] - Vec3::left),
      0, 1e-5f);
  EXPECT_NEAR(Volume(combined), 1.0f + 2.0f, 1e-4f);

  Mesh separate;
  separate.CombineMeshes(pieces, false);
  EXPECT_EQ(separate.subMeshCount(), 2);
  // The null piece gets no sub-mesh, and the second piece's indices are shifted past the first
  // cube's vertices.
  EXPECT_EQ(separate.GetTriangles(1).front(), static_cast<std::uint32_t>(cube->vertexCount()));
}

TEST_F(MeshEditTest, CombineKeepsMirroredPiecesOutwardAndMayIncludeItself) {
  auto mesh = PrimitiveMesh::Sphere(16, 8);
  // Taken now, because combining overwrites this mesh.
  const float volume = Volume(*mesh);
  const Matrix4x4 mirror = glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1));
  const std::vector<CombineInstance> pieces = {{mesh, Matrix4x4(1.0f)}, {mesh, mirror}};
  mesh->CombineMeshes(pieces);  // into one of its own pieces
  // Mirroring reverses the winding. Without turning the triangles back, the second half would
  // count as negative and the total would be about 0 instead of twice the volume.
  EXPECT_NEAR(Volume(*mesh), 2 * volume, 1e-4f);
  const auto tris = mesh->triangles();
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    const auto& v = mesh->vertices();
    const Vector3 face = glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
    // A face of almost no area has no dependable direction, so it is skipped.
    if (glm::length(face) > 1e-7f) {
      ASSERT_GT(glm::dot(face, mesh->normals()[tris[t]]), -1e-6f);
    }
  }
}

// A deferred mesh is its recipe until something uses it; then it is exactly what the recipe
// makes, made once, whichever use comes first.
TEST_F(MeshEditTest, ADeferredMeshIsMadeOnceOnItsFirstUse) {
  const auto eager = PrimitiveMesh::Sphere(12, 8);
  const std::vector<std::pair<const char*, std::function<void(const Mesh&)>>> firstUses = {
      {"vertices", [](const Mesh& m) { (void)m.vertices(); }},
      {"bounds", [](const Mesh& m) { (void)m.bounds(); }},
      {"version", [](const Mesh& m) { (void)m.version(); }},
      {"copy", [](const Mesh& m) { Mesh copy(m); }},
      {"combine",
       [](const Mesh& m) {
         // The piece only borrows m: its deleter does nothing, because the deferred mesh already
         // has an owner.
         Mesh into("into");
         const std::shared_ptr<const Mesh> piece(&m, [](const Mesh*) {});
         into.CombineMeshes(std::vector<CombineInstance>{{piece, Matrix4x4(1.0f)}});
       }},
  };
  for (const auto& [use, first] : firstUses) {
    SCOPED_TRACE(use);
    int made = 0;
    // Vertices go in first, since normals of a different count and indices past the vertices are
    // refused.
    auto deferred = Mesh::Deferred("sphere", [&made](Mesh& m) {
      ++made;
      const auto sphere = PrimitiveMesh::Sphere(12, 8);
      m.SetVertices(sphere->vertices());
      m.SetNormals(sphere->normals());
      m.SetTriangles(sphere->GetTriangles());
      m.RecalculateBounds();
    });
    EXPECT_EQ(made, 0);
    first(*deferred);
    // Checked before the comparisons below, which are uses themselves and would hide a first use
    // that made nothing.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(deferred->name, "sphere");
    EXPECT_EQ(deferred->vertices(), eager->vertices());
    EXPECT_EQ(deferred->normals(), eager->normals());
    EXPECT_EQ(deferred->triangles(), eager->triangles());
    EXPECT_EQ(deferred->bounds().min(), eager->bounds().min());
    EXPECT_EQ(made, 1);
  }

  // A recipe may hand over another deferred mesh: the use sees the finished shape.
  auto outer = Mesh::Deferred("outer", [](Mesh& m) {
    // The mesh moved in has not been used yet and its own recipe is still to run; the count must
    // be the cube's, not that of an empty mesh.
    m = std::move(*Mesh::Deferred("outer", [](Mesh& inner) { inner = *PrimitiveMesh::Cube(); }));
  });
  EXPECT_EQ(outer->vertexCount(), PrimitiveMesh::Cube()->vertexCount());
}

TEST(BoundsTest, TransformedBoxCoversTheTurnedBox) {
  const Bounds unit({0, 0, 0}, {1, 1, 1});
  const Bounds turned =
      unit.Transformed(glm::rotate(Matrix4x4(1.0f), Mathf::PI / 4, Vector3(0, 1, 0)));
  // Half the width after 45° is 0.5 * cos 45° + 0.5 * sin 45° = 0.7071, the square root of 0.5;
  // the height does not change.
  EXPECT_NEAR(turned.extents.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(turned.extents.y, 0.5f, 1e-5f);
  EXPECT_TRUE(unit.Intersects(turned));
  EXPECT_FALSE(unit.Contains({0.6f, 0, 0}));
}

}  // namespace
}  // namespace engine
