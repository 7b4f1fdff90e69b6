// Uploads ahead of their first draw. After a scene loads, every mesh and texture its objects can
// show (also those inactive or out of view for now: pop-ups, effects, the far end of a level) is
// queued and sent to the GPU a few at a time in the frames that follow, which the loading
// screen's fade covers. Without it each went up in the frame it first appeared, mid-level.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/media/fwd.h"

namespace engine {

class GpuCache;

class GpuWarmup {
public:
  explicit GpuWarmup(GpuCache& cache) : cache_(cache) {}

  // Queues what the scene's objects draw with; nothing is uploaded yet.
  void Add(const Scene& scene);
  // Paints the scene's painted textures now (CPU work only, no GL: start-up work may call it
  // away from the GL thread), so that their uploads find them ready.
  static void PaintAhead(const Scene& scene);
  // Uploads from the queue until budgetMs have gone by (at least one item when any is queued).
  void Step(double budgetMs);
  bool idle() const { return meshes_.empty() && textures_.empty(); }

private:
  // Held weakly: a scene unloaded before its turn leaves nothing to upload.
  std::vector<std::weak_ptr<const Mesh>> meshes_;
  std::vector<std::weak_ptr<const Texture2D>> textures_;
  GpuCache& cache_;
};

}  // namespace engine
