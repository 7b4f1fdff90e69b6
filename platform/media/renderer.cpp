// Material slots with per-renderer instances, and the mesh filter's own copy of its mesh.
#include "platform/media/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"

namespace engine {

// Gives a renderer or mesh filter its own copy of a shared asset on first access and hands back
// that same copy afterwards. A flag per material slot, or a single one for the mesh, records that
// the copy is private; assigning a different asset clears it, so the next access copies again.
// World bounds come from the local bounds, taken through the transform's matrix.
bool Renderer::IsInstance(std::size_t slot) const {
  return slot < instanced_.size() && instanced_[slot];
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    return;
  }
  // Compared before the move below empties m. Giving back the pointer already in the slot keeps
  // its flag, so changing material() and assigning it again makes no second copy.
  if (materials_[0] != m && !instanced_.empty()) instanced_[0] = false;
  materials_[0] = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  std::vector<bool> owned;
  if (!instanced_.empty()) {
    // Worked out while materials_ still holds the old list. A slot stays owned only if the same
    // pointer returns at the same index; an instance moved to another slot counts as shared there.
    owned.assign(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i)
      owned[i] = i < materials_.size() && IsInstance(i) && materials_[i] == list[i];
  }
  materials_ = std::move(list);
  instanced_ = std::move(owned);
}

// The slot must exist: material() adds one to an empty list first, and materials() stays within
// the list.
std::shared_ptr<Material> Renderer::Instance(std::size_t slot) {
  if (IsInstance(slot)) return materials_[slot];
  if (!materials_[slot]) {
    materials_[slot] = std::make_shared<Material>();
    materials_[slot]->name = "Default";
  } else {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
  }
  // The flags may be missing or shorter than the list until now; added entries start as shared.
  if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
  instanced_[slot] = true;
  return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    Log("Renderer on '" + gameObject().name + "' has no material; a default one is used");
    // The null entry makes Instance() build the default material, which then stays in the list, so
    // the message is not repeated on the next read.
    materials_.push_back(nullptr);
  }
  return Instance(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(Instance(i));
  return out;
}

bool Renderer::isVisible() const {
  return enabled && IsAlive() && gameObject().activeInHierarchy();
}

Bounds Renderer::bounds() const {
  return localBounds().Transformed(transform().localToWorldMatrix());
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> m) {
  if (mesh_ != m) instanced_ = false;
  mesh_ = std::move(m);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!instanced_) {
    // Without a mesh an empty one is made, so the result is never null.
    mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (!mesh_->name.empty()) mesh_->name += " (Instance)";
    instanced_ = true;
  }
  return mesh_;
}

MeshFilter* MeshRenderer::filter() const {
  return GetComponent<MeshFilter>();
}

const Mesh* MeshRenderer::drawnMesh() const {
  const MeshFilter* f = filter();
  return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  const Mesh* m = drawnMesh();
  return m ? m->bounds() : Bounds{};
}

// Material 3 on a mesh with 2 submeshes maps to submesh 1, the last; a count of 0 still gives 0.
int MeshRenderer::SubMeshForMaterial(int materialIndex, int subMeshCount) {
  return std::clamp(materialIndex, 0, std::max(0, subMeshCount - 1));
}

}  // namespace engine
