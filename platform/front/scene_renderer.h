// Draws the 3D world as one camera sees it: the opaque meshes in instanced groups, the sky (or
// the clear colour) where they left the view open, then the rest of the frame's draw list in its
// order (transparent things back to front): meshes lit by the sun with fog, sprites and 3D text
// as quads, and particles last.
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/front/mesh_pass.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

namespace engine {

class Font;
class GpuCache;
class QuadBatch;
struct DrawItem;
struct RenderEnvironment;
struct QuadProgram;
struct RenderPrograms;

struct FrameStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int culled = 0;
  int quads = 0;
};

class SceneRenderer {
public:
  SceneRenderer(RenderPrograms& programs, GpuCache& cache, Font& font, QuadBatch& quads);

  // Clears the viewport and draws the world; with no camera only the clear (black) happens.
  void Render(const Camera* camera, int width, int height, FrameStats& stats);

private:
  struct View {
    Matrix4x4 viewProjection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    std::array<Vector4, 6> planes{};
    float pixelsPerUnitAtOne = 1.0f;  // screen pixels covered by one world unit at distance 1
    bool orthographic = false;
  };
  View MakeView(const Camera& camera, int width, int height) const;
  void Clear(const Camera& camera);
  void DrawSky(const View& view);
  void AddSprite(const DrawItem& item);
  void AddText(const DrawItem& item, const View& view);
  void DrawParticles(const View& view, const RenderEnvironment& env, FrameStats& stats);
  void FlushQuads(const View& view, const RenderEnvironment& env, FrameStats& stats);
  // Binds the variant for these features (fog follows the environment), setting the frame's
  // uniforms when the program changes.
  const SurfaceProgram& UseSurfaceProgram(const View& view, const RenderEnvironment& env,
                                          shaders::SurfaceFeatures features);
  const QuadProgram& UseQuadProgram(const View& view, const RenderEnvironment& env, bool textured);
  static bool Visible(const View& view, const DrawItem& item);

  RenderPrograms& programs_;
  GpuCache& cache_;
  Font& font_;
  QuadBatch& quads_;
  MeshPass meshes_;
  std::shared_ptr<Texture2D> particleDisc_;  // soft round spot every particle is drawn with
  unsigned currentProgram_ = 0;
  bool quadsPending_ = false;
};

}  // namespace engine
