// Mesh data upkeep. The invariant the window relies on: every non-empty attribute array has
// vertexCount() entries and every index is below vertexCount(); each setter keeps it.
#include "platform/media/mesh.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <limits>

#include "platform/core/log.h"

namespace engine {
namespace {

const std::vector<std::uint32_t> kNoTriangles;

template <class T>
bool CheckCount(const Mesh& mesh, const std::vector<T>& values, const char* what) {
  if (values.empty() || static_cast<int>(values.size()) == mesh.vertexCount()) return true;
  Log("Mesh '" + mesh.name + "': " + std::to_string(values.size()) + " " + what + " for " +
      std::to_string(mesh.vertexCount()) + " vertices; ignored");
  return false;
}

}  // namespace

Mesh::Mesh(const Mesh& other) {
  *this = other;
}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  other.Realize();
  pending_ = nullptr;
  name = other.name;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  uv_ = other.uv_;
  colors_ = other.colors_;
  subMeshes_ = other.subMeshes_;
  bounds_ = other.bounds_;
  version_ = other.version_;
  return *this;
}

std::shared_ptr<Mesh> Mesh::Deferred(std::string name, std::function<void(Mesh&)> fill) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->pending_ = std::move(fill);
  return mesh;
}

// Meshes are only ever made as mutable objects (shared as const views), so filling one through
// a const read is filling an object that is not const. A fill may hand over another deferred mesh's
// recipe (a shape made of a shape): run until none is left.
void Mesh::RunPending() const {
  while (pending_) {
    auto fill = std::move(pending_);
    pending_ = nullptr;
    fill(const_cast<Mesh&>(*this));
  }
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  Realize();
  vertices_ = std::move(v);
  // Meshes are mostly built once and kept: spare capacity from building them would stay too.
  vertices_.shrink_to_fit();
  // Attributes of another length no longer describe these vertices.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  const auto count = static_cast<std::uint32_t>(vertices_.size());
  bool inRange = true;
  for (const auto& list : subMeshes_)
    for (std::uint32_t i : list) inRange = inRange && i < count;
  if (!inRange) {
    Log("Mesh '" + name + "': fewer vertices than the triangles use; triangles cleared");
    for (auto& list : subMeshes_) list.clear();
  }
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  Realize();
  if (!CheckCount(*this, n, "normals")) return;
  normals_ = std::move(n);
  normals_.shrink_to_fit();
  Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  Realize();
  if (!CheckCount(*this, uv, "uv")) return;
  uv_ = std::move(uv);
  uv_.shrink_to_fit();
  Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
  Realize();
  if (!CheckCount(*this, c, "colours")) return;
  colors_ = std::move(c);
  colors_.shrink_to_fit();
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  Realize();
  subMeshes_.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
  Touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  Realize();
  if (subMesh < 0) {
    Log("Mesh '" + name + "': negative sub-mesh index; triangles ignored");
    return false;
  }
  if (indices.size() % 3 != 0) {
    Log("Mesh '" + name + "': " + std::to_string(indices.size()) +
        " indices is not a whole number of triangles; ignored");
    return false;
  }
  const auto count = static_cast<std::uint32_t>(vertices_.size());
  for (std::uint32_t i : indices) {
    if (i >= count) {
      Log("Mesh '" + name + "': index " + std::to_string(i) + " past " + std::to_string(count) +
          " vertices; triangles ignored");
      return false;
    }
  }
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
  subMeshes_[static_cast<std::size_t>(subMesh)].shrink_to_fit();
  Touch();
  return true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
  Realize();
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<std::uint32_t> Mesh::triangles() const {
  Realize();
  std::vector<std::uint32_t> all;
  for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

int Mesh::triangleCount() const {
  Realize();
  std::size_t n = 0;
  for (const auto& list : subMeshes_) n += list.size();
  return static_cast<int>(n / 3);
}

void Mesh::RecalculateBounds() {
  Realize();
  Bounds b;
  if (!vertices_.empty()) {
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    b.SetMinMax(lo, hi);
  }
  bounds_ = b;
  Touch();
}

void Mesh::RecalculateNormals() {
  Realize();
  std::vector<Vector3> n(vertices_.size(), Vector3(0.0f));
  for (const auto& list : subMeshes_) {
    for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
      const Vector3& a = vertices_[list[t]];
      const Vector3& b = vertices_[list[t + 1]];
      const Vector3& c = vertices_[list[t + 2]];
      // The unnormalised cross product weighs each face by its area.
      const Vector3 face = glm::cross(b - a, c - a);
      n[list[t]] += face;
      n[list[t + 1]] += face;
      n[list[t + 2]] += face;
    }
  }
  for (Vector3& v : n) {
    const float len = glm::length(v);
    v = len > 1e-12f ? v / len : Vec3::up;
  }
  normals_ = std::move(n);
  normals_.shrink_to_fit();
  Touch();
}

void Mesh::Clear() {
  Realize();
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  subMeshes_.assign(1, {});
  bounds_ = Bounds{};
  Touch();
}

void Mesh::CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes) {
  // Gather into locals first: a piece may be this very mesh.
  Realize();
  bool anyNormals = false, anyUV = false, anyColors = false;
  std::size_t total = 0;
  for (const auto& p : pieces) {
    if (!p.mesh) continue;
    p.mesh->Realize();
    total += p.mesh->vertices_.size();
    anyNormals = anyNormals || !p.mesh->normals_.empty();
    anyUV = anyUV || !p.mesh->uv_.empty();
    anyColors = anyColors || !p.mesh->colors_.empty();
  }
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    Log("Mesh '" + name + "': combined vertex count too large; combine ignored");
    return;
  }

  std::vector<Vector3> verts, norms;
  std::vector<Vector2> uvs;
  std::vector<Color> cols;
  std::vector<std::vector<std::uint32_t>> subs;
  // Every array sized exactly up front: combined meshes are kept for the whole run, and arrays
  // grown by doubling would hold up to twice the memory they use.
  verts.reserve(total);
  if (anyNormals) norms.reserve(total);
  if (anyUV) uvs.reserve(total);
  if (anyColors) cols.reserve(total);
  if (mergeSubMeshes) {
    std::size_t indices = 0;
    for (const auto& p : pieces) {
      if (!p.mesh) continue;
      for (int s = 0; s < p.mesh->subMeshCount(); ++s)
        if (p.subMeshIndex < 0 || s == p.subMeshIndex)
          indices += p.mesh->subMeshes_[static_cast<std::size_t>(s)].size() / 3 * 3;
    }
    subs.emplace_back().reserve(indices);
  }

  int skipped = 0;
  for (const auto& p : pieces) {
    if (!p.mesh) {
      ++skipped;
      continue;
    }
    const Mesh& m = *p.mesh;
    const auto base = static_cast<std::uint32_t>(verts.size());
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.transform));
    // A mirroring matrix turns the winding inside out; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0.0f;

    // Written in place into arrays grown once per piece: the garments alone are tens of
    // thousands of vertices, and a push per element costs more than the arithmetic.
    const std::size_t count = m.vertices_.size();
    verts.resize(base + count);
    Vector3* outVerts = verts.data() + base;
    for (std::size_t i = 0; i < count; ++i)
      outVerts[i] = Vector3(p.transform * Vector4(m.vertices_[i], 1.0f));
    if (anyNormals) {
      norms.resize(base + count);
      Vector3* outNorms = norms.data() + base;
      for (std::size_t i = 0; i < count; ++i) {
        const Vector3 n = m.normals_.empty() ? Vec3::up : normalMatrix * m.normals_[i];
        const float len = glm::length(n);
        outNorms[i] = len > 1e-12f ? n / len : Vec3::up;
      }
    }
    if (anyUV) {
      if (m.uv_.empty())
        uvs.insert(uvs.end(), m.vertices_.size(), Vector2(0.0f));
      else
        uvs.insert(uvs.end(), m.uv_.begin(), m.uv_.end());
    }
    if (anyColors) {
      if (m.colors_.empty())
        cols.insert(cols.end(), m.vertices_.size(), Colors::white);
      else
        cols.insert(cols.end(), m.colors_.begin(), m.colors_.end());
    }

    for (int s = 0; s < m.subMeshCount(); ++s) {
      if (p.subMeshIndex >= 0 && s != p.subMeshIndex) continue;
      const auto& list = m.subMeshes_[static_cast<std::size_t>(s)];
      if (!mergeSubMeshes) subs.emplace_back().reserve(list.size() / 3 * 3);
      auto& out = subs.back();
      const std::size_t triangles = list.size() / 3, from = out.size();
      out.resize(from + triangles * 3);
      std::uint32_t* o = out.data() + from;
      for (std::size_t t = 0; t < triangles * 3; t += 3) {
        o[t] = base + list[t];
        o[t + 1] = base + list[mirrored ? t + 2 : t + 1];
        o[t + 2] = base + list[mirrored ? t + 1 : t + 2];
      }
    }
  }
  if (skipped > 0)
    Log("Mesh '" + name + "': " + std::to_string(skipped) + " empty piece(s) skipped in combine");

  vertices_ = std::move(verts);
  normals_ = std::move(norms);
  uv_ = std::move(uvs);
  colors_ = std::move(cols);
  subMeshes_ = subs.empty() ? std::vector<std::vector<std::uint32_t>>(1) : std::move(subs);
  RecalculateBounds();
}

}  // namespace engine
