// Gathering and ordering the frame's draws.
#include "platform/media/draw_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"

namespace engine {
namespace {

// Collects the visible renderers into one list of draw items, sorted into drawing order. Each
// renderer fills a base item with its shared values, and its type decides how many items come from
// it; AddItem then settles the material and the queue that the sort reads first. The default
// material is built once and stands in for a missing one. Items point to renderers, meshes and
// materials without owning them, so those have to outlive the list.
const Material& DefaultMaterial() {
  static const Material m(ShaderNames::Lit, "Default");
  return m;
}

// The item comes by value, so the caller can reuse its base for the next submesh or material.
void AddItem(std::vector<DrawItem>& out, DrawItem item, const Material* m) {
  item.material = m ? m : &DefaultMaterial();
  item.renderQueue = item.material->renderQueue;
  out.push_back(item);
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const Vector3& cameraPosition) {
  std::vector<DrawItem> out;
  const std::uint64_t frame = Time::frameCount();
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    if (!r->isVisible()) continue;
    // Whether the camera's view takes it or not: a pose written only while in view would be a
    // frame late the moment it comes into view.
    r->gameObject().MarkDrawn(frame);
    DrawItem base;
    base.renderer = r;
    base.localToWorld = r->transform().localToWorldMatrix();
    base.sortingOrder = r->sortingOrder;
    base.distance = glm::length(r->bounds().center - cameraPosition);
    const auto& materials = r->sharedMaterials();

    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      const Mesh* mesh = mr->drawnMesh();
      if (!mesh || mesh->empty() || mesh->triangleCount() == 0) continue;
      base.kind = DrawItem::Kind::Mesh;
      base.mesh = mesh;
      if (materials.empty()) {
        // With no materials at all, each submesh is still drawn, in the default material. In the
        // loop below a null slot gets that material too.
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
          base.subMesh = s;
          AddItem(out, base, nullptr);
        }
        continue;
      }
      for (std::size_t i = 0; i < materials.size(); ++i) {
        // The materials set the number of items here: three materials make three items, whatever
        // the submesh count.
        base.subMesh = MeshRenderer::SubMeshForMaterial(static_cast<int>(i), mesh->subMeshCount());
        AddItem(out, base, materials[i].get());
      }
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
      if (!sr->sprite) continue;
      base.kind = DrawItem::Kind::Sprite;
      base.sprite = sr;
      AddItem(out, base, materials.empty() ? nullptr : materials[0].get());
    } else if (auto* tm = dynamic_cast<TextMesh*>(r)) {
      if (tm->text.empty()) continue;
      base.kind = DrawItem::Kind::Text;
      base.text = tm;
      AddItem(out, base, materials.empty() ? nullptr : materials[0].get());
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Items of one renderer in the same queue are equal, and the stable sort leaves them in the
    // order they were added, which is material slot order.
    if (a.renderer == b.renderer) return false;
    // The queues are equal by this point, so a's speaks for both. Of distances 2 and 5, a
    // back-to-front queue draws 5 first, the others 2.
    const bool backToFront = a.renderQueue >= RenderQueue::FirstSortedBackToFront;
    return backToFront ? a.distance > b.distance : a.distance < b.distance;
  });
  return out;
}

}  // namespace engine
