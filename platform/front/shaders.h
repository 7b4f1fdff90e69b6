// GLSL ES 3.00 sources of the front end's programs. The browser build compiles the same text
// under WebGL 2, so nothing here may use desktop-only GLSL.
#pragma once

#include <string>

namespace engine::shaders {

// What a surface's fragment stage does; each combination is a program of its own.
struct SurfaceFeatures {
  bool textured = false;
  bool lit = true;
  bool fog = false;
  int index() const { return (textured ? 1 : 0) | (lit ? 2 : 0) | (fog ? 4 : 0); }
};
constexpr int kSurfaceVariants = 8;

// What a quad's fragment stage does: untextured quads are plain colour.
struct QuadFeatures {
  bool textured = true;
  bool fog = false;
  int index() const { return (textured ? 1 : 0) | (fog ? 2 : 0); }
};
constexpr int kQuadVariants = 4;

// Meshes: lit or unlit, optional texture, vertex colours, fog, and outline extrusion.
extern const char* const kSurfaceVertex;
std::string SurfaceFragment(const SurfaceFeatures& features);
// The sky: a full-screen triangle behind everything, a vertical gradient over view directions.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Textured, coloured quads: sprites, 3D text, particles and the UI.
extern const char* const kQuadVertex;
std::string QuadFragment(const QuadFeatures& features);

}  // namespace engine::shaders
