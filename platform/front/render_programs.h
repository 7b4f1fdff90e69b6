// The front end's GL programs with their uniform locations looked up once.
#pragma once

#include "platform/front/gl.h"

namespace engine {

struct FogUniforms {
  GLint mode = -1, color = -1, params = -1;
};

struct SurfaceProgram {
  gl::Program program;
  GLint viewProjection = -1, textureST = -1, outline = -1;
  GLint mainTex = -1, textured = -1, lit = -1, sunDirection = -1, sunColor = -1, ambient = -1;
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
  SurfaceProgram surface;
  SkyProgram sky;
  QuadProgram quad;
  GLuint emptyVertexArray = 0;  // for the sky's attribute-less triangle

  RenderPrograms();
  ~RenderPrograms();
  RenderPrograms(const RenderPrograms&) = delete;
  RenderPrograms& operator=(const RenderPrograms&) = delete;
  bool valid() const {
    return surface.program.valid() && sky.program.valid() && quad.program.valid();
  }
};

}  // namespace engine
