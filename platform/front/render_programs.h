// The front end's GL programs with their uniform locations looked up once. Surface and quad
// programs come in variants by what they do (texture, lighting, fog); a variant no frame has
// asked for yet is compiled on first use.
#pragma once

#include <array>
#include <memory>

#include "platform/front/gl.h"
#include "platform/front/shaders.h"

namespace engine {

using shaders::QuadFeatures;
using shaders::SurfaceFeatures;

struct FogUniforms {
  GLint mode = -1, color = -1, params = -1;
};

struct SurfaceProgram {
  gl::Program program;
  SurfaceFeatures features;
  GLint viewProjection = -1, textureST = -1, outline = -1;
  GLint mainTex = -1, sunDirection = -1, sunColor = -1, ambient = -1;
  GLint cameraPosition = -1;
  FogUniforms fog;
};

struct SkyProgram {
  gl::Program program;
  GLint inverseViewProjection = -1, top = -1, horizon = -1, bottom = -1;
};

struct QuadProgram {
  gl::Program program;
  GLint viewProjection = -1, texture = -1, alphaTexture = -1, cameraPosition = -1;
  FogUniforms fog;
};

struct RenderPrograms {
  SkyProgram sky;
  GLuint emptyVertexArray = 0;  // for the sky's attribute-less triangle

  // Compiles the variants nearly every frame draws with; the rest wait for their first use.
  RenderPrograms();
  ~RenderPrograms();
  RenderPrograms(const RenderPrograms&) = delete;
  RenderPrograms& operator=(const RenderPrograms&) = delete;
  const SurfaceProgram& Surface(const SurfaceFeatures& features);
  const QuadProgram& Quad(const QuadFeatures& features);
  bool valid() const;

private:
  std::array<std::unique_ptr<SurfaceProgram>, shaders::kSurfaceVariants> surfaces_;
  std::array<std::unique_ptr<QuadProgram>, shaders::kQuadVariants> quads_;
};

}  // namespace engine
