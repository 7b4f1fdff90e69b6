// Compiles the programs of shaders.cpp and resolves their uniforms.
#include "platform/front/render_programs.h"

#include "platform/front/shaders.h"

namespace engine {
namespace {

FogUniforms FogOf(const gl::Program& p) {
  return {p.Uniform("uFogMode"), p.Uniform("uFogColor"), p.Uniform("uFogParams")};
}

}  // namespace

RenderPrograms::RenderPrograms() {
  surface.program = gl::Program("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment);
  const gl::Program& s = surface.program;
  surface.viewProjection = s.Uniform("uViewProjection");
  surface.textureST = s.Uniform("uTextureST");
  surface.outline = s.Uniform("uOutline");
  surface.mainTex = s.Uniform("uMainTex");
  surface.textured = s.Uniform("uTextured");
  surface.lit = s.Uniform("uLit");
  surface.sunDirection = s.Uniform("uSunDirection");
  surface.sunColor = s.Uniform("uSunColor");
  surface.ambient = s.Uniform("uAmbient");
  surface.cameraPosition = s.Uniform("uCameraPosition");
  surface.fog = FogOf(s);

  sky.program = gl::Program("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  sky.inverseViewProjection = sky.program.Uniform("uInverseViewProjection");
  sky.top = sky.program.Uniform("uTopColor");
  sky.horizon = sky.program.Uniform("uHorizonColor");
  sky.bottom = sky.program.Uniform("uBottomColor");

  quad.program = gl::Program("quad", shaders::kQuadVertex, shaders::kQuadFragment);
  quad.viewProjection = quad.program.Uniform("uViewProjection");
  quad.texture = quad.program.Uniform("uTexture");
  quad.alphaTexture = quad.program.Uniform("uAlphaTexture");
  quad.cameraPosition = quad.program.Uniform("uCameraPosition");
  quad.fog = FogOf(quad.program);

  glGenVertexArrays(1, &emptyVertexArray);
}

RenderPrograms::~RenderPrograms() {
  glDeleteVertexArrays(1, &emptyVertexArray);
}

}  // namespace engine
