// A mesh on an object: MeshFilter says which mesh, MeshRenderer draws it with its materials.
// Material i draws sub-mesh i; materials past the last sub-mesh draw the last sub-mesh again,
// which is how an outline is added as an extra material.
#pragma once

#include <memory>

#include "platform/media/mesh.h"
#include "platform/media/renderer.h"

namespace engine {

class MeshFilter final : public Component {
public:
  std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m);
  // This filter's own copy of the shared mesh, made on first read (an empty mesh when none), so
  // that editing it leaves other users of the asset alone.
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> m) { SetSharedMesh(std::move(m)); }

private:
  std::shared_ptr<Mesh> mesh_;
  bool instanced_ = false;
};

class MeshRenderer final : public Renderer {
public:
  MeshFilter* filter() const;  // the MeshFilter on the same object, or none
  // The mesh it draws: the filter's current mesh, or none.
  const Mesh* drawnMesh() const;
  Bounds localBounds() const override;

  // The sub-mesh that material slot i draws for a mesh with the given sub-mesh count.
  static int SubMeshForMaterial(int materialIndex, int subMeshCount);
};

}  // namespace engine
