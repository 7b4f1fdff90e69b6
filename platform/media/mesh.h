// Mesh asset: vertex arrays, triangle lists per sub-mesh and bounds, shared by MeshFilters through
// shared_ptr. Front faces: for a triangle (a, b, c), cross(b - a, c - a) points out of the surface,
// which in the left-handed world reads clockwise seen from the front. Indices are 32-bit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"

namespace engine {

class Mesh;

// One piece of a combine: a mesh placed by a matrix (usually its object's local-to-world).
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 transform{1.0f};
  int subMeshIndex = -1;  // -1: every sub-mesh of the mesh
};

class Mesh final {
public:
  Mesh() = default;
  explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
  // A copy is of the contents, made first if the source is deferred.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

  // A mesh whose contents fill makes on its first use, whatever the use (a read of any array,
  // of its bounds or version, an edit, a copy, a combine that takes it). Built shapes that a
  // run never draws, as every costume of a headless run, then cost nothing but the recipe.
  static std::shared_ptr<Mesh> Deferred(std::string name, std::function<void(Mesh&)> fill);

  std::string name;

  // --- vertex data: every non-empty attribute array has one entry per vertex ---
  const std::vector<Vector3>& vertices() const {
    Realize();
    return vertices_;
  }
  const std::vector<Vector3>& normals() const {
    Realize();
    return normals_;
  }
  const std::vector<Vector2>& uv() const {
    Realize();
    return uv_;
  }
  const std::vector<Color>& colors() const {
    Realize();
    return colors_;
  }
  int vertexCount() const {
    Realize();
    return static_cast<int>(vertices_.size());
  }

  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);

  // --- triangles: one index list per sub-mesh; a renderer's material i draws sub-mesh i ---
  int subMeshCount() const {
    Realize();
    return static_cast<int>(subMeshes_.size());
  }
  void SetSubMeshCount(int count);
  // Sets the list of one sub-mesh (growing the count if needed). A list whose length is not a
  // multiple of 3 or that points past the vertices is refused and logged, leaving the mesh as it
  // was.
  bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
  std::vector<std::uint32_t> triangles() const;  // every sub-mesh, concatenated
  int triangleCount() const;                     // over every sub-mesh

  // --- derived data ---
  const Bounds& bounds() const {
    Realize();
    return bounds_;
  }
  void SetBounds(const Bounds& b) {
    Realize();
    bounds_ = b;
  }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted average of its triangles' face normals.
  // Vertices duplicated along hard edges keep hard edges. Unused vertices get (0, 1, 0).
  void RecalculateNormals();

  void Clear();  // no vertices, no triangles, one empty sub-mesh
  bool empty() const {
    Realize();
    return vertices_.empty();
  }

  // Replaces this mesh with the given pieces, each transformed by its matrix (normals by the
  // inverse transpose). With mergeSubMeshes every piece lands in one sub-mesh; otherwise each
  // piece (or each sub-mesh of it) becomes a sub-mesh of its own. Missing uv or colours in some
  // pieces are filled with zero uv and white. Mirroring matrices keep triangles facing out.
  void CombineMeshes(std::span<const CombineInstance> pieces, bool mergeSubMeshes = true);

  // Bumped on every change, so the window knows when to upload the mesh again.
  std::uint64_t version() const {
    Realize();
    return version_;
  }

private:
  void Touch() { ++version_; }
  void Realize() const {
    if (pending_) RunPending();
  }
  void RunPending() const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<std::uint32_t>> subMeshes_{1};
  Bounds bounds_;
  std::uint64_t version_ = 0;
  mutable std::function<void(Mesh&)> pending_;  // set while the contents are still to make
};

}  // namespace engine
