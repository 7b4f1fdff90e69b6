// The meshes of a frame as instanced draws. Opaque meshes that share a mesh, a sub-mesh and a
// look (lit or not, texture, tiling, outline width, facing) are drawn together in one call, each
// instance carrying its own matrices and colour; blended meshes and the transparent queue keep
// their order and draw one by one through the same path. The per-instance data of the whole frame
// goes to the GPU in one upload.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/front/gl.h"
#include "platform/front/gpu_cache.h"
#include "platform/front/shaders.h"
#include "platform/media/material.h"

namespace engine {

struct DrawItem;
struct SurfaceProgram;

struct SurfaceState {
  bool lit = true;
  bool outline = false;  // drawn pushed out along normals, front faces culled
  float outlineWidth = 0.0f;
  bool mirrored = false;  // the matrix turns front faces around
  GLuint texture = 0;
  Vector4 textureST{1, 1, 0, 0};  // scale x, y, offset x, y
  BlendState blend;
  bool operator==(const SurfaceState& o) const;
};

// Blending and depth writes for a state; the alpha channel always keeps 1.
void ApplyBlendState(const BlendState& state);

struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];
};

class MeshPass {
public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  void Begin();
  enum class Added { Grouped, Single, Nothing };
  // Groups an opaque item when it can be (Grouped), or leaves it (Single: call AddSingle).
  Added AddOpaque(const DrawItem& item, GpuCache& cache);
  // Closes the opaque groups; their draws are numbered from the returned index on.
  int CloseGroups();
  // One draw of its own; the index of the draw, or -1 when there is nothing to draw.
  int AddSingle(const DrawItem& item, GpuCache& cache);
  int drawCount() const { return static_cast<int>(draws_.size()); }
  // Sends the frame's instance data; call once, after every Add and before any Draw.
  void Upload();
  // Forget the GL state last set (another pass changed blending or textures).
  void Invalidate() { anyApplied_ = false; }
  // The program variant draw i needs (fog left to the caller).
  shaders::SurfaceFeatures FeaturesOf(int index) const;
  // Issues draw i with its surface program bound. Returns the instances drawn.
  int Draw(int index, const SurfaceProgram& program);

private:
  struct Batch {
    const GpuMesh* gpu = nullptr;
    GpuMesh::Range range;
    SurfaceState state;
    int first = 0;  // into instances_
    int count = 0;
  };
  bool Resolve(const DrawItem& item, GpuCache& cache, Batch& draw, MeshInstance& instance) const;

  std::vector<Batch> draws_;
  std::vector<MeshInstance> instances_;
  // Open groups: draw index by key, instances kept apart until the groups close.
  struct Group {
    Batch draw;
    std::vector<MeshInstance> instances;
  };
  std::vector<Group> groups_;
  std::unordered_map<std::uint64_t, std::vector<int>> groupsByHash_;
  GLuint instanceBuffer_ = 0;
  SurfaceState applied_;
  bool anyApplied_ = false;
};

}  // namespace engine
