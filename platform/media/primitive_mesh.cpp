// Builders of the primitive meshes. Round shapes are lathes: a profile in the (radius, y) plane
// swept around Y. A profile is walked so that its normal lies to the right of the walking
// direction (radius up, y down), which makes the lathe's triangles face outward.
#include "platform/media/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/media/mesh.h"

namespace engine::PrimitiveMesh {
namespace {

struct Builder {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
  }

  // A flat rectangle: u is "right" and v "up" as seen from the side it faces, so that
  // cross(u, v) points away from the viewer (left-handed), and texture coordinates read upright.
  void Rect(const Vector3& center, const Vector3& u, const Vector3& v, int cells = 1) {
    const Vector3 n = glm::normalize(glm::cross(v, u));
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const int row = cells + 1;
    for (int j = 0; j <= cells; ++j) {
      for (int i = 0; i <= cells; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(cells);
        const float t = static_cast<float>(j) / static_cast<float>(cells);
        Add(center + u * (s - 0.5f) + v * (t - 0.5f), n, {s, t});
      }
    }
    for (int j = 0; j < cells; ++j) {
      for (int i = 0; i < cells; ++i) {
        const auto p0 = base + static_cast<std::uint32_t>(j * row + i);
        const auto p1 = p0 + 1;
        const auto p3 = p0 + static_cast<std::uint32_t>(row);
        const auto p2 = p3 + 1;
        Tri(p0, p2, p1);
        Tri(p0, p3, p2);
      }
    }
  }

  struct ProfilePoint {
    float radius = 0;
    float y = 0;
    Vector2 normal{1, 0};  // (radial, y)
    float v = 0;           // texture coordinate along the profile
  };

  void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto ring = static_cast<std::uint32_t>(segments + 1);  // the seam is doubled for uv
    for (const ProfilePoint& p : profile) {
      for (int j = 0; j <= segments; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        const float a = u * 2.0f * Mathf::PI;
        const float c = std::cos(a), s = std::sin(a);
        Add({p.radius * c, p.y, p.radius * s},
            glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * s)), {u, p.v});
      }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(i) * ring + j;
        const std::uint32_t b = a + ring;  // next profile point
        const std::uint32_t c = a + 1;     // next angle
        const std::uint32_t d = b + 1;
        // Skip the triangle that would collapse onto a pole.
        if (profile[i].radius > 0.0f) Tri(a, b, c);
        if (profile[i + 1].radius > 0.0f) Tri(b, d, c);
      }
    }
  }

  // A disc at height y facing up (+Y) or down.
  void Cap(float y, float radius, int segments, bool up) {
    const Vector3 n = up ? Vec3::up : Vec3::down;
    const std::uint32_t center = Add({0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int j = 0; j <= segments; ++j) {
      const float a = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * Mathf::PI;
      const float c = std::cos(a), s = std::sin(a);
      Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      if (up)
        Tri(center, first + j + 1, first + j);
      else
        Tri(center, first + j, first + j + 1);
    }
  }

  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
  }
};

// Quarter circles of a sphere of the given radius centred at height cy, from angle a0 to a1.
void AddArc(std::vector<Builder::ProfilePoint>& out, float radius, float cy, float a0, float a1,
            int steps, bool skipFirst) {
  for (int i = skipFirst ? 1 : 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    float c = std::cos(a);
    const float s = std::sin(a);
    if (std::abs(c) < 1e-6f) c = 0.0f;  // poles exactly on the axis
    out.push_back({radius * c, cy + radius * s, {c, s}, 0.0f});
  }
}

void AssignV(std::vector<Builder::ProfilePoint>& profile) {
  float lo = profile.front().y, hi = profile.front().y;
  for (const auto& p : profile) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  for (auto& p : profile) p.v = hi > lo ? (p.y - lo) / (hi - lo) : 0.0f;
}

}  // namespace

std::shared_ptr<Mesh> Cube() {
  Builder b;
  b.Rect({0, 0, -0.5f}, Vec3::right, Vec3::up);   // front, facing -Z
  b.Rect({0, 0, 0.5f}, Vec3::left, Vec3::up);     // back
  b.Rect({0.5f, 0, 0}, Vec3::forward, Vec3::up);  // right
  b.Rect({-0.5f, 0, 0}, Vec3::back, Vec3::up);    // left
  b.Rect({0, 0.5f, 0}, Vec3::right, Vec3::forward);
  b.Rect({0, -0.5f, 0}, Vec3::right, Vec3::back);
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> Sphere(int longitudeSegments, int latitudeSegments) {
  longitudeSegments = std::max(3, longitudeSegments);
  latitudeSegments = std::max(2, latitudeSegments);
  std::vector<Builder::ProfilePoint> profile;
  AddArc(profile, 0.5f, 0.0f, -Mathf::PI / 2, Mathf::PI / 2, latitudeSegments, false);
  AssignV(profile);
  Builder b;
  b.Lathe(profile, longitudeSegments);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
  segments = std::max(3, segments);
  Builder b;
  b.Lathe({{0.5f, -0.5f, {1, 0}, 0.0f}, {0.5f, 0.5f, {1, 0}, 1.0f}}, segments);
  b.Cap(0.5f, 0.5f, segments, true);
  b.Cap(-0.5f, 0.5f, segments, false);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Capsule(float radius, int segments, int capRings) {
  radius = std::clamp(radius, 0.01f, 0.5f);
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  const float half = 0.5f - radius;  // centre height of each half-sphere
  std::vector<Builder::ProfilePoint> profile;
  AddArc(profile, radius, -half, -Mathf::PI / 2, 0.0f, capRings, false);
  // With a radius of 0.5 the two equators coincide; one ring is enough.
  AddArc(profile, radius, half, 0.0f, Mathf::PI / 2, capRings, half <= 0.0f);
  AssignV(profile);
  Builder b;
  b.Lathe(profile, segments);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cone(int segments) {
  segments = std::max(3, segments);
  // The side normal is perpendicular to the slant: (height, radius) normalised.
  const Vector2 n = glm::normalize(Vector2(1.0f, 0.5f));
  Builder b;
  b.Lathe({{0.5f, -0.5f, n, 0.0f}, {0.0f, 0.5f, n, 1.0f}}, segments);
  b.Cap(-0.5f, 0.5f, segments, false);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> Plane(int subdivisions) {
  Builder b;
  b.Rect({0, 0, 0}, Vec3::right, Vec3::forward, std::max(1, subdivisions));
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  b.Rect({0, 0, 0}, Vec3::right, Vec3::up);
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Torus(float ringRadius, float tubeRadius, int segments, int tubeSegments) {
  tubeRadius = std::max(0.001f, tubeRadius);
  ringRadius = std::max(tubeRadius, ringRadius);
  segments = std::max(3, segments);
  tubeSegments = std::max(3, tubeSegments);
  // The tube's cross-section, walked counter-clockwise in (radius, y) so its normal points out.
  std::vector<Builder::ProfilePoint> profile;
  for (int i = 0; i <= tubeSegments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(tubeSegments);
    const float a = -Mathf::PI + t * 2.0f * Mathf::PI;
    const float c = std::cos(a), s = std::sin(a);
    profile.push_back({ringRadius + tubeRadius * c, tubeRadius * s, {c, s}, t});
  }
  Builder b;
  b.Lathe(profile, segments);
  return b.Finish("Torus");
}

}  // namespace engine::PrimitiveMesh
