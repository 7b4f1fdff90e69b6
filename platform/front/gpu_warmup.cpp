// Gathering a loaded scene's meshes and textures, and their budgeted upload.
#include "platform/front/gpu_warmup.h"

#include <chrono>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/front/gpu_cache.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/image.h"

namespace engine {

namespace {

// Calls onMesh and onTexture with what the scene's renderers and UI images can draw with,
// active or not.
template <class OnMesh, class OnTexture>
void ForEachDrawable(const Scene& scene, OnMesh&& onMesh, OnTexture&& onTexture) {
  const auto texture = [&onTexture](const std::shared_ptr<Texture2D>& t) {
    if (t) onTexture(t);
  };
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (const Renderer* r : root->GetComponentsInChildren<Renderer>(true)) {
      for (const auto& m : r->sharedMaterials())
        if (m) texture(m->mainTexture());
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
        if (const MeshFilter* f = mr->filter(); f && f->sharedMesh()) onMesh(f->sharedMesh());
      } else if (const auto* sr = dynamic_cast<const SpriteRenderer*>(r)) {
        if (sr->sprite) texture(sr->sprite->texture());
      }
    }
    for (const Image* image : root->GetComponentsInChildren<Image>(true))
      if (image->sprite) texture(image->sprite->texture());
  }
}

}  // namespace

void GpuWarmup::Add(const Scene& scene) {
  ForEachDrawable(
      scene, [this](const std::shared_ptr<const Mesh>& m) { meshes_.push_back(m); },
      [this](const std::shared_ptr<Texture2D>& t) { textures_.push_back(t); });
}

void GpuWarmup::PaintAhead(const Scene& scene) {
  // Reading a painted texture's pixels paints it.
  ForEachDrawable(
      scene, [](const std::shared_ptr<const Mesh>&) {},
      [](const std::shared_ptr<Texture2D>& t) { (void)t->data(); });
}

void GpuWarmup::Step(double budgetMs) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double, std::milli>(budgetMs));
  // The cache skips what is up already (the frame's own draws may have sent it).
  do {
    if (!textures_.empty()) {
      if (auto t = textures_.back().lock()) cache_.Texture(t);
      textures_.pop_back();
    } else if (!meshes_.empty()) {
      if (auto m = meshes_.back().lock()) cache_.Mesh(m);
      meshes_.pop_back();
    }
  } while (!idle() && Clock::now() < end);
}

}  // namespace engine
