// Compiles the programs of shaders.cpp and resolves their uniforms.
#include "platform/front/render_programs.h"

#include <string>

namespace engine {
namespace {

// Builds the sky program and a few surface and quad variants up front, and the other variants when
// first requested. Surface and Quad use the feature set's index to pick a slot, and an empty slot
// is filled by generating the fragment source, building the program and looking up its uniforms.
// Filled slots are never replaced, so the returned references last as long as the RenderPrograms
// object. Construction and destruction both call GL, so a context must be current for each.
FogUniforms FogOf(const gl::Program& p) {
  return {p.Uniform("uFogMode"), p.Uniform("uFogColor"), p.Uniform("uFogParams")};
}

}  // namespace

RenderPrograms::RenderPrograms() {
  // The world's untextured lit surfaces and the UI's quads: what the first frame draws.
  Surface({.textured = false, .lit = true, .fog = false});
  Quad({.textured = true, .fog = false});
  Quad({.textured = false, .fog = false});

  sky.program = gl::Program("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  sky.inverseViewProjection = sky.program.Uniform("uInverseViewProjection");
  sky.top = sky.program.Uniform("uTopColor");
  sky.horizon = sky.program.Uniform("uHorizonColor");
  sky.bottom = sky.program.Uniform("uBottomColor");

  // A core profile context refuses to draw with no vertex array bound, even when the shader reads
  // no attributes.
  glGenVertexArrays(1, &emptyVertexArray);
}

RenderPrograms::~RenderPrograms() {
  glDeleteVertexArrays(1, &emptyVertexArray);
}

const SurfaceProgram& RenderPrograms::Surface(const SurfaceFeatures& features) {
  std::unique_ptr<SurfaceProgram>& slot = surfaces_[static_cast<std::size_t>(features.index())];
  if (slot) return *slot;
  // The slot is filled before the program is built, so a variant that fails to compile is kept and
  // not tried again on later calls.
  slot = std::make_unique<SurfaceProgram>();
  SurfaceProgram& p = *slot;
  const std::string fragment = shaders::SurfaceFragment(features);
  p.program = gl::Program("surface", shaders::kSurfaceVertex, fragment.c_str());
  p.features = features;
  const gl::Program& s = p.program;
  p.viewProjection = s.Uniform("uViewProjection");
  p.textureST = s.Uniform("uTextureST");
  p.outline = s.Uniform("uOutline");
  p.mainTex = s.Uniform("uMainTex");
  p.sunDirection = s.Uniform("uSunDirection");
  p.sunColor = s.Uniform("uSunColor");
  p.ambient = s.Uniform("uAmbient");
  p.cameraPosition = s.Uniform("uCameraPosition");
  p.fog = FogOf(s);
  return p;
}

const QuadProgram& RenderPrograms::Quad(const QuadFeatures& features) {
  std::unique_ptr<QuadProgram>& slot = quads_[static_cast<std::size_t>(features.index())];
  if (slot) return *slot;
  slot = std::make_unique<QuadProgram>();
  QuadProgram& p = *slot;
  // Held in a named string because c_str() points into it while the program is built.
  const std::string fragment = shaders::QuadFragment(features);
  p.program = gl::Program("quad", shaders::kQuadVertex, fragment.c_str());
  p.viewProjection = p.program.Uniform("uViewProjection");
  p.texture = p.program.Uniform("uTexture");
  p.alphaTexture = p.program.Uniform("uAlphaTexture");
  p.cameraPosition = p.program.Uniform("uCameraPosition");
  p.fog = FogOf(p.program);
  return p;
}

// Variants compiled later do not affect the result. Each slot is tested for null before its
// program is read, and an empty one gives false.
bool RenderPrograms::valid() const {
  // The programs made at set-up tell whether this GL compiles ours at all.
  const auto& surface = surfaces_[static_cast<std::size_t>(SurfaceFeatures{}.index())];
  const auto& quad = quads_[static_cast<std::size_t>(QuadFeatures{}.index())];
  return sky.program.valid() && surface && surface->program.valid() && quad &&
         quad->program.valid();
}

}  // namespace engine
