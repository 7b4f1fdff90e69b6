// The builders share one rule for facing: a triangle (a, b, c) faces where cross(b - a, c - a)
// points (mesh.h). Lathe rings advance up the profile and around the axis in the order that
// makes that cross product point away from the axis; caps and tubes follow the same pattern.
#include "game/scenes/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/media/mesh.h"

namespace Shapes {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using Index = std::uint32_t;

std::shared_ptr<Mesh> Finish(const std::string& name, std::vector<Vector3> vertices,
                             std::vector<Index> indices, bool twoSided) {
  if (twoSided) {
    // The inside: the same surface again, wound the other way, so its normals point inward.
    const auto n = static_cast<Index>(vertices.size());
    vertices.insert(vertices.end(), vertices.begin(), vertices.end());
    const std::size_t count = indices.size();
    for (std::size_t i = 0; i < count; i += 3)
      indices.insert(indices.end(), {indices[i] + n, indices[i + 2] + n, indices[i + 1] + n});
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

float SignedArea(std::span<const Vector2> p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise polygon; returns triangles as indices into it, each
// counter-clockwise.
std::vector<Index> Triangulate(std::span<const Vector2> p) {
  std::vector<Index> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = static_cast<Index>(i);
  std::vector<Index> out;
  std::size_t guard = 0;
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const Index ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                  ic = left[(i + 1) % left.size()];
      const Vector2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(a, b, c) <= 1e-7f) continue;  // reflex corner: not an ear
      bool empty = true;
      for (Index j : left)
        if (j != ia && j != ib && j != ic && InTriangle(p[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // a degenerate outline: fan the rest rather than loop
  }
  for (std::size_t i = 1; i + 1 < left.size(); ++i)
    out.insert(out.end(), {left[0], left[i], left[i + 1]});
  return out;
}

}  // namespace

static std::shared_ptr<Mesh> LatheNow(const std::string& name, std::span<const Vector2> profile,
                                      const LatheLook& look) {
  std::vector<Vector3> vertices;
  std::vector<Index> indices;
  const int rings = static_cast<int>(profile.size());
  const int segments = std::max(3, look.segments);
  const bool closed = look.arcTo - look.arcFrom >= 359.9f;
  // A closed turn shares its seam; an open arc keeps both edge columns.
  const int columns = closed ? segments : segments + 1;
  float bottom = profile.empty() ? 0.0f : profile.front().y, top = bottom;
  for (const Vector2& p : profile) {
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  for (const Vector2& p : profile) {
    const float depth = top > bottom ? look.rippleDepth * (top - p.y) / (top - bottom) : 0.0f;
    for (int j = 0; j < columns; ++j) {
      const float a = engine::Mathf::Deg2Rad *
                      (look.arcFrom + (look.arcTo - look.arcFrom) * static_cast<float>(j) /
                                          static_cast<float>(segments));
      const float r = p.x * (1.0f + depth * std::sin(static_cast<float>(look.ripples) * a));
      vertices.push_back({r * look.ellipse.x * std::cos(a), p.y, r * look.ellipse.y * std::sin(a)});
    }
  }
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const auto at = [columns](int ring, int seg) {
        return static_cast<Index>(ring * columns + (seg % columns));
      };
      const Index a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      indices.insert(indices.end(), {a, b, d, b, c, d});
    }
  return Finish(name, std::move(vertices), std::move(indices), look.twoSided);
}

engine::Matrix4x4 Place(const Vector3& position, const Vector3& scale, const Vector3& euler) {
  return glm::translate(engine::Matrix4x4(1.0f), position) * glm::mat4_cast(engine::Euler(euler)) *
         glm::scale(engine::Matrix4x4(1.0f), scale);
}

static std::shared_ptr<Mesh> CombineNow(const std::string& name, std::span<const Piece> pieces) {
  std::vector<engine::CombineInstance> parts;
  for (const Piece& p : pieces)
    if (p.mesh) parts.push_back({p.mesh, p.placement, -1});
  auto mesh = std::make_shared<Mesh>(name);
  mesh->CombineMeshes(parts);
  mesh->RecalculateBounds();
  return mesh;
}

static std::shared_ptr<Mesh> ExtrudeNow(const std::string& name, std::span<const Vector2> outline,
                                        float depth) {
  std::vector<Vector2> p(outline.begin(), outline.end());
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  const auto n = static_cast<Index>(p.size());
  const float h = depth * 0.5f;
  std::vector<Vector3> vertices;
  std::vector<Index> indices;
  // Caps get vertices of their own so the faces stay flat; the band around shares its
  // vertices so the sides read soft.
  for (const Vector2& q : p) vertices.push_back({q.x, q.y, h});   // front cap, 0 .. n-1
  for (const Vector2& q : p) vertices.push_back({q.x, q.y, -h});  // back cap, n .. 2n-1
  for (const Vector2& q : p) vertices.push_back({q.x, q.y, -h});  // band, 2n .. 3n-1
  for (const Vector2& q : p) vertices.push_back({q.x, q.y, h});   // band, 3n .. 4n-1
  const std::vector<Index> cap = Triangulate(p);
  indices.insert(indices.end(), cap.begin(), cap.end());
  const std::size_t front = indices.size();
  for (std::size_t i = 0; i < front; i += 3)
    indices.insert(indices.end(), {indices[i] + n, indices[i + 2] + n, indices[i + 1] + n});
  for (Index k = 0; k < n; ++k) {
    const Index k1 = (k + 1) % n;
    const Index a = 2 * n + k, b = 2 * n + k1, c = 3 * n + k1, d = 3 * n + k;
    indices.insert(indices.end(), {a, b, c, a, c, d});
  }
  return Finish(name, std::move(vertices), std::move(indices), false);
}

static std::shared_ptr<Mesh> SweepNow(const std::string& name, std::span<const Vector3> path,
                                      float radius, int sides) {
  std::vector<Vector3> vertices;
  std::vector<Index> indices;
  const int count = static_cast<int>(path.size());
  if (count < 2) return Finish(name, {}, {}, false);
  sides = std::max(3, sides);
  Vector3 reference{0, 0, 1};
  for (int i = 0; i < count; ++i) {
    const Vector3 prev = path[static_cast<std::size_t>(std::max(0, i - 1))];
    const Vector3 next = path[static_cast<std::size_t>(std::min(count - 1, i + 1))];
    const Vector3 t = engine::Normalized(next - prev);
    if (std::abs(glm::dot(t, reference)) > 0.95f) reference = {1, 0, 0};
    // (n, t, b) is ordered like (x, y, z), so the lathe's winding faces out here too.
    const Vector3 nrm = engine::Normalized(glm::cross(t, glm::cross(reference, t)));
    const Vector3 b = glm::cross(nrm, t);
    for (int j = 0; j < sides; ++j) {
      const float a = 2.0f * engine::Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
      vertices.push_back(path[static_cast<std::size_t>(i)] +
                         radius * (std::cos(a) * nrm + std::sin(a) * b));
    }
  }
  for (int i = 0; i + 1 < count; ++i)
    for (int j = 0; j < sides; ++j) {
      const auto at = [sides](int ring, int seg) {
        return static_cast<Index>(ring * sides + (seg % sides));
      };
      const Index a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      indices.insert(indices.end(), {a, b, d, b, c, d});
    }
  // Round ends: a point just past each end closes the tube.
  const auto cap = [&](int ring, Vector3 tip, bool start) {
    const auto centre = static_cast<Index>(vertices.size());
    vertices.push_back(tip);
    for (int j = 0; j < sides; ++j) {
      const auto a = static_cast<Index>(ring * sides + j);
      const auto b = static_cast<Index>(ring * sides + (j + 1) % sides);
      if (start)
        indices.insert(indices.end(), {centre, a, b});
      else
        indices.insert(indices.end(), {centre, b, a});
    }
  };
  const Vector3 t0 = engine::Normalized(path[1] - path[0]);
  const Vector3 t1 = engine::Normalized(path[static_cast<std::size_t>(count - 1)] -
                                        path[static_cast<std::size_t>(count - 2)]);
  cap(0, path[0] - t0 * radius * 0.7f, true);
  cap(count - 1, path[static_cast<std::size_t>(count - 1)] + t1 * radius * 0.7f, false);
  return Finish(name, std::move(vertices), std::move(indices), false);
}

std::shared_ptr<Mesh> ShadowDisc(int segments) {
  std::vector<Vector3> vertices{{0, 0, 0}};
  std::vector<Color> colors{{0, 0, 0, 0.42f}};
  std::vector<Index> indices;
  // Two rings: most of the darkness sits in the middle, then it fades out to the rim.
  for (const auto& [radius, alpha] : {std::pair{0.3f, 0.3f}, std::pair{0.5f, 0.0f}})
    for (int j = 0; j < segments; ++j) {
      const float a =
          2.0f * engine::Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      vertices.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
      colors.push_back({0, 0, 0, alpha});
    }
  const auto s = static_cast<Index>(segments);
  for (Index j = 0; j < s; ++j) {
    const Index a = 1 + j, b = 1 + (j + 1) % s;
    indices.insert(indices.end(), {0, b, a});
    const Index c = a + s, d = b + s;
    indices.insert(indices.end(), {a, b, d, a, d, c});
  }
  auto mesh = std::make_shared<Mesh>("shadow disc");
  std::vector<Vector3> normals(vertices.size(), Vector3{0, 1, 0});
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

// What the game is handed is each shape's recipe, made on its first use (Mesh::Deferred): of the
// shapes a run builds, most (every costume not worn, in a headless run all of them) are never
// drawn. The recipe keeps its own copy of the inputs, so the caller's may go.
std::shared_ptr<Mesh> Lathe(const std::string& name, std::span<const Vector2> profile,
                            const LatheLook& look) {
  return Mesh::Deferred(name, [name, points = std::vector<Vector2>(profile.begin(), profile.end()),
                               look](Mesh& m) { m = std::move(*LatheNow(name, points, look)); });
}

std::shared_ptr<Mesh> Combine(const std::string& name, std::span<const Piece> pieces) {
  return Mesh::Deferred(name, [name, parts = std::vector<Piece>(pieces.begin(), pieces.end())](
                                  Mesh& m) { m = std::move(*CombineNow(name, parts)); });
}

std::shared_ptr<Mesh> Extrude(const std::string& name, std::span<const Vector2> outline,
                              float depth) {
  return Mesh::Deferred(
      name, [name, points = std::vector<Vector2>(outline.begin(), outline.end()), depth](Mesh& m) {
        m = std::move(*ExtrudeNow(name, points, depth));
      });
}

std::shared_ptr<Mesh> Sweep(const std::string& name, std::span<const Vector3> path, float radius,
                            int sides) {
  return Mesh::Deferred(
      name, [name, points = std::vector<Vector3>(path.begin(), path.end()), radius,
             sides](Mesh& m) { m = std::move(*SweepNow(name, points, radius, sides)); });
}

}  // namespace Shapes
