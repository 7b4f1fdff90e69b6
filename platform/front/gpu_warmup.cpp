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

void GpuWarmup::Add(const Scene& scene) {
  const auto addTexture = [this](const std::shared_ptr<Texture2D>& t) {
    if (t) textures_.push_back(t);
  };
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (const Renderer* r : root->GetComponentsInChildren<Renderer>(true)) {
      for (const auto& m : r->sharedMaterials())
        if (m) addTexture(m->mainTexture());
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
        if (const MeshFilter* f = mr->filter(); f && f->sharedMesh())
          meshes_.push_back(f->sharedMesh());
      } else if (const auto* sr = dynamic_cast<const SpriteRenderer*>(r)) {
        if (sr->sprite) addTexture(sr->sprite->texture());
      }
    }
    for (const Image* image : root->GetComponentsInChildren<Image>(true))
      if (image->sprite) addTexture(image->sprite->texture());
  }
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
